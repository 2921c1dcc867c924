#pragma once

#include <string>

#include "kesto/records/TextMap.h"

namespace Kesto {

// One friend of the account (only the first key is upper case on the wire).
class UserFriend {
public:
    UserFriend() = default;
    explicit UserFriend(const TextMap& row);
    UserFriend(const UserFriend&) = default;
    UserFriend& operator=(const UserFriend&) = default;
    virtual ~UserFriend();

    std::string AUTH_SEQ;
    std::string login_id;
    std::string nick_name;
    std::string img_url;
};

}  // namespace Kesto
