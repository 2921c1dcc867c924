/*
 * Fills the member tables of CGlobalCore from JSON: each loader parses one document, walks its
 * rows and puts one struct per row into a map. Numbers shared by all languages come straight from
 * "Data/", while names and descriptions come from the folder that GetLanguagePath picks by
 * LanguageCode, so that code must be set before a loader that reads texts runs. Fish and quests
 * load their numbers first and then call a second loader that joins the texts to the entries
 * already there. Only the item and language texts are cleared before loading; the other maps are
 * added to, so on a repeated call the entries they already hold stay as they are.
 */
#include <algorithm>
#include <set>
#include <string>

#include "core/CGlobalCore.h"
#include "core/CJSonUtil.h"
#include "engine/base/Log.h"
#include "play/golf/GolfRules.h"

// The design tables. Every field has a default for a missing key (0, the empty text, or what a
// table names); rows are read in array order, and a map keeps the first row of a key.

namespace {

using J = CJSonUtil;

// Store kinds 0..9 and their sections in "Data/store.json".
const char* const kStoreKinds[10] = {"GBait", "GItem",   "Pearl",  "Gold",         "Bait",
                                     "Item",  "Package", "CPoint", "RouletteBall", "Credit"};

}  // namespace

Json::Value CGlobalCore::Get_JSONData(std::string file) {
    return CJSonUtil::Get_JSONData(std::move(file));
}

// Gives, for LanguageCode "en" and "item.json", "Data/en/item.json". Only the five codes listed
// here yield a path; any other gives an empty one. They are the codes GetLanguageCode can return,
// so a new language has to be added in both places, and in GetLanguageCode2.
std::string CGlobalCore::GetLanguagePath(const std::string& file) const {
    static const char* const kCodes[] = {"ko", "en", "es", "jp", "cn"};
    for (const char* code : kCodes)
        if (LanguageCode == code) return "Data/" + LanguageCode + "/" + file;
    return std::string();
}

// Works in two passes: the translated file creates the items, then the shared file adds the effect
// to those that exist. An item without a row in the translated file is therefore absent
// altogether, even if the shared file has one.
void CGlobalCore::Load_ItemName() {
    ItemInfo.clear();
    Json::Value names = Get_JSONData(GetLanguagePath("item.json"));
    const Json::Value& rows = J::Member(names, "DataValue");
    for (unsigned r = 0; r < J::Size(rows); ++r) {
        const Json::Value& row = J::Element(rows, r);
        tagItemInfo info;
        info.idx = J::GetInt(row, "idx", 1001);
        info.name = J::GetString(row, "name");
        info.explain = J::GetString(row, "explain");
        info.explain2 = J::GetString(row, "explain2");
        // The second description falls back to the first when it is missing, empty or the literal
        // text "null".
        if (info.explain2.empty() || info.explain2 == "null") info.explain2 = info.explain;
        ItemInfo.emplace(info.idx, info);
    }

    Json::Value effects = Get_JSONData("Data/item.json");
    const Json::Value& effectRows = J::Member(effects, "DataValue");
    std::set<int> seen;
    for (unsigned r = 0; r < J::Size(effectRows); ++r) {
        const Json::Value& row = J::Element(effectRows, r);
        int idx = J::GetInt(row, "idx", 1001);
        auto found = ItemInfo.find(idx);
        // The effect is assigned rather than emplaced, so a later duplicate would overwrite it;
        // the set makes the first row win here too. A row without an idx counts as 1001 in both
        // passes.
        if (found == ItemInfo.end() || !seen.insert(idx).second) continue;
        found->second.effect = J::GetInt(row, "effect");
    }
}

void CGlobalCore::Load_Language() {
    LangText.clear();
    Json::Value root = Get_JSONData(GetLanguagePath("string.json"));
    // The ids are not read from the file but counted up from 1000, one per member, so the keys
    // must run without gaps. With three members, 1000, 1001 and 1002 are read; with only "1000"
    // and "1002" the count is 2, so 1001 is stored as a missing text and 1002 is not reached.
    unsigned count = J::Count(root);
    for (unsigned i = 0; i < count; ++i) {
        int id = 1000 + static_cast<int>(i);
        LangText[id] = J::GetString(root, std::to_string(id));
    }
}

void CGlobalCore::Load_StoreItem() {
    Json::Value root = Get_JSONData("Data/store.json");
    // The position of a name in kStoreKinds is also the index into StoreItems and StoreItemCount,
    // so reordering the names would move the items to another kind.
    for (int k = 0; k < 10; ++k) {
        const Json::Value& rows = J::Member(root, kStoreKinds[k]);
        for (unsigned r = 0; r < J::Size(rows); ++r) {
            const Json::Value& row = J::Element(rows, r);
            tagStoreItem item;
            item.idx = J::GetInt(row, "idx", 100);
            item.code = J::GetInt(row, "code", 100);
            item.price = J::GetInt(row, "price", 100);
            item.price2 = J::GetInt(row, "price2", 100);
            item.count = J::GetInt(row, "count", 100);
            item.percent = J::GetInt(row, "percent");
            item.explain = J::GetString(row, "explain");
            item.buykind = J::GetInt(row, "buykind");
            StoreItems[k].emplace(item.idx, item);
        }
        // Counted from the map and not from the rows, so repeated ids count once: rows with idx 1,
        // 1 and 2 give 2. Rows without an idx all share 100, and only the first of them is kept.
        StoreItemCount[k] = static_cast<int>(StoreItems[k].size());
    }
}

void CGlobalCore::Load_FishData() {
    Json::Value root = Get_JSONData("Data/fishdata.json");
    const Json::Value& rows = J::Member(root, "FishData");
    for (unsigned r = 0; r < J::Size(rows); ++r) {
        const Json::Value& row = J::Element(rows, r);
        tagFishData fish;
        fish.code = J::GetInt(row, "code");
        fish.grade = J::GetInt(row, "grade");
        fish.minsize = J::GetInt(row, "minsize");
        fish.maxsize = J::GetInt(row, "maxsize");
        fish.spw = J::GetInt(row, "spw");
        fish.distance = J::GetInt(row, "distance");
        fish.exp = J::GetInt(row, "exp");
        fish.salemoney = J::GetInt(row, "salemoney");
        fish.imageNum = J::GetInt(row, "imageNum");
        fish.chance = J::GetInt(row, "chance");
        fish.effect = J::GetInt(row, "effect");
        fish.Cx = J::GetInt(row, "Cx");
        fish.Cy = J::GetInt(row, "Cy");
        fish.Range = J::GetInt(row, "Range");
        fish.Rate = J::GetInt(row, "Rate");
        fish.Height = J::GetInt(row, "Height");
        fish.Speed = J::GetInt(row, "Speed");
        fish.eyecount = J::GetInt(row, "eyecount");
        // A row cannot hold more eye points than it has members; a wild count reads no further.
        int eyes = std::min(fish.eyecount, static_cast<int>(J::Count(row)));
        // Points are numbered from 1 in the keys: "eyex1" with "eyey1", then "eyex2" with "eyey2".
        // A zero or negative eyecount reads none. The limit does not change fish.eyecount itself,
        // so the size of eyes is what tells how many points are held.
        for (int n = 1; n <= eyes; ++n) {
            float x = static_cast<float>(J::GetInt(row, "eyex" + std::to_string(n)));
            float y = static_cast<float>(J::GetInt(row, "eyey" + std::to_string(n)));
            fish.eyes.emplace_back(x, y);
        }
        // A repeated code is skipped before the record is made, so the record belongs to the same
        // row as the fish.
        if (!FishData.emplace(fish.code, fish).second) continue;
        tagNewScore record;
        record.idx = -1;
        record.code = fish.code;
        // Gives the fish a starting record with idx -1; emplace leaves a record already held for
        // this code untouched.
        FishRecord.emplace(fish.code, record);
    }
    // Has to follow the loop, because names are only attached to codes already in FishData.
    Load_FishDataString();
}

// Overwrites names in place and can run again by itself after LanguageCode changes. A fish without
// a row in the new file keeps the name it had.
void CGlobalCore::Load_FishDataString() {
    Json::Value root = Get_JSONData(GetLanguagePath("fishdata.json"));
    const Json::Value& rows = J::Member(root, "FishData");
    std::set<int> seen;
    for (unsigned r = 0; r < J::Size(rows); ++r) {
        const Json::Value& row = J::Element(rows, r);
        int code = J::GetInt(row, "code");
        auto found = FishData.find(code);
        if (found == FishData.end() || !seen.insert(code).second) continue;
        found->second.name = J::GetString(row, "name");
    }
}

// Fills only QuestData[0] and sets QuestComplete back to 0. The texts are joined last, since that
// step walks the quests loaded here.
void CGlobalCore::Load_QuestData() {
    QuestComplete = 0;
    Json::Value root = Get_JSONData("Data/questdata.json");
    const Json::Value& rows = J::Member(root, "QuestData");
    for (unsigned r = 0; r < J::Size(rows); ++r) {
        const Json::Value& row = J::Element(rows, r);
        tagQuestData quest;
        quest.idx = J::GetInt(row, "idx");
        quest.kind = J::GetInt(row, "kind");
        quest.state = J::GetInt(row, "state");
        quest.repeat = J::GetInt(row, "repeat");
        quest.preidx = J::GetInt(row, "preidx");
        quest.nextidx = J::GetInt(row, "nextidx");
        quest.textnum = J::GetInt(row, "textnum");
        quest.targetkind = J::GetInt(row, "targetkind");
        quest.targetcount = J::GetInt(row, "targetcount");
        quest.rcount = J::GetInt(row, "rcount");
        quest.rewardkind = J::GetInt(row, "rewardkind");
        quest.rewardcount = J::GetInt(row, "rewardcount");
        quest.rewardkind1 = J::GetInt(row, "rewardkind1");
        quest.rewardcount1 = J::GetInt(row, "rewardcount1");
        quest.rewardkind2 = J::GetInt(row, "rewardkind2");
        quest.rewardcount2 = J::GetInt(row, "rewardcount2");
        quest.rewardkind3 = J::GetInt(row, "rewardkind3");
        quest.rewardcount3 = J::GetInt(row, "rewardcount3");
        QuestData[0].emplace(quest.idx, quest);
    }
    Load_QuestDataString();
}

// Goes from the quests to the texts, unlike the fish names: textnum is a position in the text
// array, not a key. Inserting or moving a text row therefore shifts the texts of the quests that
// point past it, and several quests may share one row.
void CGlobalCore::Load_QuestDataString() {
    Json::Value root = Get_JSONData(GetLanguagePath("questdata.json"));
    const Json::Value& rows = J::Member(root, "QuestData");
    unsigned count = J::Size(rows);
    for (auto& [idx, quest] : QuestData[0]) {
        // A text number outside the table (0 for a row without one) leaves the texts empty.
        if (quest.textnum < 1 || static_cast<unsigned>(quest.textnum) > count) {
            quest.title.clear();
            quest.explain.clear();
            continue;
        }
        // Positions count from 1, so textnum 3 reads element 2. The check above must come first,
        // or 0 would wrap round to a huge index.
        const Json::Value& row = J::Element(rows, static_cast<unsigned>(quest.textnum - 1));
        quest.title = J::GetString(row, "title");
        quest.explain = J::GetString(row, "explain");
    }
}

// Shared by both reward tables. Rewards are keyed by the row's position from 1, not by idx, so the
// order of the rows in the file matters.
void CGlobalCore::LoadRewardTable(const char* file, std::map<int, tagAttendReward>& into) {
    Json::Value root = Get_JSONData(file);
    const Json::Value& rows = J::Member(root, "DataValue");
    for (unsigned r = 0; r < J::Size(rows); ++r) {
        const Json::Value& row = J::Element(rows, r);
        tagAttendReward reward;
        reward.idx = J::GetInt(row, "idx");
        // The number of code and count pairs follows from the number of members, with the division
        // dropping the odd idx: idx, code and count give 3 / 2 = 1, and code1 and count1 added
        // give 5 / 2 = 2. An extra member in a one-pair row makes 4 / 2 = 2, so a second pair
        // would be read with its defaults.
        reward.paircount = static_cast<int>(std::min(J::Count(row) / 2, 2u));
        if (reward.paircount > 0) {
            reward.codes[0] = J::GetInt(row, "code");
            reward.counts[0] = J::GetInt(row, "count");
        }
        if (reward.paircount > 1) {
            reward.codes[1] = J::GetInt(row, "code1");
            reward.counts[1] = J::GetInt(row, "count1");
        }
        into.emplace(static_cast<int>(r) + 1, reward);
    }
}

void CGlobalCore::Load_AttendReward() {
    LoadRewardTable("Data/attendreward.json", AttendRewards);
}

void CGlobalCore::Load_FirstGiftReward() {
    LoadRewardTable("Data/firstreward.json", FirstGiftRewards);
}

void CGlobalCore::Load_FishBook() {
    FishBookCount = 7;
    Json::Value root = Get_JSONData("Data/fishbook.json");
    for (int b = 0; b < 7; ++b) {
        // Sections "Group1" to "Group7" go to lists 0 to 6.
        const Json::Value& rows = J::Member(root, "Group" + std::to_string(b + 1));
        for (unsigned r = 0; r < J::Size(rows); ++r) {
            const Json::Value& row = J::Element(rows, r);
            tagFishBook entry;
            entry.idx = J::GetInt(row, "idx");
            entry.fishcode = J::GetInt(row, "fishcode");
            FishBookList[b].emplace(entry.idx, entry);
        }
    }
}

void CGlobalCore::Load_GolfInitTarget() {
    Json::Value root = Get_JSONData("Data/golftarget.json");
    // Four courses of five holes: members from the 21st on have no course to go to.
    unsigned count = std::min(J::Count(root), 20u);
    for (unsigned i = 0; i < count; ++i) {
        // Levels run hole by hole through each course: i = 7 gives course 1 and hole 3, read from
        // "Level2_3". Courses count from 0 in GolfLevels but from 1 in the key, while holes count
        // from 1 in both.
        int course = static_cast<int>(i / 5);
        int hole = static_cast<int>(i % 5) + 1;
        std::string key = "Level" + std::to_string(course + 1) + "_" + std::to_string(hole);
        const Json::Value& rows = J::Member(root, key);
        tagGolfLevel level;
        for (unsigned r = 0; r < J::Size(rows); ++r) {
            const Json::Value& row = J::Element(rows, r);
            tagGolfInitTarget target;
            target.idx = J::GetInt(row, "idx");
            target.xPos = J::GetFloat(row, "xPos");
            target.yPos = J::GetFloat(row, "yPos");
            target.HP = J::GetInt(row, "HP");
            target.TargetWidth = J::GetFloat(row, "TargetWidth");
            target.TargetHeight = J::GetFloat(row, "TargetHeight");
            target.StartXPos = J::GetInt(row, "StartXPos");
            target.StartYPos = J::GetInt(row, "StartYPos");
            target.MoveState = J::GetInt(row, "MoveState");
            target.MoveSpeed = J::GetInt(row, "MoveSpeed");
            target.MoveXPos = J::GetInt(row, "MoveXPos");
            target.MoveYPos = J::GetInt(row, "MoveYPos");
            target.DefenceCheck = J::GetInt(row, "DefenceCheck");
            target.ExeTime = J::GetInt(row, "ExeTime");
            target.UnExeTime = J::GetInt(row, "UnExeTime");
            // A target the scene cannot play (a miss that clears, a move that never steps) is left out.
            if (const char* problem = Golf::TargetProblem(target)) {
                engine::writeLog("Data/golftarget.json %s row %u: %s; left out", key.c_str(), r, problem);
                continue;
            }
            // The key is the row's position, so a row left out leaves a gap: if the second of
            // three is dropped, the keys are 1 and 3. Code that walks the targets cannot count on
            // consecutive numbers.
            level.Targets.emplace(static_cast<int>(r) + 1, target);
        }
        // The hole is entered even when no target was kept for it.
        GolfLevels[course].emplace(hole, level);
    }
}

void CGlobalCore::Load_Fishery() {
    Json::Value root = Get_JSONData("Data/fisherydata.json");
    for (int g = 0; g < 4; ++g) {
        const Json::Value& rows = J::Member(root, "Fishery" + std::to_string(g + 1));
        for (unsigned r = 0; r < J::Size(rows); ++r) {
            const Json::Value& row = J::Element(rows, r);
            tagFishery fish;
            // A row is a fish code, or an object with "code" and "percent".
            if (row.isObject()) {
                fish.code = J::GetInt(row, "code");
                fish.percent = J::GetInt(row, "percent");
            } else {
                // A bare number carries no percent, so that field keeps the initial value of
                // tagFishery.
                fish.code = J::ToInt(row);
            }
            // Keyed by position and not by fish code, so the same fish may stand in one group more
            // than once.
            FisheryFish[g].emplace(static_cast<int>(r) + 1, fish);
        }
    }
}
