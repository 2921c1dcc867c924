#pragma once

#include "kesto/records/BaseObject.h"
#include "kesto/packets/BasePacket.h"
#include "kesto/records/ObjectInfo.h"
#include "kesto/records/ObjectResult.h"

namespace Kesto {

// "objectdata" of the Item service: creates, replaces and deletes saved objects. Request: "authid"
// and object rows.
class ObjectDataPacket : public BasePacket {
public:
    ObjectDataPacket();
    ~ObjectDataPacket() override;

    // Create: the object's row plus "operator" = "1". Returns 1.
    int addObjectNew(const BaseObject& object);
    // Replace by index: the object's row plus "IDX" and "operator" = "3". Returns 1, or 0 and adds
    // nothing when the object has no index yet.
    int addObjectSet(const ObjectInfo& object);
    // Delete by index: "operator" = "2", "IDX". Returns 1.
    int addObjectDel(long idx);
    // As above with the object's index; 0 and nothing added when it has none.
    int addObjectDel(const ObjectInfo& object);

    // Row n as a record; every field at its default when the row is missing or empty.
    ObjectResult getResult(int n) const;
};

}  // namespace Kesto
