#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "logout" of the Auth service. Request: "authid". Reply: parameters only.
class LogoutPacket : public BasePacket {
public:
    LogoutPacket();
    ~LogoutPacket() override;
};

}  // namespace Kesto
