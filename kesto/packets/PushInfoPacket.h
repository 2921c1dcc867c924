#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "pushinfo" of the Push service. Request: "authid", "platformtype". Reply: parameters only.
class PushInfoPacket : public BasePacket {
public:
    PushInfoPacket();
    ~PushInfoPacket() override;
};

}  // namespace Kesto
