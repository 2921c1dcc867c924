#include "events/CPopupPreminumRoulette.h"

#include <cstdio>

#include "core/CGlobalData.h"
#include "core/Cats.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PropertyActions.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "events/CPopupRouletteResult.h"
#include "events/CPopupRouletteResult2.h"
#include "scenes/lobby/CPopupInven.h"
#include "shop/CPopupStoreMain.h"

namespace {

template <class T>
T* ChildAs(engine::Node* node, const std::string& name) {
    return node != nullptr ? dynamic_cast<T*>(node->childByName(name)) : nullptr;
}

void SetShown(engine::Node* node, bool on) {
    if (node != nullptr) node->setVisible(on);
}

}  // namespace

int CPopupPreminumRoulette::SlotAngle(int slot) {
    return static_cast<int>(2880.0 - slot * 17.14 - 8.5);
}

bool CPopupPreminumRoulette::init() {
    if (!InitFrame(kLayout, false, "Image_rolubase")) return false;
    SetBackKey(BackKey::Own);
    if (engine::Timeline* timeline = BasicUtil.GetSCBTimeline(kLayout)) {
        timeline->onLastFrame([this] { CSBEndAction(); });
        RootNode->runTimeline(timeline);
        timeline->playFrom(0, false);
    }
    Pan = BaseNode->childByName("Image_pan");
    BtnStart = BasicUtil.KvButton(BaseNode, "Btn_start", Listener());
    for (int i = 0; i < kSlots && Pan != nullptr; ++i) {
        SlotImages[i] = ChildAs<engine::ImageView>(Pan, "Image_" + std::to_string(i + 1));
        SlotLabels[i] = ChildAs<engine::Label>(Pan, "Label_" + std::to_string(i + 1));
    }
    engine::Node* bar = RootNode->childByName("Image_Pearlbar_0");
    BtnRoullet = BasicUtil.KvButton(RootNode, "Image_Pearlbar_0", "Btn_Roullet", Listener());
    LabelTickets = ChildAs<engine::DigitLabel>(bar, "ALabel_count");
    BtnLV = BasicUtil.KvButton(RootNode, "Btn_LV", Listener());
    BtnBack = BasicUtil.KvButton(RootNode, "Btn_back", Listener());
    BtnX10 = BasicUtil.KvButton(RootNode, "Btn_X10start", Listener());
    CGlobalData* g = G_Data();
    if (LabelTickets != nullptr) LabelTickets->setText(std::to_string(g->GetHoldItem(kTicket)));
    if (auto* level = ChildAs<engine::DigitLabel>(BtnLV, "ALabel_count"))
        level->setText(std::to_string(g->MyCats != nullptr ? g->MyCats->GetLv() : 1));
    State = kOpening;
    Busy = 1;
    First();
    schedule(engine::tickHandler(&CPopupPreminumRoulette::update), 0.1f);
    ObserveShop(kNotiName);
    return true;
}

void CPopupPreminumRoulette::First() {
    const CGlobalData* g = G_Data();
    // Only the slots the wheel has widgets for are shown.
    for (int i = 0; i < g->BoxReplyCount && i < kSlots && i < 100; ++i) {
        char frame[40];
        std::snprintf(frame, sizeof frame, "Item/item_%d.png", g->WheelSlots[i][0]);
        CBasicUtil::spriteChange(SlotImages[i], frame);
        if (SlotLabels[i] != nullptr) SlotLabels[i]->setText("X" + std::to_string(g->WheelSlots[i][1]));
    }
    State = kReady;
    Busy = 0;
}

void CPopupPreminumRoulette::CSBEndAction() {
    Busy = 0;
}

engine::ImageView* CPopupPreminumRoulette::GetSlotImage(int slot) const {
    return slot >= 0 && slot < kSlots ? SlotImages[slot] : nullptr;
}

engine::Label* CPopupPreminumRoulette::GetSlotLabel(int slot) const {
    return slot >= 0 && slot < kSlots ? SlotLabels[slot] : nullptr;
}

void CPopupPreminumRoulette::update(float) {
    if (Busy == 0 && LabelTickets != nullptr)
        LabelTickets->setText(std::to_string(G_Data()->GetHoldItem(kTicket)));
}

void CPopupPreminumRoulette::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr || Busy != 0) return;
    if (sender == BtnStart) {
        Spin(1);
    } else if (sender == BtnX10) {
        Spin(10);
    } else if (sender == BtnBack) {
        CloseEndAction(nullptr);
    } else if (sender == BtnLV) {
        Pop_Inven();
    } else if (sender == BtnRoullet) {
        G_Data()->StoreTab = 0;
        Pop_Store();
    }
}

void CPopupPreminumRoulette::Spin(int n) {
    CGlobalData* g = G_Data();
    if (g->GetHoldItem(kTicket) < n) {
        TooFewTickets();
        return;
    }
    ShowButtons(false);
    g->BoxDrawCount = n;
    g->PRouletteCount += n;
    Spinning = true;
    CallNetwork(22);
}

void CPopupPreminumRoulette::TooFewTickets() {
    // Closing the message opens the basic store on the roulette, its grid at the premium tickets.
    G_Data()->StoreJump = 4;
    Pop_Noti(1234, 2, kOpenerId);
}

void CPopupPreminumRoulette::ShowButtons(bool on) {
    SetShown(BtnStart, on);
    SetShown(BtnBack, on);
    SetShown(BtnX10, on);
    SetShown(BtnLV, on);
    if (BtnRoullet != nullptr) BtnRoullet->setEnabled(on);
}

void CPopupPreminumRoulette::OnBackKey() {
    if (Busy == 0 && G_Data()->TutoKind < 1 && State == kReady) CloseEndAction(nullptr);
}

void CPopupPreminumRoulette::CloseEndAction(engine::Node*) {
    if (Closing) return;
    Closing = true;
    engine::Retained<CPopupPreminumRoulette> keep(this);
    PostResult(1);
    removeFromParent(true);
}

void CPopupPreminumRoulette::OnNotiCode(int code) {
    if (code == 1) {
        Busy = 0;
        // A spin whose request an error ended: nothing was drawn, and the roulette stands as before.
        if (Spinning) {
            Spinning = false;
            ShowButtons(true);
        }
    } else if (code == 50 && G_Data()->NetKind == 22) {
        Spinning = false;
        Turn();
    }
}

void CPopupPreminumRoulette::Turn() {
    CGlobalData* g = G_Data();
    State = kTurning;
    // The wheel stops on the last slot that holds the first prize; an empty draw or a prize on no
    // slot leaves the slot of the last spin.
    if (!g->DrawnPrizes.empty()) {
        const tagRandomBox& first = g->DrawnPrizes.front();
        for (int i = 0; i < g->WheelSlotCount && i < 100; ++i)
            if (g->WheelSlots[i][0] == first.itemid && g->WheelSlots[i][1] == first.itemcount) g->WheelWinSlot = i;
    }
    if (Pan != nullptr) {
        Pan->run(engine::Sequence::create({
            engine::EaseOut::create(engine::RotateTo::create(3.0f, static_cast<float>(SlotAngle(g->WheelWinSlot))),
                                    3.0f),
            engine::DelayTime::create(1.0f),
            engine::Call::create(this, [this] { RouletteEndAction(); }),
        }));
    }
    SetShown(BtnStart, false);
    g->SetEffectSound("snd/s12.wav", false);
}

void CPopupPreminumRoulette::RouletteEndAction() {
    CGlobalData* g = G_Data();
    g->StopAllEffect();
    State = kTurned;
    if (g->BoxDrawCount < 2) {
        if (auto* prize = OpenChild<CPopupRouletteResult>(kNotiName, kOpenerId, CPopupRouletteResult::kTag))
            prize->SetRouletteInit();
    } else if (auto* prizes = OpenChild<CPopupRouletteResult2>(kNotiName, kOpenerId, CPopupRouletteResult2::kTag)) {
        prizes->SetRouletteInit();
    }
}

void CPopupPreminumRoulette::ResultData() {
    KeptTargets.ResumeAll();
    Busy = 0;
    State = kReady;
    ShowButtons(true);
}

void CPopupPreminumRoulette::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}

void CPopupPreminumRoulette::Pop_Inven() {
    OpenChild<CPopupInven>(kNotiName, kOpenerId, CPopupInven::kTag);
}

void CPopupPreminumRoulette::Pop_Store() {
    OpenChild<CPopupStoreMain>(kNotiName, kOpenerId, CPopupStoreMain::kTag);
}
