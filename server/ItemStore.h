#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "server/Database.h"
#include "server/ServerTypes.h"
#include "server/Wire.h"

namespace server {

// One change of a held count that a shop, a mail, a coupon or a box makes for the player.
struct ItemGrant {
    int type = 1;
    int id = 0;
    int64_t count = 0;
};

// The account's item rows as the content methods change them: adds with the int32 bound, and the
// rows their replies carry. Callers hold the server lock and the request's transaction.
class ItemStore {
public:
    explicit ItemStore(Database& db) : m_db(db) {}

    // The held count, or nothing when the account has no row of that item.
    std::optional<int64_t> count(int64_t seq, int type, int id);
    // Adds delta (negative: takes) and returns the new total; kRefused when the total would leave
    // 0..int32, kInternal on a storage fault. A row is created when absent.
    int add(int64_t seq, int type, int id, int64_t delta, int64_t nowMs, int64_t& total);

    // The reply row of an item total: ITEM_ATTR, ITEM_CNT, ITEM_ID, ITEM_TYPE, OBJECT_ID and error.
    static Attributes totalRow(int type, int id, int64_t total);

private:
    Database& m_db;
};

}  // namespace server
