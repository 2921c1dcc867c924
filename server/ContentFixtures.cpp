/*
 * Fills the database from a directory of JSON fixtures: game content first, then accounts that may
 * not exist yet. Most content loaders follow one path: check the list, clear the old rows, then
 * validate and insert entry by entry. Ranks are updated in place instead, and accounts already
 * present are left alone. Errors are recorded in the FixtureFile with the place in the JSON, and
 * the first one ends the load. No transaction is opened here, so rows cleared or written before a
 * failure stay unless the caller rolls back.
 */
#include "server/ContentFixtures.h"

#include <map>
#include <set>

#include "server/Clock.h"
#include "server/DesignTables.h"
#include "server/FixtureFile.h"
#include "server/ItemStore.h"
#include "server/MailMethods.h"
#include "server/ObjectData.h"
#include "server/ObjectMethods.h"
#include "server/Provisioning.h"
#include "server/RankMethods.h"
#include "server/ServerLog.h"

namespace server {

namespace {

constexpr int64_t kInt32Max = 2147483647;
constexpr size_t kMaxEntries = 10000;

// Builds the place named in error messages, such as records[3], or boxes[2].slots[4] when the list
// is itself inside an entry.
std::string at(const std::string& list, Json::ArrayIndex i) {
    return list + "[" + std::to_string(i) + "]";
}

// Bounds the top-level lists: 10000 entries pass, 10001 fail. Nested lists such as grants or an
// account's items do not go through it.
bool sizeOk(FixtureFile& file, const Json::Value& list, const std::string& place) {
    return list.size() <= kMaxEntries ||
           file.fail(place, "more than " + std::to_string(kMaxEntries) + " entries");
}

// A grant list: [{"type"?, "id", "count"}], stored under (kind, key).
bool loadGrants(FixtureFile& file, Database& db, const Json::Value& entry, const std::string& place,
                const std::string& kind, const std::string& key, bool allowEmpty) {
    const Json::Value* grants = nullptr;
    if (!file.list(entry, place, "grants", grants)) return false;
    // Coupons and shop products must grant something; point products pass allowEmpty and may come
    // without grants.
    if (grants->empty() && !allowEmpty) return file.fail(place, "no grants");
    for (Json::ArrayIndex i = 0; i < grants->size(); ++i) {
        const std::string here = at(place + ".grants", i);
        // The range 1 to 1 admits a single item type, and an entry without a type gets it too.
        int64_t type = 1, id = 0, count = 0;
        if (!file.object((*grants)[i], here) ||
            !file.integer((*grants)[i], here, "type", 1, 1, type, false, 1) ||
            !file.integer((*grants)[i], here, "id", 1, 99999, id) ||
            !file.integer((*grants)[i], here, "count", 0, kInt32Max, count)) {
            return false;
        }
        // Rows are plain inserts with the list position as ord, so the caller must first have
        // deleted the old grants of its kind. Each of the three callers does so right after
        // checking its list.
        if (!db.prepare("INSERT INTO grants(owner_kind, owner_key, ord, item_type, item_id, item_cnt) "
                        "VALUES(?, ?, ?, ?, ?, ?)")
                 .bind(1, kind)
                 .bind(2, key)
                 .bind(3, static_cast<int64_t>(i))
                 .bind(4, type)
                 .bind(5, id)
                 .bind(6, count)
                 .run()) {
            return file.fail(here, "not stored");
        }
    }
    return true;
}

// An effect or object data given as {key: value} (written in the client's byte order) or as text.
bool dataText(FixtureFile& file, const Json::Value& entry, const std::string& place, const char* key,
              std::string& out) {
    if (!entry.isObject() || !entry.isMember(key)) return file.fail(place, std::string("no \"") + key + "\"");
    const Json::Value& value = entry[key];
    if (value.isString()) {
        // A text is taken as it stands, with no parsing here; callers check the result themselves,
        // loadDesign with checkDesignRecord and loadAccount with the object shape tests.
        out = value.asString();
        return true;
    }
    if (!value.isObject()) return file.fail(place + "." + key, "neither a text nor an object");
    // Collects the members by name first, so the order of keys in the fixture has no bearing on
    // the written text; writeObjectData alone decides it.
    std::map<std::string, std::string> data;
    for (const std::string& name : value.getMemberNames()) {
        std::string text;
        if (!file.text(value, place + "." + key, name.c_str(), text)) return false;
        data[name] = text;
    }
    out = writeObjectData(data);
    return true;
}

bool loadDesign(FixtureFile& file, Database& db) {
    const Json::Value* records = nullptr;
    if (!file.list(file.root(), "file", "records", records) || !sizeOk(file, *records, "records"))
        return false;
    // The list has been read by now, so a file without a usable list fails before the old records
    // are removed. From here on the table holds just what this file gives.
    if (!db.execute("DELETE FROM design_records")) return file.fail("records", "not cleared");
    for (Json::ArrayIndex i = 0; i < records->size(); ++i) {
        const Json::Value& entry = (*records)[i];
        const std::string place = at("records", i);
        int64_t type = 0;
        std::string id, effect, problem;
        if (!file.object(entry, place) || !file.integer(entry, place, "type", 1, 9999, type) ||
            !file.text(entry, place, "id", id, true, 64) || !dataText(file, entry, place, "effect", effect)) {
            return false;
        }
        // The limit is on the bytes of the finished text: 65536 pass, 65537 fail. It applies to
        // both forms, text and object.
        if (effect.size() > 64 * 1024) return file.fail(place, "effect longer than 64 KiB");
        if (!checkDesignRecord(static_cast<int>(type), id, effect, problem)) return file.fail(place, problem);
        if (!db.prepare("INSERT INTO design_records(obj_type, obj_id, effect, ord) VALUES(?, ?, ?, ?)")
                 .bind(1, type)
                 .bind(2, id)
                 .bind(3, effect)
                 .bind(4, static_cast<int64_t>(i))
                 .run()) {
            return file.fail(place, "not stored");
        }
    }
    return true;
}

// Accepts three fixed words and two prefixed forms; rfind with position 0 is a starts-with test.
// if_missing:1001 leaves 1001 after the 11 characters of the prefix, and the id must lie in 1 to
// 99999, so if_missing: alone and if_missing:0 fail. per_key: needs at least one character after
// its 8.
bool validLimit(const std::string& rule) {
    if (rule == "none" || rule == "once" || rule == "monthly16") return true;
    if (rule.rfind("if_missing:", 0) == 0) {
        int32_t id = 0;
        return parseInt32(rule.substr(11), id) && id >= 1 && id <= 99999;
    }
    return rule.rfind("per_key:", 0) == 0 && rule.size() > 8;
}

bool loadPointShop(FixtureFile& file, Database& db) {
    const Json::Value* products = nullptr;
    if (!file.list(file.root(), "file", "products", products) || !sizeOk(file, *products, "products"))
        return false;
    // The grants table is shared by point products, shop products and coupons, so the delete is
    // confined to one owner_kind and leaves the others' rows.
    if (!db.execute("DELETE FROM point_products") ||
        !db.execute("DELETE FROM grants WHERE owner_kind = 'point'")) {
        return file.fail("products", "not cleared");
    }
    std::set<int64_t> ids;
    for (Json::ArrayIndex i = 0; i < products->size(); ++i) {
        const Json::Value& entry = (*products)[i];
        const std::string place = at("products", i);
        int64_t id = 0, type = 0, currency = 0, price = 0, sale = 0;
        std::string name, limit;
        bool listed = true;
        // The order of the fields matters: || evaluates from left to right, so type and price are
        // already read when they serve as defaults. An entry with price 300 and no salePrice gets
        // 300, and one of type 9 is unlisted unless it says otherwise.
        if (!file.object(entry, place) || !file.integer(entry, place, "id", 1, kInt32Max, id) ||
            !file.integer(entry, place, "type", 0, 10, type) ||
            !file.text(entry, place, "name", name, false, 128) ||
            !file.integer(entry, place, "currency", 1, 99999, currency, false, 1001) ||
            !file.integer(entry, place, "price", 0, kInt32Max, price, false, 0) ||
            !file.integer(entry, place, "salePrice", 0, kInt32Max, sale, false, price) ||
            !file.flag(entry, place, "listed", listed, type != 9) ||
            !file.text(entry, place, "limit", limit, false, 64)) {
            return false;
        }
        // A missing limit and an empty one both become none, so the stored rule is one that
        // validLimit knows.
        if (limit.empty()) limit = "none";
        // The purchase names only PRODUCT_ID, so an id names one product whatever its kind.
        if (!ids.insert(id).second) return file.fail(place, "product id " + std::to_string(id) + " twice");
        if (!validLimit(limit)) return file.fail(place + ".limit", "unknown rule " + limit);
        if (!db.prepare(
                   "INSERT INTO point_products(product_id, product_type, product_name, point_item_id, "
                   "product_price, product_sale_price, listed, limit_rule) VALUES(?, ?, ?, ?, ?, ?, ?, ?)")
                 .bind(1, id)
                 .bind(2, type)
                 .bind(3, name)
                 .bind(4, currency)
                 .bind(5, price)
                 .bind(6, sale)
                 .bind(7, listed ? 1 : 0)
                 .bind(8, limit)
                 .run() ||
            !loadGrants(file, db, entry, place, "point", std::to_string(id), true)) {
            return file.fail(place, "not stored");
        }
    }
    return true;
}

bool loadShop(FixtureFile& file, Database& db) {
    const Json::Value* products = nullptr;
    if (!file.list(file.root(), "file", "products", products) || !sizeOk(file, *products, "products"))
        return false;
    if (!db.execute("DELETE FROM shop_products") ||
        !db.execute("DELETE FROM grants WHERE owner_kind = 'shop'")) {
        return file.fail("products", "not cleared");
    }
    // Bill codes are the key of the grants as well, so two products with one code would mix their
    // grant lists.
    std::set<std::string> codes;
    for (Json::ArrayIndex i = 0; i < products->size(); ++i) {
        const Json::Value& entry = (*products)[i];
        const std::string place = at("products", i);
        std::string code, desc, name, img;
        int64_t idx = 0, type = 0, price = 0, option = 0;
        // The price stops at 21474836, the int32 maximum divided by 100, so a hundred times an
        // accepted price still fits int32.
        if (!file.object(entry, place) || !file.text(entry, place, "billCode", code, true, 128) ||
            !file.integer(entry, place, "idx", 0, kInt32Max, idx) ||
            !file.integer(entry, place, "type", 0, 99, type) ||
            !file.integer(entry, place, "price", 0, kInt32Max / 100, price) ||
            !file.text(entry, place, "desc", desc, false, 512) ||
            !file.text(entry, place, "name", name, false, 128) ||
            !file.text(entry, place, "img", img, false, 512) ||
            !file.integer(entry, place, "option1", -kInt32Max, kInt32Max, option, false, 0)) {
            return false;
        }
        if (code.empty()) return file.fail(place + ".billCode", "empty");
        if (!codes.insert(code).second) return file.fail(place, "bill code " + code + " twice");
        if (!db.prepare("INSERT INTO shop_products(bill_code, idx, shop_type, item_price, item_desc, "
                        "item_name, img_url, "
                        "item_option1, ord) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)")
                 .bind(1, code)
                 .bind(2, idx)
                 .bind(3, type)
                 .bind(4, price)
                 .bind(5, desc)
                 .bind(6, name)
                 .bind(7, img)
                 .bind(8, option)
                 .bind(9, static_cast<int64_t>(i))
                 .run() ||
            !loadGrants(file, db, entry, place, "shop", code, false)) {
            return file.fail(place, "not stored");
        }
    }
    return true;
}

bool loadBoxes(FixtureFile& file, Database& db) {
    const Json::Value* boxes = nullptr;
    if (!file.list(file.root(), "file", "boxes", boxes) || !sizeOk(file, *boxes, "boxes")) return false;
    // Slots belong to a box by name, so both tables are emptied together; slots left behind would
    // attach themselves to a new box of the same name.
    if (!db.execute("DELETE FROM boxes") || !db.execute("DELETE FROM box_slots"))
        return file.fail("boxes", "not cleared");
    std::set<std::string> names;
    for (Json::ArrayIndex i = 0; i < boxes->size(); ++i) {
        const Json::Value& entry = (*boxes)[i];
        const std::string place = at("boxes", i);
        std::string name, desc;
        int64_t idx = 0, costItem = 0, cost = 0, maxCount = 10, type = 0;
        const Json::Value* slots = nullptr;
        // Without an idx a box is numbered by its position from 1, so the third box gets 3;
        // maxCount falls back to its upper bound of 10.
        if (!file.object(entry, place) || !file.text(entry, place, "name", name, true, 64) ||
            !file.integer(entry, place, "idx", 0, kInt32Max, idx, false, static_cast<int64_t>(i) + 1) ||
            !file.integer(entry, place, "costItem", 1, 99999, costItem) ||
            !file.integer(entry, place, "cost", 0, 1000000, cost) ||
            !file.integer(entry, place, "maxCount", 1, 10, maxCount, false, 10) ||
            !file.integer(entry, place, "type", 0, 99, type, false, 0) ||
            !file.text(entry, place, "desc", desc, false, 512) || !file.list(entry, place, "slots", slots)) {
            return false;
        }
        if (name.empty() || !names.insert(name).second) return file.fail(place + ".name", "empty or twice");
        // The bonus wheel has five positions; the lobby's wheel 21.
        const bool runBox = name.rfind("Bar", 0) == 0 || name.rfind("Att", 0) == 0;
        // Names starting with Bar or Att take 1 to 5 slots, roulette exactly 21, and other boxes 1
        // to 100. The count is checked before the box is inserted.
        if (slots->empty() || (runBox && slots->size() > 5) || (name == "roulette" && slots->size() != 21) ||
            slots->size() > 100) {
            return file.fail(place + ".slots",
                             std::to_string(slots->size()) + " slots do not fit the box's wheel");
        }
        if (!db.prepare("INSERT INTO boxes(name, idx, cost_item, cost_per_draw, max_count, box_type, descr) "
                        "VALUES(?, ?, ?, ?, ?, ?, ?)")
                 .bind(1, name)
                 .bind(2, idx)
                 .bind(3, costItem)
                 .bind(4, cost)
                 .bind(5, maxCount)
                 .bind(6, type)
                 .bind(7, desc)
                 .run()) {
            return file.fail(place, "not stored");
        }
        // Declared inside the loop, so pairs are compared within one box and another box may offer
        // the same item and count. One item with two counts, such as 5 and 10, makes two distinct
        // slots.
        std::set<std::pair<int64_t, int64_t>> pairs;
        int64_t totalRate = 0;
        for (Json::ArrayIndex s = 0; s < slots->size(); ++s) {
            const Json::Value& slot = (*slots)[s];
            const std::string here = at(place + ".slots", s);
            int64_t id = 0, count = 0, rate = 0;
            std::string message, objectId;
            if (!file.object(slot, here) || !file.integer(slot, here, "id", 1, 99999, id) ||
                !file.integer(slot, here, "count", 1, kInt32Max, count) ||
                !file.integer(slot, here, "rate", 0, 1000000, rate) ||
                !file.text(slot, here, "message", message, false, 256) ||
                !file.text(slot, here, "objectId", objectId, false, 64)) {
                return false;
            }
            // The wheel stops at the slot whose pair equals the prize, so a pair names one slot.
            if (!pairs.insert({id, count}).second) return file.fail(here, "item and count of another slot");
            totalRate += rate;
            if (!db.prepare(
                       "INSERT INTO box_slots(box_name, slot, item_type, item_id, item_cnt, rate, message, "
                       "object_id) VALUES(?, ?, 1, ?, ?, ?, ?, ?)")
                     .bind(1, name)
                     .bind(2, static_cast<int64_t>(s))
                     .bind(3, id)
                     .bind(4, count)
                     .bind(5, rate)
                     .bind(6, message)
                     .bind(7, objectId)
                     .run()) {
                return file.fail(here, "not stored");
            }
        }
        // Single slots may have rate 0, as long as one slot in the box has a positive rate. Rates
        // need not add up to a fixed total. The test comes after the loop because it needs the
        // whole sum.
        if (totalRate <= 0) return file.fail(place + ".slots", "no slot can be drawn (all rates 0)");
    }
    return true;
}

bool loadEvents(FixtureFile& file, Database& db) {
    const Json::Value* events = nullptr;
    if (!file.list(file.root(), "file", "events", events) || !sizeOk(file, *events, "events")) return false;
    if (!db.execute("DELETE FROM events")) return file.fail("events", "not cleared");
    for (Json::ArrayIndex i = 0; i < events->size(); ++i) {
        const Json::Value& entry = (*events)[i];
        const std::string place = at("events", i);
        int64_t category = 0, idx = 0;
        std::string title, url;
        if (!file.object(entry, place) || !file.integer(entry, place, "category", 0, 1, category) ||
            !file.integer(entry, place, "idx", 0, kInt32Max, idx) ||
            !file.text(entry, place, "title", title, true, 128) ||
            !file.text(entry, place, "url", url, false, 1024)) {
            return false;
        }
        // Notice titles go into the client's line-based file of hidden notices: single tokens only.
        if (title.empty() || title.find_first_of(" \n\r=") != std::string::npos ||
            title.find(", ") != std::string::npos) {
            return file.fail(place + ".title", "not a single token");
        }
        if (!db.prepare("INSERT INTO events(category, idx, title, page_url, ord) VALUES(?, ?, ?, ?, ?)")
                 .bind(1, category)
                 .bind(2, idx)
                 .bind(3, title)
                 .bind(4, url)
                 .bind(5, static_cast<int64_t>(i))
                 .run()) {
            return file.fail(place, "not stored (an idx twice in its category?)");
        }
    }
    return true;
}

// Reads an optional time: a missing or empty text gives the fallback, and other text must parse as
// a full timestamp with optional milliseconds. 2024-02-30 00:00:00 is refused because
// parseTimestamp checks the day against its month.
bool timeField(FixtureFile& file, const Json::Value& entry, const std::string& place, const char* key,
               int64_t& ms, int64_t fallback) {
    std::string text;
    if (!file.text(entry, place, key, text, false, 32)) return false;
    if (text.empty()) {
        ms = fallback;
        return true;
    }
    return parseTimestamp(text, ms) || file.fail(place + "." + key, "not YYYY-MM-DD HH:MM:SS");
}

bool loadCoupons(FixtureFile& file, Database& db) {
    const Json::Value* coupons = nullptr;
    if (!file.list(file.root(), "file", "coupons", coupons) || !sizeOk(file, *coupons, "coupons"))
        return false;
    if (!db.execute("DELETE FROM coupons") || !db.execute("DELETE FROM grants WHERE owner_kind = 'coupon'")) {
        return file.fail("coupons", "not cleared");
    }
    for (Json::ArrayIndex i = 0; i < coupons->size(); ++i) {
        const Json::Value& entry = (*coupons)[i];
        const std::string place = at("coupons", i);
        std::string code;
        int64_t from = 0, to = 0, maxUses = 0;
        // An open start or end becomes half the int64 minimum or maximum, which lies far outside
        // the clock's range yet leaves room to add or subtract without overflow.
        if (!file.object(entry, place) || !file.text(entry, place, "code", code, true, 64) ||
            !timeField(file, entry, place, "from", from, INT64_MIN / 2) ||
            !timeField(file, entry, place, "to", to, INT64_MAX / 2) ||
            !file.integer(entry, place, "maxUses", 0, kInt32Max, maxUses, false, 0)) {
            return false;
        }
        if (code.empty()) return file.fail(place + ".code", "empty");
        // The code is the key for its grants, which are loaded after the row and must hold at
        // least one entry.
        if (!db.prepare("INSERT INTO coupons(code, valid_from_ms, valid_to_ms, max_uses) VALUES(?, ?, ?, ?)")
                 .bind(1, code)
                 .bind(2, from)
                 .bind(3, to)
                 .bind(4, maxUses)
                 .run()) {
            return file.fail(place, "not stored (a code twice?)");
        }
        if (!loadGrants(file, db, entry, place, "coupon", code, false)) return false;
    }
    return true;
}

bool loadRanks(FixtureFile& file, Database& db) {
    const Json::Value* categories = nullptr;
    if (!file.list(file.root(), "file", "categories", categories) ||
        !sizeOk(file, *categories, "categories")) {
        return false;
    }
    // No delete comes first: a category not named in the file keeps its row, and a named one is
    // updated in place.
    for (Json::ArrayIndex i = 0; i < categories->size(); ++i) {
        const Json::Value& entry = (*categories)[i];
        const std::string place = at("categories", i);
        int64_t category = 0;
        std::string kind;
        if (!file.object(entry, place) || !file.integer(entry, place, "category", 1, 99, category) ||
            !file.text(entry, place, "period", kind, true, 16)) {
            return false;
        }
        if (kind != "none" && kind != "daily" && kind != "weekly" && kind != "monthly") {
            return file.fail(place + ".period", "not none, daily, weekly or monthly");
        }
        // A new kind starts its period afresh at the next rank request; the period numbers (and so
        // the boards already played) stay.
        if (!db.prepare(
                   "INSERT INTO rank_categories(category, period_kind) VALUES(?, ?) ON CONFLICT(category) DO "
                   "UPDATE SET period_kind = excluded.period_kind, period_start_ms = NULL, period_end_ms = "
                   "NULL")
                 .bind(1, category)
                 .bind(2, kind)
                 .run()) {
            return file.fail(place, "not stored");
        }
    }
    return true;
}

bool loadRecords(FixtureFile& file, Database& db) {
    // All four lists share this table, so it is cleared once before the loop; a delete inside
    // would drop the lists stored just before.
    if (!db.execute("DELETE FROM misc_records")) return file.fail("file", "not cleared");
    for (const char* method : {"bannerinfos", "itemseffect", "textinfo", "fileinfo"}) {
        const Json::Value* rows = nullptr;
        if (!file.list(file.root(), "file", method, rows) || !sizeOk(file, *rows, method)) return false;
        for (Json::ArrayIndex i = 0; i < rows->size(); ++i) {
            const Json::Value& row = (*rows)[i];
            const std::string place = at(method, i);
            if (!file.object(row, place)) return false;
            if (row.size() > 64) return file.fail(place, "more than 64 attributes");
            // Copied key by key through file.text, so that what is stored is a flat object of
            // texts within the length limit.
            Json::Value attributes(Json::objectValue);
            for (const std::string& key : row.getMemberNames()) {
                std::string value;
                if (key.empty() || !file.text(row, place, key.c_str(), value, true, 1024)) {
                    return file.fail(place, "attribute \"" + key + "\" is not a text");
                }
                attributes[key] = value;
            }
            Json::StreamWriterBuilder writer;
            writer["indentation"] = "";
            if (!db.prepare("INSERT INTO misc_records(method, ord, attrs_json) VALUES(?, ?, ?)")
                     .bind(1, std::string(method))
                     .bind(2, static_cast<int64_t>(i))
                     .bind(3, Json::writeString(writer, attributes))
                     .run()) {
                return file.fail(place, "not stored");
            }
        }
    }
    return true;
}

// Creates one account with its items, objects, ranks, mails and friends, or leaves an account that
// exists wholly alone. The order counts: the account must be created to have a seq, and
// provisioning comes before the fixture's own values so that these replace what it gave.
bool loadAccount(FixtureFile& file, ContentFixtures::Context& context, const Json::Value& entry,
                 const std::string& place) {
    bool admin = false;
    std::string loginId, nickname;
    // The admin flag is read before loginId because it decides whether loginId is required; an
    // admin entry takes its login id from the configuration.
    if (!file.object(entry, place) || !file.flag(entry, place, "admin", admin, false) ||
        !file.text(entry, place, "loginId", loginId, !admin, 128) ||
        !file.text(entry, place, "nickname", nickname, false, 64)) {
        return false;
    }
    if (admin) {
        if (context.config.adminLoginId.empty()) {
            serverLog("fixtures: AdminLoginId is not set: the admin account of the fixtures is skipped");
            // Returning true makes this a skip, not a failure, and the remaining accounts still
            // load.
            return true;
        }
        loginId = context.config.adminLoginId;
    }
    if (loginId.empty()) return file.fail(place + ".loginId", "empty");
    // Loading the same fixtures again changes nothing for accounts made the first time, even if
    // the file now lists other items. A dropped account does not count as present, so its login id
    // gets a new account.
    if (context.accounts.byLoginId(loginId)) return true;  // player data is never touched
    // Compared by login id, not by the flag, so an entry that spells out the configured admin id
    // is treated as admin too. loginId is not empty here, so an unset admin id matches nothing.
    const bool isAdmin = loginId == context.config.adminLoginId;
    std::optional<int64_t> seq = context.accounts.create(loginId, isAdmin, context.nowMs);
    // seq is tested first, since the provisioning dereferences it. The admin account gets no
    // provisioning.
    if (!seq || (!isAdmin && !Provisioning::provisionAccount(context.db, *seq, context.nowMs))) {
        return file.fail(place, "account not created");
    }
    if (!nickname.empty() && !context.accounts.setNickname(*seq, nickname, "")) {
        return file.fail(place + ".nickname", "taken by another account");
    }
    ItemStore items(context.db);
    const Json::Value* list = nullptr;
    if (!file.list(entry, place, "items", list)) return false;
    for (Json::ArrayIndex i = 0; i < list->size(); ++i) {
        const std::string here = at(place + ".items", i);
        int64_t id = 0, count = 0, total = 0;
        if (!file.integer((*list)[i], here, "id", 1, 99999, id) ||
            !file.integer((*list)[i], here, "count", 0, kInt32Max, count)) {
            return false;
        }
        // The fixture gives the final count but add takes a difference: with 500 held and 300
        // wanted it gets -200, with nothing held 300. An id listed twice ends at its last count.
        int64_t held = items.count(*seq, 1, static_cast<int>(id)).value_or(0);
        if (items.add(*seq, 1, static_cast<int>(id), count - held, context.nowMs, total) != code::kOk) {
            return file.fail(here, "not stored");
        }
    }
    if (!file.list(entry, place, "objects", list)) return false;
    for (Json::ArrayIndex i = 0; i < list->size(); ++i) {
        const std::string here = at(place + ".objects", i);
        int64_t type = 0;
        std::string name, data;
        if (!file.integer((*list)[i], here, "type", 1, 1010, type) ||
            !file.text((*list)[i], here, "name", name, true, 64) ||
            !dataText(file, (*list)[i], here, "data", data)) {
            return false;
        }
        // The size test comes before front and back, which need a character to read, and rules out
        // a lone brace.
        if (!ObjectMethods::storableType(static_cast<int>(type)) || name.empty() || data.size() < 2 ||
            data.front() != '{' || data.back() != '}' ||
            !ObjectMethods::acceptableShape(static_cast<int>(type), data)) {
            return file.fail(here, "not a saved object the client can read");
        }
        // One object per (type, name) below the kept fish: the fixture's data replaces the template's.
        bool stored = type < 1000 &&
                      context.db
                          .prepare(
                              "UPDATE objects SET obj_data = ?, upd_ms = ? WHERE account_seq = ? "
                              "AND obj_type = ? AND obj_name = ?")
                          .bind(1, data)
                          .bind(2, context.nowMs)
                          .bind(3, *seq)
                          .bind(4, type)
                          .bind(5, name)
                          .run() &&
                      context.db.changes() == 1;
        // An update that matches no row still succeeds, so changes() tells whether the object was
        // there. Types from 1000 skip the update and go straight to the insert, so several may
        // share a name.
        if (!stored &&
            !context.db
                 .prepare("INSERT INTO objects(account_seq, obj_type, obj_name, obj_data, reg_ms, upd_ms) "
                          "VALUES(?, ?, ?, ?, ?, ?)")
                 .bind(1, *seq)
                 .bind(2, type)
                 .bind(3, name)
                 .bind(4, data)
                 .bind(5, context.nowMs)
                 .bind(6, context.nowMs)
                 .run()) {
            return file.fail(here, "not stored");
        }
    }
    if (!file.list(entry, place, "ranks", list)) return false;
    for (Json::ArrayIndex i = 0; i < list->size(); ++i) {
        const std::string here = at(place + ".ranks", i);
        int64_t category = 0, score = 0, periodNo = 0, endMs = 0;
        bool previous = false;
        if (!file.integer((*list)[i], here, "category", 1, 99, category) ||
            !file.integer((*list)[i], here, "score", INT32_MIN, kInt32Max, score) ||
            !file.flag((*list)[i], here, "previous", previous, false)) {
            return false;
        }
        // currentPeriod supplies the period number that setScore needs, so it must run first. With
        // period 7 current, a previous score goes to the board of period 6.
        if (!RankMethods::currentPeriod(context.db, static_cast<int>(category), context.nowMs, periodNo,
                                        endMs) ||
            !RankMethods::setScore(context.db, static_cast<int>(category), previous ? periodNo - 1 : periodNo,
                                   *seq, score, context.nowMs)) {
            return file.fail(here, "not stored");
        }
    }
    if (!file.list(entry, place, "mails", list)) return false;
    for (Json::ArrayIndex i = 0; i < list->size(); ++i) {
        const std::string here = at(place + ".mails", i);
        MailRecord mail;
        int64_t id = 0, count = 0, days = 0;
        bool system = true;
        if (!file.text((*list)[i], here, "text", mail.text, true, 200) ||
            !file.integer((*list)[i], here, "itemId", 0, 99999, id, false, 0) ||
            !file.integer((*list)[i], here, "count", 0, kInt32Max, count, false, 0) ||
            !file.integer((*list)[i], here, "days", 0, 365, days, false, 7) ||
            !file.flag((*list)[i], here, "system", system, true)) {
            return false;
        }
        // The digits are counted by the first character that is not one: 0012 has none and passes,
        // 12ab has it at 2 and fails. The size test is needed because 123 has none either.
        if (mail.text.size() < 4 || mail.text.find_first_not_of("0123456789") < 4) {
            return file.fail(here + ".text", "does not start with a 4-digit code");
        }
        mail.toSeq = *seq;
        mail.type = system ? 1 : 0;
        mail.itemId = static_cast<int>(id);
        mail.itemCount = count;
        mail.regMs = context.nowMs;
        // 7 days become 604800000 ms after now; days 0 stores 0 as the end instead of the current
        // moment.
        mail.endMs = days > 0 ? context.nowMs + days * 86400000 : 0;
        if (!MailMethods::insertMail(context.db, context.random, mail)) return file.fail(here, "not stored");
    }
    if (!file.list(entry, place, "friends", list)) return false;
    for (Json::ArrayIndex i = 0; i < list->size(); ++i) {
        const std::string here = at(place + ".friends", i);
        std::string friendId, name;
        if (!file.text((*list)[i], here, "loginId", friendId, true, 128) ||
            !file.text((*list)[i], here, "name", name, false, 64)) {
            return false;
        }
        // OR IGNORE passes over a row that clashes with one already stored, so a repeated friend
        // does not stop the load. The friend's account is not looked up here: it may come later in
        // the file.
        if (!context.db
                 .prepare(
                     "INSERT OR IGNORE INTO friends(account_seq, friend_login_id, friend_name, added_ms) "
                     "VALUES(?, ?, ?, ?)")
                 .bind(1, *seq)
                 .bind(2, friendId)
                 .bind(3, name)
                 .bind(4, context.nowMs)
                 .run()) {
            return file.fail(here, "not stored");
        }
    }
    return true;
}

bool loadAccounts(FixtureFile& file, ContentFixtures::Context& context) {
    const Json::Value* accounts = nullptr;
    if (!file.list(file.root(), "file", "accounts", accounts) || !sizeOk(file, *accounts, "accounts"))
        return false;
    // Accounts are created in file order; a failure names the entry by its place, such as
    // accounts[2], and the ones after it are not tried.
    for (Json::ArrayIndex i = 0; i < accounts->size(); ++i) {
        if (!loadAccount(file, context, (*accounts)[i], at("accounts", i))) return false;
    }
    return true;
}

}  // namespace

// Runs the loaders for content, then the accounts, and copies the message of the first failure
// into error, which is left untouched on success.
bool ContentFixtures::load(Context& context, const std::string& dir, std::string& error) {
    using Loader = bool (*)(FixtureFile&, Database&);
    // ranks.json is loaded in this round because account fixtures can carry scores, whose period
    // depends on the category. accounts.json stands apart, as its loader needs the whole context:
    // settings, account store, time and random source.
    const std::pair<const char*, Loader> globals[] = {
        {"design.json", loadDesign}, {"pointshop.json", loadPointShop}, {"shop.json", loadShop},
        {"boxes.json", loadBoxes},   {"events.json", loadEvents},       {"coupons.json", loadCoupons},
        {"ranks.json", loadRanks},   {"records.json", loadRecords},
    };
    for (const auto& [name, loader] : globals) {
        FixtureFile file(dir, name);
        // A missing file leaves its tables as they were, while a file with an empty list clears
        // them, ranks excepted.
        if (file.missing()) continue;
        if (!file.ok() || !loader(file, context.db)) {
            error = file.error();
            return false;
        }
    }
    FixtureFile accounts(dir, "accounts.json");
    if (accounts.missing()) return true;
    if (!accounts.ok() || !loadAccounts(accounts, context)) {
        error = accounts.error();
        return false;
    }
    return true;
}

}  // namespace server
