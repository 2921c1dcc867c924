#include "server/Provisioning.h"

#include <json/json.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "server/ObjectData.h"
#include "server/Schema.h"

namespace server {

namespace {

using Data = std::map<std::string, std::string>;

std::string numbered(const char* format, int n) {
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// Values are assigned from std::string: GCC 12 warns falsely (-Wrestrict) on short literals here.
const std::string kZero = "0";
const std::string kOne = "1";

Data zeros(std::initializer_list<const char*> keys) {
    Data data;
    for (const char* key : keys) data[key] = kZero;
    return data;
}

Data tankData() {
    Data data = zeros({"12_foodtime", "13_friendly", "14_eggtime"});
    data["01_bg"] = kOne;
    for (int i = 1; i <= 10; ++i) data[numbered("%02d_object", i + 1) + std::to_string(i)] = kZero;
    for (int i = 1; i <= 10; ++i) data[numbered("%02d_extra", i + 14) + std::to_string(i)] = kZero;
    return data;
}

bool readJsonFile(const std::string& path, Json::Value& root, bool& missing, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    missing = !in;
    if (missing) return true;
    std::ostringstream text;
    text << in.rdbuf();
    Json::CharReaderBuilder builder;
    std::istringstream stream(text.str());
    std::string parseError;
    if (!Json::parseFromStream(builder, stream, &root, &parseError)) {
        error = path + ": " + parseError;
        return false;
    }
    return true;
}

bool validTemplateObject(const TemplateObject& object) {
    bool typeOk = (object.type >= 1 && object.type <= 99) || (object.type >= 101 && object.type <= 109);
    return typeOk && !object.name.empty() && object.name.size() <= 64 && object.data.size() >= 2 &&
           object.data.front() == '{' && object.data.back() == '}';
}

}  // namespace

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
    for (int i = 0; i <= 12; ++i) tutorial[numbered("%02d_tutokind", i)] = kZero;
    add(5, "tutorial", tutorial);
    add(6, "DayQuestResult", zeros({"DayDate"}));
    add(7, "WeekQuestResult", zeros({"WeekDate"}));
    Data basic;
    for (int i = 1; i <= 50; ++i) basic[numbered("value%02d", i)] = kZero;
    add(9, "basicdata", basic);
    Data aquaOpen;
    for (int i = 1; i <= 10; ++i) aquaOpen["slot" + std::to_string(i)] = i == 1 ? kOne : kZero;
    add(10, "AquaOpen", aquaOpen);
    Data mapOpen;
    for (int i = 1; i <= 7; ++i) mapOpen[numbered("%02d_Fishbook", i) + std::to_string(i)] = kZero;
    for (int i = 1; i <= 5; ++i) mapOpen["map" + std::to_string(i)] = i == 1 ? kOne : kZero;
    add(11, "MapOpen", mapOpen);
    add(12, "auth", {{"01_login", "0"}, {"02_uuid", ""}});
    for (int i = 1; i <= 10; ++i) objects.push_back({13, "aqua" + std::to_string(i), writeObjectData(tankData())});
    Data record = zeros({"101_FishFood", "101_FisheryTicket", "101_GoldTicket", "101_NormalTicket",
                         "101_PearlCount", "101_RouletteCount", "101_SteelTicket", "Gold", "HoldFishCount",
                         "PRouletteCount", "Pearl", "RecommendCount", "RouletteCount"});
    for (int i = 1; i <= 6; ++i) record["Fishery" + std::to_string(i) + "Count"] = kZero;
    add(34, "record", record);
    Data trap;
    for (int i = 1; i <= 4; ++i) {
        for (const char* field : {"_Kind", "_Open", "_StartTime", "_State"}) {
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

std::vector<TemplateItem> Provisioning::defaultItems() {
    std::vector<TemplateItem> items;
    for (int id : {1026, 1033, 1061, 2008, 1109, 4000, 1113, 4001, 1131, 1132, 1149}) items.push_back({1, id, 0});
    return items;
}

namespace {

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

bool tableEmpty(Database& db, const std::string& sql) {
    Statement query = db.prepare(sql);
    return query.step() && query.integer(0) == 0;
}

}  // namespace

bool Provisioning::seedTemplates(Database& db) {
    bool ok = true;
    if (tableEmpty(db, "SELECT COUNT(*) FROM template_objects")) ok = replaceObjects(db, defaultObjects());
    if (ok && tableEmpty(db, "SELECT COUNT(*) FROM template_items")) ok = replaceItems(db, defaultItems());
    return ok;
}

bool Provisioning::loadFixtures(Database& db, const std::string& dir, std::string& error) {
    Json::Value settings;
    bool missing = false;
    if (!readJsonFile(dir + "/settings.json", settings, missing, error)) return false;
    if (!missing) {
        if (!settings.isObject()) {
            error = dir + "/settings.json is not an object";
            return false;
        }
        for (const std::string& key : settings.getMemberNames()) {
            const Json::Value& value = settings[key];
            std::string text = value.isString() ? value.asString() : value.isIntegral() ? value.asString() : "";
            if (!(value.isString() || value.isIntegral()) || !writeSetting(db, key, text)) {
                error = dir + "/settings.json: bad value for " + key;
                return false;
            }
        }
    }
    Json::Value templ;
    if (!readJsonFile(dir + "/template.json", templ, missing, error)) return false;
    if (missing) return true;
    if (!templ.isObject()) {
        error = dir + "/template.json is not an object";
        return false;
    }
    if (templ.isMember("objects")) {
        const Json::Value& list = templ["objects"];
        std::vector<TemplateObject> objects;
        for (Json::ArrayIndex i = 0; list.isArray() && i < list.size(); ++i) {
            const Json::Value& entry = list[i];
            TemplateObject object;
            object.type = entry["type"].isInt() ? entry["type"].asInt() : 0;
            object.name = entry["name"].isString() ? entry["name"].asString() : "";
            if (entry["data"].isString()) {
                object.data = entry["data"].asString();
            } else if (entry["data"].isObject()) {
                Data data;
                for (const std::string& key : entry["data"].getMemberNames()) {
                    data[key] = entry["data"][key].asString();
                }
                object.data = writeObjectData(data);
            }
            if (!validTemplateObject(object)) {
                error = dir + "/template.json: object " + std::to_string(i) + " is not a valid saved object";
                return false;
            }
            objects.push_back(std::move(object));
        }
        if (!list.isArray() || !replaceObjects(db, objects)) {
            error = dir + "/template.json: objects not stored";
            return false;
        }
    }
    if (templ.isMember("items")) {
        const Json::Value& list = templ["items"];
        std::vector<TemplateItem> items;
        for (Json::ArrayIndex i = 0; list.isArray() && i < list.size(); ++i) {
            const Json::Value& entry = list[i];
            TemplateItem item;
            item.type = entry.isMember("type") ? entry["type"].asInt() : 1;
            item.id = entry["id"].isInt() ? entry["id"].asInt() : 0;
            item.count = entry["count"].isInt() ? entry["count"].asInt() : -1;
            if (item.type != 1 || item.id < 1 || item.id > 99999 || item.count < 0) {
                error = dir + "/template.json: item " + std::to_string(i) + " is not a valid item row";
                return false;
            }
            items.push_back(item);
        }
        if (!list.isArray() || !replaceItems(db, items)) {
            error = dir + "/template.json: items not stored";
            return false;
        }
    }
    return true;
}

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
