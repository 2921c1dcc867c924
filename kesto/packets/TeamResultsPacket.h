#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "teamresults" of the Team service. Never sent; exists for the reply dispatch.
class TeamResultsPacket : public BasePacket {
public:
    TeamResultsPacket();
    ~TeamResultsPacket() override;
};

}  // namespace Kesto
