#pragma once

#include "kesto/BasePacket.h"

namespace Kesto {

// "userloginfo" of the User service. Never sent; exists for the reply dispatch.
class UserLogInfoPacket : public BasePacket {
public:
    UserLogInfoPacket();
    ~UserLogInfoPacket() override;
};

}  // namespace Kesto
