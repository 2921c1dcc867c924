/*
 * Sets up the account drop-out request against the User service.
 */
#include "kesto/packets/UserDropOutPacket.h"

namespace Kesto {

UserDropOutPacket::UserDropOutPacket() : BasePacket("userdropout", "default", "User") {}

UserDropOutPacket::~UserDropOutPacket() = default;

}  // namespace Kesto
