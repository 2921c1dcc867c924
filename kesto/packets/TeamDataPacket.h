#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "teamdata" of the Team service. Never sent; exists for the reply dispatch.
class TeamDataPacket : public BasePacket {
public:
    TeamDataPacket();
    ~TeamDataPacket() override;
};

}  // namespace Kesto
