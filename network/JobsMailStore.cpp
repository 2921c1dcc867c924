// The mail, quest, store, reward and tutorial jobs.
//
// A step that finds its input invalid (a mail index outside the list, a quest that is not in its
// list, a tutorial chapter or fish book without a flag or a reward row) sends nothing and goes on
// to the next step, so that an item list of an earlier job is never sent again. A retried step
// sends its request again but makes its local changes (counters, records, quest states, the reward
// list, the point log) only the first time.

#include <cctype>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "network/JobBodies.h"

namespace {

constexpr int kGold = 1001;
constexpr int kPearls = 1002;
constexpr int kCredits = 4000;
constexpr int kGp = 4001;

// The fixed saved-object slots these jobs write.
constexpr int kMapOpenSlot = 1;
constexpr int kTutorialSlot = 7;
constexpr int kBasicDataSlot = 11;
constexpr int kUsePointSlot = 21;

CGlobalData& G() {
    return *CNetworkLayer::G_Data();
}

// Goes on at the next step without sending.
bool skip(CNetworkLayer&) {
    SkipSteps(1);
    return false;
}

// ---- Mail ---------------------------------------------------------------------------------------

// The mail the player picked, or null when MailIndex is outside MailRecent.
const tagMESSAGE* pickedMail() {
    const CGlobalData& g = G();
    if (g.MailIndex < 0 || g.MailIndex >= static_cast<int>(g.MailRecent.size())) return nullptr;
    return &g.MailRecent[static_cast<std::size_t>(g.MailIndex)];
}

bool listMail(CNetworkLayer& layer) {
    layer.Send_MessageList();
    return false;
}

// Expired mails are answered as deleted; without any the step passes.
bool answerOldMail(CNetworkLayer& layer) {
    if (G().MailOld.empty()) return skip(layer);
    layer.Send_MessageResultList(G().MailOld, 2);
    return false;
}

bool takeMail(CNetworkLayer& layer) {
    CGlobalData& g = G();
    layer.StepTotal = 4;
    const tagMESSAGE* mail = pickedMail();
    if (!mail) return skip(layer);
    const std::string key = mail->authkey;
    if (FirstRun(layer)) {
        const int count = mail->itemcount;
        switch (mail->itemid) {
            case kGold:
                CBasicUtil::AddClamped(g.RecordGold, count);
                g.QuestProcess(1, 0, count);
                break;
            case 2:
            case 4:
                g.QuestProcess(10, 0, count);
                break;
            case 3:
            case 5:
                g.QuestProcess(11, 0, count);
                break;
            default:
                break;  // pearls reach the record through the reply, which credits the mail
        }
    }
    layer.Send_MessageResult(key, 3);
    return false;
}

bool takeAllMail(CNetworkLayer& layer) {
    CGlobalData& g = G();
    layer.StepTotal = 6;
    const bool first = FirstRun(layer);
    if (first) g.QuestRewardList.clear();
    std::vector<tagMESSAGE> answered;
    int n = 0;
    for (const tagMESSAGE& mail : g.MailRecent) {
        if (mail.itemcount <= 0) continue;  // a text-only mail is neither answered nor listed
        answered.push_back(mail);
        if (!first) continue;
        if (mail.itemid == kGold) {
            g.QuestProcess(1, 0, mail.itemcount);
            CBasicUtil::AddClamped(g.RecordGold, mail.itemcount);
        }
        // Pearls are not counted here: the reply credits each mail and counts its pearls then.
        g.QuestRewardList[++n] = tagQuestReward{mail.itemid, mail.itemcount};
    }
    layer.Send_MessageResultList(answered, 3);
    return false;
}

bool answerPickedMail(CNetworkLayer& layer, int result) {
    layer.StepTotal = 2;
    const tagMESSAGE* mail = pickedMail();
    if (!mail) return skip(layer);
    layer.Send_MessageResult(mail->authkey, result);
    return false;
}

bool markMailRead(CNetworkLayer& layer) {
    return answerPickedMail(layer, 1);
}

bool markMailAnswered(CNetworkLayer& layer) {
    return answerPickedMail(layer, 2);
}

// ---- Coupon, support and exchanges --------------------------------------------------------------

bool redeemCoupon(CNetworkLayer& layer) {
    layer.StepTotal = 4;
    layer.Send_CouponResult(G().CouponCode);
    return false;
}

bool readItems(CNetworkLayer& layer) {
    layer.Send_ItemsInfo(G().AuthID, 0, 0);
    return false;
}

bool sendInquiry(CNetworkLayer& layer) {
    const CGlobalData& g = G();
    layer.StepTotal = 2;
    const std::string text =
        "ID:" + g.PlayerID + "\n" + "Name:" + g.NickName + "\n" + "content:" + g.CSContent;
    layer.Send_CSData(g.CSCategory, text, g.CSEmail, g.CSPhone);
    return false;
}

// The exchanges file their request under their own category, the lines after the first indented.
void sendExchange(CNetworkLayer& layer, const char* category) {
    const CGlobalData& g = G();
    layer.StepTotal = 4;
    const std::string text =
        "ID:" + g.PlayerID + "\n" + " Name:" + g.NickName + "\n" + " content:" + g.CSContent;
    layer.Send_CSData(category, text, g.CSEmail, "");
}

// The amount of an exchange: a decimal number read as atoi reads it (leading blanks, a sign, the
// digits up to the first other character), held at the int range instead of overflowing.
long exchangeAmount() {
    const std::string& text = G().CSAmount;
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX) {
            value = INT_MAX;
            break;
        }
    }
    return negative ? -value : value;
}

bool fileCreditChange(CNetworkLayer& layer) {
    sendExchange(layer, "CreditChange");
    return false;
}

bool takeCredits(CNetworkLayer& layer) {
    G().SetNetItem(2, 1, kCredits, 0, 100 * exchangeAmount());
    layer.Send_ItemsData(G().AuthID, G().NetItems);
    return false;
}

bool fileGpChange(CNetworkLayer& layer) {
    sendExchange(layer, "GPChange");
    return false;
}

bool takeGp(CNetworkLayer& layer) {
    G().SetNetItem(2, 1, kGp, 0, exchangeAmount());
    layer.Send_ItemsData(G().AuthID, G().NetItems);
    return false;
}

bool logGpChange(CNetworkLayer& layer) {
    if (FirstRun(layer)) layer.GPUseLog(3, static_cast<int>(exchangeAmount()));
    WriteSlot(layer, kUsePointSlot);
    return false;
}

// The stake and prize of the chance game, as its popup prepared them.
bool sendChanceItems(CNetworkLayer& layer) {
    layer.StepTotal = 2;
    layer.Send_ItemsData(G().AuthID, G().NetItems);
    return false;
}

// Only the GP wins (x10 and x100) are logged, as GP use of kind 1 and 2.
bool logChanceGp(CNetworkLayer& layer) {
    CGlobalData& g = G();
    const int kind = g.CatchFish.GpChanceKind;
    if (kind != 3 && kind != 4) return skip(layer);
    if (FirstRun(layer)) layer.GPUseLog(kind - 2, g.Encrypt->GetValue(&g.InvenGainCount));
    WriteSlot(layer, kUsePointSlot);
    return false;
}

// ---- Point shop and store -----------------------------------------------------------------------

bool buyPointProduct(CNetworkLayer& layer) {
    layer.StepTotal = 6;
    layer.Send_PointShopBuy(G().AuthID, G().PointProductID);
    return false;
}

// The server credits the purchase of BillCode.
bool creditPurchase(CNetworkLayer& layer) {
    layer.StepTotal = 6;
    layer.Send_ShopResult(0);
    return false;
}

bool writeBasicData(CNetworkLayer& layer) {
    WriteSlot(layer, kBasicDataSlot);
    return false;
}

// ---- Quests -------------------------------------------------------------------------------------

// The claimed quest, or null when QuestTab is not a list or QuestClaimIdx not a quest of it.
tagQuestData* claimedQuest() {
    CGlobalData& g = G();
    if (g.QuestTab < 0 || g.QuestTab > 3) return nullptr;
    auto& list = g.QuestData[g.QuestTab];
    auto it = list.find(g.QuestClaimIdx);
    return it != list.end() ? &it->second : nullptr;
}

// The four reward pairs of a quest: item id and count.
std::vector<tagQuestReward> rewardPairs(const tagQuestData& quest) {
    return {{quest.rewardkind, quest.rewardcount},
            {quest.rewardkind1, quest.rewardcount1},
            {quest.rewardkind2, quest.rewardcount2},
            {quest.rewardkind3, quest.rewardcount3}};
}

// One reward line into NetItems and QuestRewardList: the first line of a job starts the item list
// afresh, the others join it.
void creditReward(const tagQuestReward& reward, int& credited) {
    CGlobalData& g = G();
    if (credited == 0)
        g.SetNetItem(1, 1, reward.itemid, 0, reward.count);
    else
        g.AddNetItem(1, 1, reward.itemid, 0, reward.count);
    g.QuestRewardList[++credited] = reward;
}

bool receiveQuest(CNetworkLayer& layer) {
    layer.StepTotal = 8;
    tagQuestData* quest = claimedQuest();
    if (!quest) return skip(layer);
    if (FirstRun(layer)) quest->done = 2;
    return SaveQuestsStep(layer);
}

bool creditQuestReward(CNetworkLayer& layer) {
    CGlobalData& g = G();
    if (FirstRun(layer)) {
        g.QuestRewardList.clear();
        const tagQuestData* quest = claimedQuest();
        int credited = 0;
        if (quest) {
            for (const tagQuestReward& reward : rewardPairs(*quest)) {
                if (reward.itemid <= 0) continue;
                creditReward(reward, credited);
                if (reward.itemid == kGold) CBasicUtil::AddClamped(g.RecordGold, reward.count);
                if (reward.itemid == kPearls) CBasicUtil::AddClamped(g.RecordPearl, reward.count);
            }
        }
        if (credited == 0) return skip(layer);
    }
    layer.Send_ItemsData(g.AuthID, g.NetItems);
    return false;
}

// A finished quest is received when it has no predecessor, or when its predecessor (in the same
// list) has been received, this pass included.
bool receivable(const std::map<int, tagQuestData>& list, const tagQuestData& quest) {
    if (quest.done != 1) return false;
    if (quest.preidx <= 0) return true;
    auto before = list.find(quest.preidx);
    return before != list.end() && before->second.done == 2;
}

bool creditAllQuestRewards(CNetworkLayer& layer) {
    CGlobalData& g = G();
    if (FirstRun(layer)) {
        g.QuestRewardList.clear();
        int credited = 0;
        for (int tab = 0; tab < 3; ++tab) {  // list 3 is never received here
            for (auto& [idx, quest] : g.QuestData[tab]) {
                if (!receivable(g.QuestData[tab], quest)) continue;
                quest.done = 2;
                for (const tagQuestReward& reward : rewardPairs(quest)) {
                    if (reward.itemid <= 0) continue;
                    creditReward(reward, credited);
                    if (reward.itemid == kGold) {
                        CBasicUtil::AddClamped(g.RecordGold, reward.count);
                        g.QuestProcess(1, 0, reward.count);
                    }
                    if (reward.itemid == kPearls) CBasicUtil::AddClamped(g.RecordPearl, reward.count);
                }
            }
        }
        if (credited == 0) return skip(layer);
    }
    layer.Send_ItemsData(g.AuthID, g.NetItems);
    return false;
}

// ---- Tutorial -----------------------------------------------------------------------------------

struct TutorialItem {
    int id;
    int count;
};

// The reward of each chapter 1..12; a chapter without one has no items.
std::vector<TutorialItem> chapterReward(int chapter) {
    switch (chapter) {
        case 1:
            return {{kPearls, 2}};
        case 2:
            return {{kPearls, 1}};
        case 3:
            return {{2002, 30}, {1020, 2}, {1021, 1}, {1022, 1}};
        case 4:
            return {{1003, 2}, {1014, 1}};
        case 5:
            return {{1003, 2}, {1017, 1}};
        case 6:
        case 9:
            return {{kGold, 2000}};
        case 7:
            return {{1010, 50}};
        case 8:
            return {{1004, 2}, {1039, 2}, {1054, 1}, {1059, 1}};
        case 10:
            return {{1102, 1}};
        case 11:
            return {{1115, 6}};
        case 12:
            return {{1137, 5}};
        default:
            return {};
    }
}

// The chapter's flag set and the "tutorial" object written; a chapter without a flag writes nothing.
bool markChapterDone(CNetworkLayer& layer, int stepTotal) {
    CGlobalData& g = G();
    layer.StepTotal = stepTotal;
    if (g.TutoKind < 0 || g.TutoKind > 12) return skip(layer);
    if (FirstRun(layer)) g.TutoDone[g.TutoKind] = 1;
    WriteSlot(layer, kTutorialSlot);
    return false;
}

bool finishChapter(CNetworkLayer& layer) {
    return markChapterDone(layer, 4);
}

bool creditChapterReward(CNetworkLayer& layer) {
    CGlobalData& g = G();
    if (FirstRun(layer)) {
        const std::vector<TutorialItem> items = chapterReward(g.TutoKind);
        if (items.empty()) return skip(layer);
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i == 0)
                g.SetNetItem(1, 1, items[i].id, 0, items[i].count);
            else
                g.AddNetItem(1, 1, items[i].id, 0, items[i].count);
            if (items[i].id == kPearls) CBasicUtil::AddClamped(g.RecordPearl, items[i].count);
        }
    }
    layer.Send_ItemsData(g.AuthID, g.NetItems);
    return false;
}

bool saveTutorial(CNetworkLayer& layer) {
    layer.StepTotal = 2;
    WriteSlot(layer, kTutorialSlot, true);
    return false;
}

// ---- Rewards ------------------------------------------------------------------------------------

bool noteRewardedVideo(CNetworkLayer& layer) {
    CGlobalData& g = G();
    if (FirstRun(layer)) {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        layer.Util.GetToDate(&year, &month, &day, &hour, &minute, &second);
        g.BasicValues[4] = year * 10000 + month * 100 + day;
        g.BasicValues[5] = hour * 10000 + minute * 100 + second;
        g.AdRewardToday += 1;
    }
    WriteSlot(layer, kBasicDataSlot, true);
    return false;
}

bool creditVideoReward(CNetworkLayer& layer) {
    const CGlobalData& g = G();
    layer.Send_ItemData(g.AuthID, tagItemList{1, 1, g.AdRewardItem, 0, g.AdRewardCount});
    return false;
}

// Ten pearls to the player's own mailbox.
bool mailReviewReward(CNetworkLayer& layer) {
    layer.Send_MessageData("9001", G().AuthSeq, 1, kPearls, 1, 10);
    return false;
}

bool noteReviewDone(CNetworkLayer& layer) {
    G().ReviewDone = 1;
    WriteSlot(layer, kBasicDataSlot, true);
    return false;
}

bool markFishBookDone(CNetworkLayer& layer) {
    CGlobalData& g = G();
    if (g.FishBookSel < 0 || g.FishBookSel > 6) return skip(layer);
    g.FishBookDone[g.FishBookSel] = 1;
    WriteSlot(layer, kMapOpenSlot);
    return false;
}

// A book without a reward row, or with a row that names no item or no count (a key the design
// table did not have), credits nothing.
bool creditFishBookReward(CNetworkLayer& layer) {
    const CGlobalData& g = G();
    auto row = g.FishBookGift.find(g.FishBookSel + 1);
    if (row == g.FishBookGift.end() || row->second.itemid <= 0 || row->second.count <= 0) return skip(layer);
    layer.Send_ItemData(g.AuthID, tagItemList{1, 1, row->second.itemid, 0, row->second.count});
    return false;
}

}  // namespace

bool Job_MailList(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        [](CNetworkLayer& l) {
            l.StepTotal = 4;
            return listMail(l);
        },
        answerOldMail,
    };
    return RunSteps(layer, kSteps, 2);
}

bool Job_MailAccept(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {takeMail, SaveQuestsStep, SaveRecordStep};
    return RunSteps(layer, kSteps, 3);
}

bool Job_MailAcceptAll(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {takeAllMail, SaveQuestsStep, SaveRecordStep, listMail};
    return RunSteps(layer, kSteps, 4);
}

bool Job_MailResult1(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {markMailRead};
    return RunSteps(layer, kSteps, 1);
}

bool Job_MailViewResult(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {markMailAnswered};
    return RunSteps(layer, kSteps, 1);
}

bool Job_Coupon(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {redeemCoupon, readItems};
    return RunSteps(layer, kSteps, 2);
}

bool Job_CSInquiry(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {sendInquiry};
    return RunSteps(layer, kSteps, 1);
}

bool Job_PointShopBuy(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {buyPointProduct, readItems, SaveQuestsStep, SaveRecordStep};
    return RunSteps(layer, kSteps, 4);
}

bool Job_QuestReward(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {receiveQuest, creditQuestReward, SaveRecordStep};
    return RunSteps(layer, kSteps, 3);
}

bool Job_QuestRewardAll(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {creditAllQuestRewards, SaveQuestsStep, SaveRecordStep};
    return RunSteps(layer, kSteps, 3);
}

bool Job_TutorialReward(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {finishChapter, creditChapterReward, SaveRecordStep};
    return RunSteps(layer, kSteps, 3);
}

bool Job_TutorialSkip(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {finishChapter};
    return RunSteps(layer, kSteps, 1);
}

bool Job_TutorialSave(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {saveTutorial};
    return RunSteps(layer, kSteps, 1);
}

bool Job_TutorialExit(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {finishChapter};
    return RunSteps(layer, kSteps, 1);
}

bool Job_StorePurchase(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {creditPurchase, SaveQuestsStep, writeBasicData, SaveRecordStep};
    return RunSteps(layer, kSteps, 4);
}

bool Job_AdReward(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {noteRewardedVideo, creditVideoReward};
    return RunSteps(layer, kSteps, 2);
}

bool Job_ReviewReward(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {mailReviewReward, noteReviewDone};
    return RunSteps(layer, kSteps, 2);
}

bool Job_FishBookReward(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {markFishBookDone, creditFishBookReward};
    return RunSteps(layer, kSteps, 2);
}

bool Job_CreditChange(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {fileCreditChange, takeCredits};
    return RunSteps(layer, kSteps, 2);
}

bool Job_GPChange(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {fileGpChange, takeGp, logGpChange};
    return RunSteps(layer, kSteps, 3);
}

bool Job_GPChance(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {sendChanceItems, logChanceGp};
    return RunSteps(layer, kSteps, 2);
}
