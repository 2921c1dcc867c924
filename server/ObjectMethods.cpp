/*
 * Keeps each account's saved objects in the objects table, lists them by type or name, and applies
 * batches of changes to them. objectData takes the request rows in order, picks create, replace or
 * remove by the row's operator and adds one reply row for each outcome. Create and replace check
 * the name, the data and, if protectivePolicies is on, the shape of list objects; then
 * withinBounds compares the account's totals from object_usage with the configured limits before
 * anything is written. The code here only reads object_usage.
 */
#include "server/ObjectMethods.h"

#include <algorithm>
#include <string_view>

#include "server/Clock.h"
#include "server/ObjectData.h"

namespace server {

namespace {

// Both limits count bytes, not characters, and the data limit includes the braces.
constexpr size_t kMaxDataBytes = 64 * 1024;
constexpr size_t kMaxNameBytes = 64;
// The largest signed 32-bit value, which is also the most readIdx can take back from a client.
constexpr int64_t kMaxIdx = 2147483647;

// A missing attribute and an empty one look the same to callers. The static empty string gives the
// missing case something to refer to; otherwise the reference lives only as long as the row.
const std::string& field(const Attributes& row, const char* key) {
    static const std::string empty;
    auto found = row.find(key);
    return found == row.end() ? empty : found->second;
}

// IDX travels as a decimal long; anything else (and 0 or below) names no object.
int64_t readIdx(const std::string& text) {
    int32_t value = 0;
    return parseInt32(text, value) && value > 0 ? value : 0;
}

// The size test must stay ahead of front() and back(), which are undefined on an empty string. The
// text between the braces is not looked at here.
bool storableData(const std::string& name, const std::string& data) {
    return !name.empty() && name.size() <= kMaxNameBytes && data.size() >= 2 && data.size() <= kMaxDataBytes &&
           data.front() == '{' && data.back() == '}';
}

// Keys of list entries: `digits` decimal digits, then the suffix ("07_name", "00012_UserId").
bool numberedKey(const std::string& key, size_t digits, std::string_view suffix) {
    // With the exact length settled first, the loop can index without running past the key:
    // "07_name" is 2 digits plus 5 characters of suffix.
    if (key.size() != digits + suffix.size()) return false;
    for (size_t i = 0; i < digits; ++i) {
        if (key[i] < '0' || key[i] > '9') return false;
    }
    return std::string_view(key).substr(digits) == suffix;
}

// Expects pieces from readObjectData, where keys are distinct, so no entry is counted twice.
int countKeys(const std::vector<std::pair<std::string, std::string>>& pieces, size_t digits,
              std::string_view suffix) {
    int count = 0;
    for (const auto& piece : pieces) count += numberedKey(piece.first, digits, suffix) ? 1 : 0;
    return count;
}

// An absent count key fails, so even an empty list has to carry its count of 0.
bool countKeyIs(const std::vector<std::pair<std::string, std::string>>& pieces, const std::string& key,
                int expected) {
    for (const auto& piece : pieces) {
        if (piece.first != key) continue;
        int32_t value = 0;
        return parseInt32(piece.second, value) && value == expected;
    }
    return false;
}

// The objects that one type's read also returns: the "record" read brings "trap" and
// "TouchObject", which no other read asks for, and "GetPointList" brings "UsePointList".
std::vector<int> typesRead(int type) {
    // The grouping works one way: a read of 34 also brings 35 and 38, while a read of 35 brings 35
    // alone.
    if (type == 34) return {34, 35, 38};
    if (type == 55) return {55, 56};
    return {type};
}

}  // namespace

// The cast makes LENGTH count bytes instead of characters, to agree with data.size() in the bounds
// sums: "é" in UTF-8 counts as 2. The query does not check the account, so the caller must pass an
// index it already found under that account.
int64_t ObjectMethods::storedBytes(int64_t idx) {
    Statement stored = m_context.db.prepare("SELECT LENGTH(CAST(obj_data AS BLOB)) FROM objects WHERE idx = ?");
    stored.bind(1, idx);
    return stored.step() ? stored.integer(0) : 0;
}

// The gaps are refused: 100, and 110 to 999. The ranges also matter to create and replace, which
// treat types below 1000 as one object per name.
bool ObjectMethods::storableType(int type) {
    return (type >= 1 && type <= 99) || (type >= 101 && type <= 109) || (type >= 1000 && type <= 1010);
}

// Types other than these five pass without being parsed. For 51, "{00_count=1, 01_name=ann}"
// passes because one key has the form of two digits and "_name"; with 00_count=2 it is refused.
bool ObjectMethods::acceptableShape(int type, const std::string& data) {
    if (type != 51 && type != 52 && type != 54 && type != 55 && type != 56) return true;
    auto pieces = readObjectData(data);
    if (type == 51 || type == 52) {
        return countKeyIs(pieces, "00_count", countKeys(pieces, 2, "_name"));
    }
    if (type == 54) {
        return countKeyIs(pieces, "00_Count", countKeys(pieces, 5, "_UserId"));
    }
    // Types 55 and 56 may hold at most 10 entries and declare at most 10. Without a "000_Count"
    // key the declared number stays 0 and passes; one that does not parse refuses the object.
    int entries = countKeys(pieces, 3, "_code");
    int32_t declared = 0;
    for (const auto& piece : pieces) {
        if (piece.first == "000_Count" && !parseInt32(piece.second, declared)) return false;
    }
    return entries <= 10 && declared >= 0 && declared <= 10;
}

// A type that does not parse, or a category other than "0" and "1", is answered with success and
// no rows, not with an error.
int ObjectMethods::objectInfo(Call& call) {
    const std::string& category = call.param("category");
    std::vector<std::pair<std::string, int64_t>> filters;  // by type, or by name
    if (category == "1") {
        int32_t type = 0;
        if (!parseInt32(call.param("value"), type)) return code::kOk;
        for (int t : typesRead(type)) filters.emplace_back(std::string(), t);
    } else if (category == "0") {
        filters.emplace_back(call.param("value"), 0);
    } else {
        return code::kOk;
    }
    std::vector<std::pair<int64_t, Attributes>> found;
    for (const auto& [name, type] : filters) {
        Statement query =
            name.empty() && category == "1"
                ? m_context.db.prepare("SELECT idx, obj_data, obj_name, obj_type, reg_ms FROM objects "
                                       "WHERE account_seq = ? AND obj_type = ? ORDER BY idx")
                : m_context.db.prepare("SELECT idx, obj_data, obj_name, obj_type, reg_ms FROM objects "
                                       "WHERE account_seq = ? AND obj_name = ? ORDER BY idx");
        // Both queries are tied to the calling account, so a name or type shared with other
        // accounts brings only the caller's own objects.
        query.bind(1, call.account.seq);
        if (category == "1") {
            query.bind(2, type);
        } else {
            query.bind(2, name);
        }
        while (query.step()) {
            found.emplace_back(query.integer(0), Attributes{{"IDX", std::to_string(query.integer(0))},
                                                            {"OBJECT_DATA", query.text(1)},
                                                            {"OBJECT_NAME", query.text(2)},
                                                            {"OBJECT_TYPE", std::to_string(query.integer(3))},
                                                            {"REG_DATE", formatTimestamp(query.integer(4))}});
        }
        // The loop above can also stop on a fault, and ok() tells that from the end of the rows.
        // call.rows is filled only after the last query, so a fault leaves no partial list behind.
        if (!query.ok()) return code::kInternal;
    }
    // Each query is ordered by itself, but a read of several types puts the results one after
    // another: 5 and 9 from type 34, then 7 from type 35, become 5, 7, 9.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& entry : found) call.rows.push_back(std::move(entry.second));
    return code::kOk;
}

// The totals after the write are compared, and reaching a limit exactly is allowed. An account
// without a usage row counts as empty. The byte change may be negative: replacing 1000 bytes by
// 400 passes -600.
bool ObjectMethods::withinBounds(const Call& call, int64_t addedObjects, int64_t addedBytes) {
    Statement usage = m_context.db.prepare("SELECT objects, bytes FROM object_usage WHERE account_seq = ?");
    usage.bind(1, call.account.seq);
    const bool known = usage.step();
    const int64_t objects = (known ? usage.integer(0) : 0) + addedObjects;
    const int64_t bytes = (known ? usage.integer(1) : 0) + addedBytes;
    return objects <= m_context.config.maxObjectsPerAccount && bytes <= m_context.config.maxObjectBytesPerAccount;
}

// On success idx holds the index of the new object or of the one whose data was replaced. The
// caller sets it to 0 beforehand, so a create refused by the checks below reports 0.
int ObjectMethods::create(const Call& call, const Attributes& row, int64_t& idx) {
    int32_t type = 0;
    const std::string& name = field(row, "OBJECT_NAME");
    const std::string& data = field(row, "OBJECT_DATA");
    if (!parseInt32(field(row, "OBJECT_TYPE"), type) || !storableType(type) || !storableData(name, data) ||
        (m_context.config.protectivePolicies && !acceptableShape(type, data))) {
        return code::kRefused;
    }
    // Types from 1000 up skip this look-up, so each create adds another object even under a name
    // already in use.
    if (type < 1000) {
        // One object per (type, name): a retried create replaces the data and answers the same IDX.
        Statement existing =
            m_context.db.prepare("SELECT idx FROM objects WHERE account_seq = ? AND obj_type = ? AND obj_name = ?");
        existing.bind(1, call.account.seq).bind(2, type).bind(3, name);
        if (existing.step()) {
            idx = existing.integer(0);
            // No object is added, so only the difference in size counts against the limits.
            if (!withinBounds(call, 0, static_cast<int64_t>(data.size()) - storedBytes(idx))) return code::kRefused;
            // reg_ms is left alone, so objectInfo keeps showing the date of the first create.
            return m_context.db.prepare("UPDATE objects SET obj_data = ?, upd_ms = ? WHERE idx = ?")
                           .bind(1, data)
                           .bind(2, call.nowMs)
                           .bind(3, idx)
                           .run()
                       ? code::kOk
                       : code::kInternal;
        }
    }
    if (!withinBounds(call, 1, static_cast<int64_t>(data.size()))) return code::kRefused;
    if (!m_context.db
             .prepare("INSERT INTO objects(account_seq, obj_type, obj_name, obj_data, reg_ms, upd_ms) "
                      "VALUES(?, ?, ?, ?, ?, ?)")
             .bind(1, call.account.seq)
             .bind(2, type)
             .bind(3, name)
             .bind(4, data)
             .bind(5, call.nowMs)
             .bind(6, call.nowMs)
             .run()) {
        return code::kInternal;
    }
    // Must be read right after the insert, before another insert on this database can change it.
    idx = m_context.db.lastInsertId();
    // The client reads IDX as a 32-bit number; an index past that range must never be handed out.
    return idx <= kMaxIdx ? code::kOk : code::kInternal;
}

// The type needs no storableType check here, because it has to equal the stored type, which create
// has already checked.
int ObjectMethods::replace(const Call& call, const Attributes& row, int64_t idx) {
    int32_t type = 0;
    const std::string& name = field(row, "OBJECT_NAME");
    const std::string& data = field(row, "OBJECT_DATA");
    if (idx <= 0 || !parseInt32(field(row, "OBJECT_TYPE"), type) || !storableData(name, data) ||
        (m_context.config.protectivePolicies && !acceptableShape(type, data))) {
        return code::kRefused;
    }
    // One query settles ownership and fetches what the checks below need, including the old size
    // in bytes for the bounds sum.
    Statement stored = m_context.db.prepare(
        "SELECT obj_type, obj_name, LENGTH(CAST(obj_data AS BLOB)) FROM objects WHERE idx = ? AND account_seq = ?");
    stored.bind(1, idx).bind(2, call.account.seq);
    if (!stored.step()) return code::kRefused;  // unknown, or another account's
    // A replace keeps what the object is: its type, and for the one-per-name types its name.
    if (stored.integer(0) != type || (type < 1000 && stored.text(1) != name)) return code::kRefused;
    if (!withinBounds(call, 0, static_cast<int64_t>(data.size()) - stored.integer(2))) return code::kRefused;
    return m_context.db.prepare("UPDATE objects SET obj_name = ?, obj_data = ?, upd_ms = ? WHERE idx = ?")
                   .bind(1, name)
                   .bind(2, data)
                   .bind(3, call.nowMs)
                   .bind(4, idx)
                   .run()
               ? code::kOk
               : code::kInternal;
}

// If the request gave no name, the stored one is read before the delete, so that the reply can
// still carry it. Deleting the same index twice refuses the second time.
int ObjectMethods::remove(const Call& call, int64_t idx, std::string& name) {
    if (idx <= 0) return code::kRefused;
    Statement stored = m_context.db.prepare("SELECT obj_name FROM objects WHERE idx = ? AND account_seq = ?");
    stored.bind(1, idx).bind(2, call.account.seq);
    if (!stored.step()) return code::kRefused;
    if (name.empty()) name = stored.text(0);
    // The index alone is enough here, since the query above found it under this account.
    return m_context.db.prepare("DELETE FROM objects WHERE idx = ?").bind(1, idx).run() ? code::kOk
                                                                                        : code::kInternal;
}

int ObjectMethods::objectData(Call& call) {
    for (const Attributes& row : call.request.rows) {
        const std::string& op = field(row, "operator");
        int64_t idx = readIdx(field(row, "IDX"));
        std::string name = field(row, "OBJECT_NAME");
        // Stays in force for an operator other than "1", "2" or "3", so such a row is refused and
        // still gets its reply row.
        int error = code::kRefused;
        if (op == "1") {
            // A create ignores an IDX sent with it; otherwise a refused create would echo the
            // client's number as if it were new.
            idx = 0;
            error = create(call, row, idx);
        } else if (op == "3") {
            error = replace(call, row, idx);
        } else if (op == "2") {
            error = remove(call, idx, name);
        }
        // Only a storage fault ends the batch and becomes the error of the whole call. A refusal
        // goes into its own reply row and the next row is still tried.
        if (error == code::kInternal) return error;
        // The client maps new IDXs by name and takes a fish's IDX from any row: echo the IDX sent
        // (the new one on a create) whatever the outcome.
        std::string idxText = op == "1" ? std::to_string(idx) : field(row, "IDX");
        // A replace or delete sent without an IDX answers "0" rather than an empty attribute.
        if (idxText.empty()) idxText.push_back('0');
        call.rows.push_back({{"IDX", idxText}, {"OBJECT_NAME", name}, {"error", std::to_string(error)}, {"operator", op}});
    }
    return code::kOk;
}

}  // namespace server
