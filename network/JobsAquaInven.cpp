// The aquarium, catch-keeping and inventory jobs.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "network/JobBodies.h"
#include "platform/Settings.h"

namespace {

// Hands out the one shared data object by reference. It dereferences G_Data() directly, so that
// object has to exist before a step in here runs.
CGlobalData& G() {
    return *CNetworkLayer::G_Data();
}

// Protected cells hold no plain number. Every arithmetic use or comparison of one has to go
// through this read, and writes go through SetValue or _ADD of the same Encrypt object.
int valueOf(const _ENUMBER& cell) {
    return G().Encrypt->GetValue(&cell);
}

std::string adminLoginId() {
    return platform::Settings::instance().text("AdminLoginId");
}

// Both ends count as inside: between(9072, 9070, 9072) is true, 9073 is not.
bool between(int v, int from, int to) {
    return v >= from && v <= to;
}

// Specials that a catch stops granting once 110 of them are held.
bool IsLimitedItem(int id) {
    // The gaps matter. 1025 to 1035 and 1039 to 1061 are outside the ranges, so those ids are
    // never capped, however many are held.
    return between(id, 1014, 1024) || between(id, 1036, 1038) || between(id, 1062, 1084);
}

// The answer depends on the number held at the moment of the call: with 109 held the special is
// still granted, with 110 it is not. Jobs therefore decide once and keep the result for their
// later steps.
bool CappedSpecial(int id) {
    return IsLimitedItem(id) && G().GetHoldItem(id) >= 110;
}

// A recommender id names nobody when empty, "null" or "0".
bool NamesSomeone(const std::string& id) {
    // The text forms "null" and "0" are tested as well as the empty string, because a login sent
    // for either of them would look up an account that is nobody's.
    return !id.empty() && id != "null" && id != "0";
}

// The own rank score of a category; no own row (-1) counts as 0.
long OwnScore(int category) {
    // Categories count from 1 and MyRank from 0, so category must be at least 1. Without the
    // floor, a player with no row who earns 30 points would be sent 29 instead of 30.
    const int score = G().MyRank[category - 1].score;
    return score < 0 ? 0 : score;
}

// Rank points of the codes that count for rank categories 2 and 3; 0 for any other code.
int RankPoints(int code, int category) {
    // The position in the row sets the points: 9012 gives 10, 9016 is third and gives 30, 9078
    // gives 50. Reordering a row changes the scores. The first row belongs to category 2, hence
    // the index category - 2.
    static constexpr int kCodes[2][5] = {{9012, 9014, 9016, 9076, 9078}, {9013, 9015, 9017, 9077, 9079}};
    if (category < 2 || category > 3) return 0;
    for (int i = 0; i < 5; ++i)
        if (kCodes[category - 2][i] == code) return 10 * (i + 1);
    return 0;
}

// Sends whatever NetItems holds at that moment, so the caller has to fill the list in the same
// step, on a retry too.
void SendNetItems(CNetworkLayer& l) {
    l.Send_ItemsData(G().AuthID, G().NetItems);
}

// Adds to the rows the caller has already put in NetItems, so it belongs between SetNetItem and
// SendNetItems. With no reward item set it leaves the list alone.
void AddRewardItem() {
    CGlobalData& g = G();
    if (g.AdRewardItem > 0) g.AddNetItem(1, 1, g.AdRewardItem, 0, g.AdRewardCount);
}

// A kept fish's bonus item, when it carries one.
void AddFishBonus(const tagFishData& fish) {
    // extra1 holds the item id and extra2 its count. An id of 0 or less means the fish carries no
    // bonus, and then no row is added.
    const int item = valueOf(fish.extra1);
    if (item > 0) G().AddNetItem(1, 1, item, 0, valueOf(fish.extra2));
}

// Sends one row built on the spot and leaves NetItems untouched. In this code op 2 goes with
// amounts taken, op 1 with amounts gained, and op 0 with the bait refill, which passes the full
// target amount.
void SendItem(CNetworkLayer& l, int op, int id, long count) {
    tagItemList item;
    item.op = op;
    item.itemtype = 1;
    item.itemid = id;
    item.count = count;
    l.Send_ItemData(G().AuthID, item);
}

// The point value is the new score to send, not an increase: callers add OwnScore, or pass a
// running total, before they call it.
void SendRankData(CNetworkLayer& l, int category, long point) {
    StartRepeat(l, 1);
    l.Send_RankData(G().AuthID, category, point);
}

// ---- Steps several jobs share ---------------------------------------------------------------

// "SaveObjectData() and Cats".
bool CatsStep(CNetworkLayer& l) {
    WriteSlot(l, 0, true);
    return false;
}

// "SaveObjectData() and the quest objects".
bool FullQuestsStep(CNetworkLayer& l) {
    l.SaveObjectData();
    l.Send_ObjectDatas(G().AuthID, l.ObjectList, 3);
    return false;
}

bool BasicDataStep(CNetworkLayer& l) {
    WriteSlot(l, 11, true);
    return false;
}

// Follows each stretch of work on the admin's or a recommender's account, so that the steps after
// it run under the player's own login again.
bool OwnLoginStep(CNetworkLayer& l) {
    l.Send_Login(G().PlayerID);
    return false;
}

bool AdminLoginStep(CNetworkLayer& l) {
    l.Send_AdminLogin(adminLoginId());
    return false;
}

// Touch counting, three steps from t. Step t counts the run's touches (once, not again on a
// retry) and sends the touch rank; a run without touch counting goes on at t + 6.
void CountTouches(CNetworkLayer& l, bool fishnet) {
    CGlobalData& g = G();
    if (g.RunTouchOn != 1) {
        SkipSteps(3);
        return;
    }
    // The count is added to held item 7 before the rank is sent, so the rank carries the new
    // total: 100 held and 5 touches in this run send 105.
    const int n = g.RunTouchCount;
    if (FirstRun(l)) {
        CEncryption& enc = *g.Encrypt;
        // TouchCounters: 0 total, 1 lucky, 3 pull, 4 big hit, 6 daily lucky, 8 daily pull, 9 daily
        // big hit; 6..11 are the daily ones.
        auto add = [&](int k) { enc._ADD(&g.TouchCounters[k], n); };
        add(0);
        // Kind 0 means different counters by job: outside the fish net 3 touches add 3 to counters
        // 0, 1 and 6; in the fish net they reach 4 and 9, and only for FishingKind 6. Other kinds
        // raise the total alone.
        if (g.RunTouchKind == 0) {
            if (!fishnet) {
                add(1);
                add(6);
            } else if (g.FishingKind == 6) {
                add(4);
                add(9);
            }
        } else if (g.RunTouchKind == 1) {
            add(3);
            add(8);
        }
        g.AddHoldItem(7, n);
        const int today = l.Util.GetDay();
        if (g.TouchDayDate != today) {
            g.TouchDayDate = today;
            for (int k = 6; k <= 11; ++k) enc.SetValue(&g.TouchCounters[k], 0);
        }
    }
    if (g.RankShow == 1)
        SendRankData(l, 6, g.GetHoldItem(7));
    else
        SkipSteps(1);
}

bool TouchCountStep(CNetworkLayer& l) {
    CountTouches(l, false);
    return false;
}

bool FishnetTouchCountStep(CNetworkLayer& l) {
    CountTouches(l, true);
    return false;
}

bool TouchItemStep(CNetworkLayer& l) {
    CGlobalData& g = G();
    // The same RankShow test as in the counting step, so that the touch item goes out only for
    // runs whose touch rank was sent.
    if (g.RankShow != 1) {
        SkipSteps(1);
        return false;
    }
    g.SetNetItem(1, 1, 7, 0, g.RunTouchCount);
    SendNetItems(l);
    return false;
}

bool TouchObjectStep(CNetworkLayer& l) {
    WriteSlot(l, 22);
    return false;
}

bool TouchEndStep(CNetworkLayer&) {
    // Clearing the flag keeps the next job from counting the same touches. It has to come after
    // the three touch steps, since CountTouches tests it on each run. Returning true reports the
    // job as finished.
    G().RunTouchOn = 0;
    return true;
}

// Trap slots 2, 3 and 4 open at levels 10, 25 and 50. onlyClosed: a slot already open stays as it
// is. Returns whether any slot was (re)opened.
bool OpenTrapsByLevel(bool onlyClosed) {
    CGlobalData& g = G();
    static constexpr int kLevels[3] = {10, 25, 50};
    const int level = g.MyCats->GetLv();
    bool opened = false;
    for (int i = 0; i < 3; ++i) {
        // The first trap, Traps[0], is never changed here. At level 30 Traps[1] and Traps[2] pass
        // the test and Traps[3] still needs 50.
        tagTrap& trap = g.Traps[i + 1];
        if (level < kLevels[i] || (onlyClosed && trap.Open == 1)) continue;
        // Overwrites the whole trap, so anything set in a slot that was already open is lost when
        // onlyClosed is false. That is why callers run this on the first run only.
        trap = tagTrap{1, 0, 0, 0};
        opened = true;
    }
    return opened;
}

// ---- Referral tiers (requests 33 and 73) ----------------------------------------------------

// The two referral tiers, ten steps from `base`: the recommender's login, his referral record read
// and credited with V (the BillPrice cell), his credits read and paid; then, when he has a
// recommender of his own, the same for that one. `done` is the player's own login after them.
void ReferralStep(CNetworkLayer& l, int base, int done) {
    CGlobalData& g = G();
    CEncryption& enc = *g.Encrypt;
    tagFriendInfo& work = g.FriendWork[1];
    const long v = valueOf(g.BillPrice);
    // Read on entry, before step 2 of the phase sets it. The later steps run in later calls and so
    // see the chosen percent; step 2 itself must use l.ReferralPercent.
    const long p = l.ReferralPercent;
    // The entry starts afresh for each account: nothing read of the account before (its object
    // indexes above all) may be written into this one's objects.
    auto workOn = [&](const std::string& loginId, const std::string& nickname) {
        l.ListKey = 1;
        l.ListNode = &work;
        // A retry must keep what has been read into the entry, so only the first run empties it.
        // ListKey and ListNode are set each time, to point the layer at this entry.
        if (!FirstRun(l)) return;
        work = tagFriendInfo();
        work.LoginID = loginId;
        work.NickName = nickname;
    };
    // The order counts: FriendSaveObjectData(19) comes first, then slot 19 is sent. A retry comes
    // through here again, but the credits were added under FirstRun and do not grow twice.
    auto writeHisRecord = [&] {
        l.FriendSaveObjectData(19);
        l.Send_ObjectData(g.FriendAuthID, l.FriendSlots[19], 3);
    };
    // Each send takes two values of NetStep, one to send and one to wait. With base 16, step 16
    // gives case 0, step 26 gives case 5 and step 34 gives case 9, the last.
    switch ((g.NetStep - base) / 2) {
        case 0:
            workOn(g.Recommend.userid, g.Recommend.nickname);
            l.Send_FriendLogin(work.LoginID);
            break;
        case 1:
        case 6:
            l.Send_FriendObjectInfo(g.FriendAuthID, 1, 54, "");
            break;
        case 2:
            if (FirstRun(l)) {
                const std::size_t referred = g.Recommend.Users.size();
                // The size of the player's own Users list picks the percent: 49 entries give 2, 50
                // give 3, 100 give 5. With V at 10000 and 60 entries the share is 300.
                l.ReferralPercent = referred <= 49 ? 2 : referred <= 99 ? 3 : 5;
                const int share = static_cast<int>(l.ReferralPercent * v / 100);
                tagRecommend& his = work.Recommend;
                enc._ADD(&his.Tier1Gift, static_cast<int>(v));
                enc._ADD(&his.Tier1GiftPer, share);
                auto mine = his.Users.find(g.PlayerID);
                // The player has one entry in the recommender's Users, keyed by player id. A known
                // player's totals grow; otherwise a fresh entry starts with this gift as its first
                // amount and both cash cells at 0.
                if (mine != his.Users.end()) {
                    enc._ADD(&mine->second.Gift, static_cast<int>(v));
                    enc._ADD(&mine->second.GiftPer, share);
                } else {
                    tagRecommendUser user;
                    user.userid = g.PlayerID;
                    user.nickname = g.NickName;
                    enc.SetValue(&user.Cash, 0);
                    enc.SetValue(&user.CashPer, 0);
                    enc.SetValue(&user.Gift, static_cast<int>(v));
                    enc.SetValue(&user.GiftPer, share);
                    his.Users.emplace(user.userid, user);
                }
            }
            writeHisRecord();
            break;
        case 3:
        case 8:
            l.Send_FriendItemsInfo(g.FriendAuthID, 0, 0);
            break;
        case 4:
            // The paid amount is worked out from the same percent and V as the share booked in
            // step 2 of the phase, so the record and item 4000 agree.
            g.SetNetItem(1, 1, 4000, 0, p * v / 100);
            l.Send_FriendItemData(g.FriendAuthID, g.NetItems);
            break;
        case 5:
            if (FirstRun(l)) {
                // The second recommender is copied out before workOn empties the entry he is
                // stored in. Passing work.Recommend.userid to it directly would hand over a
                // reference that is wiped before it is used.
                g.FriendID = work.Recommend.userid;
                g.FriendNickName = work.Recommend.nickname;
            }
            if (!NamesSomeone(g.FriendID)) {
                // With no second recommender the rest of the phase is skipped, straight to the
                // player's own login, which is still needed because the recommender's was the last
                // one sent.
                JumpTo(done);
                break;
            }
            workOn(g.FriendID, g.FriendNickName);
            l.Send_FriendLogin(g.FriendID);
            break;
        case 7:
            if (FirstRun(l)) {
                enc._ADD(&work.Recommend.Tier2Gift, static_cast<int>(v));
                // The second tier is half of the first: with percent 2 and V 10000 the first gets
                // 200 and the second 5 * 2 * 10000 / 1000 = 100. Case 9 pays by the same formula.
                enc._ADD(&work.Recommend.Tier2GiftPer, static_cast<int>(5 * p * v / 1000));
            }
            writeHisRecord();
            break;
        case 9:
            g.SetNetItem(1, 1, 4000, 0, 5 * p * v / 1000);
            l.Send_FriendItemData(g.FriendAuthID, g.NetItems);
            break;
        default:
            break;
    }
}

// ---- Request 33: a catch with a special item -------------------------------------------------

int CatchSpecial() {
    return G().GetSpecialItemID(G().CatchFish.code);
}

// Works as a state machine over NetStep: even steps send or decide, odd ones wait. The order is
// catch items, shared stock, ranks, quest objects, referral, gp and touches. JumpTo targets are
// absolute, so renumbering a case means checking each jump to it.
bool CatchGiftStep(CNetworkLayer& l) {
    CGlobalData& g = G();
    const int code = g.CatchFish.code;
    const int special = CatchSpecial();
    const int step = g.NetStep;
    if (step < 0 || step % 2 != 0) return false;  // waiting for a reply
    // Step 16 is left to the switch, because it first decides whether there is a referral phase at
    // all and sets its V. From 18 on the phase numbers its own steps.
    if (step >= 18 && step <= 34) {
        ReferralStep(l, 16, 36);
        return false;
    }
    switch (step) {
        case 0:
            return CatsStep(l);
        case 2:
            // JobValue: the special was granted, so the shared stock gives it up (and only then).
            if (FirstRun(l)) l.JobValue = special > 0 && !CappedSpecial(special) ? 1 : 0;
            // A capped special skips the whole send, so neither item 1061 nor the ad reward goes
            // out in this step. JobValue is then 0 and step 4 passes over the shared stock.
            if (special > 0 && CappedSpecial(special)) {
                SkipSteps(1);
                break;
            }
            g.SetNetItem(1, 1, 1061, 1, g.CatchPoint);
            // The codes 9070, 9071 and 9072 grant 100 of their special, the others a single one.
            if (special > 0) g.AddNetItem(1, 1, special, 0, between(code, 9070, 9072) ? 100 : 1);
            AddRewardItem();
            SendNetItems(l);
            break;
        case 4:
            // Three ways on: a code that is no admin item goes to the quest objects at 14 and
            // touches no rank; an admin item that was not granted goes to the ranks at 10; a
            // granted one opens the admin phase. JobValue is used because the number held may have
            // changed since step 2.
            if (g.CheckAdminItem(code) != 1)
                JumpTo(14);
            else if (l.JobValue != 1)
                JumpTo(10);
            else
                AdminLoginStep(l);
            break;
        case 6:
            g.SetNetItem(2, 1, special, 0, 1);
            l.Send_AdminItemData(g.AdminAuthID, g.NetItems);
            break;
        case 8:
            OwnLoginStep(l);
            break;
        case 10:
            // One catch counts for one category at most, with gifts first, then category 2, then
            // 3. Step 12 must test in the same order, or it would add to a score this step did not
            // read.
            if (g.CheckGift(special) == 1)
                l.Send_RankInfo(g.AuthID, 1, 2, 0, 1);
            else if (RankPoints(code, 2) > 0)
                l.Send_RankInfo(g.AuthID, 2, 2, 0, 1);
            else if (RankPoints(code, 3) > 0)
                l.Send_RankInfo(g.AuthID, 3, 2, 0, 1);
            else
                SkipSteps(1);
            break;
        case 12:
            if (g.CheckGift(special) == 1) {
                // A gift is worth a hundredth of its gift points: 5000 points on an own score of
                // 20 send 70.
                SendRankData(l, 1, g.GetGiftPoint(special) / 100 + OwnScore(1));
            } else if (RankPoints(code, 2) > 0) {
                if (FirstRun(l)) g.QuestProcess(10, 0, 1);
                SendRankData(l, 2, OwnScore(2) + RankPoints(code, 2));
            } else if (RankPoints(code, 3) > 0) {
                if (FirstRun(l)) g.QuestProcess(11, 0, 1);
                SendRankData(l, 3, OwnScore(3) + RankPoints(code, 3));
            } else {
                SkipSteps(1);
            }
            break;
        case 14:
            return FullQuestsStep(l);
        case 16:
            // Both conditions are needed, a gift special and a recommender with a real id.
            // Otherwise the phase is passed over to the own login at 36.
            if (g.CheckGift(special) != 1 || !NamesSomeone(g.Recommend.userid)) {
                JumpTo(36);
                break;
            }
            g.Encrypt->SetValue(&g.BillPrice, g.GetGiftPoint(special));
            ReferralStep(l, 16, 36);
            break;
        case 36:
            return OwnLoginStep(l);
        case 38:
            // Without gp there is nothing to credit, and the jump also passes step 40 with its log
            // entry and slot write.
            if (valueOf(g.SellGp) <= 0) {
                JumpTo(42);
                break;
            }
            g.SetNetItem(1, 1, 4001, 0, valueOf(g.SellGp));
            SendNetItems(l);
            break;
        case 40:
            // Logged on the first run only, so a retry of the slot write leaves one log entry for
            // the catch.
            if (FirstRun(l)) l.GPGetLog(code, valueOf(g.CatchFish.gp));
            StartRepeat(l, 1);
            WriteSlot(l, 20);
            break;
        case 42:
            return TouchCountStep(l);
        case 44:
            return TouchItemStep(l);
        case 46:
            return TouchObjectStep(l);
        case 48:
            return TouchEndStep(l);
        default:
            break;
    }
    return false;
}

// ---- Request 73: a fish-net result -----------------------------------------------------------

// The specials this result granted (step 10), by fish code, in the order of the list: only those
// leave the shared stock. Kept for the steps that follow in the same job.
std::vector<std::pair<int, int>>& GrantedSpecials() {
    // One list for the whole program that outlives the job, so step 10 has to clear it on both of
    // its paths. Otherwise the grants of an earlier result would be taken from the stock again.
    static std::vector<std::pair<int, int>> granted;
    return granted;
}

// The take rows of the shared stock: one per granted special that comes out of it.
std::vector<tagItemList> AdminTakeRows() {
    std::vector<tagItemList> rows;
    for (const auto& [code, special] : GrantedSpecials()) {
        // The stock test goes by the fish code, while the row carries the special's item id. That
        // is why the list keeps both as a pair.
        if (G().CheckAdminItem(code) != 1) continue;
        tagItemList row;
        row.op = 2;
        row.itemtype = 1;
        row.itemid = special;
        row.count = 1;
        rows.push_back(row);
    }
    return rows;
}

// The rank steps of request 73 for category 2 or 3: the own row read when any fish counts for it,
// then its points added (each such fish advancing its quest once).
void FishnetRankInfo(CNetworkLayer& l, int category) {
    bool any = false;
    for (const auto& [key, fish] : G().CatchSpecialList) any = any || RankPoints(fish.code, category) > 0;
    StartRepeat(l, 1);
    if (any)
        l.Send_RankInfo(G().AuthID, category, 2, 0, 0);
    else
        SkipSteps(1);
}

// Relies on FishnetRankInfo having run just before, so that OwnScore is current. Fish 9012, 9012
// and 9016 give 10 + 10 + 30 = 50 points; with an own score of 120 that sends 170. A retry sums
// again but leaves the quests alone.
void FishnetRankData(CNetworkLayer& l, int category) {
    long sum = 0;
    for (const auto& [key, fish] : G().CatchSpecialList) {
        const int points = RankPoints(fish.code, category);
        if (points <= 0) continue;
        if (FirstRun(l)) G().QuestProcess(category == 2 ? 10 : 11, 0, 1);
        sum += points;
    }
    if (sum > 0)
        SendRankData(l, category, OwnScore(category) + sum);
    else
        SkipSteps(1);
}

// The fish-net version of the catch job, with the same even and odd steps. It works on the list
// CatchSpecialList where CatchGiftStep has one fish, so points and gift values are summed and each
// kind goes out in one send.
bool FishnetStep(CNetworkLayer& l) {
    CGlobalData& g = G();
    const int step = g.NetStep;
    if (step < 0 || step % 2 != 0) return false;  // waiting for a reply
    if (step >= 34 && step <= 50) {
        ReferralStep(l, 32, 52);
        return false;
    }
    switch (step) {
        case 0:
            return CatsStep(l);
        case 2:
            return SaveQuestsStep(l);
        case 4:
            // CatchPoint is widened to long before the multiplication, so the product is not
            // formed in int. 20 points and 6 catches send 120.
            g.SetNetItem(1, 1, 1061, 0, static_cast<long>(g.CatchPoint) * g.RunCatchCount);
            if (valueOf(g.SellGold) > 0) g.AddNetItem(1, 1, 1001, 0, valueOf(g.SellGold));
            SendNetItems(l);
            break;
        case 6:
            // The records change as the rows are built: a retry sends the rows built the first time.
            if (FirstRun(l)) l.SetAllNewScore();
            if (l.FishObjectList.empty())
                SkipSteps(1);
            else
                l.Send_ObjectDatas(g.AuthID, l.FishObjectList, 3);
            break;
        case 8:
            // Steps 6 and 8 send from the same FishObjectList. The record rows must therefore have
            // gone out before the fish rows are built here.
            l.SetFishDatas();
            l.FishSource = 0;
            if (l.FishObjectList.empty())
                SkipSteps(1);
            else
                l.Send_FishObjectDatas(g.AuthID, l.FishObjectList, 1);
            break;
        case 10:
            if (g.CatchSpecialList.empty()) {
                GrantedSpecials().clear();
                // With no special catch there is nothing to grant, take or score in categories 2
                // and 3. Steps 26 and 28 still run, because 28 has to set BillPrice to 0.
                JumpTo(26);
                break;
            }
            // A list of its own: no row of the steps before goes out again.
            if (FirstRun(l)) {
                GrantedSpecials().clear();
                for (const auto& [key, fish] : g.CatchSpecialList) {
                    const int special = g.GetSpecialItemID(fish.code);
                    if (special > 0 && !CappedSpecial(special))
                        GrantedSpecials().emplace_back(fish.code, special);
                }
            }
            g.NetItems.clear();
            for (const auto& [code, special] : GrantedSpecials()) g.AddNetItem(1, 1, special, 0, 1);
            if (g.NetItems.empty())
                SkipSteps(1);
            else
                SendNetItems(l);
            break;
        case 12:
            // Nothing taken from the shared stock: no admin phase at all.
            if (AdminTakeRows().empty())
                JumpTo(18);
            else
                AdminLoginStep(l);
            break;
        case 14:
            // The rows are made again from the kept grants, not from the fish list, so a retry
            // takes exactly what step 10 granted.
            g.NetItems = AdminTakeRows();
            l.Send_AdminItemData(g.AdminAuthID, g.NetItems);
            break;
        case 16:
            return OwnLoginStep(l);
        case 18:
            FishnetRankInfo(l, 2);
            break;
        case 20:
            FishnetRankData(l, 2);
            break;
        case 22:
            FishnetRankInfo(l, 3);
            break;
        case 24:
            FishnetRankData(l, 3);
            break;
        case 26: {
            bool gift = false;
            for (const auto& [key, fish] : g.CatchSpecialList)
                gift = gift || g.CheckGift(g.GetSpecialItemID(fish.code)) == 1;
            StartRepeat(l, 1);
            if (gift)
                l.Send_RankInfo(g.AuthID, 1, 2, 0, 0);
            else
                SkipSteps(1);
            break;
        }
        case 28: {
            long v = 0;
            for (const auto& [key, fish] : g.CatchSpecialList) {
                const int special = g.GetSpecialItemID(fish.code);
                if (g.CheckGift(special) == 1) v += g.GetGiftPoint(special);
            }
            // Stored even when it is 0, because step 32 reads BillPrice to decide on the referral
            // and would otherwise act on the amount of an earlier job.
            g.Encrypt->SetValue(&g.BillPrice, static_cast<int>(v));
            // The division comes after the sum: two gifts of 150 points give 300 / 100 = 3, where
            // dividing each one would give only 2.
            if (v > 0)
                SendRankData(l, 1, v / 100 + OwnScore(1));
            else
                SkipSteps(1);
            break;
        }
        case 30:
            return SaveRecordStep(l);
        case 32:
            if (valueOf(g.BillPrice) <= 0 || !NamesSomeone(g.Recommend.userid)) {
                JumpTo(52);
                break;
            }
            ReferralStep(l, 32, 52);
            break;
        case 52:
            return OwnLoginStep(l);
        case 54:
            if (valueOf(g.SellGp) <= 0) {
                // Two steps on is step 58, the touch count: the slot write of step 56 is passed
                // over together with the credit.
                SkipSteps(2);
                break;
            }
            if (FirstRun(l)) {
                for (const auto& [key, fish] : g.CatchSpecialList)
                    if (valueOf(fish.gp) > 0) l.GPGetLog(fish.code, valueOf(fish.gp));
            }
            g.SetNetItem(1, 1, 4001, 0, valueOf(g.SellGp));
            SendNetItems(l);
            break;
        case 56:
            WriteSlot(l, 20);
            break;
        case 58:
            return FishnetTouchCountStep(l);
        case 60:
            return TouchItemStep(l);
        case 62:
            return TouchObjectStep(l);
        case 64:
            return TouchEndStep(l);
        default:
            break;
    }
    return false;
}

// ---- Requests 29 and 30: keep or sell the catch ----------------------------------------------

bool KeepScoreStep(CNetworkLayer& l) {
    CGlobalData& g = G();
    auto record = g.FishRecord.find(g.CatchFish.code);
    // The record row goes out only when the catch was flagged as a new score and its code has an
    // entry in FishRecord. Testing for end() first keeps record->second valid.
    if (g.NewScoreOn != 1 || record == g.FishRecord.end()) {
        SkipSteps(1);
        return false;
    }
    l.Send_ObjectData(g.AuthID, l.SetNewScore(record->second), 3);
    return false;
}

bool KeepItemsStep(CNetworkLayer& l) {
    CGlobalData& g = G();
    g.SetNetItem(1, 1, 1061, 0, g.CatchPoint);
    AddRewardItem();
    SendNetItems(l);
    return false;
}

bool KeepFishStep(CNetworkLayer& l) {
    // FishSource is 0 for fish that come fresh from a catch and 1 for the fish already kept, as
    // SendWorkFish sets it.
    l.FishSource = 0;
    l.Send_FishObjectData(G().AuthID, l.SetFishData(G().CatchFish), 1);
    StartRepeat(l, 1);
    return false;
}

bool SellItemsStep(CNetworkLayer& l) {
    CGlobalData& g = G();
    g.SetNetItem(1, 1, 1061, 0, g.CatchPoint);
    g.AddNetItem(1, 1, 1001, 0, valueOf(g.CatchFish.salevalue));
    AddRewardItem();
    SendNetItems(l);
    return false;
}

// A catch bigger than its fish's record becomes the record (JobValue: it did, so a retry sends it
// again without counting it twice).
bool SellScoreStep(CNetworkLayer& l) {
    CGlobalData& g = G();
    StartRepeat(l, 1);
    const tagFishData& fish = g.CatchFish;
    auto found = g.FishRecord.find(fish.code);
    if (found == g.FishRecord.end()) {
        SkipSteps(1);
        return false;
    }
    tagNewScore& record = found->second;
    if (FirstRun(l)) {
        // Records are kept in tenths: a fish of size 12.5 compares as 125.0, beats a record of 124
        // and is stored as 125. The record changes in place, so without JobValue a retry would
        // measure the fish against itself and send nothing.
        l.JobValue = static_cast<float>(record.size) < fish.size * 10.0f ? 1 : 0;
        if (l.JobValue == 1) {
            record.code = fish.code;
            record.size = static_cast<int>(fish.size * 10.0f);
            record.regtime = l.Util.GetDay();
            record.totalcount += 1;
            record.lv = 0;
            record.count = 0;
            record.maxcount = 0;
        }
    }
    if (l.JobValue != 1) {
        SkipSteps(1);
        return false;
    }
    l.Send_ObjectData(g.AuthID, l.SetNewScore(record), 3);
    return false;
}

// ---- Trap fishing and the level-up reward ----------------------------------------------------

bool TrapEffectStep(CNetworkLayer& l) {
    if (G().FishingKind == 4)
        l.Send_ObjectEffectData(G().AuthID, 1, 29, "");
    else
        SkipSteps(1);
    return false;
}

// JobValue: a slot was opened, so a retry writes "trap" again.
bool TrapOpenStep(CNetworkLayer& l) {
    // onlyClosed is true, so traps in use keep their state. On a retry the slots would already be
    // open and the call would return false, which is why the first answer is kept.
    if (FirstRun(l)) l.JobValue = OpenTrapsByLevel(true) ? 1 : 0;
    if (l.JobValue == 1)
        WriteSlot(l, 18);
    else
        SkipSteps(1);
    return false;
}

bool LevelUpBaitStep(CNetworkLayer& l) {
    CGlobalData& g = G();
    // Reopens every slot the level allows, even those in use, and does so before the bait test, so
    // it happens when no bait is sent too. Slot 18, written later by TrapStep, saves the result.
    if (FirstRun(l)) OpenTrapsByLevel(false);
    const int most = g.MyCats->shrimpMax;
    // The refill sends the maximum, not the difference: with 12 held of 20 it sends 20 under op 0.
    // A player at or above the maximum gets no send, so a surplus is not cut.
    if (g.GetHoldItem(2001) < most)
        SendItem(l, 0, 2001, most);
    else
        SkipSteps(1);
    return false;
}

bool MapOpenStep(CNetworkLayer& l) {
    WriteSlot(l, 1);
    return false;
}

bool TrapStep(CNetworkLayer& l) {
    WriteSlot(l, 18);
    return false;
}

// ---- Tickets and the inventory ---------------------------------------------------------------

bool TicketTakeStep(CNetworkLayer& l) {
    SendItem(l, 2, 1003, 1);
    return false;
}

// The quest objects as the step before built them.
bool BuiltQuestsStep(CNetworkLayer& l) {
    l.Send_ObjectDatas(G().AuthID, l.ObjectList, 3);
    return false;
}

bool InvenEffectStep(CNetworkLayer& l) {
    l.Send_ObjectEffectData(G().AuthID, 1, 28, "");
    return false;
}

bool InvenTakeStep(CNetworkLayer& l) {
    SendItem(l, 2, G().InvenSelItem, G().InvenTakeCount);
    return false;
}

bool InvenGainStep(CNetworkLayer& l) {
    SendItem(l, 1, G().InvenGainItem, valueOf(G().InvenGainCount));
    return false;
}

bool UpgradeStockTakeStep(CNetworkLayer& l) {
    // Takes from the admin's stock the same item and count that InvenGainStep gave the player. It
    // needs the admin login of the step before it.
    CGlobalData& g = G();
    g.SetNetItem(2, 1, g.InvenGainItem, 0, valueOf(g.InvenGainCount));
    l.Send_AdminItemData(g.AdminAuthID, g.NetItems);
    return false;
}

bool UpgradeStockReadStep(CNetworkLayer& l) {
    l.Send_AdminItemsInfo(G().AdminAuthID, 0, 0);
    return false;
}

// ---- The aquarium ----------------------------------------------------------------------------

bool AquaOpenStep(CNetworkLayer& l) {
    WriteSlot(l, 2, true);
    return false;
}

bool TankPearlsStep(CNetworkLayer& l) {
    // The price is 5 per tank number up to 25: AquaSel 3 costs 15, 5 costs 25, and 8 costs 25 as
    // well.
    SendItem(l, 2, 1002, std::min(5 * G().AquaSel, 25));
    return false;
}

bool SellKeptFishItemsStep(CNetworkLayer& l) {
    CGlobalData& g = G();
    g.SetNetItem(1, 1, 1001, 0, valueOf(g.AquaFishWork.salevalue));
    AddFishBonus(g.AquaFishWork);
    SendNetItems(l);
    return false;
}

// The fish in work as a row: 2 deletes it, 3 replaces it.
void SendWorkFish(CNetworkLayer& l, int op) {
    l.FishSource = 1;
    l.Send_FishObjectData(G().AuthID, l.SetFishData(G().AquaFishWork), op);
}

bool DeleteWorkFishStep(CNetworkLayer& l) {
    SendWorkFish(l, 2);
    return false;
}

bool ReplaceWorkFishStep(CNetworkLayer& l) {
    SendWorkFish(l, 3);
    return false;
}

bool FoodTakeStep(CNetworkLayer& l) {
    SendItem(l, 2, 1010, G().FeedCount);
    return false;
}

bool TankObjectsStep(CNetworkLayer& l) {
    // Uses FishObjectList, which FedFishStep fills anew for the fish afterwards. The two steps
    // must not be merged or swapped without giving each its own list.
    l.SaveAquaDataObject();
    l.Send_ObjectDatas(G().AuthID, l.FishObjectList, 3);
    return false;
}

// Building the rows feeds the tank's fish: a retry sends the rows built the first time.
bool FedFishStep(CNetworkLayer& l) {
    if (FirstRun(l)) l.SaveAquaFishObject();
    if (l.FishObjectList.empty())
        SkipSteps(1);
    else
        l.Send_ObjectDatas(G().AuthID, l.FishObjectList, 3);
    return false;
}

bool FeedAllStep(CNetworkLayer& l) {
    // Feeding happens while the rows are built, so it may run once only. The job takes the food
    // afterwards, through FoodUsedStep.
    if (FirstRun(l)) l.SaveAquaFishAllFoodObject();
    l.Send_ObjectDatas(G().AuthID, l.FishObjectList, 3);
    return false;
}

bool FoodUsedStep(CNetworkLayer& l) {
    // FoodUse belongs to the layer and is not worked out here, so this step has to come after
    // FeedAllStep in the job.
    SendItem(l, 2, 1010, l.FoodUse);
    return false;
}

bool SellAllItemsStep(CNetworkLayer& l) {
    CGlobalData& g = G();
    g.SetNetItem(1, 1, 1001, 0, valueOf(g.SellGold));
    // AquaSel indexes ten tanks, so a value outside 0 to 9 adds no bonus rows, while the gold row
    // still goes out. The bonuses are read from the tank itself, which must still hold its fish
    // here.
    if (g.AquaSel >= 0 && g.AquaSel < 10)
        for (const tagFishData& fish : g.AquaFish[g.AquaSel]) AddFishBonus(fish);
    SendNetItems(l);
    return false;
}

bool SellAllRowsStep(CNetworkLayer& l) {
    l.SaveAquaFishAllSellObject();
    l.Send_ObjectDatas(G().AuthID, l.FishObjectList, 2);
    return false;
}

// Request 58: a day after the last clear-out every kept fish of the owned tanks is sold.
bool AquaEnterStep(CNetworkLayer& l) {
    CGlobalData& g = G();
    CEncryption& enc = *g.Encrypt;
    const int step = g.NetStep;
    if (step < 0 || step % 2 != 0) return false;  // waiting for a reply
    if (step >= 8 && step <= 26) {
        // One step per tank: step 8 gives index 0, step 26 gives index 9. A tank with no rows to
        // delete moves straight on without a send.
        if (l.SaveIndexAquaFishAllSellObject(step / 2 - 4) > 0)
            l.Send_ObjectDatas(g.AuthID, l.FishObjectList, 2);
        else
            SkipSteps(1);
        return false;
    }
    switch (step) {
        case 0: {
            const std::int64_t now = l.Util.GetNowSecondTime();
            // The day must be fully over: a difference of exactly 86400 seconds still jumps to 30.
            // The new time is set at once, so entering again soon afterwards does not start a
            // second clear-out.
            if (now - g.AquaResetTime > 86400) {
                g.AquaResetTime = now;
                g.AquaResetNoti = 1;
                SkipSteps(1);
            } else {
                g.AquaResetNoti = 0;
                JumpTo(30);
            }
            break;
        }
        case 2: {
            // The values come from the saves: summed in 64 bits, kept within an int.
            std::int64_t expSum = 0;
            std::int64_t goldSum = 0;
            int n = 0;
            for (int tank = 0; tank < 10; ++tank) {
                // Only owned tanks are summed, and step 6 uses the same test for the bonus items,
                // so gold and bonuses cover the same fish.
                if (g.AquaOpen[tank] != 1) continue;
                for (const tagFishData& fish : g.AquaFish[tank]) {
                    expSum += valueOf(fish.expvalue);
                    goldSum += valueOf(fish.salevalue);
                    ++n;
                }
            }
            // A sum of 3000000000 becomes 2147483647 rather than wrapping round to a negative
            // amount.
            const int exp = CBasicUtil::ClampToInt(expSum);
            const int gold = CBasicUtil::ClampToInt(goldSum);
            enc.SetValue(&g.SellExp, exp);
            enc.SetValue(&g.SellGold, gold);
            g.MyCats->SetExp(exp);
            g.QuestProcess(13, 0, n);
            g.QuestProcess(1, 0, gold);
            // The level is read after SetExp, so this quest sees the level that the sale leads to.
            g.QuestProcess(0, 0, g.MyCats->GetLv());
            CBasicUtil::AddClamped(g.RecordGold, gold);
            // Nothing is sent in this step, so it moves itself on. No reply is awaited and no
            // retry can book the sale twice.
            SkipSteps(1);
            break;
        }
        case 4:
            return CatsStep(l);
        case 6:
            g.SetNetItem(1, 1, 1001, 0, valueOf(g.SellGold));
            for (int tank = 0; tank < 10; ++tank) {
                if (g.AquaOpen[tank] != 1) continue;
                for (const tagFishData& fish : g.AquaFish[tank]) AddFishBonus(fish);
            }
            SendNetItems(l);
            break;
        case 28:
            // The lists are emptied only here, because step 6 reads the bonuses from them and
            // steps 8 to 26 still have to build the delete rows.
            for (std::list<tagFishData>& tank : g.AquaFish) tank.clear();
            SkipSteps(1);
            break;
        case 30:
            l.Send_ObjectInfo(g.AuthID, 1, 13, "");
            break;
        case 32:
            // Rebuilt now: on the path without a clear-out nothing has built them in this job.
            return SaveQuestsStep(l);
        case 34:
            return BasicDataStep(l);
        case 36:
            return true;
        default:
            break;
    }
    return false;
}

// RunSteps, with the fixed step count of the progress display (which this game never shows).
bool RunCounted(CNetworkLayer& layer, const JobStep* steps, int count, int stepTotal) {
    // Set at the first step only. The total is a number of its own and need not match count:
    // keeping a catch has 9 steps and a total of 6.
    if (G().NetStep == 0) layer.StepTotal = stepTotal;
    return RunSteps(layer, steps, count);
}

}  // namespace

bool Job_TrapFishing(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {&FullQuestsStep, &SaveRecordStep, &TrapEffectStep, &TrapOpenStep};
    return RunCounted(layer, kSteps, 4, 2);
}

bool Job_TicketUse27(CNetworkLayer& layer) {
    // BuiltQuestsStep depends on its place behind BasicDataStep, whose write prepares the objects
    // it sends.
    static const JobStep kSteps[] = {&TicketTakeStep, &BasicDataStep, &BuiltQuestsStep, &SaveRecordStep};
    return RunCounted(layer, kSteps, 4, 6);
}

bool Job_InvenEffect(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {&InvenEffectStep};
    return RunSteps(layer, kSteps, 1);
}

bool Job_CatchKeep(CNetworkLayer& layer) {
    // The three touch steps must stay together in this order. A run without touch counting skips
    // all three and has to land on FullQuestsStep. The 4th argument of RunCounted below is the
    // display total, the 3rd the length of this table.
    static const JobStep kSteps[] = {&KeepScoreStep,  &KeepItemsStep,  &KeepFishStep,
                                     &TouchCountStep, &TouchItemStep,  &TouchObjectStep,
                                     &FullQuestsStep, &SaveRecordStep, &TouchEndStep};
    return RunCounted(layer, kSteps, 9, 6);
}

bool Job_CatchSell(CNetworkLayer& layer) {
    // As when keeping a catch, the touch steps form one block, here followed by CatsStep.
    // TouchEndStep stays last because it reports the end and clears the touch flag.
    static const JobStep kSteps[] = {&SellItemsStep,  &SellScoreStep,   &TouchCountStep,
                                     &TouchItemStep,  &TouchObjectStep, &CatsStep,
                                     &SaveQuestsStep, &SaveRecordStep,  &TouchEndStep};
    return RunCounted(layer, kSteps, 9, 6);
}

bool Job_AquaBuy(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {&AquaOpenStep, &TankPearlsStep, &SaveRecordStep};
    return RunCounted(layer, kSteps, 3, 4);
}

bool Job_FishSell(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {&CatsStep, &SellKeptFishItemsStep, &DeleteWorkFishStep, &FullQuestsStep};
    return RunCounted(layer, kSteps, 4, 8);
}

bool Job_CatchGift(CNetworkLayer& layer) {
    // Sets the total itself, since this job runs its own switch instead of a step table.
    if (CNetworkLayer::G_Data()->NetStep == 0) layer.StepTotal = 16;
    return CatchGiftStep(layer);
}

bool Job_LevelUpReward(CNetworkLayer& layer) {
    // TrapStep has to follow LevelUpBaitStep, which changes the traps in memory only.
    static const JobStep kSteps[] = {&LevelUpBaitStep, &CatsStep, &MapOpenStep,
                                     &SaveQuestsStep,  &TrapStep, &BasicDataStep};
    return RunCounted(layer, kSteps, 6, 8);
}

bool Job_FishFeed(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {&ReplaceWorkFishStep, &FoodTakeStep, &FullQuestsStep, &SaveRecordStep};
    return RunCounted(layer, kSteps, 4, 6);
}

bool Job_InvenSell(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {&InvenTakeStep, &InvenGainStep};
    return RunCounted(layer, kSteps, 2, 4);
}

bool Job_AquaEnter(CNetworkLayer& layer) {
    return AquaEnterStep(layer);
}

bool Job_AquaSave(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {&TankObjectsStep, &FedFishStep};
    return RunCounted(layer, kSteps, 2, 4);
}

bool Job_UpgradeCommit(CNetworkLayer& layer) {
    // The player's item is taken before the new one is given, and the stock gives it up last. The
    // closing login leaves the admin account again.
    static const JobStep kSteps[] = {&InvenTakeStep, &InvenGainStep, &AdminLoginStep, &UpgradeStockTakeStep,
                                     &OwnLoginStep};
    return RunCounted(layer, kSteps, 5, 10);
}

bool Job_UpgradeStockRead(CNetworkLayer& layer) {
    // The read sits between the two logins, so that it uses the admin's account and the job still
    // ends on the player's own.
    static const JobStep kSteps[] = {&AdminLoginStep, &UpgradeStockReadStep, &OwnLoginStep};
    return RunSteps(layer, kSteps, 3);
}

bool Job_AquaFeedAll(CNetworkLayer& layer) {
    // FeedAllStep must come first: it feeds the fish, and FoodUsedStep then takes what was used.
    static const JobStep kSteps[] = {&FeedAllStep, &FullQuestsStep, &FoodUsedStep, &SaveRecordStep};
    return RunCounted(layer, kSteps, 4, 4);
}

bool Job_AquaSellAll(CNetworkLayer& layer) {
    // The gold and bonuses are sent before the rows are deleted, while the tank's list can still
    // be read for them.
    static const JobStep kSteps[] = {&CatsStep, &SaveQuestsStep, &SellAllItemsStep, &SellAllRowsStep};
    return RunSteps(layer, kSteps, 4);
}

bool Job_FishnetResult(CNetworkLayer& layer) {
    return FishnetStep(layer);
}
