#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "teaminfos" of the Team service. Never sent; exists for the reply dispatch.
class TeamInfosPacket : public BasePacket {
public:
    TeamInfosPacket();
    ~TeamInfosPacket() override;
};

}  // namespace Kesto
