/*
 * Builds what a new account starts with, in two steps: template_objects and template_items are
 * filled first, then copied into the account's own rows. seedTemplates writes the built-in lists
 * only into an empty table, while loadFixtures replaces a table whole, so it can run after
 * seeding. An empty fixture list leaves its table empty, and a later seedTemplates would fill it
 * again. No function here opens a transaction; a caller that needs all or nothing brings its own.
 */
#include "server/Provisioning.h"

#include <cstdio>
#include <map>

#include "server/JsonFile.h"
#include "server/ObjectData.h"
#include "server/Schema.h"

namespace server {

namespace {

using Data = std::map<std::string, std::string>;

// The format must take exactly one int. The result is cut at 31 characters, well above the longest
// key built here; numbered("%02d_object", 2) gives "02_object".
std::string numbered(const char* format, int n) {
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// Values are assigned from std::string: GCC 12 warns falsely (-Wrestrict) on short literals here.
const std::string kZero = "0";
const std::string kOne = "1";

// The map sorts its keys and merges equal ones, so the order in which callers list them has no
// effect on the object text.
Data zeros(std::initializer_list<const char*> keys) {
    Data data;
    for (const char* key : keys) data[key] = kZero;
    return data;
}

// The prefix numbers all 24 fields in one run, while the suffix counts within a group: i = 1 gives
// "02_object1" and "15_extra1", i = 10 gives "11_object10" and "24_extra10". Prefixes 12 to 14
// belong to the three keys set first, so a longer object loop would run into them.
Data tankData() {
    Data data = zeros({"12_foodtime", "13_friendly", "14_eggtime"});
    data["01_bg"] = kOne;
    for (int i = 1; i <= 10; ++i) data[numbered("%02d_object", i + 1) + std::to_string(i)] = kZero;
    for (int i = 1; i <= 10; ++i) data[numbered("%02d_extra", i + 14) + std::to_string(i)] = kZero;
    return data;
}

// Type 100 lies in the gap and is stopped here, although readTemplateObject's range check of 1-109
// lets it pass. The data is not parsed: only its first and last characters are looked at, and the
// size test before them keeps front() and back() off an empty string. "{}" is the shortest text
// accepted.
bool validTemplateObject(const TemplateObject& object) {
    bool typeOk = (object.type >= 1 && object.type <= 99) || (object.type >= 101 && object.type <= 109);
    return typeOk && !object.name.empty() && object.name.size() <= 64 && object.data.size() >= 2 &&
           object.data.front() == '{' && object.data.back() == '}';
}

}  // namespace

// The order of the list is kept: replaceObjects stores each position as ord, and provisionAccount
// copies in that order.
std::vector<TemplateObject> Provisioning::defaultObjects() {
    std::vector<TemplateObject> objects;
    auto add = [&](int type, const char* name, const Data& data) {
        objects.push_back({type, name, writeObjectData(data)});
    };
    add(1, "Cats", {{"exp", "0"}, {"levelupcheck", "0"}, {"lv", "1"}, {"maxexp", "40"}});
    add(2, "Attend",
        zeros({"AttendCount", "AttendTime", "CouponInitTime", "FirstGiftCount", "FirstGiftTime", "GiveawayCount",
               "GiveawayTime"}));
    add(3, "chargeshrimp", zeros({"lasttime"}));
    Data tutorial{{"tutocheck", "0"}};
    // Thirteen steps, "00_tutokind" to "12_tutokind"; unlike the other numbered loops here, this
    // one counts from 0.
    for (int i = 0; i <= 12; ++i) tutorial[numbered("%02d_tutokind", i)] = kZero;
    add(5, "tutorial", tutorial);
    add(6, "DayQuestResult", zeros({"DayDate"}));
    add(7, "WeekQuestResult", zeros({"WeekDate"}));
    Data basic;
    for (int i = 1; i <= 50; ++i) basic[numbered("value%02d", i)] = kZero;
    add(9, "basicdata", basic);
    Data aquaOpen;
    // The slot number has no leading zero, so "slot10" sorts between "slot1" and "slot2" in the
    // map. Only the first slot starts at 1.
    for (int i = 1; i <= 10; ++i) aquaOpen["slot" + std::to_string(i)] = i == 1 ? kOne : kZero;
    add(10, "AquaOpen", aquaOpen);
    Data mapOpen;
    // The number stands at both ends of the key: "01_Fishbook1" to "07_Fishbook7".
    for (int i = 1; i <= 7; ++i) mapOpen[numbered("%02d_Fishbook", i) + std::to_string(i)] = kZero;
    for (int i = 1; i <= 5; ++i) mapOpen["map" + std::to_string(i)] = i == 1 ? kOne : kZero;
    add(11, "MapOpen", mapOpen);
    add(12, "auth", {{"01_login", "0"}, {"02_uuid", ""}});
    // All ten share type 13 and the same data, so the name, "aqua1" to "aqua10", is all that tells
    // them apart.
    for (int i = 1; i <= 10; ++i) objects.push_back({13, "aqua" + std::to_string(i), writeObjectData(tankData())});
    Data record = zeros({"101_FishFood", "101_FisheryTicket", "101_GoldTicket", "101_NormalTicket",
                         "101_PearlCount", "101_RouletteCount", "101_SteelTicket", "Gold", "HoldFishCount",
                         "PRouletteCount", "Pearl", "RecommendCount", "RouletteCount"});
    for (int i = 1; i <= 6; ++i) record["Fishery" + std::to_string(i) + "Count"] = kZero;
    add(34, "record", record);
    Data trap;
    for (int i = 1; i <= 4; ++i) {
        for (const char* field : {"_Kind", "_Open", "_StartTime", "_State"}) {
            // Gives 16 keys, "01_Kind" to "04_State", all zero but "01_Open". The field is turned
            // into a std::string so that the comparison is of text, not of pointers.
            trap[numbered("%02d", i) + field] = (i == 1 && std::string(field) == "_Open") ? kOne : kZero;
        }
    }
    add(35, "trap", trap);
    add(38, "TouchObject",
        zeros({"01_TotalCount", "02_RankRewardDate", "03_TouchDayDate", "04_LuckyCount", "05_GolfCount",
               "06_PullCount", "07_BigHitCount", "08_TrapCount", "09_DLuckyCount", "10_DGolfCount",
               "11_DPullCount", "12_DBigHitCoun", "13_DTrapCount", "14_DayTopCount", "15_TrapTopCount"}));
    add(51, "friendaccept", zeros({"00_count"}));
    add(52, "friendrequest", zeros({"00_count"}));
    add(53, "friendgift", zeros({"000_count"}));
    Data recommend = zeros({"00_1TierCash", "00_1TierCashPer", "00_1TierGift", "00_1TierGiftPer", "00_2TierCash",
                            "00_2TierCashPer", "00_2TierCount", "00_2TierGift", "00_2TierGiftPer", "00_Count"});
    recommend["00_NickName"] = std::string();
    recommend["00_UserID"] = std::string();
    add(54, "recommend", recommend);
    add(55, "GetPointList", zeros({"000_Count"}));
    add(56, "UsePointList", zeros({"000_Count"}));
    return objects;
}

// The count is 0 on purpose: what matters is that the row exists, not that the account owns any.
std::vector<TemplateItem> Provisioning::defaultItems() {
    std::vector<TemplateItem> items;
    for (int id : {1026, 1033, 1061, 2008, 1109, 4000, 1113, 4001, 1131, 1132, 1149}) items.push_back({1, id, 0});
    return items;
}

namespace {

// The old rows go first, so a false return can come after the table has been emptied and partly
// refilled; only the caller's rollback brings the old templates back. ord restarts at 0 with each
// replacement.
bool replaceObjects(Database& db, const std::vector<TemplateObject>& objects) {
    if (!db.execute("DELETE FROM template_objects")) return false;
    int order = 0;
    for (const TemplateObject& object : objects) {
        if (!db.prepare("INSERT INTO template_objects(obj_type, obj_name, obj_data, ord) VALUES(?, ?, ?, ?)")
                 .bind(1, object.type)
                 .bind(2, object.name)
                 .bind(3, object.data)
                 .bind(4, order++)
                 .run()) {
            return false;
        }
    }
    return true;
}

// With OR REPLACE, an entry that conflicts with an earlier one on a unique key takes its place
// instead of failing the whole list.
bool replaceItems(Database& db, const std::vector<TemplateItem>& items) {
    if (!db.execute("DELETE FROM template_items")) return false;
    for (const TemplateItem& item : items) {
        if (!db.prepare("INSERT OR REPLACE INTO template_items(item_type, item_id, count) VALUES(?, ?, ?)")
                 .bind(1, item.type)
                 .bind(2, item.id)
                 .bind(3, item.count)
                 .run()) {
            return false;
        }
    }
    return true;
}

// The statement must return a count in its first column. A query that gives no row counts as not
// empty, so a failed read never leads to the DELETE in the replace functions.
bool tableEmpty(Database& db, const std::string& sql) {
    Statement query = db.prepare(sql);
    return query.step() && query.integer(0) == 0;
}

}  // namespace

// Each table is judged by itself: filled objects stay as they are while empty items are seeded. If
// storing the objects fails, the items are not touched.
bool Provisioning::seedTemplates(Database& db) {
    bool ok = true;
    if (tableEmpty(db, "SELECT COUNT(*) FROM template_objects")) ok = replaceObjects(db, defaultObjects());
    if (ok && tableEmpty(db, "SELECT COUNT(*) FROM template_items")) ok = replaceItems(db, defaultItems());
    return ok;
}

namespace {

bool loadSettingsFixture(Database& db, const std::string& path, std::string& error) {
    Json::Value settings;
    bool missing = false;
    if (!readJsonObjectFile(path, settings, missing, error)) return false;
    // A missing file needs no branch here, since a null or empty value has no member names.
    // Settings are stored one at a time as they are read, so those before a faulty key are already
    // written when false is returned.
    for (const std::string& key : settings.getMemberNames()) {
        std::string text;
        if (!jsonScalarText(settings[key], text)) {
            error = path + ": " + key + " is not text or a whole number within 64 bits";
            return false;
        }
        if (!writeSetting(db, key, text)) {
            error = path + ": " + key + " not stored";
            return false;
        }
    }
    return true;
}

// One saved object of the template: {"type", "name", "data"}, data as text or as an object of
// flat values. Every fault names its place ("objects[2].data.lv").
bool readTemplateObject(const Json::Value& entry, const std::string& place, TemplateObject& object,
                        std::string& error) {
    if (!entry.isObject()) {
        error = place + " is not an object";
        return false;
    }
    int64_t type = 0;
    // The range is checked on the 64-bit value, which makes the cast to int below lossless.
    if (!jsonWholeNumber(jsonMember(entry, "type"), 1, 109, type)) {
        error = place + ".type is not a saved object type";
        return false;
    }
    object.type = static_cast<int>(type);
    const Json::Value& name = jsonMember(entry, "name");
    if (!name.isString()) {
        error = place + ".name is not text";
        return false;
    }
    object.name = name.asString();
    const Json::Value& data = jsonMember(entry, "data");
    // Text is kept exactly as written in the file; an object is turned into text by
    // writeObjectData, the same writer the built-in objects use.
    if (data.isString()) {
        object.data = data.asString();
    } else if (data.isObject()) {
        Data fields;
        for (const std::string& key : data.getMemberNames()) {
            // The text is written straight into the new map entry. On failure the half-built map
            // is dropped with the return, so object.data stays unset.
            if (!jsonScalarText(data[key], fields[key])) {
                error = place + ".data." + key + " is not text or a whole number";
                return false;
            }
        }
        object.data = writeObjectData(fields);
    } else {
        error = place + ".data is neither object data text nor an object";
        return false;
    }
    // Runs for both forms of data, and is also where the name's length and the gap at type 100 are
    // checked.
    if (!validTemplateObject(object)) {
        error = place + " is not a valid saved object";
        return false;
    }
    return true;
}

bool readTemplateItem(const Json::Value& entry, const std::string& place, TemplateItem& item, std::string& error) {
    if (!entry.isObject()) {
        error = place + " is not an object";
        return false;
    }
    // The 1 is the default type: a null type skips the check below and keeps it.
    int64_t type = 1, id = 0, count = 0;
    const Json::Value& typeValue = jsonMember(entry, "type");
    if (!typeValue.isNull() && !jsonWholeNumber(typeValue, 1, 1, type)) {
        error = place + ".type is not 1";
        return false;
    }
    if (!jsonWholeNumber(jsonMember(entry, "id"), 1, 99999, id)) {
        error = place + ".id is not an item id 1-99999";
        return false;
    }
    if (!jsonWholeNumber(jsonMember(entry, "count"), 0, 2147483647, count)) {
        error = place + ".count is not a count 0-2147483647";
        return false;
    }
    item = {static_cast<int>(type), static_cast<int>(id), count};
    return true;
}

// A list of the template file, when present: every entry read (the first fault named with its
// place) before the table is replaced as a whole.
template <typename Entry, typename Read, typename Replace>
bool replaceList(const Json::Value& file, const char* name, const std::string& path, Read read, Replace replace,
                 std::string& error) {
    const Json::Value& list = jsonMember(file, name);
    // Null and empty differ: without the list the table keeps its rows, while "items": [] passes
    // as an array of no entries and clears the table.
    if (list.isNull()) return true;
    if (!list.isArray()) {
        error = path + ": " + name + " is not a list";
        return false;
    }
    std::vector<Entry> entries(list.size());
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        if (!read(list[i], std::string(name) + "[" + std::to_string(i) + "]", entries[i], error)) {
            // The reader names only the place, and the path is put in front here, giving for
            // example "DIR/template.json: objects[2].type is not a saved object type".
            error = path + ": " + error;
            return false;
        }
    }
    if (!replace(entries)) {
        error = path + ": " + name + " not stored";
        return false;
    }
    return true;
}

}  // namespace

// Settings come first, then objects, then items, and the first failure stops the rest. What the
// earlier steps stored is not undone here.
bool Provisioning::loadFixtures(Database& db, const std::string& dir, std::string& error) {
    if (!loadSettingsFixture(db, dir + "/settings.json", error)) return false;
    const std::string path = dir + "/template.json";
    Json::Value templ;
    bool missing = false;
    if (!readJsonObjectFile(path, templ, missing, error)) return false;
    if (missing) return true;
    return replaceList<TemplateObject>(templ, "objects", path, readTemplateObject,
                                       [&](const auto& list) { return replaceObjects(db, list); }, error) &&
           replaceList<TemplateItem>(templ, "items", path, readTemplateItem,
                                     [&](const auto& list) { return replaceItems(db, list); }, error);
}

// Both copies are plain INSERTs that do not look for rows the account already has, so this belongs
// to an account just created. Objects get nowMs as both registration and update time; items start
// with attribute 0. If the objects fail, the items are not tried.
bool Provisioning::provisionAccount(Database& db, int64_t accountSeq, int64_t nowMs) {
    return db.prepare("INSERT INTO objects(account_seq, obj_type, obj_name, obj_data, reg_ms, upd_ms) "
                      "SELECT ?, obj_type, obj_name, obj_data, ?, ? FROM template_objects ORDER BY ord")
               .bind(1, accountSeq)
               .bind(2, nowMs)
               .bind(3, nowMs)
               .run() &&
           db.prepare("INSERT INTO items(account_seq, item_type, item_id, item_attr, count, up_ms) "
                      "SELECT ?, item_type, item_id, 0, count, ? FROM template_items")
               .bind(1, accountSeq)
               .bind(2, nowMs)
               .run();
}

}  // namespace server
