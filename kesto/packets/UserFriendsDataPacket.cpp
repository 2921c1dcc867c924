/*
 * Builds a friend list upload, one row per addFriend call.
 */
#include "kesto/packets/UserFriendsDataPacket.h"

namespace Kesto {

UserFriendsDataPacket::UserFriendsDataPacket() : BasePacket("userfriendsdata", "friend", "User") {}

UserFriendsDataPacket::~UserFriendsDataPacket() = default;

void UserFriendsDataPacket::addFriend(const std::string& id, const std::string& name,
                                      const std::string& url) {
    // The row is appended unchecked against earlier ones, so a repeated id gives two rows.
    rows.push_back({{"id", id}, {"name", name}, {"url", url}});
}

}  // namespace Kesto
