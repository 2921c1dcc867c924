/*
 * Names the "itemseffect" call to Item and its "item" rows.
 */
#include "kesto/packets/ItemsEffectPacket.h"

namespace Kesto {

ItemsEffectPacket::ItemsEffectPacket() : BasePacket("itemseffect", "item", "Item") {}

ItemsEffectPacket::~ItemsEffectPacket() = default;

}  // namespace Kesto
