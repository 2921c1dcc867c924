/*
 * Gives team ranking replies a packet type bound to Team, not Rank.
 */
#include "kesto/packets/TeamRankInfosPacket.h"

namespace Kesto {

TeamRankInfosPacket::TeamRankInfosPacket() : BasePacket("teamrankinfos", "team", "Team") {}

TeamRankInfosPacket::~TeamRankInfosPacket() = default;

}  // namespace Kesto
