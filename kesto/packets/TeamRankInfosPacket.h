#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "teamrankinfos" of the Team service. Never sent; exists for the reply dispatch.
class TeamRankInfosPacket : public BasePacket {
public:
    TeamRankInfosPacket();
    ~TeamRankInfosPacket() override;
};

}  // namespace Kesto
