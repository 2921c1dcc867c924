/*
 * Sets up the friend list query, sharing "friend" with the upload packet.
 */
#include "kesto/packets/UserFriendsInfoPacket.h"

namespace Kesto {

UserFriendsInfoPacket::UserFriendsInfoPacket() : BasePacket("userfriendsinfo", "friend", "User") {}

UserFriendsInfoPacket::~UserFriendsInfoPacket() = default;

}  // namespace Kesto
