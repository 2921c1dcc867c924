#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "userdata" of the User service. Request: "authid", "nickname", "imageurl", "duplicate". Reply: parameters
// only.
class UserDataPacket : public BasePacket {
public:
    UserDataPacket();
    ~UserDataPacket() override;
};

}  // namespace Kesto
