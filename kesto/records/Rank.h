#pragma once

#include <string>

#include "kesto/records/TextMap.h"

namespace Kesto {

// One ranking entry.
class Rank {
public:
    Rank() = default;
    explicit Rank(const TextMap& row);
    Rank(const Rank&) = default;
    Rank& operator=(const Rank&) = default;
    virtual ~Rank();

    int RANK = 0;
    long RANK_POINT = 0;  // 64 bits: the login-time point passes 32 bits in May 2038
    std::string LOGIN_ID;
    std::string IMG_URL;
    std::string NICK_NAME;
    std::string AUTH_SEQ;
    std::string REG_TIME;
};

}  // namespace Kesto
