/*
 * Builds a saved object from a server row or from a type and name.
 */
#include "kesto/records/ObjectInfo.h"

namespace Kesto {

ObjectInfo::ObjectInfo(const TextMap& row) {
    readField(row, "IDX", IDX);
    readField(row, "REG_DATE", REG_DATE);
    setBaseObject(row);
}

ObjectInfo::ObjectInfo(int type, const std::string& name) {
    SetObjectInfo(type, name);
}

ObjectInfo::~ObjectInfo() = default;

void ObjectInfo::SetObjectInfo(int type, const std::string& name) {
    OBJECT_TYPE = type;
    OBJECT_NAME = name;
    // Leftover keys would block later setDataTo calls, which keep existing values.
    data.clear();
}

}  // namespace Kesto
