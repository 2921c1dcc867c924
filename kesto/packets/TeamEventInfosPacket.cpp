/*
 * Gives team event replies a packet type that adds nothing to BasePacket.
 */
#include "kesto/packets/TeamEventInfosPacket.h"

namespace Kesto {

TeamEventInfosPacket::TeamEventInfosPacket() : BasePacket("teameventinfos", "team", "Team") {}

TeamEventInfosPacket::~TeamEventInfosPacket() = default;

}  // namespace Kesto
