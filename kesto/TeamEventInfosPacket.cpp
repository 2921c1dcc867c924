/*
 * Binds the "teameventinfos" call of the Team service to "team" row elements.
 */
#include "kesto/TeamEventInfosPacket.h"

namespace Kesto {

TeamEventInfosPacket::TeamEventInfosPacket() : BasePacket("teameventinfos", "team", "Team") {}

TeamEventInfosPacket::~TeamEventInfosPacket() = default;

}  // namespace Kesto
