/*
 * Sells one aquarium tank for pearls, with CloseResult and MessageId carrying the outcome from the
 * start of a close to the end of its animation. A touch on the send button leads to Buy, which
 * either closes at once for want of pearls or changes the global records and starts request 31,
 * whose end arrives in CloseNetEnd. CloseEndAction then chooses between a message box on the
 * opener and a plain result.
 */
#include "aquarium/CPopupAquaBuy.h"

#include <algorithm>

#include "aquarium/CAquaRules.h"
#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "scenes/CPopupNoti.h"

bool CPopupAquaBuy::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::Own);
    BtnSend = BasicUtil.KvButton(BaseNode, "Btn_send", Listener());
    BtnCancel = BasicUtil.KvButton(BaseNode, "Btn_cancel", Listener());
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    engine::Node* bar = BaseNode->childByName("Bar_Pay");
    LabelPrice = dynamic_cast<engine::Label*>(bar ? bar->childByName("Label_count") : nullptr);
    SetInit(G_Data()->AquaSel);
    ObserveNoti(kNotiName);
    popBoing();
    Busy = 1;
    return true;
}

void CPopupAquaBuy::SetInit(int tank) {
    Tank = std::clamp(tank, 0, CAquaRules::kTanks - 1);
    if (LabelPrice) LabelPrice->setInputString(std::to_string(CAquaRules::TankPrice(G_Data()->AquaSel)));
}

void CPopupAquaBuy::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    if (sender == BtnSend) {
        Buy();
    } else if (sender == BtnCancel || sender == BtnExit) {
        CloseResult = kClosed;
        CloseBoing();
    }
}

void CPopupAquaBuy::OnBackKey() {
    if (G_Data()->TutoKind > 0) return;
    CloseResult = kClosed;
    CloseBoing();
}

// The pearls are checked before anything changes, so a refusal leaves the records as they were.
// Holding exactly the price is enough: at a price of 100, 99 held is refused and 100 leaves 0.
void CPopupAquaBuy::Buy() {
    CGlobalData* g = G_Data();
    const int price = CAquaRules::TankPrice(Tank);
    if (g->GetHoldItem(CAquaRules::kPearls) < price) {
        CloseResult = kNotEnough;
        MessageId = kNotEnoughText;
        CloseBoing();
        return;
    }
    g->AquaSel = Tank;
    g->AddHoldItem(CAquaRules::kPearls, -price);
    g->AquaOpen[Tank] = 1;
    // The pearl gauge of the records ("101_PearlCount"), kept at its cap.
    g->CapCount[5] = std::min(CBasicUtil::ClampToInt(std::int64_t{g->CapCount[5]} + price), g->CapLimit[5]);
    CPopupFrame::CallNetwork(31, kOpenerId);
}

void CPopupAquaBuy::OnNotiCode(int code) {
    if (code == 1) Busy = 0;
}

void CPopupAquaBuy::CloseNetEnd() {
    // Resuming comes before the request check, so the kept targets run again whichever request has
    // ended.
    KeptTargets.ResumeAll();
    if (G_Data()->NetKind != 31) return;
    CloseResult = kBought;
    MessageId = kBoughtText;
    CloseBoing();
}

void CPopupAquaBuy::CloseEndAction(engine::Node*) {
    // Keeps the popup alive until this method returns, since removeFromParent may drop the last
    // other reference to it.
    engine::Retained<CPopupAquaBuy> keep(this);
    engine::Node* opener = parent();
    if (CloseResult == kClosed || opener == nullptr) {
        PostResult(1);
    } else if (CPopupNoti* box = CPopupNoti::createScene()) {
        box->SetBKColor(Dim());
        box->SetCreate(OpenerName, OpenerId, CPopupNoti::kTag);
        box->SetMessage(MessageId);
        // Too few pearls: the box leads to the pearl store.
        box->SetCloseKind(CloseResult == kNotEnough ? 1 : 0);
        opener->addChild(box, kPopupZ, CPopupNoti::kTag);
    } else {
        // With no box to show, the opener still gets an answer.
        PostResult(1);
    }
    removeFromParent(true);
}
