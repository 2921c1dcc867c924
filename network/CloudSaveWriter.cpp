// The writer of the player's fixed saved objects: each slot is rebuilt whole from the game state
// right before a job writes it, so a write always carries every key as the game holds it then.

#include <cstdio>
#include <string>

#include "network/CNetworkLayer.h"
#include "network/CloudSaveKeys.h"

namespace cloudsave {

// The pattern must take exactly one int. The width is a minimum: 3 gives "03_name", 100 would give
// "100_name". Text past 47 characters is cut off.
std::string keyOf(const char* pattern, int n) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

// Fills in the numbers in order: 3 and 3 in "%02d_Fishbook%d" give "03_Fishbook3".
std::string keyOf(const char* pattern, int a, int b) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}

}  // namespace cloudsave

using cloudsave::keyOf;

namespace {

// _ENUMBER cells are held encrypted in memory, so they have to pass through here to be saved as
// plain integers.
int valueOf(const _ENUMBER& cell) {
    return CNetworkLayer::G_Data()->Encrypt->GetValue(&cell);
}

void putEnc(Kesto::ObjectInfo& o, const std::string& key, const _ENUMBER& cell) {
    o.setDataToInt(key, valueOf(cell));
}

// Gives an object its type, name and index. The build cases call it before they put in the first
// field.
void begin(Kesto::ObjectInfo& o, int type, const char* name, int idx) {
    o.SetObjectInfo(type, name);
    o.IDX = idx;
}

// The keys use the quest's own idx, not the map key: idx 7 is saved as getcount7 and success7.
// Quests in one map therefore need different idx values.
void putQuests(Kesto::ObjectInfo& o, const std::map<int, tagQuestData>& quests) {
    for (const auto& [key, quest] : quests) {
        o.setDataToInt(keyOf("getcount%d", quest.idx), quest.progress);
        o.setDataToInt(keyOf("success%d", quest.idx), quest.done);
    }
}

// The numbers are positions in map key order, starting at 1, not ids: when an entry goes, the
// later names move down by one. An empty map saves just the count 0.
void putNames(Kesto::ObjectInfo& o, const std::map<int, std::string>& names) {
    o.setDataToInt("00_count", static_cast<int>(names.size()));
    int i = 1;
    for (const auto& [key, name] : names) o.setDataToString(keyOf("%02d_name", i++), name);
}

std::map<int, std::string> namesOf(const std::map<int, tagFriendInfo>& list) {
    std::map<int, std::string> names;
    for (const auto& [key, entry] : list) names[key] = entry.NickName;
    return names;
}

// The player's own totals go under 00_, then each recommended user gets six keys with a shared
// number, such as 00001_UserId and 00001_Cash. That is why i rises at the end of the loop and not
// inside a key.
void putRecommend(Kesto::ObjectInfo& o, const tagRecommend& r) {
    o.setDataToString("00_UserID", r.userid);
    o.setDataToString("00_NickName", r.nickname);
    putEnc(o, "00_1TierCash", r.Tier1Cash);
    putEnc(o, "00_1TierCashPer", r.Tier1CashPer);
    putEnc(o, "00_1TierGift", r.Tier1Gift);
    putEnc(o, "00_1TierGiftPer", r.Tier1GiftPer);
    putEnc(o, "00_2TierCount", r.Tier2Count);
    putEnc(o, "00_2TierCash", r.Tier2Cash);
    putEnc(o, "00_2TierCashPer", r.Tier2CashPer);
    putEnc(o, "00_2TierGift", r.Tier2Gift);
    putEnc(o, "00_2TierGiftPer", r.Tier2GiftPer);
    o.setDataToInt("00_Count", static_cast<int>(r.Users.size()));
    int i = 1;
    for (const auto& [id, user] : r.Users) {
        o.setDataToString(keyOf("%05d_UserId", i), user.userid);
        o.setDataToString(keyOf("%05d_NickName", i), user.nickname);
        putEnc(o, keyOf("%05d_Cash", i), user.Cash);
        putEnc(o, keyOf("%05d_CashPer", i), user.CashPer);
        putEnc(o, keyOf("%05d_Gift", i), user.Gift);
        putEnc(o, keyOf("%05d_GiftPer", i), user.GiftPer);
        ++i;
    }
}

// The logs are kept newest first, so 001 is the latest entry and an older one gets a higher number
// after each new entry.
template <class Entry>
void putPoints(Kesto::ObjectInfo& o, const std::vector<Entry>& list) {
    o.setDataToInt("000_Count", static_cast<int>(list.size()));
    int i = 1;
    for (const Entry& e : list) {
        o.setDataToInt(keyOf("%03d_code", i), e.kind);
        o.setDataToInt(keyOf("%03d_gppoint", i), e.amount);
        o.setDataToString(keyOf("%03d_date", i), e.date);
        o.setDataToString(keyOf("%03d_time", i), e.time);
        ++i;
    }
}

}  // namespace

// Slots 8 and 9 are absent from the list because building slot 3 brings them along once a daily
// quest date is set.
void CNetworkLayer::SaveObjectData() {
    for (int k : {0, 4, 1, 2, 5, 7, 12, 3, 11, 14, 15, 16, 17, 18, 22, 19, 20, 21}) BuildSlot(k);
}

// Rebuilds one slot for a job that writes just that object. A number without a case here leaves
// its slot as last built; 8 and 9 are reached through 3.
void CNetworkLayer::SaveObjectData(int k) {
    switch (k) {
        case 0:
        case 1:
        case 3:
        case 4:
        case 7:
        case 11:
        case 14:
        case 15:
        case 16:
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
        case 22:
            BuildSlot(k);
            break;
        default:
            break;  // "AquaOpen", "chargeshrimp" and "auth" go only with the full rebuild
    }
}

// Fills slot k from the game state, under the index kept in ObjectIdx[k]. Two cases reach beyond
// their own slot: 3 can also refill ObjectList, and 11 overwrites two values in the game state. A
// number without a case changes no field.
void CNetworkLayer::BuildSlot(int k) {
    CGlobalData& g = *G_Data();
    Kesto::ObjectInfo& o = SaveSlots[static_cast<std::size_t>(k)];
    const int idx = (k >= 0 && k < 23) ? g.ObjectIdx[k] : 0;
    switch (k) {
        case 0:
            begin(o, 1, "Cats", idx);
            o.setDataToInt("lv", g.MyCats->lv);
            o.setDataToInt("exp", g.MyCats->exp);
            o.setDataToInt("maxexp", g.MyCats->maxexp);
            o.setDataToInt("levelupcheck", g.MyCats->levelupcheck);
            break;
        case 1:
            begin(o, 11, "MapOpen", idx);
            for (int i = 1; i <= 5; ++i) o.setDataToInt(keyOf("map%d", i), g.MapOpen[i - 1]);
            for (int i = 1; i <= 7; ++i)
                o.setDataToInt(keyOf("%02d_Fishbook%d", i, i), g.FishBookDone[i - 1]);
            break;
        case 2:
            begin(o, 10, "AquaOpen", idx);
            for (int i = 1; i <= 10; ++i) o.setDataToInt(keyOf("slot%d", i), g.AquaOpen[i - 1]);
            break;
        case 3:
            begin(o, 1, "Quest", idx);
            putQuests(o, g.QuestData[0]);
            // This has to follow putQuests, because the finished "Quest" object goes into
            // ObjectList there.
            BuildQuestTrio();
            break;
        case 4:
            begin(o, 2, "Attend", idx);
            o.setDataToInt("AttendCount", g.AttendCount);
            o.setDataToInt("AttendTime", g.AttendTime);
            // Today's raise is saved by the gift's own job, with its grant.
            o.setDataToInt("FirstGiftCount", g.FirstGiftRaised ? g.FirstGiftCountBefore : g.FirstGiftCount);
            // Count and time switch on the same flag, so a save made while the raise is pending
            // carries the earlier pair and never one old and one new value.
            o.setDataToInt("FirstGiftTime", g.FirstGiftRaised ? g.FirstGiftTimeBefore : g.FirstGiftTime);
            o.setDataToInt("GiveawayCount", g.GiveawayCount);
            o.setDataToInt("GiveawayTime", g.GiveawayTime);
            o.setDataToInt("CouponInitTime", g.CouponInitTime);
            break;
        case 5:
            begin(o, 3, "chargeshrimp", idx);
            o.setDataToLong("lasttime", g.ShrimpChargeTime);
            break;
        case 7:
            begin(o, 5, "tutorial", idx);
            o.setDataToInt("tutocheck", g.TutoCheck);
            for (int i = 0; i <= 12; ++i) o.setDataToInt(keyOf("%02d_tutokind", i), g.TutoDone[i]);
            break;
        case 8:
            begin(o, 6, "DayQuestResult", idx);
            o.setDataToInt("DayDate", g.DayQuestDate);
            putQuests(o, g.QuestData[1]);
            break;
        case 9:
            begin(o, 7, "WeekQuestResult", idx);
            o.setDataToInt("WeekDate", g.WeekQuestDate);
            putQuests(o, g.QuestData[2]);
            break;
        case 11:
            begin(o, 9, "basicdata", idx);
            // Keys count from 1 and the array from 0, so BasicValues[8], the bonus date of the
            // daily bonus job, is saved as value09. An index constant is one lower than its key.
            for (int i = 1; i <= 50; ++i) {
                // The two kept values go back as the server last gave them.
                if (i == 3) g.BasicValues[2] = g.KeptValue03;
                if (i == 8) g.BasicValues[7] = g.KeptValue08;
                // value27 comes from AquaResetTime and is written as a long, so BasicValues[26] is
                // not what gets saved.
                if (i == 27)
                    o.setDataToLong(keyOf("value%02d", i), g.AquaResetTime);
                else
                    o.setDataToInt(keyOf("value%02d", i), g.BasicValues[i - 1]);
            }
            break;
        case 12:
            begin(o, 12, "auth", idx);
            o.setDataToInt("01_login", g.DeviceBound);
            o.setDataToString("02_uuid", g.BoundUuid);
            break;
        case 14:
            begin(o, 51, "friendaccept", idx);
            putNames(o, namesOf(g.FriendAccept));
            break;
        case 15:
            begin(o, 52, "friendrequest", idx);
            putNames(o, namesOf(g.FriendRequest));
            break;
        case 16: {
            begin(o, 53, "friendgift", idx);
            o.setDataToInt("000_count", static_cast<int>(g.FriendGift.size()));
            int i = 1;
            for (const auto& [key, entry] : g.FriendGift) {
                o.setDataToString(keyOf("%03d_name", i), entry.NickName);
                o.setDataToInt(keyOf("%03d_gtime", i), entry.GiftTime);
                o.setDataToInt(keyOf("%03d_vtime", i), entry.ViewTime);
                ++i;
            }
            break;
        }
        case 17: {
            begin(o, 34, "record", idx);
            // The counters are pointers into the game data and are matched with kRecordKeys by
            // position alone. A counter added or moved in one list needs the same change in the
            // other, or later values land under the wrong keys.
            const auto counters = cloudsave::recordCounters(g);
            for (std::size_t i = 0; i < counters.size(); ++i)
                o.setDataToInt(cloudsave::kRecordKeys[i], *counters[i]);
            break;
        }
        case 18:
            begin(o, 35, "trap", idx);
            for (int j = 1; j <= 4; ++j) {
                const tagTrap& t = g.Traps[j - 1];
                o.setDataToInt(keyOf("%02d_Open", j), t.Open);
                o.setDataToInt(keyOf("%02d_Kind", j), t.Kind);
                o.setDataToInt(keyOf("%02d_State", j), t.State);
                o.setDataToInt(keyOf("%02d_StartTime", j), t.StartTime);
            }
            break;
        case 19:
            begin(o, 54, "recommend", idx);
            putRecommend(o, g.Recommend);
            break;
        case 20:
            begin(o, 55, "GetPointList", idx);
            putPoints(o, g.GetPointList);
            break;
        case 21:
            begin(o, 56, "UsePointList", idx);
            putPoints(o, g.UsePointList);
            break;
        case 22:
            begin(o, 38, "TouchObject", idx);
            // The total has its own key, so the remaining counters are shifted by one against
            // kTouchKeys: kTouchKeys[4] names TouchCounters[5]. A further key needs a further
            // counter.
            putEnc(o, "01_TotalCount", g.TouchCounters[0]);
            o.setDataToInt("02_RankRewardDate", g.RankRewardDate);
            o.setDataToInt("03_TouchDayDate", g.TouchDayDate);
            for (std::size_t i = 0; i < cloudsave::kTouchKeys.size(); ++i)
                putEnc(o, cloudsave::kTouchKeys[i], g.TouchCounters[i + 1]);
            break;
        default:
            break;
    }
}

// Without a daily quest date, slots 8 and 9 and ObjectList keep their earlier content. Otherwise
// ObjectList is replaced by the three quest objects, with "Quest" first, then the daily and the
// weekly one.
void CNetworkLayer::BuildQuestTrio() {
    CGlobalData& g = *G_Data();
    if (g.DayQuestDate <= 0) return;
    BuildSlot(8);
    BuildSlot(9);
    ObjectList.clear();
    ObjectList.push_back(SaveSlots[3]);
    ObjectList.push_back(SaveSlots[8]);
    ObjectList.push_back(SaveSlots[9]);
}

void CNetworkLayer::FriendSaveObjectData() {
    FriendSaveObjectData(14);
    FriendSaveObjectData(15);
}

// Builds an object of the chosen friend, so index and values come from that entry and not from the
// player's game data. ListNode is cast without a type check and must point to a tagFriendInfo at
// this time. With no friend chosen, FriendSlots keeps its earlier content.
void CNetworkLayer::FriendSaveObjectData(int k) {
    auto* friendEntry = static_cast<tagFriendInfo*>(ListNode);
    if (!friendEntry) return;  // no friend chosen: nothing to build from
    const tagFriendInfo& e = *friendEntry;
    // A number outside 0 to 23 falls back to slot 0 to keep the index valid; no case matches it,
    // so nothing is written there.
    Kesto::ObjectInfo& o = FriendSlots[static_cast<std::size_t>(k >= 0 && k < 24 ? k : 0)];
    switch (k) {
        case 14:
            begin(o, 51, "friendaccept", e.ObjectIdx[14]);
            putNames(o, e.AcceptNames);
            break;
        case 15:
            begin(o, 52, "friendrequest", e.ObjectIdx[15]);
            putNames(o, e.RequestNames);
            break;
        case 17:
            begin(o, 34, "record", e.ObjectIdx[17]);
            // The friend's entry holds the values themselves, in the order of kRecordKeys, and
            // needs one for each key.
            for (std::size_t i = 0; i < cloudsave::kRecordKeys.size(); ++i)
                o.setDataToInt(cloudsave::kRecordKeys[i], e.RecordCounters[i]);
            break;
        case 19:
            begin(o, 54, "recommend", e.ObjectIdx[19]);
            putRecommend(o, e.Recommend);
            break;
        default:
            break;
    }
}
