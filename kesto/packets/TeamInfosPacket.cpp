/*
 * Gives team list replies their own packet type over BasePacket.
 */
#include "kesto/packets/TeamInfosPacket.h"

namespace Kesto {

TeamInfosPacket::TeamInfosPacket() : BasePacket("teaminfos", "team", "Team") {}

TeamInfosPacket::~TeamInfosPacket() = default;

}  // namespace Kesto
