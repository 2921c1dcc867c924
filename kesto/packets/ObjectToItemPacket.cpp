/*
 * Gives the "objecttoitem" reply its names: service Item, rows "item".
 */
#include "kesto/packets/ObjectToItemPacket.h"

namespace Kesto {

ObjectToItemPacket::ObjectToItemPacket() : BasePacket("objecttoitem", "item", "Item") {}

ObjectToItemPacket::~ObjectToItemPacket() = default;

}  // namespace Kesto
