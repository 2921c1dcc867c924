/*
 * Gives team result replies a packet type without fields of its own.
 */
#include "kesto/packets/TeamResultsPacket.h"

namespace Kesto {

TeamResultsPacket::TeamResultsPacket() : BasePacket("teamresults", "team", "Team") {}

TeamResultsPacket::~TeamResultsPacket() = default;

}  // namespace Kesto
