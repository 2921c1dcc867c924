/*
 * Reads and changes an account's count of one item, and builds the reply row for a total. A change
 * reads the count, then writes the absolute total, so nothing else may alter the row in between.
 */
#include "server/ItemStore.h"

namespace server {

std::optional<int64_t> ItemStore::count(int64_t seq, int type, int id) {
    Statement query =
        m_db.prepare("SELECT count FROM items WHERE account_seq = ? AND item_type = ? AND item_id = ?");
    query.bind(1, seq).bind(2, type).bind(3, id);
    if (!query.step()) return std::nullopt;
    return query.integer(0);
}

int ItemStore::add(int64_t seq, int type, int id, int64_t delta, int64_t nowMs, int64_t& total) {
    // An absent row counts as 0. The total is set even on refusal: holding 3 with delta -5 gives
    // -2, and nothing is written.
    total = count(seq, type, id).value_or(0) + delta;
    if (total < 0 || total > INT32_MAX) return code::kRefused;
    // A created row gets item_attr 0; an update keeps the stored one.
    return m_db.prepare(
                   "INSERT INTO items(account_seq, item_type, item_id, item_attr, count, up_ms) "
                   "VALUES(?, ?, ?, 0, ?, ?) ON CONFLICT(account_seq, item_type, item_id) DO UPDATE SET "
                   "count = excluded.count, up_ms = excluded.up_ms")
                   .bind(1, seq)
                   .bind(2, type)
                   .bind(3, id)
                   .bind(4, total)
                   .bind(5, nowMs)
                   .run()
               ? code::kOk
               : code::kInternal;
}

Attributes ItemStore::totalRow(int type, int id, int64_t total) {
    return {{"ITEM_ATTR", "0"},
            {"ITEM_CNT", std::to_string(total)},
            {"ITEM_ID", std::to_string(id)},
            {"ITEM_TYPE", std::to_string(type)},
            {"OBJECT_ID", ""},
            {"error", "0"}};
}

}  // namespace server
