#include "server/ItemMethods.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "server/Clock.h"
#include "server/ServerLog.h"

namespace server {

namespace {

enum Operator { kSet = 0, kAdd = 1, kSubtract = 2 };

struct ItemRow {
    int32_t op = 0;
    int32_t type = 0;
    int32_t id = 0;
    int32_t attr = 0;
    int32_t count = 0;
};

bool readRow(const Attributes& row, ItemRow& out) {
    auto field = [&](const char* key, int32_t& value) {
        auto found = row.find(key);
        return found != row.end() && parseInt32(found->second, value);
    };
    if (!field("operator", out.op) || !field("itemtype", out.type) || !field("itemid", out.id) ||
        !field("itemcount", out.count)) {
        return false;
    }
    // The attribute is echoed, not part of the key; an absent one is 0.
    if (row.count("itemattr") && !field("itemattr", out.attr)) return false;
    return out.op >= kSet && out.op <= kSubtract && out.type == 1 && out.id >= 1 && out.id <= 99999 &&
           out.count >= 0;
}

}  // namespace

bool ItemMethods::settableItem(int itemId) {
    return itemId == 1005 || (itemId >= 1019 && itemId <= 1035) || itemId == 2001;
}

int ItemMethods::itemsInfo(Call& call) {
    int32_t value = 0;
    if (call.param("category") != "0" || !parseInt32(call.param("value"), value)) return code::kOk;
    // Read in the key's order and sorted here: ORDER BY item_id would have SQLite sort every list, on
    // the server's lock. The pair is unique within an account, so the order is the same.
    Statement query = m_context.db.prepare(
        "SELECT item_attr, count, item_id, item_type, up_ms FROM items WHERE account_seq = ? AND (? = 0 OR "
        "item_id = ?)");
    query.bind(1, call.account.seq).bind(2, value).bind(3, value);
    struct Listed {
        int64_t attr, count, id, type, upMs;
    };
    std::vector<Listed> listed;
    while (query.step()) {
        listed.push_back({query.integer(0), query.integer(1), query.integer(2), query.integer(3), query.integer(4)});
    }
    if (!query.ok()) return code::kInternal;
    std::sort(listed.begin(), listed.end(),
              [](const Listed& a, const Listed& b) { return std::tie(a.id, a.type) < std::tie(b.id, b.type); });
    call.rows.reserve(call.rows.size() + listed.size());
    for (const Listed& item : listed) {
        Attributes& row = call.rows.emplace_back();
        // In key order, each after the last.
        row.emplace_hint(row.end(), "ITEM_ATTR", std::to_string(item.attr));
        row.emplace_hint(row.end(), "ITEM_CNT", std::to_string(item.count));
        row.emplace_hint(row.end(), "ITEM_ID", std::to_string(item.id));
        row.emplace_hint(row.end(), "ITEM_TYPE", std::to_string(item.type));
        row.emplace_hint(row.end(), "UP_TIME", formatTimestamp(item.upMs));
    }
    return code::kOk;
}

int ItemMethods::itemsData(Call& call) {
    std::vector<ItemRow> rows;
    for (const Attributes& attributes : call.request.rows) {
        ItemRow row;
        if (!readRow(attributes, row)) return code::kRefused;
        if (m_context.config.protectivePolicies && row.op == kSet && !settableItem(row.id)) return code::kRefused;
        rows.push_back(row);
    }
    // Totals as they stand before the request, then after each row.
    std::map<std::pair<int32_t, int32_t>, int64_t> totals;
    int64_t newRows = 0;
    for (const ItemRow& row : rows) {
        auto key = std::make_pair(row.type, row.id);
        if (totals.count(key)) continue;
        Statement query =
            m_context.db.prepare("SELECT count FROM items WHERE account_seq = ? AND item_type = ? AND item_id = ?");
        query.bind(1, call.account.seq).bind(2, row.type).bind(3, row.id);
        const bool held = query.step();
        totals[key] = held ? query.integer(0) : 0;
        newRows += held ? 0 : 1;
    }
    // Every row is listed by itemsinfo: the account's rows stay within what one reply carries.
    if (newRows > 0) {
        Statement held = m_context.db.prepare("SELECT COUNT(*) FROM items WHERE account_seq = ?");
        held.bind(1, call.account.seq);
        if (!held.step()) return code::kInternal;
        if (held.integer(0) + newRows > m_context.config.maxItemRowsPerAccount) return code::kRefused;
    }
    for (const ItemRow& row : rows) {
        int64_t& total = totals[{row.type, row.id}];
        int64_t next = row.op == kSet ? row.count : row.op == kAdd ? total + row.count : total - row.count;
        if (next > INT32_MAX) return code::kRefused;
        if (next < 0) {
            // The admin account's stock is taken without a check by the client; clamp it rather than
            // end the job of the player who took it.
            if (!call.account.isAdmin) return code::kRefused;
            serverLog("itemsdata: admin stock of item " + std::to_string(row.id) + " clamped at 0");
            next = 0;
        }
        total = next;
        if (!m_context.db
                 .prepare("INSERT INTO items(account_seq, item_type, item_id, item_attr, count, up_ms) "
                          "VALUES(?, ?, ?, ?, ?, ?) ON CONFLICT(account_seq, item_type, item_id) DO UPDATE SET "
                          "item_attr = excluded.item_attr, count = excluded.count, up_ms = excluded.up_ms")
                 .bind(1, call.account.seq)
                 .bind(2, row.type)
                 .bind(3, row.id)
                 .bind(4, row.attr)
                 .bind(5, total)
                 .bind(6, call.nowMs)
                 .run()) {
            return code::kInternal;
        }
        call.rows.push_back({{"ITEM_ATTR", std::to_string(row.attr)},
                             {"ITEM_CNT", std::to_string(total)},
                             {"ITEM_ID", std::to_string(row.id)},
                             {"ITEM_TYPE", std::to_string(row.type)},
                             {"error", "0"},
                             {"operator", std::to_string(row.op)}});
    }
    return code::kOk;
}

}  // namespace server
