/*
 * Answers for two shops: each lists its products from the database and credits what a purchase
 * grants. Both purchase methods look up the product, read its grants, check for an earlier
 * purchase and then change the items; the new totals go into the reply last, so an error adds no
 * rows. shopResult recognises a repeat by its receipt, pointShopResult by a limit key; both are
 * stored in purchases, where unique indexes back the checks. These methods do not themselves undo
 * changes made before an error.
 */
#include "server/ShopMethods.h"

#include <algorithm>
#include <map>

#include "server/Clock.h"
#include "server/DesignTables.h"
#include "server/ItemStore.h"
#include "server/Schema.h"
#include "server/ServerLog.h"

namespace server {

namespace {

constexpr int kShopRefused = 10302;

// ord fixes the order in which grants are applied and so the order of the reply's rows; a key
// without grants gives an empty list, not an error.
std::vector<ItemGrant> grantsOf(Database& db, const std::string& kind, const std::string& key) {
    std::vector<ItemGrant> grants;
    Statement query = db.prepare(
        "SELECT item_type, item_id, item_cnt FROM grants WHERE owner_kind = ? AND owner_key = ? ORDER BY "
        "ord");
    query.bind(1, kind).bind(2, key);
    while (query.step()) {
        grants.push_back(
            {static_cast<int>(query.integer(0)), static_cast<int>(query.integer(1)), query.integer(2)});
    }
    return grants;
}

// The value of a key of design table 33 (the title's correction targets), "" when absent.
std::string designValue(Database& db, int type, const std::string& key) {
    Statement query = db.prepare("SELECT effect FROM design_records WHERE obj_type = ? ORDER BY ord");
    query.bind(1, type);
    while (query.step()) {
        for (const auto& [name, value] : readDesignEffect(query.text(0))) {
            if (name == key) return value;
        }
    }
    return "";
}

// A purchase's receipt: a session id of the purchaser, an optional "-" and the game clock's seconds.
// The session is the request's own or an earlier one of the same account (a purchase keeps its
// receipt over a new login), never another account's live one.
bool receiptOfAccount(const std::string& result, const std::string& authId, int64_t seq, Accounts& accounts) {
    // The length of the current id splits the receipt, so an earlier id must be equally long. With
    // the id "ab12", the receipt "ab12-1700000000" splits into "ab12" and "-1700000000"; the dash
    // goes and ten digits remain, the most allowed.
    const size_t idLength = authId.size();
    if (idLength == 0 || result.size() <= idLength) return false;
    const std::string session = result.substr(0, idLength);
    std::string rest = result.substr(idLength);
    if (rest[0] == '-') rest.erase(0, 1);
    if (rest.empty() || rest.size() > 10 || rest.find_first_not_of("0123456789") != std::string::npos)
        return false;
    if (session == authId) return true;
    if (session.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
    // An earlier session may be gone by now, so one with no holder passes; one that is held must
    // be held by this account.
    const std::optional<int64_t> holder = accounts.peekSession(session);
    return !holder || *holder == seq;
}

// Applies the grants in order and appends one row per changed item (its new total), merged.
int applyGrants(ItemStore& items, int64_t seq, const std::vector<ItemGrant>& grants, int64_t nowMs,
                std::vector<std::pair<std::pair<int, int>, int64_t>>& totals) {
    // Stops at the first error and leaves the grants before it applied. add gives the item's total
    // after the change, so a later grant of the same item overwrites the entry: with 10 held,
    // grants of 5 and 3 give 15, then 18, and one row with 18.
    for (const ItemGrant& grant : grants) {
        int64_t total = 0;
        int error = items.add(seq, grant.type, grant.id, grant.count, nowMs, total);
        if (error != code::kOk) return error;
        auto key = std::make_pair(grant.type, grant.id);
        auto found =
            std::find_if(totals.begin(), totals.end(), [&](const auto& entry) { return entry.first == key; });
        if (found == totals.end()) {
            totals.emplace_back(key, total);
        } else {
            found->second = total;
        }
    }
    return code::kOk;
}

void appendTotals(Call& call, const std::vector<std::pair<std::pair<int, int>, int64_t>>& totals) {
    for (const auto& [key, total] : totals)
        call.rows.push_back(ItemStore::totalRow(key.first, key.second, total));
}

}  // namespace

// Turns a product's limit rule into a key for purchases: "" means no limit, "-" means nothing may
// be granted now, and other texts allow one purchase for as long as the key stays the same. It
// reads the account's items as they are, so it has to run before the purchase changes them.
std::string ShopMethods::limitKey(Database& db, int64_t seq, const std::string& rule, int64_t nowMs) {
    if (rule == "none") return "";
    if (rule == "once") return "once";
    if (rule.rfind("if_missing:", 0) == 0) {
        int32_t id = 0;
        parseInt32(rule.substr(11), id);
        // Tests whether the account has an entry for the item, not how many it holds: an entry
        // with a count of 0 still blocks the grant.
        return ItemStore(db).count(seq, 1, id) ? "-" : "";
    }
    // The current value is part of the key, so a new value opens the product again: "per_key:fix"
    // gives "fix=2" and, once the table says 3, "fix=3".
    if (rule.rfind("per_key:", 0) == 0) return rule.substr(8) + "=" + designValue(db, 33, rule.substr(8));
    if (rule == "monthly16") {
        // One grant per window from the 16th of a month to the 15th of the next, in the operator's days.
        CivilDate date = civilDateOf(nowMs);
        // && stops before the decrement on days from the 16th on. 10 January 2031 goes to month 0,
        // hence December 2030 and "from 2030-12-16"; 20 January 2031 stays and gives "from
        // 2031-1-16".
        if (date.day < 16 && --date.month == 0) {
            date.month = 12;
            --date.year;
        }
        return "from " + std::to_string(date.year) + "-" + std::to_string(date.month) + "-16";
    }
    // An unknown rule grants nothing, rather than granting without limit.
    return "-";
}

int ShopMethods::shopInfos(Call& call) {
    Statement query = m_context.db.prepare(
        "SELECT bill_code, idx, img_url, item_desc, item_name, item_option1, item_price, shop_type FROM "
        "shop_products "
        "ORDER BY ord");
    while (query.step()) {
        call.rows.push_back({{"BILL_CODE", query.text(0)},
                             {"IDX", std::to_string(query.integer(1))},
                             {"IMG_URL", query.text(2)},
                             {"ITEM_DESC", query.text(3)},
                             {"ITEM_NAME", query.text(4)},
                             {"ITEM_OPTION1", std::to_string(query.integer(5))},
                             {"ITEM_PRICE", std::to_string(query.integer(6))},
                             {"SHOP_TYPE", std::to_string(query.integer(7))}});
    }
    // The loop ends the same way after the last row and after a failed step; ok tells the two
    // apart.
    return query.ok() ? code::kOk : code::kInternal;
}

int ShopMethods::shopResult(Call& call) {
    const std::string& billCode = call.param("billcode");
    const std::string& result = call.param("result");
    {
        Statement known = m_context.db.prepare("SELECT 1 FROM shop_products WHERE bill_code = ?");
        known.bind(1, billCode);
        if (!known.step()) return kShopRefused;
    }
    if (!receiptOfAccount(result, call.authId, call.account.seq, m_context.accounts)) return kShopRefused;
    const std::vector<ItemGrant> grants = grantsOf(m_context.db, "shop", billCode);
    ItemStore items(m_context.db);
    std::vector<std::pair<std::pair<int, int>, int64_t>> totals;
    {
        // Looks for the receipt alone, not the bill code: a receipt is credited once per account.
        // This comes before the "purchases" switch, so a purchase already credited is still
        // answered when new ones are turned off.
        Statement seen = m_context.db.prepare("SELECT 1 FROM purchases WHERE account_seq = ? AND result = ?");
        seen.bind(1, call.account.seq).bind(2, result);
        if (seen.step()) {
            // Credited already (its reply was lost): the same answer, the totals as they are now.
            for (const ItemGrant& grant : grants) {
                const auto key = std::make_pair(grant.type, grant.id);
                // Several grants may name one item; its count is already the whole total, so it is
                // listed once.
                if (std::none_of(totals.begin(), totals.end(), [&](const auto& e) { return e.first == key; }))
                    totals.emplace_back(key, items.count(call.account.seq, grant.type, grant.id).value_or(0));
            }
            appendTotals(call, totals);
            return code::kOk;
        }
    }
    if (readSetting(m_context.db, "purchases", "1") == "0") return kShopRefused;
    // No receipt ever comes: the bill code alone is credited, once per purchase result.
    int error = applyGrants(items, call.account.seq, grants, call.nowMs, totals);
    // The item store's general refusal becomes the shop's own code, 10302; other errors pass
    // through.
    if (error != code::kOk) return error == code::kRefused ? kShopRefused : error;
    // This row is what a resend of the receipt finds above. limit_key stays NULL, so the index on
    // limits does not block buying the same product again with another receipt.
    if (!m_context.db
             .prepare("INSERT INTO purchases(account_seq, kind, product_key, result, at_ms) VALUES(?, "
                      "'shop', ?, ?, ?)")
             .bind(1, call.account.seq)
             .bind(2, billCode)
             .bind(3, result)
             .bind(4, call.nowMs)
             .run()) {
        return code::kInternal;
    }
    appendTotals(call, totals);
    serverLog("shopresult: account " + std::to_string(call.account.seq) + " credited " + billCode);
    return code::kOk;
}

int ShopMethods::pointShopInfo(Call& call) {
    Statement query = m_context.db.prepare(
        "SELECT point_item_id, product_id, product_name, product_price, product_sale_price, product_type "
        "FROM point_products WHERE listed = 1 ORDER BY product_id");
    while (query.step()) {
        call.rows.push_back({{"POINT_ITEMID", std::to_string(query.integer(0))},
                             {"PRODUCT_ID", std::to_string(query.integer(1))},
                             {"PRODUCT_NAME", query.text(2)},
                             {"PRODUCT_PRICE", std::to_string(query.integer(3))},
                             {"PRODUCT_SALE_PRICE", std::to_string(query.integer(4))},
                             {"PRODUCT_TYPE", std::to_string(query.integer(5))}});
    }
    return query.ok() ? code::kOk : code::kInternal;
}

int ShopMethods::pointShopResult(Call& call) {
    int32_t productId = 0;
    if (!parseInt32(call.param("PRODUCT_ID"), productId)) return code::kRefused;
    int64_t currency = 0, salePrice = 0;
    std::string rule;
    {
        // Listed products, and the hidden ones (kind 9) that the jobs buy by number.
        Statement product = m_context.db.prepare(
            "SELECT point_item_id, product_sale_price, limit_rule FROM point_products "
            "WHERE product_id = ? AND (listed = 1 OR product_type = 9)");
        product.bind(1, productId);
        if (!product.step()) return code::kRefused;
        currency = product.integer(0);
        salePrice = product.integer(1);
        rule = product.text(2);
    }
    const std::string key = std::to_string(productId);
    const std::vector<ItemGrant> grants = grantsOf(m_context.db, "point", key);
    ItemStore items(m_context.db);
    std::vector<std::pair<std::pair<int, int>, int64_t>> totals;
    const std::string limit = limitKey(m_context.db, call.account.seq, rule, call.nowMs);
    bool over = limit == "-";
    if (!over && !limit.empty()) {
        Statement used = m_context.db.prepare(
            "SELECT 1 FROM purchases WHERE account_seq = ? AND product_key = ? AND limit_key = ?");
        used.bind(1, call.account.seq).bind(2, key).bind(3, limit);
        over = used.step();
    }
    if (over) {
        // Beyond its limit a purchase succeeds with nothing granted: a refusal would end the
        // start-up job before the player is logged in. The rows carry the current totals.
        for (const ItemGrant& grant : grants) {
            // An item the account has no entry for is left out, where shopResult would list it
            // with 0.
            if (auto held = items.count(call.account.seq, grant.type, grant.id)) {
                totals.emplace_back(std::make_pair(grant.type, grant.id), *held);
            }
        }
    } else {
        if (salePrice > 0) {
            int64_t left = 0;
            int error =
                items.add(call.account.seq, 1, static_cast<int>(currency), -salePrice, call.nowMs, left);
            if (error != code::kOk) return error;  // too little of the currency: refused
            // Listed before the grants, so that a grant of the same currency updates this entry:
            // 100 held, price 30 and a grant of 50 give 70, then 120, and one row with 120.
            totals.emplace_back(std::make_pair(1, static_cast<int>(currency)), left);
        }
        int error = applyGrants(items, call.account.seq, grants, call.nowMs, totals);
        if (error != code::kOk) return error;
        // A purchase without a limit key leaves no row. That includes if_missing, whose key is ""
        // here: the item's own entry is what stops a second grant.
        if (!limit.empty() &&
            !m_context.db
                 .prepare("INSERT INTO purchases(account_seq, kind, product_key, limit_key, at_ms) "
                          "VALUES(?, 'point', ?, ?, ?)")
                 .bind(1, call.account.seq)
                 .bind(2, key)
                 .bind(3, limit)
                 .bind(4, call.nowMs)
                 .run()) {
            return code::kInternal;
        }
    }
    // The first-login gift: once it is granted (or was), the next login no longer says first.
    if (productId == 99 && call.account.firstLoginPending &&
        !m_context.db.prepare("UPDATE accounts SET first_login_pending = 0 WHERE seq = ?")
             .bind(1, call.account.seq)
             .run()) {
        return code::kInternal;
    }
    appendTotals(call, totals);
    return code::kOk;
}

}  // namespace server
