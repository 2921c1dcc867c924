/*
 * Gives "teamdata" replies a packet type, passing "default" as second string.
 */
#include "kesto/packets/TeamDataPacket.h"

namespace Kesto {

TeamDataPacket::TeamDataPacket() : BasePacket("teamdata", "default", "Team") {}

TeamDataPacket::~TeamDataPacket() = default;

}  // namespace Kesto
