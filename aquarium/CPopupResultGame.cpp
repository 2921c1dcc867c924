/*
 * Shows a single catch, books what it changes in the player's records, and settles it by keeping,
 * selling or taking. The quest, the held-fish count and the fish record are updated in init,
 * before the player chooses anything. A choice sends a request; CloseNetEnd handles its end and
 * passes to Finish, which picks the animated or the quick close. Both end in CloseEndAction. A
 * running tutorial chapter takes over the touches and allows just the button its phase asks for.
 */
#include "aquarium/CPopupResultGame.h"

#include "aquarium/CAquaTankView.h"
#include "aquarium/CCatchRules.h"
#include "core/CGlobalData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PropertyActions.h"
#include "engine/base/StringValue.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "inventory/CPopupTutoResult.h"

namespace {

// Number cells such as gp and expvalue are read through Encrypt, not directly.
int ValueOf(const _ENUMBER& cell) {
    return CGlobalData::G_Data()->Encrypt->GetValue(&cell);
}

void SetShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

// The phases of the tutorial chapters that show their pages on the single result.
bool TutorialDue(const CGlobalData& g) {
    if (g.TutoOn != 0) return false;
    if (g.TutoKind == 2) return g.TutoPhase == 10 || g.TutoPhase == 17 || g.TutoPhase == 19;
    return (g.TutoKind == 4 || g.TutoKind == 5) && g.TutoPhase == 2;
}

}  // namespace

bool CPopupResultGame::init() {
    if (!InitCard()) return false;
    SetBackKey(BackKey::None);
    ChanceOpenerId = kOpenerId;
    CGlobalData* g = G_Data();
    const tagFishData& fish = g->CatchFish;
    FillCard();
    // Counted on creation, so opening the popup twice for one catch would count it twice.
    g->QuestProcess(26, fish.grade, 1);
    if (fish.grade == CCatchRules::kSpecial) {
        // With gifts off Take merely closes the card, so the button is relabelled to match.
        if (g->CatchGiftOff == 1 && Btn3) {
            CAquaTankView::SetText(Btn3->childByName("POPUP_BTN_3"), CBasicUtil::GetLangText(kTakeText));
            SetShown(Btn3->childByName("Label_take"), false);
        }
    } else if (CCatchRules::IsFish(fish.grade)) {
        CBasicUtil::AddClamped(g->RecordHoldFish, 1);
    }
    if (PanelBonus) {
        // Both are needed: the bonus must be on and an item set, since item 0 means there is none
        // to show.
        const bool bonus = g->CatchBonusOn == 1 && g->AdRewardItem != 0;
        PanelBonus->setVisible(bonus);
        if (bonus) {
            CAquaTankView::SetPicture(PanelBonus->childByName("Image_Item"), g->GetItemImage(g->AdRewardItem));
            CAquaTankView::SetText(PanelBonus->childByName("Label_count"), std::to_string(g->AdRewardCount));
        }
    }
    bool best = false;
    if (CCatchRules::IsFish(fish.grade)) {
        // A fish without a record entry gets none here; best then stays false and the mark hidden.
        auto record = g->FishRecord.find(fish.code);
        if (record != g->FishRecord.end())
            best = CCatchRules::CountOnRecord(record->second, fish.size, BasicUtil.GetDay(), true);
        g->NewScoreOn = 1;
    } else {
        g->NewScoreOn = 0;
    }
    SetShown(ImageNewscore, best);
    ObserveNoti(kNotiName);
    schedule(engine::tickHandler(&CPopupResultGame::update), 0.01f);
    Busy = 1;
    popBoing();
    return true;
}

void CPopupResultGame::boingEndAction(engine::Node*) {
    CGlobalData* g = G_Data();
    Busy = 0;
    if (TutorialDue(*g) && Tutorial.Show(this, BasicUtil, Listener())) {
        if (engine::Timeline* pages = Tutorial.Overlay()->timeline()) pages->playAnimation("tuto1", true);
        // Set only after a successful Show; otherwise TutorialTouch would wait for pages that are
        // not there.
        g->TutoOn = 1;
    }
    const int effect = CCatchRules::EffectOf(*g, g->CatchFish.code);
    PlayResult(ResultLayout(effect), ResultSound(effect));
}

// Every path returns true, and touch_Message returns after the call anyway, so the plain buttons
// never run during a chapter. Next is asked before the page is tested, so a touch it uses up does
// not also press a button.
bool CPopupResultGame::TutorialTouch(engine::RefCounted* sender) {
    CGlobalData* g = G_Data();
    if (g->TutoOn != 1) return true;
    if (Tutorial.Next(sender)) return true;
    if (!CTutorialOverlay::OnLastPage()) return true;
    const int chapter = g->TutoKind;
    const int phase = g->TutoPhase;
    if (chapter == 2 && phase == 10 && sender == Btn1) {
        Tutorial.EndPhase();
        Keep(kOpenerId);
        // No tank with room: the tutorial's fish cannot be kept, the card closes.
        if (!Working) CloseBoing();
    } else if (chapter == 2 && (phase == 17 || phase == 19) && sender == Btn2) {
        Tutorial.EndPhase();
        Sell(kOpenerId);
    } else if ((chapter == 4 || chapter == 5) && phase == 2 && sender == Btn3) {
        Tutorial.EndPhase();
        Take();
    }
    return true;
}

void CPopupResultGame::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    if (G_Data()->TutoKind > 0) {
        TutorialTouch(sender);
        return;
    }
    if (Working) return;
    if (sender == Btn1) {
        Keep(kOpenerId);
    } else if (sender == Btn2) {
        Sell(kOpenerId);
    } else if (sender == Btn3) {
        Take();
    } else if (sender == BtnChance) {
        OpenChance();
    }
}

void CPopupResultGame::Take() {
    CGlobalData* g = G_Data();
    if (g->CatchGiftOff == 1) {
        CloseBoing();
        return;
    }
    // SellGp is filled before request 33 is sent. The level is read after SetExp, so that a level
    // gained through this catch reaches the quest.
    g->Encrypt->SetValue(&g->SellGp, ValueOf(g->CatchFish.gp));
    g->MyCats->SetExp(ValueOf(g->CatchFish.expvalue));
    g->QuestProcess(0, 0, g->MyCats->GetLv());
    // Raised before the request, so a second touch cannot send it again.
    Working = 1;
    CPopupFrame::CallNetwork(33, kOpenerId);
}

void CPopupResultGame::OnNotiCode(int code) {
    CGlobalData* g = G_Data();
    switch (code) {
        case 1:
            Busy = 0;
            Working = 0;
            break;
        case 10:
            Busy = 0;
            RefreshGp();
            ShowChance();
            if (g->CatchFish.GpChanceKind > 0) CloseBoing();
            break;
        case 50:
            Busy = 0;
            Working = 0;
            if (g->NetKind == 36) Pop_TutoResult();
            break;
        default:
            break;
    }
}

void CPopupResultGame::Pop_TutoResult() {
    Busy = 1;
    NotiMessage(engine::StringValue::create("0"));
    CPopupTutoResult* done = CPopupTutoResult::createScene();
    if (done == nullptr) {
        // Without the child nothing would report back, so the popup sends itself code 1, which
        // clears Busy and Working in OnNotiCode.
        NotiMessage(engine::StringValue::create("1"));
        return;
    }
    done->SetBKColor(Dim());
    done->SetCreate(kNotiName, kOpenerId, CPopupTutoResult::kTag);
    addChild(done, kPopupZ, CPopupTutoResult::kTag);
}

void CPopupResultGame::CloseNetEnd() {
    // Done before the request is looked at, so the held targets resume whichever request has
    // ended.
    KeptTargets.ResumeAll();
    CGlobalData* g = G_Data();
    Busy = 0;
    switch (g->NetKind) {
        case 29:
        case 30:
            KeptOrSold(g->NetKind);
            Finish();
            break;
        case 33:
            Finish();
            break;
        case 69:
            SetShown(ImageFace, false);
            break;
        default:
            break;
    }
}

void CPopupResultGame::Finish() {
    CGlobalData* g = G_Data();
    // The cursor counts from 0: in a run of 5 catches, cursor 4 is the last one, as 4 + 1 = 5,
    // while cursor 3 takes the animated close.
    if (g->RunCatchCount != g->ResultFishCursor + 1) {
        CloseBoing();
        return;
    }
    // The run's last catch: no shrink, the result goes back a moment later.
    Closing = true;
    // CloseBoing is skipped on this path, so the sequence has to call CloseEndAction itself.
    run(engine::Sequence::create({
        engine::DelayTime::create(kLastDelay),
        engine::Call::create([this] { CloseEndAction(this); }),
    }));
}

void CPopupResultGame::CloseEndAction(engine::Node*) {
    // Keeps the popup alive to the end of this method, as the removal may drop the last other
    // reference.
    engine::Retained<CPopupResultGame> keep(this);
    // Cleared before the result is posted, so a card opened in answer does not show this catch's
    // bonus again.
    G_Data()->CatchBonusOn = 0;
    PostResult(2);
    removeFromParent(true);
}
