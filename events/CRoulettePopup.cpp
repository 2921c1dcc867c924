/*
 * Drives the part of a spin that the derived roulettes share, with State and Busy telling how far
 * it has come. InitRoulette starts busy in kOpening, and the hook CSBEndAction marks the end of
 * the entrance. FindWinSlot turns the draw into a slot number in the global data, TurnWheel plays
 * the turn and ends in the hook RouletteEndAction, and ResultData makes the roulette ready for
 * another spin.
 */
#include "events/CRoulettePopup.h"

#include "core/CGlobalData.h"
#include "core/Cats.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PropertyActions.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitLabel.h"
#include "inventory/CPopupInven.h"

bool CRoulettePopup::InitRoulette(const std::string& layout, const std::string& notiName, int ownId,
                                  int ticketItem) {
    if (!InitFrame(layout, false, "Image_rolubase")) return false;
    SetBackKey(BackKey::Own);
    OwnId = ownId;
    TicketItem = ticketItem;
    if (engine::Timeline* timeline = BasicUtil.GetSCBTimeline(layout)) {
        // The end handler is attached before the play starts, so the end of the entrance cannot be
        // missed.
        timeline->onLastFrame([this] { CSBEndAction(); });
        RootNode->runTimeline(timeline);
        timeline->playFrom(0, false);
    }
    BtnStart = BasicUtil.KvButton(BaseNode, "Btn_start", Listener());
    BtnRoullet = BasicUtil.KvButton(RootNode, "Image_Pearlbar_0", "Btn_Roullet", Listener());
    if (engine::Node* bar = RootNode->childByName("Image_Pearlbar_0"))
        LabelTickets = dynamic_cast<engine::DigitLabel*>(bar->childByName("ALabel_count"));
    BtnLV = BasicUtil.KvButton(RootNode, "Btn_LV", Listener());
    BtnBack = BasicUtil.KvButton(RootNode, "Btn_back", Listener());
    CGlobalData* g = G_Data();
    ShowTickets(g->GetHoldItem(TicketItem));
    // Without cat data the badge shows level 1.
    if (auto* level = BtnLV != nullptr ? dynamic_cast<engine::DigitLabel*>(BtnLV->childByName("ALabel_count")) : nullptr)
        level->setText(std::to_string(g->MyCats != nullptr ? g->MyCats->GetLv() : 1));
    State = kOpening;
    Busy = 1;
    ObserveShop(notiName);
    return true;
}

void CRoulettePopup::ShowTickets(int count) {
    if (LabelTickets != nullptr) LabelTickets->setText(std::to_string(count));
}

void CRoulettePopup::FindWinSlot(int slots) {
    CGlobalData* g = G_Data();
    if (g->DrawnPrizes.empty()) return;
    const tagRandomBox& first = g->DrawnPrizes.front();
    // Item and count must both match: a prize of 5 does not stop on a slot with 1 of the same
    // item. If slots 2 and 7 both match, 7 is kept.
    for (int i = 0; i < slots && i < g->WheelSlotCount && i < 100; ++i)
        if (g->WheelSlots[i][0] == first.itemid && g->WheelSlots[i][1] == first.itemcount) g->WheelWinSlot = i;
}

void CRoulettePopup::TurnWheel(engine::Node* wheel, int angle) {
    State = kTurning;
    if (wheel != nullptr) {
        // RotateTo takes an absolute angle, and the easing slows the wheel towards its stop.
        // RouletteEndAction follows 4 s after the start.
        wheel->run(engine::Sequence::create({
            engine::EaseOut::create(engine::RotateTo::create(3.0f, static_cast<float>(angle)), 3.0f),
            engine::DelayTime::create(1.0f),
            engine::Call::create(this, [this] { RouletteEndAction(); }),
        }));
    }
    G_Data()->SetEffectSound("snd/s12.wav", false);
}

void CRoulettePopup::ResultData() {
    KeptTargets.ResumeAll();
    Busy = 0;
    State = kReady;
    ShowButtons(true);
}

void CRoulettePopup::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, OwnId);
}

void CRoulettePopup::Pop_Inven() {
    OpenChild<CPopupInven>(NotiName, OwnId, CPopupInven::kTag);
}

void CRoulettePopup::CloseEndAction(engine::Node*) {
    // Set before the post, the flag makes a second close return at once, so the opener gets one
    // result.
    if (Closing) return;
    Closing = true;
    engine::Retained<CRoulettePopup> keep(this);
    PostResult(1);
    removeFromParent(true);
}
