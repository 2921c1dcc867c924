// The play and prize jobs: mode entries, runs and their results, the roulettes, the double-up.
//
// The gold record follows the gold the player keeps: it grows where a run's gold is credited (the
// run result, or the last golf hole), shrinks when a double-up is lost and grows by the winnings
// beyond the stake when one is won; confirming a result credits nothing and records nothing.

#include <string>

#include "network/JobBodies.h"

namespace {

constexpr int kGold = 1001;
constexpr int kRouletteTicket = 1004;
constexpr int kLastGolfHole = 4;
// The lobby's premium wheel is paid with its own ticket; the bonus wheels get one ticket first.
constexpr char kPremiumBox[] = "roulette";

CGlobalData& G() {
    return *CNetworkLayer::G_Data();
}

int ValueOf(const _ENUMBER& cell) {
    return G().Encrypt->GetValue(&cell);
}

bool SendNetItems(CNetworkLayer& layer) {
    layer.Send_ItemsData(G().AuthID, G().NetItems);
    return false;
}

bool SkipStep(CNetworkLayer&) {
    SkipSteps(1);
    return false;
}

// ---- Mode entry, run items, continues ---------------------------------------------------------

bool TakeEntryTickets(CNetworkLayer& layer) {
    CGlobalData& g = G();
    // Id 0 is a mode entered without tickets; a count below 1 takes nothing either.
    if (g.SpendItem <= 0 || g.SpendCount <= 0) return SkipStep(layer);
    g.SetNetItem(2, 1, g.SpendItem, 0, g.SpendCount);
    return SendNetItems(layer);
}

bool SendChosenItems(CNetworkLayer& layer) {
    if (G().NetItems.empty()) return SkipStep(layer);
    return SendNetItems(layer);
}

// ---- Run result -------------------------------------------------------------------------------

bool WriteRunScores(CNetworkLayer& layer) {
    // The records change once; a repeat sends the same rows again.
    if (FirstRun(layer)) layer.SetTotalScore();
    if (layer.FishObjectList.empty()) return SkipStep(layer);
    layer.Send_ObjectDatas(G().AuthID, layer.FishObjectList, 3);
    return false;
}

bool CreditRunGold(CNetworkLayer& layer) {
    CGlobalData& g = G();
    const int gold = ValueOf(g.RunGold);
    if (FirstRun(layer)) CBasicUtil::AddClamped(g.RecordGold, gold);
    g.SetNetItem(1, 1, kGold, 0, gold);
    return SendNetItems(layer);
}

bool ReadOwnRunRank(CNetworkLayer& layer) {
    layer.Send_RankInfo(G().AuthID, 2, 5, 0, 1);
    return false;
}

bool AddRunScore(CNetworkLayer& layer) {
    CGlobalData& g = G();
    // The own row's score (0 when not ranked yet) plus this run: the player's running total.
    const long total = static_cast<long>(g.MyRank[0].score) + ValueOf(g.RunScore);
    StartRepeat(layer, 1);
    layer.Send_RankData(g.AuthID, 2, total);
    return false;
}

// ---- Wheels -----------------------------------------------------------------------------------

bool LoadWheel(CNetworkLayer& layer) {
    CGlobalData& g = G();
    layer.StepTotal = 2;
    g.BoxReplyMode = 0;
    layer.Send_RandomBoxResult(1, g.BoxKey, g.BoxDrawCount);
    return false;
}

bool AddWheelTicket(CNetworkLayer& layer) {
    CGlobalData& g = G();
    layer.StepTotal = 10;
    if (g.BoxKey == kPremiumBox) return SkipStep(layer);
    tagItemList ticket;
    ticket.op = 1;
    ticket.itemtype = 1;
    ticket.itemid = kRouletteTicket;
    ticket.count = 1;
    layer.Send_ItemData(g.AuthID, ticket);
    return false;
}

bool DrawWheel(CNetworkLayer& layer) {
    CGlobalData& g = G();
    if (FirstRun(layer)) g.QuestProcess(7, 0, g.BoxDrawCount);
    g.BoxReplyMode = 1;
    layer.Send_RandomBoxResult(0, g.BoxKey, g.BoxDrawCount);
    return false;
}

bool ReadItemsAfterPrizes(CNetworkLayer& layer) {
    layer.Send_ItemsInfo(G().AuthID, 0, 0);
    return false;
}

// ---- Result confirmation and the double-up ----------------------------------------------------

bool CountConfirmedGold(CNetworkLayer& layer) {
    CGlobalData& g = G();
    if (FirstRun(layer)) g.QuestProcess(1, 0, ValueOf(g.RunGold));
    return SaveQuestsStep(layer);
}

bool TakeLostStake(CNetworkLayer& layer) {
    CGlobalData& g = G();
    g.SetNetItem(2, 1, kGold, 0, ValueOf(g.RunGold));
    return SendNetItems(layer);
}

bool RecordLostStake(CNetworkLayer& layer) {
    CGlobalData& g = G();
    if (FirstRun(layer)) g.RecordGold -= ValueOf(g.RunGold);
    return SaveRecordStep(layer);
}

// The winnings beyond the stake, which the run result has credited already.
int Winnings() {
    return ValueOf(G().DoubleStake) - ValueOf(G().RunGold);
}

bool CreditWinnings(CNetworkLayer& layer) {
    G().SetNetItem(1, 1, kGold, 0, Winnings());
    return SendNetItems(layer);
}

bool CountWonGold(CNetworkLayer& layer) {
    CGlobalData& g = G();
    if (FirstRun(layer)) g.QuestProcess(1, 0, ValueOf(g.DoubleStake));
    return SaveQuestsStep(layer);
}

bool RecordWinnings(CNetworkLayer& layer) {
    if (FirstRun(layer)) CBasicUtil::AddClamped(G().RecordGold, Winnings());
    return SaveRecordStep(layer);
}

// ---- Golf -------------------------------------------------------------------------------------

bool SendGolfCost(CNetworkLayer& layer) {
    layer.StepTotal = 2;
    return SendNetItems(layer);
}

bool ReadGolfRewards(CNetworkLayer& layer) {
    layer.Send_ObjectEffectData(G().AuthID, 1, 37, "");
    return false;
}

bool TakeGolfItems(CNetworkLayer& layer) {
    CGlobalData& g = G();
    const struct {
        int used;
        int item;
    } slots[] = {{g.GolfItemZone, 1138}, {g.GolfItemBigTarget, 1139}, {g.GolfItemNoWind, 1140}};
    g.NetItems.clear();
    for (const auto& slot : slots) {
        if (slot.used != 1) continue;
        g.AddNetItem(2, 1, slot.item, 0, 1);
        if (FirstRun(layer)) {
            g.QuestProcess(37, 4, 1);
            g.QuestProcess(37, 0, 1);
            g.RecordFishery1 += 1;
        }
    }
    return SendChosenItems(layer);
}

bool CreditGolfHole(CNetworkLayer& layer) {
    CGlobalData& g = G();
    layer.StepTotal = 2;
    g.NetItems.clear();
    // A hole without a reward row (or with a broken one) gives no reward line.
    if (g.GolfRewardItem > 0 && g.GolfRewardCount > 0)
        g.AddNetItem(1, 1, g.GolfRewardItem, 0, g.GolfRewardCount);
    if (g.GolfHole == kLastGolfHole) {
        const int gold = ValueOf(g.RunGold);
        g.AddNetItem(1, 1, kGold, 0, gold);
        if (FirstRun(layer)) CBasicUtil::AddClamped(g.RecordGold, gold);
    }
    return SendChosenItems(layer);
}

bool SaveBasicData(CNetworkLayer& layer) {
    WriteSlot(layer, 11);
    return false;
}

}  // namespace

bool Job_RandomBoxDraw(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {LoadWheel};
    return RunSteps(layer, kSteps, 1);
}

bool Job_PremiumRoulette(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {AddWheelTicket, DrawWheel, SaveQuestsStep, ReadItemsAfterPrizes,
                                     SaveRecordStep};
    return RunSteps(layer, kSteps, 5);
}

bool Job_GolfStart(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {SendGolfCost, ReadGolfRewards, SaveQuestsStep, SaveRecordStep};
    return RunSteps(layer, kSteps, 4);
}

bool Job_GolfContinue(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {SendGolfCost};
    return RunSteps(layer, kSteps, 1);
}

bool Job_GolfItem(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {TakeGolfItems, SaveQuestsStep};
    return RunSteps(layer, kSteps, 2);
}

bool Job_GolfResult(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {CreditGolfHole, SaveBasicData, SaveQuestsStep, SaveRecordStep};
    return RunSteps(layer, kSteps, 4);
}

bool Job_GameEntry(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {TakeEntryTickets, SaveQuestsStep, SaveRecordStep};
    return RunSteps(layer, kSteps, 3);
}

bool Job_BoosterBuy(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {SendChosenItems, SaveQuestsStep, SaveRecordStep};
    return RunSteps(layer, kSteps, 3);
}

bool Job_RoundResult(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {WriteRunScores, CreditRunGold, SkipStep,       SkipStep,
                                     ReadOwnRunRank, AddRunScore,   SaveQuestsStep, SaveRecordStep};
    return RunSteps(layer, kSteps, 8);
}

bool Job_GameOverContinue(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {SendNetItems, SaveQuestsStep, SaveRecordStep};
    return RunSteps(layer, kSteps, 3);
}

bool Job_CatchEntry(CNetworkLayer& layer) {
    return Job_GameEntry(layer);
}

bool Job_ResultConfirm(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {CountConfirmedGold, SaveRecordStep};
    return RunSteps(layer, kSteps, 2);
}

bool Job_DoubleUpLose(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {TakeLostStake, RecordLostStake};
    return RunSteps(layer, kSteps, 2);
}

bool Job_DoubleUpWin(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {CreditWinnings, CountWonGold, RecordWinnings};
    return RunSteps(layer, kSteps, 3);
}
