/*
 * Shows one catch picked from a grid and turns each way out of it into a result code. Buttons
 * either start a request, whose end arrives through OnNotiCode as code 50 and is sorted by NetKind
 * in RequestEnded, or close at once. Both ways meet in CloseWith, which stores the code that
 * CloseEndAction posts once the closing animation is over. Working holds off the plain buttons,
 * while Busy and Working both hold off the back key.
 */
#include "aquarium/CPopupResultFishnetDetail.h"

#include "aquarium/CAquaTankView.h"
#include "aquarium/CCatchRules.h"
#include "core/CGlobalData.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"

namespace {

void SetShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

// The effect is tested before the jackpot code: effect 0 gives null even for a jackpot code, while
// a jackpot code with effect 2 gets layout 3. SoundFor follows the same order, so layout and sound
// are null together.
const char* CPopupResultFishnetDetail::LayoutFor(const CGlobalData& g, int code) {
    const int effect = CCatchRules::EffectOf(g, code);
    if (effect <= 0) return nullptr;
    return ResultLayout(CCatchRules::IsJackpotCode(code) ? 3 : effect);
}

const char* CPopupResultFishnetDetail::SoundFor(const CGlobalData& g, int code) {
    const int effect = CCatchRules::EffectOf(g, code);
    if (effect <= 0) return nullptr;
    return CCatchRules::IsJackpotCode(code) ? kJackpotSound : ResultSound(effect);
}

bool CPopupResultFishnetDetail::init() {
    if (!InitCard()) return false;
    SetBackKey(BackKey::Own);
    ChanceOpenerId = kOpenerId;
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    SetShown(BtnExit, true);
    CGlobalData* g = G_Data();
    FillCard();
    SetShown(ImageNewscore, g->NewScoreOn == 1);
    SetShown(PanelBonus, false);
    // A special prize is taken by closing with 2, without a request from here, so its button gets
    // the take text instead of its usual labels.
    if (g->CatchFish.grade == CCatchRules::kSpecial && Btn3) {
        CAquaTankView::SetText(Btn3->childByName("Label_name"), CBasicUtil::GetLangText(kTakeText));
        SetShown(Btn3->childByName("Label_take"), false);
    }
    ObserveNoti(kNotiName);
    schedule(engine::tickHandler(&CPopupResultFishnetDetail::update), 0.01f);
    Busy = 1;
    popBoing();
    return true;
}

void CPopupResultFishnetDetail::boingEndAction(engine::Node*) {
    CGlobalData* g = G_Data();
    PlayResult(LayoutFor(*g, g->CatchFish.code), SoundFor(*g, g->CatchFish.code));
    // TutoOn rises only when the overlay was really shown; after a failed Show the phase still
    // counts as not open.
    if (g->TutoKind == 3 && g->TutoOn == 0 && g->TutoPhase == 7 && Tutorial.Show(this, BasicUtil, Listener())) {
        if (engine::Timeline* pages = Tutorial.Overlay()->timeline()) pages->playAnimation("tuto1", true);
        g->TutoOn = 1;
    }
    Busy = 0;
}

void CPopupResultFishnetDetail::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    CGlobalData* g = G_Data();
    if (g->TutoKind > 0) {
        // While a chapter runs, the plain buttons below are out of reach, and a touch acts only on
        // the last page.
        if (g->TutoOn != 1 || Tutorial.Next(sender) || !CTutorialOverlay::OnLastPage()) return;
        if (g->TutoKind == 3 && g->TutoPhase == 7 && sender == Btn3) {
            Tutorial.EndPhase();
            CloseWith(2);
        } else if (g->TutoKind == 11 && (sender == Btn3 || sender == BtnExit)) {
            // Chapter 11 takes the overlay away without EndPhase, so this step does not end the
            // phase.
            if (Tutorial.Overlay()) Tutorial.Overlay()->removeFromParent(true);
            CloseWith(2);
        }
        return;
    }
    if (Working) return;
    if (sender == BtnExit) {
        CloseWith(1);
    } else if (sender == BtnChance) {
        OpenChance();
    } else if (sender == Btn1) {
        Keep(kOpenerId);
    } else if (sender == Btn2) {
        Sell(kOpenerId);
    } else if (sender == Btn3) {
        CloseWith(2);
    }
}

void CPopupResultFishnetDetail::OnBackKey() {
    if (Busy || Working || G_Data()->TutoKind > 0) return;
    CloseWith(1);
}

void CPopupResultFishnetDetail::OnNotiCode(int code) {
    CGlobalData* g = G_Data();
    switch (code) {
        case 1:
            Busy = 0;
            Working = 0;
            break;
        case 10:
            Busy = 0;
            RefreshGp();
            SetShown(BtnChance, g->GPChanceOn == 1 && g->GetChanceItem(g->CatchFish.code) > 0 &&
                                    g->CatchFish.GpChanceKind == 0);
            break;
        case 50:
            Busy = 0;
            RequestEnded();
            break;
        default:
            break;
    }
}

void CPopupResultFishnetDetail::RequestEnded() {
    CGlobalData* g = G_Data();
    switch (g->NetKind) {
        case 29:
        case 30:
            KeptOrSold(g->NetKind);
            CCatchRules::RemoveCatch(*g, g->CatchSel);
            // The count is read after the removal: with two catches one is left and the code is 2,
            // with one none is left and it is 51. Working is not cleared here, so touches stay
            // blocked during the close.
            CloseWith(g->RunCatchCount > 0 ? 2 : 51);
            break;
        case 69:
            Working = 0;
            SetShown(ImageFace, false);
            break;
        default:
            Working = 0;
            break;
    }
}

void CPopupResultFishnetDetail::CloseWith(int result) {
    Result = result;
    CloseBoing();
}

void CPopupResultFishnetDetail::CloseEndAction(engine::Node*) {
    // Posting or leaving the parent may drop the last reference, so the popup holds itself until
    // this method returns.
    engine::Retained<CPopupResultFishnetDetail> keep(this);
    PostResult(Result);
    removeFromParent(true);
}
