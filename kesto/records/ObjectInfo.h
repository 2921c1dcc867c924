#pragma once

#include <string>

#include "kesto/records/BaseObject.h"

namespace Kesto {

// A saved object as the server lists it: with its row index and registration date.
class ObjectInfo : public BaseObject {
public:
    ObjectInfo() = default;
    // "IDX", "REG_DATE", then the object itself.
    explicit ObjectInfo(const TextMap& row);
    // A new object: no index yet, empty data.
    ObjectInfo(int type, const std::string& name);
    ObjectInfo(const ObjectInfo&) = default;
    ObjectInfo& operator=(const ObjectInfo&) = default;
    ~ObjectInfo() override;

    // Sets type and name and empties the data; IDX and REG_DATE stay.
    void SetObjectInfo(int type, const std::string& name);

    // 0 until the server has given one; replace and delete rows refuse such an object.
    int IDX = 0;
    std::string REG_DATE;
};

}  // namespace Kesto
