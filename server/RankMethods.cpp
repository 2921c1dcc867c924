/*
 * Keeps one score per account, category and period, and answers rank requests from those rows.
 * ranksData, ranksInfo and rankExtra each call currentPeriod first, which moves an expired period
 * on and returns the number that the ranks rows are stored under. Rolling over changes only that
 * number in rank_categories; no score is deleted, so the previous board is simply the number minus
 * one. There is no timer: periods advance when a request or roll looks at them.
 */
#include "server/RankMethods.h"

#include <algorithm>

#include "server/Clock.h"
#include "server/ServerLog.h"

namespace server {

namespace {

constexpr int64_t kDayMs = 86400000;
// Daily periods over more than two centuries: more have never passed between two rank requests.
constexpr int kMaxPeriodsPassed = 100000;
constexpr int kMaxBoardRows = 100;

// Guards the category numbers sent by the client. periodKind answers "none" for an unknown number,
// so without this check any number would open a board of its own.
bool validRankType(int32_t type) {
    return (type >= 1 && type <= 10) || (type >= 31 && type <= 35);
}

// Relies on the column order both queries in ranksInfo share: account, image, nickname, score,
// time. place counts from 1.
Attributes rankRow(const Statement& row, int64_t place) {
    return {{"AUTH_SEQ", std::to_string(row.integer(0))},
            {"IMG_URL", row.text(1)},
            {"NICK_NAME", row.text(2)},
            {"RANK", std::to_string(place)},
            {"RANK_POINT", std::to_string(row.integer(3))},
            {"REG_TIME", formatTimestamp(row.integer(4))}};
}

// Uses the same join and status filter as the board query, so the total matches the rows a client
// can page through. A failed query gives 0.
int64_t boardSize(Database& db, int category, int64_t periodNo) {
    Statement query = db.prepare(
        "SELECT COUNT(*) FROM ranks JOIN accounts ON accounts.seq = ranks.account_seq "
        "WHERE category = ? AND period_no = ? AND accounts.status = 0");
    query.bind(1, category).bind(2, periodNo);
    return query.step() ? query.integer(0) : 0;
}

// For a category already in the table the kind is left alone and only number, start and end
// change. The kind passed in matters just for a first row, such as the default "weekly" of
// category 2.
bool storePeriod(Database& db, int category, const std::string& kind, int64_t periodNo, int64_t startMs,
                 int64_t endMs) {
    return db
        .prepare(
            "INSERT INTO rank_categories(category, period_kind, period_no, period_start_ms, period_end_ms) "
            "VALUES(?, ?, ?, ?, ?) ON CONFLICT(category) DO UPDATE SET period_no = excluded.period_no, "
            "period_start_ms = excluded.period_start_ms, period_end_ms = excluded.period_end_ms")
        .bind(1, category)
        .bind(2, kind)
        .bind(3, periodNo)
        .bind(4, startMs)
        .bind(5, endMs)
        .run();
}

}  // namespace

// A stored row wins over the default, so a row saying "none" takes the weekly period away from
// category 2 or 3.
std::string RankMethods::periodKind(Database& db, int category) {
    Statement query = db.prepare("SELECT period_kind FROM rank_categories WHERE category = ?");
    query.bind(1, category);
    if (query.step()) return query.text(0);
    return category == 2 || category == 3 ? "weekly" : "none";
}

// The result lies strictly after nowMs: exactly at midnight, "daily" gives the next midnight. The
// weekly step needs weekdayOf to count Monday as 0: a Wednesday is 2, so 5 days are added, and a
// Monday gets the full 7. Any other kind gives 0, meaning no end.
int64_t RankMethods::nextBoundary(const std::string& kind, int64_t nowMs) {
    CivilDate date = civilDateOf(nowMs);
    const int64_t today = startOfDay(date);
    if (kind == "daily") return today + kDayMs;
    if (kind == "weekly") return today + (7 - weekdayOf(nowMs)) * kDayMs;  // next Monday 00:00
    if (kind == "monthly") {
        // The day is set to 1 before the month moves, so 31 January never becomes a 31 February.
        // December wraps to January of the next year.
        date.day = 1;
        if (++date.month > 12) {
            date.month = 1;
            ++date.year;
        }
        return startOfDay(date);
    }
    return 0;
}

// On success endMs is after nowMs, or 0 for a category without a period. It may write to
// rank_categories, so even a request that only reads can fail here on storing.
bool RankMethods::currentPeriod(Database& db, int category, int64_t nowMs, int64_t& periodNo,
                                int64_t& endMs) {
    const std::string kind = periodKind(db, category);
    periodNo = 0;
    endMs = 0;
    int64_t storedEnd = 0;
    bool known = false;
    {
        // The block ends this statement's life before storePeriod writes to the same table.
        Statement query =
            db.prepare("SELECT period_no, IFNULL(period_end_ms, 0) FROM rank_categories WHERE category = ?");
        query.bind(1, category);
        if (query.step()) {
            known = true;
            periodNo = query.integer(0);
            storedEnd = query.integer(1);
        }
    }
    if (kind == "none") return true;
    // The number is not raised here: a new category starts with period 0, and a row without an end
    // keeps the number it has.
    if (!known || storedEnd == 0) {
        // A period starts at the first request that needs it.
        endMs = nextBoundary(kind, nowMs);
    } else {
        endMs = storedEnd;
        // Lazily, on each rank request: every boundary passed since the last one moves a period on.
        // A stored end the loop would not get past (a boundary that does not move on, or an end long
        // before any clock this server keeps) starts a period afresh instead of looping for ever.
        const int64_t storedNo = periodNo;
        // Example: a daily period 7 ended Monday 00:00 and the next request comes Wednesday at
        // 10:00. The end moves to Tuesday, Wednesday and Thursday 00:00 and the number to 10.
        // Periods without requests use up numbers too, so the previous board, 9, is then empty.
        while (nowMs >= endMs) {
            const int64_t next = nextBoundary(kind, endMs);
            ++periodNo;
            if (next <= endMs || periodNo - storedNo > kMaxPeriodsPassed) {
                periodNo = storedNo + 1;
                serverLog("rank category " + std::to_string(category) +
                          ": the stored period end is not followed; a new period starts");
                // nextBoundary gives 0 for a kind it does not know; nowMs + 1 still puts the end
                // in the future, so the stored row is valid until the next look.
                endMs = std::max(nextBoundary(kind, nowMs), nowMs + 1);
                break;
            }
            endMs = next;
        }
        // No boundary was passed, so nothing is written and the stored start stays. Otherwise the
        // start becomes nowMs, the time the change was noticed, not the boundary itself.
        if (endMs == storedEnd) return true;
    }
    return storePeriod(db, category, kind, periodNo, nowMs, endMs);
}

bool RankMethods::roll(Database& db, int category, int64_t nowMs) {
    std::vector<int> categories;
    if (category != 0) {
        categories.push_back(category);
    } else {
        // Categories 2 and 3 are weekly even without a row, so the query alone could miss them.
        // When they do have one they appear twice, and without the sort and unique below they
        // would be rolled twice.
        for (int c : {2, 3}) categories.push_back(c);
        Statement query = db.prepare("SELECT category FROM rank_categories WHERE period_kind <> 'none'");
        while (query.step()) categories.push_back(static_cast<int>(query.integer(0)));
        std::sort(categories.begin(), categories.end());
        categories.erase(std::unique(categories.begin(), categories.end()), categories.end());
    }
    for (int c : categories) {
        int64_t periodNo = 0, endMs = 0;
        // Catches up with the clock first, so the forced step is added to the number valid now: a
        // stored 7 with one boundary passed becomes 8 here and 9 below.
        if (!currentPeriod(db, c, nowMs, periodNo, endMs)) return false;
        const std::string kind = periodKind(db, c);
        if (!storePeriod(db, c, kind, periodNo + 1, nowMs, nextBoundary(kind, nowMs))) {
            return false;
        }
    }
    return true;
}

// A lower score replaces a higher one as well. The time is renewed even when the score is the
// same, which puts the account behind others with an equal score, as ties go to the earlier time.
bool RankMethods::setScore(Database& db, int category, int64_t periodNo, int64_t seq, int64_t score,
                           int64_t nowMs) {
    return db
        .prepare(
            "INSERT INTO ranks(category, period_no, account_seq, score, reg_ms) VALUES(?, ?, ?, ?, ?) "
            "ON CONFLICT(category, period_no, account_seq) DO UPDATE SET score = excluded.score, "
            "reg_ms = excluded.reg_ms")
        .bind(1, category)
        .bind(2, periodNo)
        .bind(3, seq)
        .bind(4, score)
        .bind(5, nowMs)
        .run();
}

// Works in two passes: every row is checked before the first is stored, so a refused request
// changes nothing. When a type occurs twice, the later row wins.
int RankMethods::ranksData(Call& call) {
    struct Score {
        int32_t type;
        int64_t point;  // the login-time point passes 32 bits in May 2038
    };
    std::vector<Score> scores;
    for (const Attributes& row : call.request.rows) {
        auto field = [&](const char* key, int32_t& value) {
            auto found = row.find(key);
            return found != row.end() && parseInt32(found->second, value);
        };
        auto point = [&](int64_t& value) {
            auto found = row.find("rankpoint");
            return found != row.end() && parseInt64(found->second, value);
        };
        Score score{};
        // Starts at a value that is refused; only an explicit operator of 0 is accepted.
        int32_t op = -1;
        if (!field("ranktype", score.type) || !point(score.point) || !field("operator", op) ||
            op != 0 || !validRankType(score.type)) {
            return code::kRefused;
        }
        scores.push_back(score);
    }
    for (const Score& score : scores) {
        int64_t periodNo = 0, endMs = 0;
        if (!currentPeriod(m_context.db, score.type, call.nowMs, periodNo, endMs) ||
            !setScore(m_context.db, score.type, periodNo, call.account.seq, score.point, call.nowMs)) {
            return code::kInternal;
        }
    }
    return code::kOk;
}

// The parameter "category" picks the view, and "type" is the rank category in the tables. 0 is the
// board and 3 the own row, and adding 100 asks for the previous period. Unknown values are
// answered with success and no rows.
int RankMethods::ranksInfo(Call& call) {
    int32_t category = 0, type = 0, pos = 0, count = 0;
    if (!parseInt32(call.param("category"), category) || !parseInt32(call.param("type"), type))
        return code::kOk;
    const bool board = category == 0 || category == 100;
    const bool own = category == 3 || category == 103;
    if ((!board && !own) || !validRankType(type)) return code::kOk;
    int64_t periodNo = 0, endMs = 0;
    if (!currentPeriod(m_context.db, type, call.nowMs, periodNo, endMs)) return code::kInternal;
    // In the first period this gives -1, which has no scores, so the previous board comes out
    // empty.
    if (category >= 100) --periodNo;
    call.reply["MAXCOUNT"] = std::to_string(boardSize(m_context.db, type, periodNo));
    // The place: by score, then the earlier time, then the lower seq. LOGIN_ID stays out: the client
    // keeps none, and it opens the account.
    if (board) {
        if (!parseInt32(call.param("pos"), pos) || pos < 0) pos = 0;
        // A missing or negative count becomes 0 and yields no rows. The clamp matters because
        // SQLite reads a negative LIMIT as no limit.
        if (!parseInt32(call.param("count"), count) || count < 0) count = 0;
        count = std::min(count, kMaxBoardRows);
        Statement query = m_context.db.prepare(
            "SELECT ranks.account_seq, accounts.img_url, IFNULL(accounts.nickname, ''), ranks.score, "
            "ranks.reg_ms "
            "FROM ranks JOIN accounts ON accounts.seq = ranks.account_seq "
            "WHERE category = ? AND period_no = ? AND accounts.status = 0 "
            "ORDER BY ranks.score DESC, ranks.reg_ms, ranks.account_seq LIMIT ? OFFSET ?");
        query.bind(1, type).bind(2, periodNo).bind(3, count).bind(4, pos);
        // Places continue from the offset: with pos 20 the first row is place 21. Pages fit
        // together because the account number settles the last ties.
        int64_t place = pos;
        while (query.step()) call.rows.push_back(rankRow(query, ++place));
        // step() ends the loop on an error as well as on the last row; ok() tells the two apart.
        return query.ok() ? code::kOk : code::kInternal;
    }
    // The inner query counts the active accounts that the board would list before this one. With
    // an 80 and an earlier 50 ahead of an own 50 it gives 2, so the place is 3. Its comparisons
    // must stay in step with the board's ORDER BY.
    Statement query = m_context.db.prepare(
        "SELECT ranks.account_seq, accounts.img_url, IFNULL(accounts.nickname, ''), ranks.score, "
        "ranks.reg_ms, "
        "(SELECT COUNT(*) FROM ranks AS r JOIN accounts AS a ON a.seq = r.account_seq WHERE r.category = "
        "ranks.category "
        "AND r.period_no = ranks.period_no AND a.status = 0 AND (r.score > ranks.score OR (r.score = "
        "ranks.score AND "
        "(r.reg_ms < ranks.reg_ms OR (r.reg_ms = ranks.reg_ms AND r.account_seq < ranks.account_seq))))) "
        "FROM ranks JOIN accounts ON accounts.seq = ranks.account_seq "
        "WHERE category = ? AND period_no = ? AND ranks.account_seq = ?");
    query.bind(1, type).bind(2, periodNo).bind(3, call.account.seq);
    // No own row: zero rows, which the client takes as "not ranked yet".
    if (query.step()) call.rows.push_back(rankRow(query, query.integer(5) + 1));
    return query.ok() ? code::kOk : code::kInternal;
}

int RankMethods::rankExtra(Call& call) {
    int32_t type = 0;
    if (!parseInt32(call.param("option"), type) || !validRankType(type)) return code::kOk;
    int64_t periodNo = 0, endMs = 0;
    if (!currentPeriod(m_context.db, type, call.nowMs, periodNo, endMs)) return code::kInternal;
    // Rounds up to whole seconds: 1500 ms left gives 2 and 1 ms gives 1, so a running period never
    // shows 0, which stands for no period.
    call.rows.push_back({{"REMAIN_TIME", std::to_string(endMs > 0 ? (endMs - call.nowMs + 999) / 1000 : 0)}});
    return code::kOk;
}

}  // namespace server
