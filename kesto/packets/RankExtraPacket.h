#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "rankextra" of the Rank service. Request: "authid", "category", "option". Reply rows: RankExtra,
// which take their category from the packet.
class RankExtraPacket : public BasePacket {
public:
    RankExtraPacket();
    ~RankExtraPacket() override;

    int category = 1;
};

}  // namespace Kesto
