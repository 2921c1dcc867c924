#include "events/CPopupRoulette.h"

#include <cstdio>

#include "core/CGlobalData.h"
#include "core/Cats.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PropertyActions.h"
#include "engine/graphics/Sprite.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitLabel.h"
#include "events/CPopupRouletteResult.h"
#include "scenes/lobby/CPopupInven.h"
#include "shop/CPopupStoreMain.h"

namespace {

constexpr int kInventoryChapter = 8;
constexpr int kRouletteCap = 6;  // the capped counter "101_RouletteCount"

template <class T>
T* ChildAs(engine::Node* node, const std::string& name) {
    return node != nullptr ? dynamic_cast<T*>(node->childByName(name)) : nullptr;
}

void SetShown(engine::Node* node, bool on) {
    if (node != nullptr) node->setVisible(on);
}

}  // namespace

bool CPopupRoulette::init() {
    if (!InitFrame(kLayout, false, "Image_rolubase")) return false;
    SetBackKey(BackKey::Own);
    if (engine::Timeline* timeline = BasicUtil.GetSCBTimeline(kLayout)) {
        timeline->onLastFrame([this] { CSBEndAction(); });
        RootNode->runTimeline(timeline);
        timeline->playFrom(0, false);
    }
    BtnStart = BasicUtil.KvButton(BaseNode, "Btn_start", Listener());
    Wheel = BaseNode->childByName("Spr_rolu_base1");
    for (int i = 0; i < kSlots && Wheel != nullptr; ++i) {
        SlotSprites[i] = ChildAs<engine::Sprite>(Wheel, "Spr_" + std::to_string(i + 1));
        SlotLabels[i] = ChildAs<engine::DigitLabel>(Wheel, "ALabel_" + std::to_string(i + 1));
    }
    BtnRoullet = BasicUtil.KvButton(RootNode, "Image_Pearlbar_0", "Btn_Roullet", Listener());
    LabelTickets = ChildAs<engine::DigitLabel>(RootNode->childByName("Image_Pearlbar_0"), "ALabel_count");
    BtnLV = BasicUtil.KvButton(RootNode, "Btn_LV", Listener());
    BtnBack = BasicUtil.KvButton(RootNode, "Btn_back", Listener());
    SetShown(BtnBack, false);
    CGlobalData* g = G_Data();
    if (LabelTickets != nullptr) LabelTickets->setText(std::to_string(g->GetHoldItem(kTicket)));
    if (auto* level = ChildAs<engine::DigitLabel>(BtnLV, "ALabel_count"))
        level->setText(std::to_string(g->MyCats != nullptr ? g->MyCats->GetLv() : 1));
    State = kOpening;
    Busy = 1;
    schedule(engine::tickHandler(&CPopupRoulette::update), 0.1f);
    ObserveShop(kNotiName);
    return true;
}

void CPopupRoulette::CSBEndAction() {
    CallNetwork(21);
}

void CPopupRoulette::CloseRouletteList() {
    First();
}

void CPopupRoulette::First() {
    const CGlobalData* g = G_Data();
    for (int i = 0; i < kSlots && i < g->WheelSlotCount; ++i) {
        char frame[40];
        std::snprintf(frame, sizeof frame, "Item/item_%d.png", g->WheelSlots[i][0]);
        CBasicUtil::spriteChange(SlotSprites[i], frame);
        if (SlotLabels[i] != nullptr) SlotLabels[i]->setText("." + std::to_string(g->WheelSlots[i][1]));
    }
    State = kReady;
    SetShown(BtnBack, true);
    SetShown(BtnRoullet, true);
    SetShown(BtnLV, true);
    Busy = 0;
}

void CPopupRoulette::update(float) {
    if (Busy != 0) return;
    CGlobalData* g = G_Data();
    if (g->TutoKind == kInventoryChapter && g->TutoOn == 0 && (g->TutoPhase == 2 || g->TutoPhase == 4)) {
        if (g->TutoPhase == 2) g->AddHoldItem(kTicket, 1);
        Pop_Tutorial();
        if (Tutorial.IsUp()) g->TutoOn = 1;
    }
    const int held = g->GetHoldItem(kTicket) - (g->TutoKind == kInventoryChapter ? 5 : 0);
    if (LabelTickets != nullptr) LabelTickets->setText(std::to_string(held));
}

void CPopupRoulette::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    CGlobalData* g = G_Data();
    if (g->TutoKind > 0) {
        if (g->TutoOn != 1 || Tutorial.Next(sender)) return;
        if (!Tutorial.IsUp() || !CTutorialOverlay::OnLastPage() || g->TutoKind != kInventoryChapter) return;
        if (g->TutoPhase == 2 && sender == BtnStart) {
            Tutorial.EndPhase();
            CallNetwork(22);
        } else if (g->TutoPhase == 4 && sender == BtnBack) {
            Tutorial.EndPhase();
            CloseEndAction(nullptr);
        }
        return;
    }
    if (Busy != 0) return;
    if (sender == BtnStart && (State == kReady || State == kTurned)) {
        if (g->GetHoldItem(kTicket) >= 1) {
            g->BoxCostItem = kTicket;
            g->QuestProcess(7, 0, 1);
            int& count = g->CapCount[kRouletteCap];
            if (++count > g->CapLimit[kRouletteCap]) count = g->CapLimit[kRouletteCap];
            CallNetwork(22);
        } else {
            Pop_Noti(1234, 3, kOpenerId);
        }
    } else if (sender == BtnBack) {
        CloseEndAction(nullptr);
    } else if (sender == BtnRoullet) {
        g->StoreTab = 1;
        OpenChild<CPopupStoreMain>(kNotiName, kOpenerId, CPopupStoreMain::kTag);
    } else if (sender == BtnLV) {
        Pop_Inven();
    }
}

void CPopupRoulette::OnBackKey() {
    if (Busy == 0 && G_Data()->TutoKind < 1 && State == kReady) CloseEndAction(nullptr);
}

void CPopupRoulette::CloseEndAction(engine::Node*) {
    if (Closing) return;
    Closing = true;
    engine::Retained<CPopupRoulette> keep(this);
    PostResult(1);
    removeFromParent(true);
}

void CPopupRoulette::OnNotiCode(int code) {
    CGlobalData* g = G_Data();
    if (code == 1) {
        Busy = 0;
    } else if (code == 50 && g->NetKind == 21) {
        CloseRouletteList();
    } else if (code == 50 && g->NetKind == 22) {
        if (!g->DrawnPrizes.empty()) {
            const tagRandomBox& first = g->DrawnPrizes.front();
            for (int i = 0; i < g->WheelSlotCount && i < kSlots; ++i)
                if (g->WheelSlots[i][0] == first.itemid && g->WheelSlots[i][1] == first.itemcount) g->WheelWinSlot = i;
        }
        CloseRoulettNetwork();
    }
}

void CPopupRoulette::ShowButtons(bool on) {
    SetShown(BtnStart, on);
    SetShown(BtnBack, on);
    SetShown(BtnLV, on);
    if (BtnRoullet != nullptr) BtnRoullet->setEnabled(on);
}

void CPopupRoulette::CloseRoulettNetwork() {
    CGlobalData* g = G_Data();
    State = kTurning;
    if (Wheel != nullptr) {
        Wheel->run(engine::Sequence::create({
            engine::EaseOut::create(engine::RotateTo::create(3.0f, static_cast<float>(2880 - 45 * g->WheelWinSlot)),
                                    3.0f),
            engine::DelayTime::create(1.0f),
            engine::Call::create(this, [this] { RouletteEndAction(); }),
        }));
    }
    ShowButtons(false);
    g->SetEffectSound("snd/s12.wav", false);
}

void CPopupRoulette::RouletteEndAction() {
    G_Data()->StopAllEffect();
    Busy = 1;
    State = kTurned;
    if (auto* prize = OpenChild<CPopupRouletteResult>(kNotiName, kOpenerId, CPopupRouletteResult::kTag))
        prize->SetRouletteInit();
}

void CPopupRoulette::ResultData() {
    KeptTargets.ResumeAll();
    Busy = 0;
    State = kReady;
    ShowButtons(true);
}

void CPopupRoulette::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}

void CPopupRoulette::Pop_Inven() {
    OpenChild<CPopupInven>(kNotiName, kOpenerId, CPopupInven::kTag);
}
