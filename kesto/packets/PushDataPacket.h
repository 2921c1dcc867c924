#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "pushdata" of the Push service. Request: "authid", "pushkey". Reply: parameters only.
class PushDataPacket : public BasePacket {
public:
    PushDataPacket();
    ~PushDataPacket() override;
};

}  // namespace Kesto
