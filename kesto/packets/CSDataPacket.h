#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "csdata" of the Event service. Request: "authid", "category", "content", "email", "phone". Reply:
// parameters only.
class CSDataPacket : public BasePacket {
public:
    CSDataPacket();
    ~CSDataPacket() override;
};

}  // namespace Kesto
