#pragma once

#include <cstdint>
#include <string>

#include "server/Call.h"

namespace server {

// Rank boards with periods: ranksdata sets a score, ranksinfo reads a board or the own row of the
// current or previous period, rankextra the time left in a period.
class RankMethods {
public:
    explicit RankMethods(ServerContext& context) : m_context(context) {}

    int ranksData(Call& call);
    int ranksInfo(Call& call);
    int rankExtra(Call& call);

    // "none", "daily", "weekly" or "monthly": the categories' table, else the default (2 and 3
    // weekly, the others never).
    static std::string periodKind(Database& db, int category);
    // The current period of a category, rolled over first when the clock has passed its end (a
    // category without a period stays at 0). endMs is 0 for none.
    static bool currentPeriod(Database& db, int category, int64_t nowMs, int64_t& periodNo, int64_t& endMs);
    // A forced roll-over: the current period becomes the previous one. Category 0 rolls every
    // category with a period.
    static bool roll(Database& db, int category, int64_t nowMs);
    // Sets (not adds) a score in a period; the time of the row is now.
    static bool setScore(Database& db, int category, int64_t periodNo, int64_t seq, int64_t score,
                         int64_t nowMs);
    // The first instant after nowMs at which a period of that kind ends.
    static int64_t nextBoundary(const std::string& kind, int64_t nowMs);

private:
    ServerContext& m_context;
};

}  // namespace server
