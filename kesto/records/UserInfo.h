#pragma once

#include <string>

#include "kesto/records/TextMap.h"

namespace Kesto {

// One account found by a user lookup.
class UserInfo {
public:
    UserInfo() = default;
    explicit UserInfo(const TextMap& row);
    UserInfo(const UserInfo&) = default;
    UserInfo& operator=(const UserInfo&) = default;
    virtual ~UserInfo();

    std::string AUTH_SEQ;
    std::string LOGIN_ID;
    std::string NICK_NAME;
    std::string IMG_URL;
    std::string AUTH_TYPE;
};

}  // namespace Kesto
