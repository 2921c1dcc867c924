/*
 * Names the "logout" call to Auth, with row element "default".
 */
#include "kesto/packets/LogoutPacket.h"

namespace Kesto {

LogoutPacket::LogoutPacket() : BasePacket("logout", "default", "Auth") {}

LogoutPacket::~LogoutPacket() = default;

}  // namespace Kesto
