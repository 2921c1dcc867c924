#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "userloginfo" of the User service. Never sent; exists for the reply dispatch.
class UserLogInfoPacket : public BasePacket {
public:
    UserLogInfoPacket();
    ~UserLogInfoPacket() override;
};

}  // namespace Kesto
