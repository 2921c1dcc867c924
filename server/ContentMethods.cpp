/*
 * Serves the game client's content calls: design records, events, push keys, coupons, support
 * tickets, prize boxes and plain attribute records. A handler reads its parameters from the Call,
 * works on the database behind m_context, appends rows to call.rows or fields to call.reply, and
 * returns a result code. Coupons and box draws change a player's stock through ItemStore, while
 * the box listings only read. The box calls share loadBox, and slotRow gives the wheel listing and
 * the draw rows one format. m_scripts is the state kept between calls: scriptBox must fill it
 * before randomBoxResult for a draw to be fixed in advance.
 */
#include "server/ContentMethods.h"

#include <json/json.h>

#include <algorithm>
#include <sstream>

#include "server/ItemStore.h"
#include "server/Schema.h"
#include "server/ServerLog.h"

namespace server {

namespace {

// couponResult alone returns these two codes. An empty code counts as unknown too.
constexpr int kCouponUnknown = 10014;
constexpr int kCouponUsed = 10200;
// The limits are compared with std::string::size(), so they count bytes, not characters, and a
// value of exactly the limit still passes.
constexpr size_t kMaxPushKeyBytes = 256;
constexpr size_t kMaxContentBytes = 4000;
constexpr size_t kMaxContactBytes = 100;

struct Slot {
    int slot = 0;
    int itemType = 1;
    int itemId = 0;
    int64_t count = 0;
    // A weight relative to the sum over the box's slots, not a percentage: rates 1 and 3 give
    // chances of 1/4 and 3/4.
    int64_t rate = 0;
    std::string message;
    std::string objectId;
};

// A box with its slots in slot order. Both the weighted roll and scripted draws address slots by
// position in that vector, so its order matters.
struct Box {
    std::string name;
    int64_t idx = 0;
    int costItem = 0;
    int64_t cost = 0;
    int64_t maxCount = 10;
    int64_t type = 0;
    std::string desc;
    std::vector<Slot> slots;
};

// Gives nullopt for an unknown name, but a box without slots is still returned, so a caller that
// draws must check for that itself.
std::optional<Box> loadBox(Database& db, const std::string& name) {
    Statement query = db.prepare(
        "SELECT name, idx, cost_item, cost_per_draw, max_count, box_type, descr FROM boxes WHERE name = ?");
    query.bind(1, name);
    if (!query.step()) return std::nullopt;
    // Aggregate initialisation: the column order of the SELECT must follow the member order of
    // Box, and the same holds for Slot below. A new field has to be put in both places.
    Box box{query.text(0),
            query.integer(1),
            static_cast<int>(query.integer(2)),
            query.integer(3),
            query.integer(4),
            query.integer(5),
            query.text(6),
            {}};
    query.reset();
    Statement slots = db.prepare(
        "SELECT slot, item_type, item_id, item_cnt, rate, message, object_id FROM box_slots WHERE box_name = "
        "? "
        "ORDER BY slot");
    slots.bind(1, name);
    while (slots.step()) {
        box.slots.push_back({static_cast<int>(slots.integer(0)), static_cast<int>(slots.integer(1)),
                             static_cast<int>(slots.integer(2)), slots.integer(3), slots.integer(4),
                             slots.text(5), slots.text(6)});
    }
    return box;
}

// ITEM_CNT is the slot's own count, never the player's total, unlike the rows couponResult builds.
Attributes slotRow(const Box& box, const Slot& slot) {
    return {{"IDX", std::to_string(slot.slot)},
            {"ITEM_ATTR", "0"},
            {"ITEM_CNT", std::to_string(slot.count)},
            {"ITEM_ID", std::to_string(slot.itemId)},
            {"ITEM_TYPE", std::to_string(slot.itemType)},
            {"MESSAGE", slot.message},
            {"NAME", box.name},
            {"OBJECT_ID", slot.objectId},
            {"OPERATOR", "1"},
            {"RATE", std::to_string(slot.rate)},
            {"error", "0"}};
}

}  // namespace

// Appends to the box's queue, so repeated calls add up. The values are zero-based positions in
// slot order, not slot numbers: with slots numbered 1, 2, 3, a scripted 1 gives slot 2. The queue
// is keyed by box name alone, so whichever account draws next takes the next entry.
void ContentMethods::scriptBox(const std::string& box, std::vector<int> slots) {
    auto& queue = m_scripts[box];
    queue.insert(queue.end(), slots.begin(), slots.end());
}

int ContentMethods::objectEffect(Call& call) {
    int32_t type = 0;
    // Another category or a value that is no number is answered as success with no rows, not as an
    // error.
    if (call.param("category") != "1" || !parseInt32(call.param("value"), type)) return code::kOk;
    Statement query = m_context.db.prepare(
        "SELECT effect, obj_id, obj_type FROM design_records WHERE obj_type = ? ORDER BY ord");
    query.bind(1, type);
    while (query.step()) {
        call.rows.push_back({{"OBJ_EFFECT", query.text(0)},
                             {"OBJ_ID", query.text(1)},
                             {"OBJ_TYPE", std::to_string(query.integer(2))}});
    }
    // The loop ends on a failed step as well as after the last row, and ok() tells the two apart.
    return query.ok() ? code::kOk : code::kInternal;
}

int ContentMethods::eventInfos(Call& call) {
    int32_t category = 0;
    if (!parseInt32(call.param("category"), category)) return code::kOk;
    Statement query =
        m_context.db.prepare("SELECT idx, page_url, title FROM events WHERE category = ? ORDER BY ord");
    query.bind(1, category);
    while (query.step()) {
        call.rows.push_back({{"IDX", std::to_string(query.integer(0))},
                             {"PAGE_URL", m_context.config.servedAddresses(query.text(1))},
                             {"TITLE", query.text(2)}});
    }
    return query.ok() ? code::kOk : code::kInternal;
}

// An empty key is accepted and stored, after which pushInfo answers "no data" again.
int ContentMethods::pushData(Call& call) {
    const std::string& key = call.param("pushkey");
    if (key.size() > kMaxPushKeyBytes) return code::kRefused;
    return m_context.db.prepare("UPDATE accounts SET push_key = ? WHERE seq = ?")
                   .bind(1, key)
                   .bind(2, call.account.seq)
                   .run()
               ? code::kOk
               : code::kInternal;
}

int ContentMethods::pushInfo(Call& call) {
    Statement query = m_context.db.prepare("SELECT push_key FROM accounts WHERE seq = ?");
    query.bind(1, call.account.seq);
    const std::string key = query.step() ? query.text(0) : "";
    // No key stored: "no data", which the client takes as such and goes on.
    if (key.empty()) return code::kNoPushData;
    call.reply["projectid"] = readSetting(m_context.db, "projectid", "");
    call.reply["pushid"] = key;
    return code::kOk;
}

// Checks run from unknown code to already used to window and limit, so a player who has redeemed a
// coupon gets kCouponUsed even after it expires. A coupon without grants still succeeds and is
// marked as used.
int ContentMethods::couponResult(Call& call) {
    const std::string& code = call.param("code");
    int64_t from = 0, to = 0, maxUses = 0, used = 0;
    {
        Statement coupon = m_context.db.prepare(
            "SELECT valid_from_ms, valid_to_ms, max_uses, used FROM coupons WHERE code = ?");
        coupon.bind(1, code);
        if (code.empty() || !coupon.step()) return kCouponUnknown;
        from = coupon.integer(0);
        to = coupon.integer(1);
        maxUses = coupon.integer(2);
        used = coupon.integer(3);
    }
    {
        Statement use = m_context.db.prepare("SELECT 1 FROM coupon_uses WHERE code = ? AND account_seq = ?");
        use.bind(1, code).bind(2, call.account.seq);
        if (use.step()) return kCouponUsed;
    }
    // Both ends of the window are inclusive. A maxUses of 0 means no limit; with maxUses 3, the
    // call that finds used at 3 is refused.
    if (call.nowMs < from || call.nowMs > to || (maxUses > 0 && used >= maxUses)) return code::kRefused;
    ItemStore items(m_context.db);
    Statement grants = m_context.db.prepare(
        "SELECT item_type, item_id, item_cnt FROM grants WHERE owner_kind = 'coupon' AND owner_key = ? ORDER "
        "BY ord");
    grants.bind(1, code);
    // The grants are read to the end and the query is reset before ItemStore writes, so no read is
    // open during the updates.
    std::vector<ItemGrant> list;
    while (grants.step()) {
        list.push_back(
            {static_cast<int>(grants.integer(0)), static_cast<int>(grants.integer(1)), grants.integer(2)});
    }
    grants.reset();
    for (const ItemGrant& grant : list) {
        // Each row carries the running total, so two grants of one item differ: a player holding 5
        // who gets 10 and then 20 sees 15 and 35.
        int64_t total = 0;
        int error = items.add(call.account.seq, grant.type, grant.id, grant.count, call.nowMs, total);
        if (error != code::kOk) return error;
        // The client derives what was added from the new total.
        call.rows.push_back({{"GAMEBOARD_IDX", "0"},
                             {"ITEM_ATTR", "0"},
                             {"ITEM_CNT", std::to_string(total)},
                             {"ITEM_ID", std::to_string(grant.id)},
                             {"ITEM_TYPE", std::to_string(grant.type)},
                             {"MESSAGE", ""},
                             {"OBJECT_ID", ""},
                             {"OPERATOR", "1"},
                             {"OPT_RESULT", "0"},
                             {"error", "0"}});
    }
    // Recorded only after every grant has succeeded. The coupon_uses row is what blocks a second
    // redemption by this account, while the used counter serves the limit across accounts; &&
    // leaves the counter alone if the row fails.
    bool stored =
        m_context.db.prepare("INSERT INTO coupon_uses(code, account_seq, at_ms) VALUES(?, ?, ?)")
            .bind(1, code)
            .bind(2, call.account.seq)
            .bind(3, call.nowMs)
            .run() &&
        m_context.db.prepare("UPDATE coupons SET used = used + 1 WHERE code = ?").bind(1, code).run();
    return stored ? code::kOk : code::kInternal;
}

int ContentMethods::csData(Call& call) {
    static const char* const kCategories[] = {"Cash",     "Bug",          "Etc",     "Steam",
                                              "SteamBuy", "CreditChange", "GPChange"};
    const std::string& category = call.param("category");
    const std::string& content = call.param("content");
    const std::string& email = call.param("email");
    const std::string& phone = call.param("phone");
    // An exact, case-sensitive match: "cash" is refused.
    bool known = std::any_of(std::begin(kCategories), std::end(kCategories),
                             [&](const char* name) { return category == name; });
    if (!known || content.size() > kMaxContentBytes || email.size() > kMaxContactBytes ||
        phone.size() > kMaxContactBytes) {
        return code::kRefused;
    }
    // Kept as data only: nothing here is ever run or shown as markup.
    return m_context.db
                   .prepare(
                       "INSERT INTO cs_tickets(account_seq, category, content, email, phone, at_ms) "
                       "VALUES(?, ?, ?, ?, ?, ?)")
                   .bind(1, call.account.seq)
                   .bind(2, category)
                   .bind(3, content)
                   .bind(4, email)
                   .bind(5, phone)
                   .bind(6, call.nowMs)
                   .run()
               ? code::kOk
               : code::kInternal;
}

// Category "1" lists the wheel and category "0" draws from it. A draw validates the count, charges
// the whole cost once, then picks, credits and logs one prize at a time.
int ContentMethods::randomBoxResult(Call& call) {
    const std::string& category = call.param("category");
    if (category != "0" && category != "1") return code::kRefused;
    std::optional<Box> box = loadBox(m_context.db, call.param("name"));
    // The draw needs at least one slot: the clamp's upper bound is size() - 1 and the roll divides
    // by the sum of the rates.
    if (!box || box->slots.empty()) return code::kRefused;
    if (category == "1") {
        // The wheel's contents, in slot order; nothing is credited.
        for (const Slot& slot : box->slots) call.rows.push_back(slotRow(*box, slot));
        return code::kOk;
    }
    int32_t count = 0;
    if (!parseInt32(call.param("count"), count) || count < 1 || count > box->maxCount) return code::kRefused;
    ItemStore items(m_context.db);
    if (box->cost > 0) {
        int64_t left = 0;
        // A negative amount takes items away: cost 5 and count 3 add -15. Charging before the
        // first draw means prizes won in this call cannot pay for it.
        int error = items.add(call.account.seq, 1, box->costItem, -box->cost * count, call.nowMs, left);
        if (error != code::kOk) return error;  // too few of the cost item
    }
    int64_t totalRate = 0;
    for (const Slot& slot : box->slots) totalRate += slot.rate;
    auto& script = m_scripts[box->name];
    for (int32_t draw = 0; draw < count; ++draw) {
        size_t pick = 0;
        if (!script.empty()) {
            // An out-of-range entry is pulled to the nearest slot: with 5 slots, 9 becomes 4 and
            // -1 becomes 0. A scripted draw takes no number from the random source.
            pick = static_cast<size_t>(
                std::clamp<int>(script.front(), 0, static_cast<int>(box->slots.size()) - 1));
            script.pop_front();
        } else {
            // Weighted pick: the roll lies below totalRate, and each slot passed subtracts its
            // rate. With rates 70, 20, 10 and a roll of 75, the first slot leaves 5, which is
            // below 20, so the second slot wins. A slot of rate 0 is never picked here.
            int64_t roll = static_cast<int64_t>(m_context.random.next() % static_cast<uint64_t>(totalRate));
            while (roll >= box->slots[pick].rate) roll -= box->slots[pick++].rate;
        }
        const Slot& slot = box->slots[pick];
        int64_t total = 0;
        int error = items.add(call.account.seq, slot.itemType, slot.itemId, slot.count, call.nowMs, total);
        if (error != code::kOk) return error;
        // The log keeps the slot's own number from the table, not its position in the vector.
        if (!m_context.db
                 .prepare("INSERT INTO box_draws(account_seq, box_name, slot, at_ms) VALUES(?, ?, ?, ?)")
                 .bind(1, call.account.seq)
                 .bind(2, box->name)
                 .bind(3, slot.slot)
                 .bind(4, call.nowMs)
                 .run()) {
            return code::kInternal;
        }
        // ITEM_CNT is the prize, not the total: the wheel stops at the slot with this pair.
        call.rows.push_back(slotRow(*box, slot));
    }
    return code::kOk;
}

// Without a value it describes every box; with one, only that box. An unknown name gives success
// with no rows.
int ContentMethods::randomBoxInfo(Call& call) {
    std::vector<std::string> names;
    const std::string& wanted = call.param("value");
    if (!wanted.empty()) {
        names.push_back(wanted);
    } else {
        Statement query = m_context.db.prepare("SELECT name FROM boxes ORDER BY idx, name");
        while (query.step()) names.push_back(query.text(0));
    }
    for (const std::string& name : names) {
        std::optional<Box> box = loadBox(m_context.db, name);
        if (!box) continue;
        // Two parallel comma lists, matched by position: 1 of item 101 and 50 of item 205 become
        // "101,205" and "1,50".
        std::string ids, counts;
        for (const Slot& slot : box->slots) {
            ids += (ids.empty() ? "" : ",") + std::to_string(slot.itemId);
            counts += (counts.empty() ? "" : ",") + std::to_string(slot.count);
        }
        call.rows.push_back({{"DESC", box->desc},
                             {"IDX", std::to_string(box->idx)},
                             {"INIT_ITEMCNT", counts},
                             {"INIT_ITEMID", ids},
                             {"NAME", box->name},
                             {"OPT_RESULT", "0"},
                             {"OPT_TYPE", "0"},
                             {"OPT_VALUE", "0"},
                             {"POINT_ITEMCNT", std::to_string(box->cost)},
                             {"POINT_ITEMID", std::to_string(box->costItem)},
                             {"TYPE", std::to_string(box->type)}});
    }
    return code::kOk;
}

// Answers one row per request row, in the same order; a row without authseq gets an empty one.
int ContentMethods::messagePush(Call& call) {
    // Nothing is delivered: every addressee is answered as done.
    for (const Attributes& row : call.request.rows) {
        auto seq = row.find("authseq");
        call.rows.push_back({{"authseq", seq == row.end() ? "" : seq->second}, {"error", "0"}});
    }
    return code::kOk;
}

// One handler for several methods: the called method's name selects the stored rows, so a new
// record kind needs only data under its name.
int ContentMethods::records(Call& call) {
    Statement query =
        m_context.db.prepare("SELECT attrs_json FROM misc_records WHERE method = ? ORDER BY ord");
    query.bind(1, call.method.name);
    while (query.step()) {
        Json::Value attributes;
        Json::CharReaderBuilder builder;
        std::istringstream stream(query.text(0));
        std::string error;
        // A stored row that does not parse or is no JSON object is skipped, and the rest are still
        // answered.
        if (!Json::parseFromStream(builder, stream, &attributes, &error) || !attributes.isObject()) continue;
        Attributes row;
        for (const std::string& key : attributes.getMemberNames()) {
            // Only string values are passed on: {"A": "1", "B": 2} yields just A, so numbers must
            // be stored as strings.
            if (attributes[key].isString()) row[key] = attributes[key].asString();
        }
        call.rows.push_back(std::move(row));
    }
    return query.ok() ? code::kOk : code::kInternal;
}

}  // namespace server
