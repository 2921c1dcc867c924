/*
 * Passes "logout", its key in createPacket, and two more texts to BasePacket.
 */
#include "kesto/LogoutPacket.h"

namespace Kesto {

LogoutPacket::LogoutPacket() : BasePacket("logout", "default", "Auth") {}

LogoutPacket::~LogoutPacket() = default;

}  // namespace Kesto
