/*
 * Asks the Item service for "objecteffect" rows, selected by a value sent as text.
 */
#include "kesto/packets/ObjectEffectPacket.h"

namespace Kesto {

ObjectEffectPacket::ObjectEffectPacket() : BasePacket("objecteffect", "object", "Item") {}

ObjectEffectPacket::~ObjectEffectPacket() = default;

void ObjectEffectPacket::setValue(const std::string& value) {
    setParam("value", value);
}

}  // namespace Kesto
