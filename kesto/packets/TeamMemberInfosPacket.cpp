/*
 * Gives team member replies a packet type, sharing "team" with TeamInfosPacket.
 */
#include "kesto/packets/TeamMemberInfosPacket.h"

namespace Kesto {

TeamMemberInfosPacket::TeamMemberInfosPacket() : BasePacket("teammemberinfos", "team", "Team") {}

TeamMemberInfosPacket::~TeamMemberInfosPacket() = default;

}  // namespace Kesto
