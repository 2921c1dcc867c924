#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "userfriendsinfo" of the User service. Request: "authid", "category". Reply rows: UserFriend.
class UserFriendsInfoPacket : public BasePacket {
public:
    UserFriendsInfoPacket();
    ~UserFriendsInfoPacket() override;
};

}  // namespace Kesto
