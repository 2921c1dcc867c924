/*
 * Builds a batch of user lookups, one row per addValue call.
 */
#include "kesto/packets/UserInfoPacket.h"

namespace Kesto {

UserInfoPacket::UserInfoPacket() : BasePacket("userinfo", "user", "User") {}

UserInfoPacket::~UserInfoPacket() = default;

void UserInfoPacket::addValue(int category, const std::string& name, const std::string& option) {
    // Rows hold text, so category 3 is stored as "3".
    rows.push_back({{"category", std::to_string(category)}, {"name", name}, {"option", option}});
}

}  // namespace Kesto
