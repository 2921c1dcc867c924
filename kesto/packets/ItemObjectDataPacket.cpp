/*
 * Gives the "itemobjectdata" reply its names: service Item, row element "itemobject".
 */
#include "kesto/packets/ItemObjectDataPacket.h"

namespace Kesto {

ItemObjectDataPacket::ItemObjectDataPacket() : BasePacket("itemobjectdata", "itemobject", "Item") {}

ItemObjectDataPacket::~ItemObjectDataPacket() = default;

}  // namespace Kesto
