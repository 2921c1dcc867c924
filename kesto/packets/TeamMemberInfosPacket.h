#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "teammemberinfos" of the Team service. Never sent; exists for the reply dispatch.
class TeamMemberInfosPacket : public BasePacket {
public:
    TeamMemberInfosPacket();
    ~TeamMemberInfosPacket() override;
};

}  // namespace Kesto
