/*
 * Queues object changes as rows, each marked by "operator": 1 creates, 2 deletes, 3 replaces. One
 * packet can mix them, in call order.
 */
#include "kesto/packets/ObjectDataPacket.h"

#include <string>

namespace Kesto {

ObjectDataPacket::ObjectDataPacket() : BasePacket("objectdata", "object", "Item") {}

ObjectDataPacket::~ObjectDataPacket() = default;

int ObjectDataPacket::addObjectNew(const BaseObject& object) {
    TextMap row = object.toBaseHashMap();
    row.emplace("operator", "1");
    rows.push_back(std::move(row));
    return 1;
}

int ObjectDataPacket::addObjectSet(const ObjectInfo& object) {
    // An IDX of 0 marks an object without a saved index, so there is nothing to replace.
    if (object.IDX == 0) return 0;
    TextMap row = object.toBaseHashMap();
    row.emplace("IDX", std::to_string(object.IDX));
    row.emplace("operator", "3");
    rows.push_back(std::move(row));
    return 1;
}

// Takes idx as given; the check for 0 is in the ObjectInfo overload.
int ObjectDataPacket::addObjectDel(long idx) {
    rows.push_back({{"operator", "2"}, {"IDX", std::to_string(idx)}});
    return 1;
}

int ObjectDataPacket::addObjectDel(const ObjectInfo& object) {
    if (object.IDX == 0) return 0;
    return addObjectDel(static_cast<long>(object.IDX));
}

ObjectResult ObjectDataPacket::getResult(int n) const {
    return ObjectResult(GetItem(n));
}

}  // namespace Kesto
