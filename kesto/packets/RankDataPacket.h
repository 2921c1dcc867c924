#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "ranksdata" of the Rank service. Request: "authid" and rank rows. Reply: parameters only.
class RankDataPacket : public BasePacket {
public:
    RankDataPacket();
    ~RankDataPacket() override;

    // A row "ranktype", "rankpoint", "operator" = "0".
    void addRank(int rankType, long rankPoint);
};

}  // namespace Kesto
