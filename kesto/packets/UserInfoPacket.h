#pragma once

#include <string>

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "userinfo" of the User service. Request: "authid" and lookup rows. Reply rows: UserInfo.
class UserInfoPacket : public BasePacket {
public:
    UserInfoPacket();
    ~UserInfoPacket() override;

    // A row "category", "name", "option".
    void addValue(int category, const std::string& name, const std::string& option);
};

}  // namespace Kesto
