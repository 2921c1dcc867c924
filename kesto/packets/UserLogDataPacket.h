#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "userlogdata" of the User service. Never sent; exists for the reply dispatch.
class UserLogDataPacket : public BasePacket {
public:
    UserLogDataPacket();
    ~UserLogDataPacket() override;
};

}  // namespace Kesto
