#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "devicedata" of the Auth service. Request: "authid", "model", "osver", "os", "lancode". Reply: parameters
// only.
class DevicePacket : public BasePacket {
public:
    DevicePacket();
    ~DevicePacket() override;
};

}  // namespace Kesto
