// The admin-stock jobs and the remaining ones: support lines, push registration, daily bonuses and
// giveaways, trap collection, small item and point saves and the trap touch save.
//
// An admin phase logs in as the shared admin account and always ends with the player's own login,
// so that nothing of the player's is sent on the admin account's session.

#include <string>
#include <vector>

#include "network/JobBodies.h"
#include "platform/Settings.h"

namespace {

// Saved-object slots written here.
constexpr int kSlotAttend = 4;
constexpr int kSlotChargeShrimp = 5;
constexpr int kSlotBasicData = 11;
constexpr int kSlotRecord = 17;
constexpr int kSlotTrap = 18;
constexpr int kSlotUsePoint = 21;
constexpr int kSlotTouch = 22;

constexpr int kPearls = 1002;
constexpr int kTouchPoints = 7;
constexpr int kShrimpBait = 2001;
constexpr int kPremiumTicket = 1039;
constexpr int kTrapNet = 1141;
constexpr int kGP = 4001;
// The premium wheel's prize that never comes out of the shared stock.
constexpr int kUnstockedPrize = 1060;

// "basicdata" values of the daily bonus and the bonus ticket.
constexpr int kBonusDate = 8;
constexpr int kBonusCount = 9;
constexpr int kBonusTicketDate = 17;
constexpr int kBonusPaidCalls = 10;

// "TouchObject" counters by index: the total, the trap count, the daily ones and the daily trap count.
constexpr int kTouchTotal = 0;
constexpr int kTouchTrap = 5;
constexpr int kTouchFirstDaily = 6;
constexpr int kTouchLastDaily = 11;
constexpr int kTouchDailyTrap = 10;

CGlobalData* G() {
    return CNetworkLayer::G_Data();
}

// ---- Shared steps --------------------------------------------------------------------------------

bool AdminLoginStep(CNetworkLayer& layer) {
    layer.Send_AdminLogin(platform::Settings::instance().text("AdminLoginId"));
    return false;
}

bool AdminStockStep(CNetworkLayer& layer) {
    layer.Send_AdminItemsInfo(G()->AdminAuthID, 0, 0);
    return false;
}

bool OwnLoginStep(CNetworkLayer& layer) {
    layer.Send_Login(G()->PlayerID);
    return false;
}

// The admin login of a phase that changes the stock by the opener's item changes, as step 2 of a
// job that ends at step 8 after it. Without changes (or unless wanted) the phase is passed over.
bool StockChangeLoginStep(CNetworkLayer& layer, bool wanted) {
    if (!wanted || G()->NetItems.empty()) {
        JumpTo(8);
        return false;
    }
    return AdminLoginStep(layer);
}

// The item changes the opener left, on the player's own account.
bool OpenerItemsStep(CNetworkLayer& layer) {
    layer.Send_ItemsData(G()->AuthID, G()->NetItems);
    return false;
}

// The item changes the opener left, on the shared stock.
bool AdminOpenerItemsStep(CNetworkLayer& layer) {
    layer.Send_AdminItemData(G()->AdminAuthID, G()->NetItems);
    return false;
}

bool TrapStep(CNetworkLayer& layer) {
    WriteSlot(layer, kSlotTrap);
    return false;
}

bool BasicDataStep(CNetworkLayer& layer) {
    WriteSlot(layer, kSlotBasicData, true);
    return false;
}

bool AttendStep(CNetworkLayer& layer) {
    WriteSlot(layer, kSlotAttend);
    return false;
}

bool UsePointStep(CNetworkLayer& layer) {
    WriteSlot(layer, kSlotUsePoint);
    return false;
}

// One change of a held item as a one-row item list; a count of 0 or less is no change (a negative
// take would credit, a negative credit would take), so the step sends nothing.
bool ItemChangeStep(CNetworkLayer& layer, int op, int id, long count) {
    if (id <= 0 || count <= 0) {
        SkipSteps(1);
        return false;
    }
    G()->SetNetItem(op, 1, id, 0, count);
    layer.Send_ItemsData(G()->AuthID, G()->NetItems);
    return false;
}

// The own rank row of category 32 and the catch count added to it, on the account given. A score
// the server did not have reads 0 there.
bool RankRowStep(CNetworkLayer& layer, const std::string& authId) {
    StartRepeat(layer, 1);
    layer.Send_RankInfo(authId, 32, 5, 0, 1);
    return false;
}

bool RankAddStep(CNetworkLayer& layer, const std::string& authId) {
    const long own = G()->MyRank[0].score < 0 ? 0 : G()->MyRank[0].score;
    layer.Send_RankData(authId, 32, own + G()->RunCatchCount);
    return false;
}

// The quest claimed from the quest list (QuestTab, QuestClaimIdx), or null when there is none.
tagQuestData* ClaimedQuest() {
    CGlobalData* g = G();
    if (g->QuestTab < 0 || g->QuestTab > 3) return nullptr;
    auto& list = g->QuestData[g->QuestTab];
    auto found = list.find(g->QuestClaimIdx);
    return found == list.end() ? nullptr : &found->second;
}

// The claimed quest is received and the quest objects saved; without a claimed quest nothing is.
bool ClaimedQuestStep(CNetworkLayer& layer) {
    tagQuestData* quest = ClaimedQuest();
    if (!quest) {
        SkipSteps(1);
        return false;
    }
    if (FirstRun(layer)) quest->done = 2;
    return SaveQuestsStep(layer);
}

// The support text stored with the exchange flows. It names the player by the account's sequence
// number: the session id is a credential and stays out of stored text.
std::string SupportText() {
    const CGlobalData* g = G();
    return "ID:" + g->AuthSeq + "\n" + "Name:" + g->NickName + "\n" + "content:" + g->CSContent;
}

bool SupportStep(CNetworkLayer& layer) {
    layer.Send_CSData("Steam", SupportText(), G()->CSEmail, "");
    return false;
}

int Today(CNetworkLayer& layer) {
    return layer.Util.GetDay();
}

// ---- Trap touch save steps (request 107) ---------------------------------------------------------

bool TouchCountStep(CNetworkLayer& layer) {
    CGlobalData* g = G();
    const int n = g->RunTouchCount;
    if (FirstRun(layer)) {
        g->Encrypt->_ADD(&g->TouchCounters[kTouchTotal], n);
        g->Encrypt->_ADD(&g->TouchCounters[kTouchTrap], n);
        g->Encrypt->_ADD(&g->TouchCounters[kTouchDailyTrap], n);
        g->AddHoldItem(kTouchPoints, n);
        // A new day starts the daily counters again, after the run was counted.
        const int today = Today(layer);
        if (g->TouchDayDate != today) {
            g->TouchDayDate = today;
            for (int i = kTouchFirstDaily; i <= kTouchLastDaily; ++i)
                g->Encrypt->SetValue(&g->TouchCounters[i], 0);
        }
    }
    if (g->RankShow != 1) {
        SkipSteps(1);
        return false;
    }
    StartRepeat(layer, 1);
    layer.Send_RankData(g->AuthID, 6, g->GetHoldItem(kTouchPoints));
    return false;
}

bool TouchCreditStep(CNetworkLayer& layer) {
    if (G()->RankShow != 1) {
        SkipSteps(1);
        return false;
    }
    return ItemChangeStep(layer, 1, kTouchPoints, G()->RunTouchCount);
}

bool TouchSaveStep(CNetworkLayer& layer) {
    WriteSlot(layer, kSlotTouch);
    return false;
}

bool TouchQuestStep(CNetworkLayer& layer) {
    if (FirstRun(layer)) G()->QuestProcess(31, 0, G()->RunTouchCount);
    return SaveQuestsStep(layer);
}

bool TouchEnd(CNetworkLayer&) {
    G()->RunTouchOn = 0;
    return true;
}

}  // namespace

// ---- Request 8: giveaway saved -------------------------------------------------------------------

bool Job_GiveawaySave(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        &AttendStep,
        &SaveRecordStep,
        [](CNetworkLayer&) {
            G()->GiveawayState = 2;
            return true;
        },
    };
    return RunSteps(layer, kSteps, 3);
}

// ---- Request 18: shrimp recharge -----------------------------------------------------------------

bool Job_ShrimpRecharge(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        [](CNetworkLayer& l) {
            CGlobalData* g = G();
            // Only a full shrimp bait with the shrimp bait equipped starts the recharge period.
            if (g->EquipBait != 0 || g->GetHoldItem(kShrimpBait) != g->MyCats->shrimpMax) {
                SkipSteps(1);
                return false;
            }
            if (FirstRun(l)) g->ShrimpChargeTime = l.Util.GetNowSecondTime();
            WriteSlot(l, kSlotChargeShrimp, true);
            return false;
        },
        &AdminLoginStep,
        &AdminStockStep,
        [](CNetworkLayer& l) { return RankRowStep(l, G()->AdminAuthID); },
        [](CNetworkLayer& l) { return RankAddStep(l, G()->AdminAuthID); },
        &OwnLoginStep,
        &SaveQuestsStep,
        &OpenerItemsStep,
        [](CNetworkLayer& l) { return RankRowStep(l, G()->AuthID); },
        [](CNetworkLayer& l) { return RankAddStep(l, G()->AuthID); },
        &SaveRecordStep,
    };
    return RunSteps(layer, kSteps, 11);
}

// ---- Request 19: stock read ----------------------------------------------------------------------

bool Job_AdminStockRead(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        &AdminLoginStep, &AdminStockStep, &OwnLoginStep, &OpenerItemsStep, &SaveQuestsStep,
    };
    return RunSteps(layer, kSteps, 5);
}

// ---- Request 45: one shrimp bait -----------------------------------------------------------------

bool Job_ShrimpAddOne(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        [](CNetworkLayer& l) {
            l.Send_ItemData(G()->AuthID, tagItemList{1, 1, kShrimpBait, 0, 1});
            return false;
        },
        [](CNetworkLayer& l) {
            WriteSlot(l, kSlotChargeShrimp, true);
            return false;
        },
    };
    return RunSteps(layer, kSteps, 2);
}

// ---- Requests 46, 47, 48 and 55: support lines ---------------------------------------------------

bool Job_CSSteam(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {&SupportStep};
    return RunSteps(layer, kSteps, 1);
}

bool Job_CSSteamAdmin(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        &SupportStep,
        [](CNetworkLayer& l) { return StockChangeLoginStep(l, true); },
        &AdminOpenerItemsStep,
        &OwnLoginStep,
    };
    return RunSteps(layer, kSteps, 4);
}

bool Job_CSSteamBuy(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        [](CNetworkLayer& l) {
            l.Send_CSData("SteamBuy", SupportText(), G()->CSEmail, "");
            return false;
        },
        [](CNetworkLayer& l) {
            l.Send_PointShopBuy(G()->AuthID, G()->PointProductID);
            return false;
        },
    };
    return RunSteps(layer, kSteps, 2);
}

bool Job_CSSteamQuest(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {&ClaimedQuestStep, &SupportStep};
    return RunSteps(layer, kSteps, 2);
}

// ---- Requests 49 and 50: push registration -------------------------------------------------------

bool Job_PushRegister(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        [](CNetworkLayer& l) {
            l.Send_PushData(G()->PushID);
            return false;
        },
    };
    return RunSteps(layer, kSteps, 1);
}

bool Job_PushUnregister(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        [](CNetworkLayer& l) {
            l.Send_PushData("");
            return false;
        },
    };
    return RunSteps(layer, kSteps, 1);
}

// ---- Requests 51 and 52: pearls, and for 52 the stock ----------------------------------------------

bool Job_PearlToAdmin51(CNetworkLayer& layer) {
    return Job_PearlToAdmin(layer);
}

bool Job_PearlToAdmin(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        [](CNetworkLayer& l) {
            if (G()->PearlAmount > 0) {
                l.Send_ItemData(G()->AuthID, tagItemList{1, 1, kPearls, 0, G()->PearlAmount});
            } else {
                SkipSteps(1);
            }
            return false;
        },
        // Request 51 ends here.
        [](CNetworkLayer& l) { return StockChangeLoginStep(l, G()->NetKind == 52); },
        &AdminOpenerItemsStep,
        &OwnLoginStep,
    };
    return RunSteps(layer, kSteps, 4);
}

// ---- Request 54: ticket use, as request 27 -------------------------------------------------------

bool Job_TicketUse54(CNetworkLayer& layer) {
    return Job_TicketUse27(layer);
}

// ---- Request 56: pearl mail ----------------------------------------------------------------------

bool Job_PearlMail(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        &ClaimedQuestStep,
        [](CNetworkLayer& l) {
            if (G()->PearlAmount <= 0) {
                SkipSteps(1);
                return false;
            }
            l.Send_MessageData("1080", G()->AuthSeq, 1, kPearls, 1, G()->PearlAmount);
            return false;
        },
    };
    return RunSteps(layer, kSteps, 2);
}

// ---- Request 60: design table 30 and the stock ---------------------------------------------------

bool Job_AdminEffect(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        [](CNetworkLayer& l) {
            l.Send_ObjectEffectData(G()->AuthID, 1, 30, "");
            return false;
        },
        &AdminLoginStep,
        &AdminStockStep,
        &OwnLoginStep,
    };
    return RunSteps(layer, kSteps, 4);
}

// ---- Request 61: premium prize from the stock ----------------------------------------------------

namespace {

// The premium wheel's prize of the last spin; 0 when the wheel has no such slot.
int PremiumPrize() {
    const CGlobalData* g = G();
    auto found = g->PremiumRouletteData.find(g->WheelWinSlot + 1);
    return found == g->PremiumRouletteData.end() ? 0 : found->second.itemkind;
}

}  // namespace

bool Job_AdminItemMove(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        &AdminLoginStep,
        [](CNetworkLayer& l) {
            const int prize = PremiumPrize();
            const int* stock = prize > 0 ? G()->GetAdminStock(prize) : nullptr;
            // One prize leaves the shared stock, and only while the stock holds one.
            if (!stock || *stock <= 0 || prize == kUnstockedPrize) {
                SkipSteps(1);
                return false;
            }
            G()->SetNetItem(2, 1, prize, 0, 1);
            l.Send_AdminItemData(G()->AdminAuthID, G()->NetItems);
            return false;
        },
        &OwnLoginStep,
        [](CNetworkLayer& l) {
            const int prize = PremiumPrize();
            // Without a prize there is nothing to credit, and the ticket is not spent.
            if (prize <= 0) {
                SkipSteps(1);
                return false;
            }
            G()->SetNetItem(1, 1, prize, 0, 1);
            G()->AddNetItem(2, 1, kPremiumTicket, 0, 1);
            l.Send_ItemsData(G()->AuthID, G()->NetItems);
            return false;
        },
        &SaveRecordStep,
    };
    return RunSteps(layer, kSteps, 5);
}

// ---- Request 62: GP use saved --------------------------------------------------------------------

bool Job_GPUseSave(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        &OpenerItemsStep,
        [](CNetworkLayer& l) {
            if (FirstRun(l)) l.GPUseLog(4, G()->Encrypt->GetValue(&G()->BillPrice));
            return UsePointStep(l);
        },
    };
    return RunSteps(layer, kSteps, 2);
}

// ---- Requests 68 and 69: daily bonus -------------------------------------------------------------

bool Job_DailyBonus68(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        [](CNetworkLayer& l) {
            CGlobalData* g = G();
            if (FirstRun(l)) {
                g->BasicValues[kBonusDate] = Today(l);
                if (g->BasicValues[kBonusCount] <= kBonusPaidCalls) g->BasicValues[kBonusCount] += 1;
            }
            return BasicDataStep(l);
        },
        [](CNetworkLayer& l) {
            CGlobalData* g = G();
            if (g->BasicValues[kBonusCount] > kBonusPaidCalls) {
                SkipSteps(1);
                return false;
            }
            g->SetNetItem(1, 1, kShrimpBait, 0, 20);
            g->AddNetItem(1, 1, 1011, 0, 20);
            l.Send_ItemsData(g->AuthID, g->NetItems);
            return false;
        },
    };
    return RunSteps(layer, kSteps, 2);
}

bool Job_DailyBonus69(CNetworkLayer& layer) {
    return Job_DailyBonus68(layer);
}

// ---- Requests 70 and 71: giveaway taken, bonus ticket --------------------------------------------

bool Job_GiveawayFlag(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        [](CNetworkLayer& l) {
            G()->GiveawayCount = 1;
            return AttendStep(l);
        },
    };
    return RunSteps(layer, kSteps, 1);
}

bool Job_Bonus71(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        [](CNetworkLayer& l) {
            if (FirstRun(l)) G()->BasicValues[kBonusTicketDate] = Today(l);
            return BasicDataStep(l);
        },
        [](CNetworkLayer& l) {
            l.Send_ItemData(G()->AuthID, tagItemList{1, 1, kPremiumTicket, 0, 1});
            return false;
        },
    };
    return RunSteps(layer, kSteps, 2);
}

// ---- Requests 87 to 90: trap collection ----------------------------------------------------------

bool Job_TrapCollect87(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        [](CNetworkLayer& l) { return ItemChangeStep(l, 2, kPearls, G()->SpendCount); },
        &TrapStep,
        &SaveRecordStep,
    };
    return RunSteps(layer, kSteps, 3);
}

bool Job_TrapCollect88(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        [](CNetworkLayer& l) { return ItemChangeStep(l, 2, G()->SpendItem, G()->SpendCount); },
        &TrapStep,
        &SaveRecordStep,
    };
    return RunSteps(layer, kSteps, 3);
}

bool Job_TrapAdmin89(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        &AdminLoginStep, &AdminStockStep,
        &OwnLoginStep,   [](CNetworkLayer& l) { return ItemChangeStep(l, 2, kTrapNet, G()->SpendCount); },
        &TrapStep,       &SaveRecordStep,
        &SaveQuestsStep,
    };
    return RunSteps(layer, kSteps, 7);
}

bool Job_TrapAdmin90(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        &AdminLoginStep, &AdminStockStep, &OwnLoginStep, &TrapStep, &SaveRecordStep,
    };
    return RunSteps(layer, kSteps, 5);
}

// ---- Requests 92, 93, 98 and 99: item list, design table 24, pearls and GP spent -----------------

bool Job_ItemsSave92(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        [](CNetworkLayer& l) {
            // A running tutorial keeps its own item changes.
            if (G()->TutoKind > 0) {
                SkipSteps(1);
                return false;
            }
            return OpenerItemsStep(l);
        },
    };
    return RunSteps(layer, kSteps, 1);
}

bool Job_Effect24(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        [](CNetworkLayer& l) {
            l.Send_ObjectEffectData(G()->AuthID, 1, 24, "");
            return false;
        },
    };
    return RunSteps(layer, kSteps, 1);
}

bool Job_PearlSpend5(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        [](CNetworkLayer& l) { return ItemChangeStep(l, 2, kPearls, 5); },
    };
    return RunSteps(layer, kSteps, 1);
}

bool Job_GPSpend500(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        [](CNetworkLayer& l) { return ItemChangeStep(l, 2, kGP, 500); },
        [](CNetworkLayer& l) {
            if (FirstRun(l)) l.GPUseLog(0, 500);
            return UsePointStep(l);
        },
    };
    return RunSteps(layer, kSteps, 2);
}

// ---- Requests 106 and 107: touch saves -----------------------------------------------------------

bool Job_TouchSave106(CNetworkLayer& layer) {
    // Its first step ends the job: the touch save after it is never reached.
    static const JobStep kSteps[] = {
        &TouchEnd, &TouchCreditStep, &TouchSaveStep, &TouchQuestStep, &TouchEnd,
    };
    return RunSteps(layer, kSteps, 5);
}

bool Job_TouchSave107(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        &TouchCountStep, &TouchCreditStep, &TouchSaveStep, &TrapStep, &TouchQuestStep, &TouchEnd,
    };
    return RunSteps(layer, kSteps, 6);
}
