#pragma once

#include <string>

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "objecteffect" of the Item service: a design table. Request: "authid", "category" and "value".
// Reply rows: ObjectEffect.
class ObjectEffectPacket : public BasePacket {
public:
    ObjectEffectPacket();
    ~ObjectEffectPacket() override;

    void setValue(const std::string& value);  // "value"
};

}  // namespace Kesto
