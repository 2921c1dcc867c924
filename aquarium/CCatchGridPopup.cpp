/*
 * Runs the result screen of a multi-catch: it shows the grid, opens one child popup at a time and
 * reacts to the codes that come back. The selected catch, the keep policy and the three catch
 * lists travel through CGlobalData, so they are set before a child is opened or a request is sent.
 * OnNotiCode is the hub: depending on the code it walks the jackpot chain on, rebuilds the grid or
 * closes the popup. Busy is raised while a child is up and holds back the periodic work.
 */
#include "aquarium/CCatchGridPopup.h"

#include "aquarium/CAquaTankView.h"
#include "aquarium/CCatchRules.h"
#include "aquarium/CPopupResultCombo.h"
#include "aquarium/CPopupResultFishnetDetail.h"
#include "aquarium/CPopupResultFishnetNoti.h"
#include "aquarium/CPopupResultFishnetSellNoti.h"
#include "core/CGlobalData.h"
#include "engine/base/StringValue.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "inventory/CPopupTutoResult.h"

namespace {

int ValueOf(const _ENUMBER& cell) {
    return CGlobalData::G_Data()->Encrypt->GetValue(&cell);
}

}  // namespace

bool CCatchGridPopup::InitGrid(const char* layout, bool play) {
    if (!InitFrame(layout, false)) return false;
    if (play) {
        if (engine::Timeline* once = BasicUtil.GetSCBTimeline(layout)) {
            RootNode->runTimeline(once);
            once->playFrom(0, false);
        }
    }
    // The back key does nothing here, so the result ends only by way of its codes and the catch
    // cannot be left undecided.
    SetBackKey(BackKey::None);
    for (int i = 0; i < 4; ++i) {
        Btn[i] = BasicUtil.KvButton(BaseNode, "Btn_" + std::to_string(i + 1), Listener());
        if (Btn[i]) Btn[i]->setVisible(true);
    }
    Btn10000 = BasicUtil.KvButton(BaseNode, "Btn_10000", Listener());
    if (Btn10000) Btn10000->setVisible(false);
    ImageData = BaseNode->childByName("Image_data");
    // Runs more often than needed; update itself thins the calls out to one pass per kSparkleTick.
    schedule(engine::tickHandler(&CCatchGridPopup::update), 0.01f);
    return true;
}

engine::Button* CCatchGridPopup::GetButton(int n) const {
    return n >= 1 && n <= 4 ? Btn[n - 1] : nullptr;
}

void CCatchGridPopup::BuildGrid() {
    CGlobalData* g = G_Data();
    // Must come before the labels, because it is the grid's build that writes SellExp, SellGold
    // and SellGp.
    Grid.Build(RootNode, BaseNode, BasicUtil, Listener());
    if (ImageData == nullptr) return;
    CAquaTankView::SetText(ImageData->childByName("Label_Ecount"), CAquaTankView::Money(ValueOf(g->SellExp)));
    CAquaTankView::SetText(ImageData->childByName("Label_Gcount"), CAquaTankView::Money(ValueOf(g->SellGold)));
    // Multiplied in 64 bits and clamped afterwards: 100,000,000 points for each of 30 catches
    // would already pass the range of an int. With 200 points and 12 catches the label shows 2400.
    const std::int64_t points = std::int64_t{g->CatchPoint} * static_cast<std::int64_t>(g->ResultFish.size());
    CAquaTankView::SetText(ImageData->childByName("Label_Ccount"),
                           CAquaTankView::Money(CBasicUtil::ClampToInt(points)));
    CAquaTankView::SetText(ImageData->childByName("Label_Ccount_0"), CAquaTankView::Money(ValueOf(g->SellGp)));
}

void CCatchGridPopup::update(float dt) {
    SparkleClock += dt;
    // The small slack absorbs float rounding: ten steps of 0.01 may add up to slightly less than
    // 0.1, which would put the tick off by one more call.
    if (SparkleClock + 1e-4f < kSparkleTick) return;
    SparkleClock = 0;
    // Tested after the clock is reset, so ticks that fall due under a child are dropped and do not
    // pile up.
    if (Busy) return;
    Grid.PlaceSparkles();
    OnTick();
}

template <class P>
P* CCatchGridPopup::OpenChild(int tag) {
    Busy = 1;
    NotiMessage(engine::StringValue::create("0"));
    P* child = P::createScene();
    if (child == nullptr) {
        // No child exists that could report its close, so "1" is sent in its place.
        NotiMessage(engine::StringValue::create("1"));
        return nullptr;
    }
    child->SetBKColor(Dim());
    child->SetCreate(Figures.notiName, Figures.openerId, tag);
    addChild(child, kPopupZ, tag);
    return child;
}

// Copies the keys instead of walking the grid's map, because catches can leave the run while the
// chain is going. Chain is set before the first catch opens, so that the code coming back leads to
// NextInChain. Without jackpots it returns false and opens nothing.
bool CCatchGridPopup::StartChain() {
    ChainOrder.clear();
    for (const auto& [key, fish] : Grid.Jackpots()) ChainOrder.push_back(key);
    ChainCursor = 0;
    if (ChainOrder.empty()) return false;
    Chain = 1;
    OpenCatch(ChainOrder[0]);
    return true;
}

void CCatchGridPopup::NextInChain() {
    CGlobalData* g = G_Data();
    // Steps first, since the cursor still stands on the catch just closed. With keys 2, 5 and 7
    // the first call looks at 5, the next at 7, and the third ends the chain.
    while (++ChainCursor < ChainOrder.size()) {
        // A catch the detail kept or sold has left the run.
        if (g->ResultFish.count(ChainOrder[ChainCursor]) > 0) {
            OpenCatch(ChainOrder[ChainCursor]);
            return;
        }
    }
    Chain = 0;
    ChainOrder.clear();
    // Catches handled during the chain did not refresh the grid one by one, so it is rebuilt once
    // here.
    BuildGrid();
}

void CCatchGridPopup::OpenCatch(int key) {
    CGlobalData* g = G_Data();
    auto found = g->ResultFish.find(key);
    if (found == g->ResultFish.end()) return;
    // The key, the copy and the record mark must all be in place before the child is created. A
    // key no longer in the run returns earlier and leaves the previous selection alone.
    g->CatchSel = key;
    g->CatchFish = found->second;
    g->NewScoreOn = Grid.NewScoreOf(key) ? 1 : 0;
    if (Figures.comboOn9055 && g->CatchFish.code == 9055 && g->ComboOn == 1)
        OpenChild<CPopupResultCombo>(CPopupResultCombo::kTag);
    else
        OpenChild<CPopupResultFishnetDetail>(CPopupResultFishnetDetail::kTag);
}

void CCatchGridPopup::OpenKeep(int policy) {
    CGlobalData* g = G_Data();
    // Empties what an earlier keep that was turned down may have left, so that no old fish slips
    // into this one.
    g->CatchSellList.clear();
    g->CatchKeepList.clear();
    g->CatchSpecialList.clear();
    g->CatchKeepPolicy = policy;
    OpenChild<CPopupResultFishnetNoti>(CPopupResultFishnetNoti::kTag);
}

void CCatchGridPopup::SellAll() {
    CGlobalData* g = G_Data();
    g->CatchSellList.clear();
    g->CatchKeepList.clear();
    g->CatchSpecialList.clear();
    if (g->OptNetResultHide == 0) {
        g->CatchKeepPolicy = 1;
        OpenChild<CPopupResultFishnetSellNoti>(CPopupResultFishnetSellNoti::kTag);
        return;
    }
    SellNow();
}

// The order matters: SellEverything fills the lists and totals, CreditSale reads them, and only
// then does request 73 go out.
void CCatchGridPopup::SellNow() {
    CGlobalData* g = G_Data();
    g->CatchKeepPolicy = 1;
    CCatchRules::SellEverything(*g);
    CCatchRules::CreditSale(*g, Figures.touchQuestOnSale);
    CPopupFrame::CallNetwork(73, Figures.openerId);
}

void CCatchGridPopup::Pop_Tutorial() {
    CGlobalData* g = G_Data();
    if (Tutorial.IsUp() || !Tutorial.Show(this, BasicUtil, Listener())) return;
    if (engine::Timeline* pages = Tutorial.Overlay()->timeline()) pages->playAnimation("tuto1", true);
    // Set only once the overlay is really up; an overlay already showing, or one that fails to
    // show, leaves TutoOn untouched.
    g->TutoOn = 1;
}

void CCatchGridPopup::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (sender == nullptr) return;
    CGlobalData* g = G_Data();
    // While a tutorial chapter runs, neither the grid nor the buttons see a touch, and the chapter
    // itself gets releases only.
    if (g->TutoKind > 0) {
        if (type == engine::TouchStage::Ended) TutorialTouch(sender);
        return;
    }
    int picked = 0;
    // Asked before the filter for releases below, since the grid needs the press and the moves to
    // tell a tap from a drag.
    if (Grid.OnTouch(sender, type, picked)) {
        if (picked > 0) OpenCatch(picked);
        return;
    }
    if (type != engine::TouchStage::Ended) return;
    if (sender == Btn[0]) {
        OpenKeep(0);
    } else if (sender == Btn[2]) {
        OpenKeep(2);
    } else if (sender == Btn[3]) {
        OpenKeep(3);
    } else if (sender == Btn[1] || (Btn10000 != nullptr && sender == Btn10000)) {
        SellAll();
    }
}

void CCatchGridPopup::OnNotiCode(int code) {
    CGlobalData* g = G_Data();
    switch (code) {
        case 1:
            Busy = 0;
            if (Chain) NextInChain();
            break;
        case 2:
            Busy = 0;
            // Code 2 differs from 1 only outside the chain, where the catches have changed and the
            // grid must be drawn again.
            if (Chain)
                NextInChain();
            else
                BuildGrid();
            break;
        case 50:
            Busy = 0;
            if (g->NetKind == 36) {
                OpenChild<CPopupTutoResult>(CPopupTutoResult::kTag);
                break;
            }
            if (g->NetKind == 73) {
                // A sale also ends with request 73, but it leaves CatchKeepList empty, so nothing
                // is added to the tanks then.
                CCatchRules::KeepInTanks(*g);
                g->SetEffectSound(kKeptSound, false);
            } else {
                g->SetEffectSound(kSoldSound, false);
            }
            CloseBoing();
            break;
        // Only closes. The confirmation that sends "51" has already put the fish into their tanks,
        // and doing so again would add them twice.
        case 51:
            Busy = 0;
            CloseBoing();
            break;
        default:
            break;
    }
}

void CCatchGridPopup::CloseEndAction(engine::Node*) {
    // Holds the popup until the function returns, since leaving the parent may drop the last other
    // reference to it.
    engine::Retained<CCatchGridPopup> keep(this);
    PostResult(Figures.closeResult);
    removeFromParent(true);
}
