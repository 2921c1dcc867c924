/*
 * Requests saved objects by category and value, and builds ObjectInfo records from the reply rows.
 */
#include "kesto/packets/ObjectInfoPacket.h"

namespace Kesto {

ObjectInfoPacket::ObjectInfoPacket() : BasePacket("objectinfo", "object", "Item") {}

ObjectInfoPacket::~ObjectInfoPacket() = default;

void ObjectInfoPacket::setCategory(int category) {
    setParam("category", category);
}
void ObjectInfoPacket::setValue(const std::string& value) {
    setParam("value", value);
}
// Goes through the text overload, so 7 is sent as "7".
void ObjectInfoPacket::setValue(int value) {
    setValue(std::to_string(value));
}

ObjectInfo ObjectInfoPacket::getResult(int n) const {
    return ObjectInfo(GetItem(n));
}

}  // namespace Kesto
