#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "serverversion" of the Auth service. No request parameters; the reply carries parameters only, and any
// child element is a row.
class ServerVersionPacket : public BasePacket {
public:
    ServerVersionPacket();
    ~ServerVersionPacket() override;
};

}  // namespace Kesto
