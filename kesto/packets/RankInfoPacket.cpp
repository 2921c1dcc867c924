/*
 * Asks for a slice of a ranking through named parameters, then turns reply rows into Rank records.
 */
#include "kesto/packets/RankInfoPacket.h"

namespace Kesto {

RankInfoPacket::RankInfoPacket() : BasePacket("ranksinfo", "rank", "Rank") {}

RankInfoPacket::~RankInfoPacket() = default;

void RankInfoPacket::setCategory(int category) {
    setParam("category", category);
}
void RankInfoPacket::setRankID(int id) {
    // The id travels as "type", not under the setter's name.
    setParam("type", id);
}
void RankInfoPacket::setPos(int pos) {
    setParam("pos", pos);
}
void RankInfoPacket::setCount(int count) {
    setParam("count", count);
}

int RankInfoPacket::getRankMaxCount() const {
    return paramInt("MAXCOUNT");
}

std::unique_ptr<Rank> RankInfoPacket::getResult(int n) const {
    const TextMap* row = filledRow(n);
    // Two calls for the same n give separate Rank objects.
    return row ? std::make_unique<Rank>(*row) : nullptr;
}

}  // namespace Kesto
