#pragma once

#include <string>

namespace Kesto {

// One team ranking entry. No reply builds one; only Utils::teamSort uses it (sorted on RANK).
class TeamRank {
public:
    TeamRank() = default;
    TeamRank(const TeamRank&) = default;
    TeamRank& operator=(const TeamRank&) = default;
    virtual ~TeamRank();

    int RANK = 0;
    int TEAM_ID = 0;
    std::string TEAM_NAME;
    std::string LEADER_NAME;
    int RANK_POINT = 0;
    int MEMBER_COUNT = 0;
    int MAX_MEMBER = 0;
};

}  // namespace Kesto
