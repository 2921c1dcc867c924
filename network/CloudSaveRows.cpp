// The row objects of the cloud save (fish records, kept fish, tanks), the aquarium's feeding, the
// quest reset and the point logs.

#include <cstdio>
#include <string>

#include "engine/base/Random.h"
#include "network/CNetworkLayer.h"
#include "network/CloudSaveKeys.h"

using cloudsave::keyOf;

namespace {

CEncryption& enc() {
    return *CNetworkLayer::G_Data()->Encrypt;
}

// Callers choose idx: the record's own idx for an update, 0 in SaveNewScore, -1 for rows still to
// be inserted. The row type comes from the code's thousands by integer division: code 3012 gives 3
// + 100 = 103.
Kesto::ObjectInfo recordRow(const tagNewScore& r, int idx) {
    Kesto::ObjectInfo o(r.code / 1000 + 100, std::to_string(r.code));
    o.IDX = idx;
    o.setDataToInt("code", r.code);
    o.setDataToInt("size", r.size);
    o.setDataToInt("regtime", r.regtime);
    o.setDataToInt("totalcount", r.totalcount);
    o.setDataToInt("lv", r.lv);
    o.setDataToInt("count", r.count);
    o.setDataToInt("maxcount", r.maxcount);
    return o;
}

// Size goes out in tenths, so 12.5 becomes 125, and the type carries the tank: aquaidx 3 gives
// 1003. The encrypted cells are read through enc() and leave as plain integers. c_friendly and
// c_extra3 to c_extra9 are fixed at 0.
Kesto::ObjectInfo fishRow(const tagFishData& f, const std::string& name) {
    Kesto::ObjectInfo o(1000 + f.aquaidx, name);
    o.IDX = f.idx;
    o.setDataToInt("code", f.code);
    o.setDataToInt("c_aquaidx", f.aquaidx);
    o.setDataToInt("c_size", static_cast<int>(f.size * 10.0f));
    o.setDataToInt("c_weight", f.weight);
    o.setDataToInt("c_exp", enc().GetValue(&f.expvalue));
    o.setDataToInt("c_salemoney", enc().GetValue(&f.salevalue));
    o.setDataToInt("c_grade", f.grade);
    o.setDataToInt("c_food", enc().GetValue(&f.food));
    o.setDataToInt("c_friendly", 0);
    o.setDataToInt("c_extra1", enc().GetValue(&f.extra1));
    o.setDataToInt("c_extra2", enc().GetValue(&f.extra2));
    for (int i = 3; i <= 9; ++i) o.setDataToInt(keyOf("c_extra%d", i), 0);
    return o;
}

Kesto::ObjectInfo fishRow(const tagFishData& f) {
    return fishRow(f, std::to_string(f.code));
}

// The map key shapes just the name; IDX comes from the tank itself. Key numbers run on across the
// groups: object i goes under i + 1, from "02_object1" to "11_object10", and extra i under i + 14,
// from "15_extra1" to "24_extra10".
Kesto::ObjectInfo tankRow(int key, const tagAquaData& a) {
    Kesto::ObjectInfo o(13, "aqua" + std::to_string(key));
    o.IDX = a.idx;
    o.setDataToInt("01_bg", a.bg);
    for (int i = 1; i <= 10; ++i) o.setDataToInt(keyOf("%02d_object%d", i + 1, i), a.object[i - 1]);
    o.setDataToInt("12_foodtime", a.foodtime);
    o.setDataToInt("13_friendly", a.friendly);
    o.setDataToInt("14_eggtime", a.eggtime);
    for (int i = 1; i <= 10; ++i) o.setDataToInt(keyOf("%02d_extra%d", i + 14, i), a.extra[i - 1]);
    return o;
}

// One food unit: food, sale value, exp and size grow.
void feedOnce(tagFishData& f) {
    // There is no cap here: the callers test for 10 units before they feed.
    enc()._ADD(&f.food, 1);
    const int v = enc().GetValue(&f.salevalue);
    enc().SetValue(&f.salevalue, v + (2 * v) / 10);
    const int e = enc().GetValue(&f.expvalue);
    // Below 10 a tenth would round down to 0, so exp rises by 1 instead: 9 becomes 10, while 25
    // becomes 27.
    enc().SetValue(&f.expvalue, e <= 9 ? e + 1 : e + e / 10);
    float g = f.size * 7.0f;
    // This floor adds at least 1 to a small fish: size 10 gives 70, raised to 100, and 100 / 100
    // takes it to 11.
    if (g < 100.0f) g = 100.0f;
    f.size = static_cast<float>(static_cast<int>((f.size + g / 100.0f) * 10.0f) / 10);
}

struct Bonus {
    int item;
    int count;
};

// The bonus of a fully fed fish by its fish-table grade; item 0: none.
Bonus bonusOf(int grade) {
    static constexpr Bonus kBonus[8] = {{0, 0},    {1001, 100}, {1011, 5}, {1012, 5},
                                        {1013, 5}, {1113, 1},   {1114, 1}, {1115, 1}};
    return grade >= 1 && grade <= 7 ? kBonus[grade] : Bonus{0, 0};
}

// Null stands for a number outside 0 to 9. Callers clear FishObjectList before they ask, so a bad
// number leaves it empty.
std::list<tagFishData>* tankOf(int tank) {
    return tank >= 0 && tank < 10 ? &CNetworkLayer::G_Data()->AquaFish[tank] : nullptr;
}

// Entry needs kind, amount, date and time. The newest entry goes to the front; one call adds one
// entry, so a single pop_back holds the list at 10.
template <class Entry>
void logPoint(CBasicUtil& util, std::vector<Entry>& list, int kind, int amount) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    util.GetToDate(&y, &mo, &d, &h, &mi, &s);
    char date[32];
    char time[32];
    std::snprintf(date, sizeof date, "%d/%02d/%02d", y, mo, d);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", h, mi, s);
    Entry e;
    e.kind = kind;
    e.amount = amount;
    e.date = date;
    e.time = time;
    list.insert(list.begin(), e);
    if (list.size() > 10) list.pop_back();
}

}  // namespace

// ---- Fish records --------------------------------------------------------------------------

Kesto::ObjectInfo CNetworkLayer::SetNewScore(tagNewScore record) {
    FishObjectList.clear();
    return recordRow(record, record.idx);
}

void CNetworkLayer::SaveNewScore() {
    FishObjectList.clear();
    for (const auto& [code, record] : G_Data()->FishRecord) FishObjectList.push_back(recordRow(record, 0));
}

int CNetworkLayer::SetInsertNewScore() {
    FishObjectList.clear();
    for (const auto& [code, record] : G_Data()->FishRecord)
        if (record.idx == -1) FishObjectList.push_back(recordRow(record, -1));
    return static_cast<int>(FishObjectList.size());
}

// Folds one catch into its record and appends the new row. It does not clear the list, so callers
// do that before their loop. A code without a record gives no row. Two catches of one code give
// two rows, the later with the higher totalcount.
void CNetworkLayer::UpdateFishRecord(const tagFishData& fish) {
    auto found = G_Data()->FishRecord.find(fish.code);
    if (found == G_Data()->FishRecord.end()) return;
    tagNewScore& r = found->second;
    const float size10 = fish.size * 10.0f;
    // The record's size is in tenths: against a stored 123, a fish of 12.5 gives 125 and replaces
    // size and day. A smaller fish is still counted below.
    if (size10 > static_cast<float>(r.size)) {
        r.size = static_cast<int>(size10);
        r.regtime = Util.GetDay();
    }
    r.totalcount += 1;
    r.lv = 0;
    r.count = 0;
    r.maxcount = 0;
    FishObjectList.push_back(recordRow(r, r.idx));
}

// This changes the game state too: a second call on the same RunCatch would count the catch again.
// RecordHoldFish also counts fish without a record.
void CNetworkLayer::SetTotalScore() {
    FishObjectList.clear();
    CGlobalData& g = *G_Data();
    for (const auto& [key, fish] : g.RunCatch) {
        UpdateFishRecord(fish);
        g.RecordHoldFish += 1;
    }
}

void CNetworkLayer::SetAllNewScore() {
    FishObjectList.clear();
    CGlobalData& g = *G_Data();
    for (const auto& [key, fish] : g.CatchKeepList) UpdateFishRecord(fish);
    for (const auto& [key, fish] : g.CatchSellList)
        if (fish.grade <= 7) UpdateFishRecord(fish);
}

Kesto::ObjectInfo CNetworkLayer::SetFishData(tagFishData fish) {
    FishObjectList.clear();
    return fishRow(fish);
}

// Rows are named by list key, not by code, so kept fish of one code still get different names.
void CNetworkLayer::SetFishDatas() {
    FishObjectList.clear();
    for (const auto& [key, fish] : G_Data()->CatchKeepList)
        FishObjectList.push_back(fishRow(fish, std::to_string(key)));
}

// ---- Aquarium ------------------------------------------------------------------------------

void CNetworkLayer::SaveAquaFishObject() {
    FishObjectList.clear();
    std::list<tagFishData>* tank = tankOf(G_Data()->AquaSel);
    if (!tank) return;
    // The fish is fed in the tank before its row is made, so the row shows the new values. Full
    // fish get no row, and reaching 10 here draws no bonus.
    for (tagFishData& fish : *tank) {
        if (enc().GetValue(&fish.food) >= 10) continue;
        feedOnce(fish);
        FishObjectList.push_back(fishRow(fish));
    }
}

// Shares AllFeedCount out in list order. With 5 units and fish at 7 and 4, the first takes 3 and
// is full, the second takes the last 2 and stands at 6; FoodUse ends at 5.
void CNetworkLayer::SaveAquaFishAllFoodObject() {
    FishObjectList.clear();
    FoodUse = 0;
    CGlobalData& g = *G_Data();
    std::list<tagFishData>* tank = tankOf(g.AquaSel);
    if (!tank) return;
    for (tagFishData& fish : *tank) {
        const int food = enc().GetValue(&fish.food);
        if (food > 9) continue;
        // Read anew for each hungry fish, since the one before may have lowered it. At 0 a fish
        // still gets its row, unchanged.
        const int left = enc().GetValue(&g.AllFeedCount);
        if (left > 0) {
            const int need = 10 - food;
            const int units = left >= need ? need : left;
            enc().SetValue(&g.AllFeedCount, left - units);
            FoodUse += units;
            for (int u = 0; u < units; ++u) {
                feedOnce(fish);
                // The draw belongs to the unit that brings food to 10, so it happens once per
                // filling. A grade without a bonus leaves extra1 and extra2 as they were.
                if (enc().GetValue(&fish.food) == 10 && engine::randomInt(0, 9) == 5) {
                    const Bonus bonus = bonusOf(fish.grade);
                    if (bonus.item != 0) {
                        enc().SetValue(&fish.extra1, bonus.item);
                        enc().SetValue(&fish.extra2, bonus.count);
                    }
                }
            }
        }
        FishObjectList.push_back(fishRow(fish));
    }
}

void CNetworkLayer::SaveAquaFishAllSellObject() {
    FishObjectList.clear();
    std::list<tagFishData>* tank = tankOf(G_Data()->AquaSel);
    if (!tank) return;
    for (const tagFishData& fish : *tank) FishObjectList.push_back(fishRow(fish));
}

int CNetworkLayer::SaveIndexAquaFishAllSellObject(int tank) {
    FishObjectList.clear();
    std::list<tagFishData>* fish = tankOf(tank);
    // The null test also proves the number is in range, so it has to come before AquaOpen is
    // indexed.
    if (!fish || G_Data()->AquaOpen[tank] != 1) return 0;
    for (const tagFishData& f : *fish) FishObjectList.push_back(fishRow(f));
    return static_cast<int>(FishObjectList.size());
}

void CNetworkLayer::SaveAllAquaFishAllSellObject() {
    FishObjectList.clear();
    CGlobalData& g = *G_Data();
    for (int tank = 0; tank < 10; ++tank) {
        if (g.AquaOpen[tank] != 1) continue;
        for (const tagFishData& f : g.AquaFish[tank]) FishObjectList.push_back(fishRow(f));
    }
}

void CNetworkLayer::SaveAquaDataObject() {
    FishObjectList.clear();
    for (const auto& [key, tank] : G_Data()->AquaData) FishObjectList.push_back(tankRow(key, tank));
}

// ---- Quest reset and point logs ------------------------------------------------------------

void CNetworkLayer::SetQuestInit() {
    CGlobalData& g = *G_Data();
    for (int list : {0, 1, 2}) {
        // The same test decides in BuildQuestTrio whether the daily and weekly objects are built,
        // so those lists are reset just when they are also rebuilt.
        if (list > 0 && g.DayQuestDate <= 0) break;
        for (auto& [key, quest] : g.QuestData[list]) {
            quest.progress = 0;
            quest.done = 0;
        }
    }
    // The rebuild of "Quest" brings the daily and weekly objects and ObjectList along when due.
    BuildSlot(3);
}

void CNetworkLayer::GPGetLog(int kind, int amount) {
    logPoint(Util, G_Data()->GetPointList, kind, amount);
}

// Changes memory only: slot 21 has to be built afterwards for the entry to be saved.
void CNetworkLayer::GPUseLog(int kind, int amount) {
    logPoint(Util, G_Data()->UsePointList, kind, amount);
}
