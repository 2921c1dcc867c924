#pragma once

#include <string>

#include "kesto/packets/BasePacket.h"
#include "kesto/records/ObjectInfo.h"

namespace Kesto {

// "objectinfo" of the Item service: reads saved objects. Request: "authid" and the typed setters.
class ObjectInfoPacket : public BasePacket {
public:
    ObjectInfoPacket();
    ~ObjectInfoPacket() override;

    void setCategory(int category);           // "category"
    void setValue(const std::string& value);  // "value"
    void setValue(int value);

    // Row n as a record; every field at its default when the row is missing or empty.
    ObjectInfo getResult(int n) const;
};

}  // namespace Kesto
