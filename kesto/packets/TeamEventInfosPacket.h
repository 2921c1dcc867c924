#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "teameventinfos" of the Team service. Never sent; exists for the reply dispatch.
class TeamEventInfosPacket : public BasePacket {
public:
    TeamEventInfosPacket();
    ~TeamEventInfosPacket() override;
};

}  // namespace Kesto
