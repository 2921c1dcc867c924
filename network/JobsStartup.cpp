// The start-up and lobby jobs: game info, login and the start-up load, the device unbind, the nickname, the
// title corrections, the lobby load and its daily rewards.
//
// A step that changes the game state before its send makes that change only on its first run; the
// repeat after an error box, a time-out or an expired login sends the same request again. Where the
// first run's change would make the repeat take another way (a date already set to today), the
// repeat goes straight to the send.

#include <cctype>
#include <cstdint>

#include "network/JobBodies.h"

namespace {

CGlobalData* G() {
    return CNetworkLayer::G_Data();
}

const std::string& Auth() {
    return G()->AuthID;
}

// The saved-object slots these jobs write.
constexpr int kCatsSlot = 0;
constexpr int kQuestSlot = 3;
constexpr int kAttendSlot = 4;
constexpr int kShrimpSlot = 5;
constexpr int kBasicSlot = 11;
constexpr int kAuthSlot = 12;
constexpr int kRecordSlot = 17;
constexpr int kGetPointSlot = 20;

// MissingItemFlags positions of the items the start-up grants when their row is missing.
enum Missing { k1026, k1033, k1061, k2008, k1109, k4000, k1113, k4001, k1131, k1132, k1149 };

bool Missed(const CNetworkLayer& layer, int flag) {
    return layer.MissingItemFlags[static_cast<std::size_t>(flag)] == 1;
}

// The decimal field of the server date text at [at, at + length); 0 when it is not all digits.
int DateField(const std::string& text, std::size_t at, std::size_t length) {
    if (text.size() < at + length) return 0;
    int value = 0;
    for (std::size_t i = at; i < at + length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isdigit(c)) return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

void ServerDay(int& y, int& m, int& d) {
    const std::string& text = G()->ServerDateText;
    y = DateField(text, 0, 4);
    m = DateField(text, 5, 2);
    d = DateField(text, 8, 2);
}

int ServerToday() {
    int y = 0, m = 0, d = 0;
    ServerDay(y, m, d);
    return y * 10000 + m * 100 + d;
}

}  // namespace

// ---- Dates -------------------------------------------------------------------------------------

namespace {

// Whether the monthly gift is due: false while the gift of today's period was given.
bool MonthlyGrantWindow(int year, int month, int day, int couponInitTime) {
    // The periods run from the 16th to the 15th: B is the 16th that ends today's period.
    int by = year, bm = month;
    if (day > 15) {
        bm += 1;
        if (bm == 13) {
            bm = 1;
            by += 1;
        }
    }
    const int boundary = by * 10000 + bm * 100 + 16;
    if (boundary == 20170516) return false;
    // The period's first day, the 16th of the month before B's month (a grant on a 15th belongs to
    // the period that ends with it, not to the next one).
    int ly = by, lm = bm - 1;
    if (lm == 0) {
        lm = 12;
        ly -= 1;
    }
    const int lower = ly * 10000 + lm * 100 + 16;
    return !(lower <= couponInitTime && couponInitTime < boundary);
}

std::int64_t LoginTimeRankPoint(int year, int month, int day, int hour, int minute, int second) {
    // Past 2037 the point no longer fits in 32 bits.
    const std::int64_t date = static_cast<std::int64_t>(year - 2017) * 1000 + month * 100 + day;
    return date * 100000 + hour * 3600 + minute * 60 + second;
}

}  // namespace

// ---- Request 0 ---------------------------------------------------------------------------------

bool Job_GameInfo(CNetworkLayer& layer) {
    switch (G()->NetStep) {
        case 0:
            layer.Send_GameInfo();
            return false;
        case 2:
            // A newer version: the reply has already sent the player to the download page.
            if (layer.UpdateRequired != 0) return true;
            ChainTo(1);
            return false;
        default:
            return false;
    }
}

// ---- Request 1 ---------------------------------------------------------------------------------

namespace {

void DeviceCheck(CNetworkLayer& layer) {
    CGlobalData* g = G();
    if (!FirstRun(layer)) {
        // The binding's write failed: the same write again.
        layer.Send_ObjectData(Auth(), layer.SaveSlots[kAuthSlot], 3);
        return;
    }
    if (g->DeviceBound == 1 && g->Uuid == g->BoundUuid) {
        g->SignInWait = 0;
        ChainTo(2);
        return;
    }
    if (g->DeviceBound == 1) {
        G()->NetStep = 12;
        return;
    }
    // Unbound, or a binding that does not read as one: this device takes the account.
    g->DeviceBound = 1;
    g->BoundUuid = g->Uuid;
    WriteSlot(layer, kAuthSlot, true);
}

}  // namespace

bool Job_Login(CNetworkLayer& layer) {
    CGlobalData* g = G();
    switch (g->NetStep) {
        case 0:
            layer.Send_Login(g->PlayerID);
            return false;
        case 2:
            if (g->FirstLogin == 1)
                layer.Send_PointShopBuy(Auth(), 99);
            else
                SkipSteps(1);
            return false;
        case 4:
            layer.Send_ObjectInfo(Auth(), 1, 12, "");
            return false;
        case 6:
            DeviceCheck(layer);
            return false;
        case 8:
            SkipSteps(1);
            return false;
        case 10:
            ChainTo(2);
            return false;
        case 12:
            layer.Send_UserInfo(Auth(), g->AuthSeq, 0);
            return false;
        case 14:
            return true;
        default:
            return false;
    }
}

// ---- Request 2 ---------------------------------------------------------------------------------

namespace {

// The daily login quest: counted once a day, then "basicdata" is written.
void DailyLogin(CNetworkLayer& layer) {
    CGlobalData* g = G();
    if (FirstRun(layer)) {
        const int today = ServerToday();
        if (g->DailyLoginDate == today) {
            JumpTo(186);
            return;
        }
        g->DailyLoginDate = today;
        g->QuestProcess(27, 0, 1);
        layer.SaveObjectData();
    }
    layer.Send_ObjectDatas(Auth(), layer.ObjectList, 3);
}

void MonthlyGrant(CNetworkLayer& layer) {
    CGlobalData* g = G();
    if (FirstRun(layer)) {
        int y = 0, m = 0, d = 0;
        ServerDay(y, m, d);
        if (!MonthlyGrantWindow(y, m, d, g->CouponInitTime)) {
            SkipSteps(2);
            return;
        }
        g->CouponInitTime = y * 10000 + m * 100 + d;
    }
    layer.Send_PointShopBuy(Auth(), 202);
}

void DayCards() {
    CGlobalData* g = G();
    const int today = ServerToday();
    if (today != g->AttendTime) {
        g->AttendCount += 1;
        g->AttendTime = today;
        g->AttendState = 1;
        if (g->AttendCount == 29) g->AttendCount = 1;
    } else {
        g->AttendState = 0;
    }

    if (g->FirstGiftCount < 0 || g->FirstGiftCount > 8) g->FirstGiftCount = 0;
    if (today == g->FirstGiftTime || g->FirstGiftCount > 6) {
        g->FirstGiftState = 0;
    } else {
        g->FirstGiftRaised = 1;
        g->FirstGiftCountBefore = g->FirstGiftCount;
        g->FirstGiftTimeBefore = g->FirstGiftTime;
        g->FirstGiftCount += 1;
        g->FirstGiftTime = today;
        g->FirstGiftState = 1;
    }

    if (g->BasicValues[18] != 0 || today == g->GiveawayTime || g->GiveawayCount != 0) {
        g->GiveawayState = 0;
    } else {
        g->GiveawayTime = today;
        g->GiveawayState = 1;
    }
    g->LoginState = 1;
}

// A grant bought only while its item row is missing.
void GrantWhenMissing(CNetworkLayer& layer, int flag, int product) {
    if (Missed(layer, flag))
        layer.Send_PointShopBuy(Auth(), product);
    else
        SkipSteps(1);
}

void DesignTable(CNetworkLayer& layer, int type) {
    layer.Send_ObjectEffectData(Auth(), 1, type, "");
}

void ReadObjectOf(CNetworkLayer& layer, int type) {
    layer.Send_ObjectInfo(Auth(), 1, type, "");
}

}  // namespace

bool Job_StartupLoad(CNetworkLayer& layer) {
    CGlobalData* g = G();
    const int step = g->NetStep;
    if (step < 0 || step % 2 != 0) return false;
    // The saved objects: types 1, 2, 3, then the fish records 101..109, the tanks 1000..1009.
    if (step >= 26 && step <= 42) {
        ReadObjectOf(layer, (step - 26) / 2 + 101);
        return false;
    }
    if (step >= 44 && step <= 62) {
        if (step == 44 && FirstRun(layer)) {
            // The tank reads add their fish to the lists: a second start must not keep the first's.
            for (std::list<tagFishData>& tank : g->AquaFish) tank.clear();
        }
        ReadObjectOf(layer, (step - 44) / 2 + 1000);
        return false;
    }
    switch (step) {
        case 0:
            SkipSteps(1);
            return false;
        case 2:
            if (g->FirstLogin == 1) {
                StartRepeat(layer, 1);
                JumpTo(4);
            } else {
                JumpTo(10);
            }
            return false;
        case 4:
            layer.Send_RankData(Auth(), 35, 0);
            return false;
        case 6:
            layer.SaveNewScore();
            layer.Send_ObjectData2(Auth(), 1);
            StartRepeat(layer, 7);
            return false;
        case 8:
            layer.Send_RankData(Auth(), layer.RepeatCount + 1, 0);
            return false;
        case 10:
            layer.Send_Device();
            return false;
        case 12:
            layer.Send_UserInfo(Auth(), g->AuthSeq, 0);
            return false;
        case 14:
            layer.Send_PointShopInfo(0);
            return false;
        case 16:
            layer.Send_ShopInfos();
            return false;
        case 18:
            layer.Send_ItemsInfo(Auth(), 0, 0);
            return false;
        case 20:
            ReadObjectOf(layer, 1);
            return false;
        case 22:
            ReadObjectOf(layer, 2);
            return false;
        case 24:
            ReadObjectOf(layer, 3);
            return false;
        case 64:
            ReadObjectOf(layer, 5);
            return false;
        case 66:
            layer.Send_PushInfo();
            return false;
        case 68:
            SkipSteps(2);
            return false;
        case 70:
            // No step leads here.
            WriteSlot(layer, kShrimpSlot, true);
            return false;
        case 72:
            SkipSteps(1);
            return false;
        case 74:
            layer.Send_EventInfos(0);
            return false;
        case 76:
            layer.Send_EventInfos(1);
            return false;
        case 78:
            if (layer.SetInsertNewScore() > 0)
                layer.Send_ObjectData2(Auth(), 1);
            else
                SkipSteps(1);
            return false;
        case 80:
            layer.SaveObjectData();
            layer.Send_ObjectData(Auth(), layer.SaveSlots[kQuestSlot], 2);
            return false;
        case 82:
            layer.SaveObjectData();
            layer.Send_ObjectData(Auth(), layer.SaveSlots[kQuestSlot], 1);
            return false;
        case 84:
        case 86:
        case 88:
        case 90:
            DesignTable(layer, (step - 84) / 2 + 90);
            return false;
        case 96:
            ReadObjectOf(layer, 6);
            return false;
        case 98:
            ReadObjectOf(layer, 7);
            return false;
        case 102:
            layer.SaveObjectData();
            layer.Send_ObjectDatas(Auth(), layer.ObjectList, 3);
            return false;
        case 104:
            ReadObjectOf(layer, 9);
            return false;
        case 106:
            ReadObjectOf(layer, 10);
            return false;
        case 108:
            ReadObjectOf(layer, 11);
            return false;
        case 118:
            GrantWhenMissing(layer, k2008, 95);
            return false;
        case 120:
            DesignTable(layer, 16);
            return false;
        case 122:
            DesignTable(layer, 18);
            return false;
        case 124:
            GrantWhenMissing(layer, k1026, 98);
            return false;
        case 126:
            ReadObjectOf(layer, 34);
            return false;
        case 128:
            GrantWhenMissing(layer, k1033, 97);
            return false;
        case 130:
            DesignTable(layer, 27);
            return false;
        case 132:
            GrantWhenMissing(layer, k1061, 96);
            StartRepeat(layer, 1);
            return false;
        case 134: {
            int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
            layer.Util.GetToDate(&y, &mo, &d, &h, &mi, &s);
            layer.Send_RankData(Auth(), 35, static_cast<long>(LoginTimeRankPoint(y, mo, d, h, mi, s)));
            return false;
        }
        case 138:
            DesignTable(layer, 32);
            return false;
        case 140:
            DesignTable(layer, 33);
            return false;
        case 142:
            DesignTable(layer, 31);
            return false;
        case 146:
            g->NoticeIndex = 0;
            layer.NoticeFetchState = 0;
            SkipSteps(1);
            return false;
        case 148:
            GrantWhenMissing(layer, k1109, 94);
            return false;
        case 150:
            GrantWhenMissing(layer, k4000, 203);
            return false;
        case 152:
            GrantWhenMissing(layer, k1113, 204);
            return false;
        case 154:
            GrantWhenMissing(layer, k4001, 205);
            return false;
        case 156:
            GrantWhenMissing(layer, k1131, 207);
            return false;
        case 158:
            GrantWhenMissing(layer, k1132, 208);
            return false;
        case 160:
            if (Missed(layer, k1149))
                layer.Send_PointShopBuy(Auth(), 210);
            else
                JumpTo(170);
            return false;
        case 162:
            JumpTo(170);
            return false;
        case 172:
            ReadObjectOf(layer, 54);
            return false;
        case 174:
            // The reply lands two steps further on, past the notice pass.
            SkipSteps(1);
            ReadObjectOf(layer, 55);
            return false;
        case 176:
            // Reached only as the repeat of the read sent from step 174. The lobby prepares the day's
            // notices itself, so the start-up's own notice pass is not run.
            if (!FirstRun(layer))
                ReadObjectOf(layer, 55);
            else
                SkipSteps(1);
            return false;
        case 178:
            MonthlyGrant(layer);
            return false;
        case 180:
            WriteSlot(layer, kAttendSlot);
            return false;
        case 182:
            DailyLogin(layer);
            return false;
        case 184:
            layer.Send_ObjectData(Auth(), layer.SaveSlots[kBasicSlot], 3);
            return false;
        case 186:
            DayCards();
            return true;
        default:
            // The steps without an action of their own: 92, 94, 100, 110-116, 136, 144, 164-170.
            if (step <= 186) SkipSteps(1);
            return false;
    }
}

// ---- Request 3 ---------------------------------------------------------------------------------

bool Job_DeviceUnbind(CNetworkLayer& layer) {
    CGlobalData* g = G();
    switch (g->NetStep) {
        case 0:
            if (FirstRun(layer)) {
                g->DeviceBound = 0;
                g->BoundUuid.clear();
            }
            WriteSlot(layer, kAuthSlot, true);
            return false;
        case 2:
            return true;
        default:
            return false;
    }
}

// ---- Request 4 ---------------------------------------------------------------------------------

bool Job_NickName(CNetworkLayer& layer) {
    CGlobalData* g = G();
    switch (g->NetStep) {
        case 0:
            // A refused reply empties NickName: a repeat sends the name this job was opened with.
            if (FirstRun(layer)) layer.JobText = g->NickName;
            layer.Send_Login(g->PlayerID);
            return false;
        case 2:
            g->NickName = layer.JobText;
            layer.Send_UserData(Auth());
            return false;
        case 4:
            return true;
        default:
            return false;
    }
}

// ---- Request 72 --------------------------------------------------------------------------------

namespace {

// The applied copy of correction i in "basicdata", in the order of the server's counters.
constexpr int kAppliedEntry[6] = {16, 12, 13, 14, 15, 19};

bool Behind(int i) {
    const CGlobalData* g = G();
    return g->BasicValues[kAppliedEntry[i]] < g->InitCounters[i];
}

enum Correction { kLevel, kQuest, kAdFree, kCoupon, kFishRank, kGP };

}  // namespace

bool Job_TitleSync(CNetworkLayer& layer) {
    CGlobalData* g = G();
    switch (g->NetStep) {
        case 0:
            if (Behind(kCoupon))
                layer.Send_PointShopBuy(Auth(), 200);
            else
                SkipSteps(1);
            return false;
        case 2:
            if (!Behind(kLevel)) {
                SkipSteps(1);
                return false;
            }
            g->MyCats->SetInit();
            for (int i = 0; i < 5; ++i) g->MapOpen[i] = 1;
            WriteSlot(layer, kCatsSlot, true);
            return false;
        case 4:
            if (Behind(kAdFree)) g->AdFree = 0;
            SkipSteps(1);
            return false;
        case 6:
            if (!Behind(kQuest)) {
                SkipSteps(1);
                return false;
            }
            layer.SetQuestInit();
            layer.Send_ObjectDatas(Auth(), layer.ObjectList, 3);
            return false;
        case 8:
            if (Behind(kFishRank)) {
                StartRepeat(layer, 4);
                SkipSteps(1);
            } else {
                JumpTo(12);
            }
            return false;
        case 10:
            layer.Send_RankData(Auth(), 31 + layer.RepeatCount, 0);
            return false;
        case 12:
            if (!Behind(kGP)) {
                JumpTo(18);
                return false;
            }
            g->SetNetItem(1, 1, 4001, 0, g->GPChangeTotal);
            layer.Send_ItemsData(Auth(), g->NetItems);
            return false;
        case 14:
            if (FirstRun(layer)) layer.GPGetLog(9999, g->GPChangeTotal);
            WriteSlot(layer, kGetPointSlot);
            return false;
        case 16:
            layer.Send_PointShopBuy(Auth(), 206);
            return false;
        case 18:
            for (int i = 0; i < 6; ++i) g->BasicValues[kAppliedEntry[i]] = g->InitCounters[i];
            WriteSlot(layer, kBasicSlot, true);
            return false;
        case 20:
            return true;
        default:
            return false;
    }
}

// ---- Request 5 ---------------------------------------------------------------------------------

namespace {

// The daily counts of the play items, set (not added) on the day's first lobby visit.
struct DailyItem {
    int id;
    int count;
};
constexpr DailyItem kDailyItems[] = {{1028, 7}, {1029, 4},  {1030, 1},  {1021, 10}, {1031, 7}, {1032, 4},
                                     {1033, 1}, {1019, 10}, {1025, 7},  {1026, 4},  {1027, 1}, {1022, 10},
                                     {1023, 7}, {1024, 3},  {1034, 30}, {1035, 10}};

void DailyItems(CNetworkLayer& layer) {
    CGlobalData* g = G();
    if (FirstRun(layer)) {
        const int today = ServerToday();
        if (g->DailyItemsDate == today) {
            SkipSteps(1);
            return;
        }
        g->DailyItemsDate = today;
    }
    g->SetNetItem(0, 1, 1020, 0, 10);
    for (const DailyItem& item : kDailyItems) g->AddNetItem(0, 1, item.id, 0, item.count);
    layer.Send_ItemsData(Auth(), g->NetItems);
}

}  // namespace

bool Job_LobbyRefresh(CNetworkLayer& layer) {
    CGlobalData* g = G();
    switch (g->NetStep) {
        case 0:
            layer.Send_ItemsInfo(Auth(), 0, 0);
            return false;
        case 2:
            layer.Send_MessageList();
            return false;
        case 4:
            if (!g->MailOld.empty())
                layer.Send_MessageResultList(g->MailOld, 2);
            else
                SkipSteps(1);
            return false;
        case 8:
            ReadObjectOf(layer, 51);
            return false;
        case 10:
            ReadObjectOf(layer, 34);
            return false;
        case 18:
            DesignTable(layer, 37);
            return false;
        case 20:
            DailyItems(layer);
            return false;
        case 22:
            WriteSlot(layer, kBasicSlot);
            return false;
        case 30:
            g->LobbyLoaded = 1;
            return true;
        default:
            if (g->NetStep % 2 == 0 && g->NetStep < 30) SkipSteps(1);
            return false;
    }
}

// ---- Request 6 ---------------------------------------------------------------------------------

namespace {

const tagAttendReward* RewardRow(const std::map<int, tagAttendReward>& table, int day) {
    auto row = table.find(day);
    return row == table.end() ? nullptr : &row->second;
}

// Reward pair `pair` of today's attendance row as a mail to the own mailbox; false when there is none.
bool AttendMail(CNetworkLayer& layer, int pair) {
    const CGlobalData* g = G();
    const tagAttendReward* row = RewardRow(g->AttendRewards, g->AttendCount);
    if (row == nullptr || pair >= row->paircount || pair >= 2) return false;
    layer.Send_MessageData("1068", g->AuthSeq, 1, row->codes[pair], 1, row->counts[pair]);
    return true;
}

}  // namespace

bool Job_AttendReward(CNetworkLayer& layer) {
    CGlobalData* g = G();
    switch (g->NetStep) {
        case 0:
            WriteSlot(layer, kAttendSlot);
            return false;
        case 2:
            // Each reward mail waits for its answer, so a failed one is sent again.
            if (g->AttendState != 1 || !AttendMail(layer, 0)) SkipSteps(3);
            return false;
        case 4:
            if (!AttendMail(layer, 1)) SkipSteps(1);
            return false;
        case 14:
            g->NewMail = 1;
            g->AttendState = 2;
            return true;
        default:
            if (g->NetStep % 2 == 0 && g->NetStep < 14) SkipSteps(1);
            return false;
    }
}

// ---- Request 7 ---------------------------------------------------------------------------------

bool Job_FirstGiftReward(CNetworkLayer& layer) {
    CGlobalData* g = G();
    switch (g->NetStep) {
        case 0:
            // The day's marks go out with the grant that follows.
            g->FirstGiftRaised = 0;
            WriteSlot(layer, kAttendSlot);
            return false;
        case 2: {
            const tagAttendReward* row =
                g->FirstGiftState == 1 ? RewardRow(g->FirstGiftRewards, g->FirstGiftCount) : nullptr;
            if (row == nullptr || row->paircount < 1) {
                SkipSteps(1);
                return false;
            }
            const int pairs = row->paircount >= 2 ? 2 : 1;
            for (int pair = 0; pair < pairs; ++pair) {
                const int id = row->codes[pair];
                const int count = row->counts[pair];
                if (pair == 0)
                    g->SetNetItem(1, 1, id, 0, count);
                else
                    g->AddNetItem(1, 1, id, 0, count);
                if (!FirstRun(layer)) continue;
                if (id == 1001) CBasicUtil::AddClamped(g->RecordGold, count);
                if (id == 1002) CBasicUtil::AddClamped(g->RecordPearl, count);
            }
            layer.Send_ItemsData(Auth(), g->NetItems);
            return false;
        }
        case 4:
            WriteSlot(layer, kRecordSlot);
            return false;
        case 6:
            g->FirstGiftState = 2;
            return true;
        default:
            return false;
    }
}
