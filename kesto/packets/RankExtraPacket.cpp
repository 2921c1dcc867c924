/*
 * Sets up the extra rank query; category starts at 1.
 */
#include "kesto/packets/RankExtraPacket.h"

namespace Kesto {

RankExtraPacket::RankExtraPacket() : BasePacket("rankextra", "rank", "Rank") {}

RankExtraPacket::~RankExtraPacket() = default;

}  // namespace Kesto
