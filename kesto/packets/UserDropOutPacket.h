#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "userdropout" of the User service. Request: "authid". Reply: parameters only.
class UserDropOutPacket : public BasePacket {
public:
    UserDropOutPacket();
    ~UserDropOutPacket() override;
};

}  // namespace Kesto
