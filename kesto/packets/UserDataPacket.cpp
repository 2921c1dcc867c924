/*
 * Sets up the profile update, passing "default" as second string.
 */
#include "kesto/packets/UserDataPacket.h"

namespace Kesto {

UserDataPacket::UserDataPacket() : BasePacket("userdata", "default", "User") {}

UserDataPacket::~UserDataPacket() = default;

}  // namespace Kesto
