/*
 * Builds a rank upload, one row per addRank call.
 */
#include "kesto/packets/RankDataPacket.h"

#include <string>

namespace Kesto {

RankDataPacket::RankDataPacket() : BasePacket("ranksdata", "rank", "Rank") {}

RankDataPacket::~RankDataPacket() = default;

void RankDataPacket::addRank(int rankType, long rankPoint) {
    // Repeated rank types stay separate rows; addRank(2, 1500) appends "2", "1500" and "0".
    rows.push_back({{"ranktype", std::to_string(rankType)},
                    {"rankpoint", std::to_string(rankPoint)},
                    {"operator", "0"}});
}

}  // namespace Kesto
