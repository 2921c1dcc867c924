#pragma once

#include <string>

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "userfriendsdata" of the User service. Request: "authid", "TYPE" and friend rows. Reply:
// parameters only.
class UserFriendsDataPacket : public BasePacket {
public:
    UserFriendsDataPacket();
    ~UserFriendsDataPacket() override;

    // A row "id", "name", "url".
    void addFriend(const std::string& id, const std::string& name, const std::string& url);
};

}  // namespace Kesto
