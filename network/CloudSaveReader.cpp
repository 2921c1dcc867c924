// The reader of saved objects: applies one object of the player's own account (or of the friend a
// job works on) to the game state, by name first and then by type. Objects come from the server,
// so every loop is bounded by what the object holds and nothing is written outside the game's own
// lists: a row that does not fit (an unknown fish, a tank out of range) is skipped.

#include <string>

#include "network/CNetworkLayer.h"
#include "network/CloudSaveKeys.h"

using cloudsave::keyOf;

namespace {

// Marker that tells an absent key from a stored number. Only orZero and the "value27" branch
// compare with it; several other reads store whatever the lookup returned.
constexpr int kMissing = Kesto::BaseObject::kMissing;
constexpr std::size_t kFishPerTank = 10;

// Looked up again through G_Data on each call, so Encrypt has to be set before the first object
// with encrypted cells is read.
CEncryption& enc() {
    return *CNetworkLayer::G_Data()->Encrypt;
}

int intOf(const Kesto::ObjectInfo& o, const std::string& key) {
    return o.getDataToInt(key);
}

// Only the marker becomes 0. A stored negative number passes through, unlike the "below 0" tests
// on fish books and view times.
int orZero(int value) {
    return value == kMissing ? 0 : value;
}

// A cell written here has to be read back with enc().GetValue, as readKeptFish does for the food.
void setEnc(_ENUMBER& cell, int value) {
    enc().SetValue(&cell, value);
}

// One "record" counter: "RecommendCount" and the seven capped ones read 0 when missing.
int recordValue(const Kesto::ObjectInfo& o, std::size_t i) {
    const int value = intOf(o, cloudsave::kRecordKeys[i]);
    // Index 0 and indexes 12 to 18 default to 0. A missing "Gold", index 1, keeps the marker
    // instead.
    const bool zeroWhenMissing = i == 0 || static_cast<int>(i) >= cloudsave::kFirstCappedRecord;
    return zeroWhenMissing ? orZero(value) : value;
}

// Narrowed to a signed int so that bounds may drop below zero without wrapping: an empty object
// gives 0 - 1 = -1 in readNames, and its loop makes no turn.
int keyCount(const Kesto::ObjectInfo& o) {
    return static_cast<int>(o.data.size());
}

// Progress and done flag of each quest whose "getcount" key is present.
void readQuestProgress(const Kesto::ObjectInfo& o, tagQuestData& quest) {
    const std::string count = keyOf("getcount%d", quest.idx);
    // Without the count key both fields stay as they were. With it, done is overwritten too, even
    // when the "success" key is absent. A quest with idx 7 uses "getcount7" and "success7".
    if (o.data.find(count) == o.data.end()) return;
    quest.progress = intOf(o, count);
    quest.done = intOf(o, keyOf("success%d", quest.idx));
}

// A daily or weekly quest object: a saved date other than the current one starts a new period.
void readPeriodQuests(const Kesto::ObjectInfo& o, const char* dateKey, int current, int& date,
                      std::map<int, tagQuestData>& quests) {
    // date refers to the caller's field, which equals current after this call. Any difference
    // counts as a new period, also a saved date later than the current one: a saved 120 against a
    // current 121 zeroes every quest in the map, and the saved progress is not looked at.
    date = intOf(o, dateKey);
    const bool fresh = date != current;
    if (fresh) date = current;
    for (auto& [key, quest] : quests) {
        if (fresh) {
            quest.progress = 0;
            quest.done = 0;
        } else {
            readQuestProgress(o, quest);
        }
        // The flag is raised here and not lowered, so one finished quest is enough whichever quest
        // object it came from. A fresh period cannot raise it, since done has just become 0.
        if (quest.done == 1) CNetworkLayer::G_Data()->QuestComplete = 1;
    }
}

// Entries "%02d_name" 1 .. keys - 1 (the count key is not trusted: the keys say how many there are).
std::map<int, std::string> readNames(const Kesto::ObjectInfo& o) {
    std::map<int, std::string> names;
    // One key is left out for the count: an object of four keys yields "01_name" to "03_name". The
    // map keeps these numbers from 1 as its keys.
    for (int i = 1; i <= keyCount(o) - 1; ++i) names[i] = o.getDataToString(keyOf("%02d_name", i));
    return names;
}

void readFriendList(const Kesto::ObjectInfo& o, std::map<int, tagFriendInfo>& list) {
    // The list is replaced, not merged, so names the object no longer holds disappear. Apart from
    // the name, each new entry keeps its default fields.
    list.clear();
    for (auto& [key, name] : readNames(o)) {
        tagFriendInfo entry;
        entry.NickName = name;
        list.emplace(key, std::move(entry));
    }
}

// A tank object; its number follows "aqua". Only the ten tanks exist.
void readTank(const Kesto::ObjectInfo& o, std::map<int, tagAquaData>& tanks) {
    // The number starts at the fifth character, so "aqua3" gives 3. Shorter names are turned away
    // first because substr(4) throws on a text of fewer than four characters.
    if (o.OBJECT_NAME.size() <= 4) return;
    const int key = Kesto::atoiText(o.OBJECT_NAME.substr(4));
    if (key < 1 || key > 10) return;
    // Creates the tank when the map does not hold it yet, otherwise updates it in place. The map
    // counts tanks from 1, while the arrays inside count from 0.
    tagAquaData& a = tanks[key];
    a.idx = o.IDX;
    a.bg = intOf(o, "01_bg");
    // The key prefix runs one ahead of the object number: object 1 is "02_object1" and object 10
    // is "11_object10".
    for (int i = 1; i <= 10; ++i) a.object[i - 1] = intOf(o, keyOf("%02d_object%d", i + 1, i));
    a.foodtime = intOf(o, "12_foodtime");
    a.friendly = intOf(o, "13_friendly");
    a.eggtime = intOf(o, "14_eggtime");
    // The prefix goes on after "14_eggtime", so extra 1 is "15_extra1" and extra 10 is
    // "24_extra10".
    for (int i = 1; i <= 10; ++i) a.extra[i - 1] = intOf(o, keyOf("%02d_extra%d", i + 14, i));
}

// The referral summary. The user loop stops at the users the object can hold (twelve summary keys,
// six keys a user), whatever its count says.
void readRecommend(const Kesto::ObjectInfo& o, tagRecommend& r) {
    // Emptied first because the emplace below does not replace an id that is already there; old
    // users would otherwise keep their old figures.
    r.Users.clear();
    r.userid = o.getDataToString("00_UserID");
    r.nickname = o.getDataToString("00_NickName");
    setEnc(r.Tier1Cash, intOf(o, "00_1TierCash"));
    setEnc(r.Tier1CashPer, intOf(o, "00_1TierCashPer"));
    setEnc(r.Tier1Gift, intOf(o, "00_1TierGift"));
    setEnc(r.Tier1GiftPer, intOf(o, "00_1TierGiftPer"));
    setEnc(r.Tier2Count, intOf(o, "00_2TierCount"));
    setEnc(r.Tier2Cash, intOf(o, "00_2TierCash"));
    setEnc(r.Tier2CashPer, intOf(o, "00_2TierCashPer"));
    setEnc(r.Tier2Gift, intOf(o, "00_2TierGift"));
    setEnc(r.Tier2GiftPer, intOf(o, "00_2TierGiftPer"));
    const int count = intOf(o, "00_Count");
    // Stored as sent, before the limit below is applied, so this count can be larger than the
    // number of users read.
    setEnc(r.Count, count);
    // With 30 keys there is room for (30 - 12) / 6 = 3 users, so a count of 5 still reads three.
    // An object with fewer than twelve keys gives zero or less, and the loop does not run.
    const int present = (keyCount(o) - 12) / 6;
    const int users = count < present ? count : present;
    for (int i = 1; i <= users; ++i) {
        tagRecommendUser user;
        user.userid = o.getDataToString(keyOf("%05d_UserId", i));
        user.nickname = o.getDataToString(keyOf("%05d_NickName", i));
        setEnc(user.Cash, intOf(o, keyOf("%05d_Cash", i)));
        setEnc(user.CashPer, intOf(o, keyOf("%05d_CashPer", i)));
        setEnc(user.Gift, intOf(o, keyOf("%05d_Gift", i)));
        setEnc(user.GiftPer, intOf(o, keyOf("%05d_GiftPer", i)));
        // The id is copied into the map key before the user is moved, because a pair builds its
        // first member first.
        r.Users.emplace(user.userid, std::move(user));  // a repeated id keeps the first
    }
}

// A kept fish, appended to its tank; extras only count on a fully fed fish unless told otherwise.
void readKeptFish(const Kesto::ObjectInfo& o, std::list<tagFishData> (&tanks)[10], bool extrasAsRead) {
    const CGlobalData& g = *CNetworkLayer::G_Data();
    const auto row = g.FishData.find(intOf(o, "code"));
    if (row == g.FishData.end()) return;
    const int tank = intOf(o, "c_aquaidx");
    // Tanks count from 0 here, as array indexes, not from 1 as in readTank.
    if (tank < 0 || tank > 9) return;
    if (tanks[tank].size() >= kFishPerTank) return;  // a tank takes ten, whatever the save lists
    // Works on a copy of the table row: fields the save does not carry keep the table's values,
    // and the table itself stays unchanged.
    tagFishData fish = row->second;
    fish.idx = o.IDX;
    fish.aquaidx = tank;
    // The save holds tenths, so 125 becomes 12.5. The cast comes before the division; dividing as
    // int would lose the last digit.
    fish.size = static_cast<float>(intOf(o, "c_size")) / 10.0f;
    fish.weight = intOf(o, "c_weight");
    setEnc(fish.expvalue, intOf(o, "c_exp"));
    setEnc(fish.salevalue, intOf(o, "c_salemoney"));
    setEnc(fish.food, intOf(o, "c_food"));
    setEnc(fish.extra1, intOf(o, "c_extra1"));
    setEnc(fish.extra2, intOf(o, "c_extra2"));
    fish.cgrade = intOf(o, "c_grade");
    // Reads back the food stored above, so this test has to follow that write. A food of 9 clears
    // both extras and a food of 10 keeps them.
    if (!extrasAsRead && enc().GetValue(&fish.food) <= 9) {
        setEnc(fish.extra1, 0);
        setEnc(fish.extra2, 0);
    }
    tanks[tank].push_back(std::move(fish));
}

// Serves GetPointList and UsePointList alike; Entry only needs the fields kind, amount, date and
// time.
template <class Entry>
void readPoints(const Kesto::ObjectInfo& o, std::vector<Entry>& list) {
    list.clear();
    // Four keys make one entry, so nine keys give two entries and the odd key is ignored.
    int n = keyCount(o) / 4;
    if (n > 10) n = 10;  // the log keeps the newest ten
    for (int i = 1; i <= n; ++i) {
        Entry e;
        e.kind = intOf(o, keyOf("%03d_code", i));
        e.amount = intOf(o, keyOf("%03d_gppoint", i));
        e.date = o.getDataToString(keyOf("%03d_date", i));
        e.time = o.getDataToString(keyOf("%03d_time", i));
        list.push_back(std::move(e));
    }
}

}  // namespace

// One object passes two independent tests, first its name and then its type, and a match on the
// name does not skip the type. The ObjectIdx slots remember the IDX of single objects, while
// tanks, kept fish and fish records carry theirs in their own idx field. An object that matches
// neither test changes nothing.
void CNetworkLayer::SetObjectInfo(const Kesto::ObjectInfo& o) {
    CGlobalData& g = *G_Data();
    const std::string& name = o.OBJECT_NAME;

    if (name == "Cats") {
        g.ObjectIdx[0] = o.IDX;
        g.MyCats->exp = intOf(o, "exp");
        g.MyCats->maxexp = intOf(o, "maxexp");
        g.MyCats->levelupcheck = intOf(o, "levelupcheck");
        g.MyCats->SetSavedLevel(intOf(o, "lv"));
    } else if (name == "MapOpen") {
        g.ObjectIdx[1] = o.IDX;
        for (int i = 1; i <= 5; ++i) g.MapOpen[i - 1] = intOf(o, keyOf("map%d", i));
        for (int i = 1; i <= 7; ++i) {
            // The same number stands twice in the key, so book 3 is "03_Fishbook3".
            const int done = intOf(o, keyOf("%02d_Fishbook%d", i, i));
            g.FishBookDone[i - 1] = done < 0 ? 0 : done;
        }
    } else if (name == "AquaOpen") {
        g.ObjectIdx[2] = o.IDX;
        for (int i = 1; i <= 10; ++i) {
            const int open = intOf(o, keyOf("slot%d", i));
            // Only 0 and 1 are accepted as slot states; any other number is stored as 0.
            g.AquaOpen[i - 1] = open == 0 || open == 1 ? open : 0;
        }
    } else if (name == "Quest") {
        g.ObjectIdx[3] = o.IDX;
        for (auto& [key, quest] : g.QuestData[0]) {
            readQuestProgress(o, quest);
            // Runs after the saved progress is applied and also for quests the object does not
            // mention, so a quest of kind 0 has at least 1 where it would have had 0.
            if (quest.kind == 0 && quest.progress == 0) quest.progress = 1;
            if (quest.done == 1) g.QuestComplete = 1;
        }
    } else if (name == "Attend") {
        g.ObjectIdx[4] = o.IDX;
        g.AttendCount = intOf(o, "AttendCount");
        g.AttendTime = intOf(o, "AttendTime");
        g.FirstGiftCount = intOf(o, "FirstGiftCount");
        g.FirstGiftTime = intOf(o, "FirstGiftTime");
        g.FirstGiftRaised = 0;  // the marks as the server keeps them
        g.GiveawayCount = orZero(intOf(o, "GiveawayCount"));
        g.GiveawayTime = orZero(intOf(o, "GiveawayTime"));
        g.CouponInitTime = orZero(intOf(o, "CouponInitTime"));
        g.AttendState = 0;
    } else if (name == "chargeshrimp") {
        g.ObjectIdx[5] = o.IDX;
        g.ShrimpChargeTime = o.getDataToLong("lasttime");
    } else if (name == "tutorial") {
        g.ObjectIdx[7] = o.IDX;
        // Thirteen steps counted from 0, "00_tutokind" to "12_tutokind". Only an exact 1 marks a
        // step as done.
        for (int i = 0; i <= 12; ++i) g.TutoDone[i] = intOf(o, keyOf("%02d_tutokind", i)) == 1 ? 1 : 0;
        g.TutoCheck = intOf(o, "tutocheck");
        // The two further checks are cleared only together with this one; any other value leaves
        // them as they are.
        if (g.TutoCheck == 0) {
            g.TutoCheck2 = 0;
            g.TutoCheck3 = 0;
        }
    } else if (name == "basicdata") {
        g.ObjectIdx[11] = o.IDX;
        // Taken once before the loop, so both day comparisons below use the same day even if
        // midnight passes meanwhile.
        const int today = Util.GetDay();
        for (int i = 1; i <= 50; ++i) {
            g.BasicValues[i - 1] = orZero(intOf(o, keyOf("value%02d", i)));
            // This copy and the one of value 8 below hold what the save carried, apart from the
            // array.
            if (i == 3) g.KeptValue03 = g.BasicValues[2];
            // Value 5 is the day that values 6 and 7 belong to. The reset waits for i == 7 because
            // an earlier one would be overwritten when value 7 is read. With value 5 at 99 and
            // today at 100, both become 0 while value 5 itself stays 99.
            if (i == 7 && g.BasicValues[4] != today) {
                g.BasicValues[5] = 0;
                g.BasicValues[6] = 0;
            }
            if (i == 8) g.KeptValue08 = g.BasicValues[7];
            if (i == 27) {
                // Read a second time as a long for AquaResetTime; the array keeps the int reading
                // of the same key.
                const long seconds = o.getDataToLong("value27");
                g.AquaResetTime = seconds == kMissing ? 0 : seconds;
            }
            // Value 10 is compared with the day itself, so it survives only when it equals today.
            if (i == 10 && g.BasicValues[9] != today) g.BasicValues[9] = 0;
        }
    }

    const int type = o.OBJECT_TYPE;
    switch (type) {
        case 6:
            g.ObjectIdx[8] = o.IDX;
            readPeriodQuests(o, "DayDate", Util.GetDay(), g.DayQuestDate, g.QuestData[1]);
            break;
        case 7:
            g.ObjectIdx[9] = o.IDX;
            readPeriodQuests(o, "WeekDate", Util.GetWeek(), g.WeekQuestDate, g.QuestData[2]);
            break;
        case 13:
            readTank(o, g.AquaData);
            break;
        case 12:
            g.ObjectIdx[12] = o.IDX;
            g.DeviceBound = intOf(o, "01_login");
            g.BoundUuid = o.getDataToString("02_uuid");
            break;
        case 14:
            g.ObjectIdx[13] = o.IDX;
            for (int i = 1; i <= 9; ++i) {
                g.BgValues[i - 1] = intOf(o, keyOf("bg%02d", i));
                g.ObjValues[i - 1] = intOf(o, keyOf("obj%02d", i));
            }
            break;
        case 51:
            g.ObjectIdx[14] = o.IDX;
            readFriendList(o, g.FriendAccept);
            break;
        case 52:
            g.ObjectIdx[15] = o.IDX;
            readFriendList(o, g.FriendRequest);
            break;
        case 53: {
            g.FriendGift.clear();
            g.ObjectIdx[16] = o.IDX;
            // Three keys make one gift, so seven keys give two. Unlike the view time, the gift
            // time is stored as read, without a floor of 0.
            const int n = keyCount(o) / 3;
            for (int i = 1; i <= n; ++i) {
                tagFriendInfo entry;
                entry.NickName = o.getDataToString(keyOf("%03d_name", i));
                entry.GiftTime = intOf(o, keyOf("%03d_gtime", i));
                const int view = intOf(o, keyOf("%03d_vtime", i));
                entry.ViewTime = view < 0 ? 0 : view;
                g.FriendGift.emplace(i, std::move(entry));
            }
            break;
        }
        case 54:
            g.ObjectIdx[19] = o.IDX;
            readRecommend(o, g.Recommend);
            break;
        case 34: {
            g.ObjectIdx[17] = o.IDX;
            // The pointers lead straight into g. One index picks both the key and the counter, so
            // kRecordKeys and recordCounters must keep the same order; a swap on one side would
            // load values into the wrong fields.
            const auto counters = cloudsave::recordCounters(g);
            for (std::size_t i = 0; i < counters.size(); ++i) *counters[i] = recordValue(o, i);
            break;
        }
        case 35: {
            g.ObjectIdx[18] = o.IDX;
            // Four keys describe one trap. With eight keys only the first two traps are written,
            // and the other two keep their earlier state.
            int n = keyCount(o) / 4;
            if (n > 4) n = 4;  // the four traps; keys beyond them are not read
            for (int j = 1; j <= n; ++j) {
                tagTrap& t = g.Traps[j - 1];
                t.Open = intOf(o, keyOf("%02d_Open", j));
                t.Kind = intOf(o, keyOf("%02d_Kind", j));
                t.State = intOf(o, keyOf("%02d_State", j));
                t.StartTime = intOf(o, keyOf("%02d_StartTime", j));
            }
            break;
        }
        case 38:
            g.ObjectIdx[22] = o.IDX;
            // Cell 0 takes the total, and the loop below fills cells 1 to 12 from kTouchKeys, one
            // place further on than the key's index.
            setEnc(g.TouchCounters[0], intOf(o, "01_TotalCount"));
            g.RankRewardDate = intOf(o, "02_RankRewardDate");
            g.TouchDayDate = intOf(o, "03_TouchDayDate");
            for (std::size_t i = 0; i < cloudsave::kTouchKeys.size(); ++i)
                setEnc(g.TouchCounters[i + 1], intOf(o, cloudsave::kTouchKeys[i]));
            // Has to follow the loop, which has already stored the lookup results for absent keys.
            // "14_DayTopCount" has index 10 and so fills cell 11. Its absence clears cell 12 as
            // well, whether or not "15_TrapTopCount" is there.
            if (o.data.find("14_DayTopCount") == o.data.end()) {
                setEnc(g.TouchCounters[11], 0);
                setEnc(g.TouchCounters[12], 0);
            }
            break;
        case 55:
            g.ObjectIdx[20] = o.IDX;
            readPoints(o, g.GetPointList);
            break;
        case 56:
            g.ObjectIdx[21] = o.IDX;
            readPoints(o, g.UsePointList);
            break;
        default:
            if (type >= 101 && type <= 109) {
                // Uses find, not operator[], so an unknown code cannot add a row to the record
                // table.
                const auto record = g.FishRecord.find(intOf(o, "code"));
                if (record == g.FishRecord.end()) break;  // not a fish of the table
                tagNewScore& r = record->second;
                r.idx = o.IDX;
                r.code = intOf(o, "code");
                r.size = intOf(o, "size");
                r.regtime = intOf(o, "regtime");
                r.totalcount = intOf(o, "totalcount");
                r.lv = intOf(o, "lv");
                r.count = intOf(o, "count");
                r.maxcount = intOf(o, "maxcount");
            } else if (type >= 1000 && type <= 1010) {
                readKeptFish(o, g.AquaFish, false);
            }
            break;
    }
}

// Fills the friend entry that ListNode points to and writes nothing to the player's own state. The
// cast is unchecked, so ListNode must point to a tagFriendInfo or be null while a friend's objects
// come in. As for the player, the name is tested first and then the type.
void CNetworkLayer::FriendSetObjectInfo(const Kesto::ObjectInfo& o) {
    auto* friendEntry = static_cast<tagFriendInfo*>(ListNode);
    if (!friendEntry) return;  // no friend chosen: nothing to fill
    tagFriendInfo& e = *friendEntry;

    if (o.OBJECT_NAME == "Cats") {
        e.MyCats.SetSavedLevel(intOf(o, "lv"));
    } else if (o.OBJECT_NAME == "AquaOpen") {
        e.ObjectIdx[2] = o.IDX;
        for (int i = 1; i <= 10; ++i) {
            const int open = intOf(o, keyOf("slot%d", i));
            e.AquaOpen[i - 1] = open == 0 || open == 1 ? open : 0;
        }
    }

    const int type = o.OBJECT_TYPE;
    switch (type) {
        case 51:
            e.ObjectIdx[14] = o.IDX;
            e.AcceptNames = readNames(o);
            break;
        case 52:
            e.ObjectIdx[15] = o.IDX;
            e.RequestNames = readNames(o);
            break;
        case 13:
            readTank(o, e.AquaData);
            break;
        case 34:
            e.ObjectIdx[17] = o.IDX;
            // A friend's counters lie in one array in the order of kRecordKeys, so the index is
            // enough and no pointer table is needed.
            for (std::size_t i = 0; i < cloudsave::kRecordKeys.size(); ++i)
                e.RecordCounters[i] = recordValue(o, i);
            break;
        case 54:
            e.ObjectIdx[19] = o.IDX;
            readRecommend(o, e.Recommend);
            break;
        default:
            if (type >= 1000 && type <= 1010) {
                // A friend's kept fish keeps its extras whatever its food.
                readKeptFish(o, e.AquaFish, true);
            }
            break;
    }
}
