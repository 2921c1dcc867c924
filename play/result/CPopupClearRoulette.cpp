/*
 * Runs the bonus wheel from the filled slots to the closing code 60. First puts the box's prizes
 * on the wheel, a press on start sends the draw request, and its code 50 picks the winning slot
 * and starts the spin. The end of the spin opens the prize display, and code 61 then brings the
 * music back and closes the wheel. Busy blocks touches during the opening and the spin, while Spun
 * and Closing keep later codes from reopening the draw or closing twice.
 */
#include "play/result/CPopupClearRoulette.h"

#include <algorithm>
#include <cstdio>

#include "core/CGlobalData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PropertyActions.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "play/result/RunEndRules.h"
#include "events/CPopupRouletteResult.h"

bool CPopupClearRoulette::init() {
    if (!InitOnce(kLayout, "Panel_rul", [this] { CSBEndAction(); })) return false;
    SetBackKey(BackKey::None);
    RootNode->setAnchor(engine::Vec2(0.5f, 0.5f));
    RootNode->setPosition(engine::Vec2(400, 240));
    BtnStart = BasicUtil.KvButton(BaseNode, "Btn_start", Listener());
    Wheel = BasicUtil.KvSprite(BaseNode, "Spr_rolu_base1");
    // First ends by clearing Busy, so it has to run before Busy is set below; the other way round,
    // start would take touches during the opening animation.
    First();
    // Nothing reacts until the opening animation has ended.
    Busy = 1;
    ObserveNoti(kNotiName);
    return true;
}

void CPopupClearRoulette::First() {
    CGlobalData* data = G_Data();
    FilledSlots = 0;
    // As many rows as the box has, on the positions the wheel has widgets for.
    const int rows = std::clamp(data->BoxReplyCount, 0, 100);
    // Widget names count from 1 and WheelSlots from 0, hence i - 1 below.
    for (int i = 1; i <= rows && Wheel != nullptr; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "Spr_%d", i);
        auto* icon = dynamic_cast<engine::Sprite*>(Wheel->childByName(name));
        std::snprintf(name, sizeof name, "ALabel_%d", i);
        engine::Node* count = Wheel->childByName(name);
        // Stops at the first position lacking its icon or its label, so FilledSlots counts an
        // unbroken run from 1. With 7 rows and widgets for 5, i = 6 finds nothing and FilledSlots
        // stays 5.
        if (icon == nullptr || count == nullptr) break;
        char frame[32];
        std::snprintf(frame, sizeof frame, "Item/item_%d.png", data->WheelSlots[i - 1][0]);
        CBasicUtil::spriteChange(icon, frame);
        // The buffer was reused above and now holds the label's name, not the icon's.
        ShowText(Wheel, name, "." + std::to_string(data->WheelSlots[i - 1][1]));
        FilledSlots = i;
    }
    Busy = 0;
    // The wheel's tune runs as an effect, in place of the state's music.
    data->StopBGSound();
    data->SetEffectSound(kTune, false);
}

void CPopupClearRoulette::CSBEndAction() {
    Busy = 0;
}

void CPopupClearRoulette::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (Busy != 0 || type != engine::TouchStage::Ended) return;
    if (BtnStart != nullptr && sender == BtnStart && BtnStart->isVisible()) {
        // Hiding start is what prevents a second draw request, since the test above demands a
        // visible button.
        BtnStart->setVisible(false);
        CallNetwork(kDrawRequest, kOpenerId, NetPause::Usual);
    }
}

void CPopupClearRoulette::OnNotiCode(int code) {
    CGlobalData* data = G_Data();
    switch (code) {
        case 1:
            Busy = 0;
            // The draw ended without a prize: the player may press start again.
            if (data->NetKind == kDrawRequest && !Spun && BtnStart != nullptr) BtnStart->setVisible(true);
            break;
        case 50:
            // Cleared for any answered request; for the draw, CloseRoulettNetwork sets it again at
            // once for the spin.
            Busy = 0;
            if (data->NetKind == kDrawRequest) CloseRoulettNetwork();
            break;
        case 61:
            data->SetBGSound();
            CloseWheel();
            break;
        default:
            break;
    }
}

void CPopupClearRoulette::CloseRoulettNetwork() {
    CGlobalData* data = G_Data();
    // Set before anything else happens, so that a later code 1 can't bring start back after the
    // prize has been drawn.
    Spun = true;
    // WheelSlotCount, not BoxReplyCount: the draw has put its own row count there.
    data->WheelWinSlot =
        RunEnd::WheelWinSlot(data->WheelSlots, data->WheelSlotCount, data->DrawnPrizes, data->WheelWinSlot);
    Busy = 1;
    // The turn, the rest and the call run in sequence, so the prize appears only after the wheel
    // has stood still for a moment. Without a wheel sprite the end step is called directly, and
    // the player still gets to the prize display.
    if (Wheel != nullptr) {
        Wheel->run(engine::Sequence::create({
            engine::EaseOut::create(engine::RotateTo::create(RunEnd::kWheelSpinSeconds,
                                                             RunEnd::WheelStopAngle(data->WheelWinSlot)),
                                    RunEnd::kWheelSpinRate),
            engine::DelayTime::create(RunEnd::kWheelRestSeconds),
            engine::Call::create([this] { RouletteEndAction(); }),
        }));
    } else {
        RouletteEndAction();
    }
    // A code 1 that came before the draw's answer may have shown start again, so it is hidden here
    // too.
    if (BtnStart != nullptr) BtnStart->setVisible(false);
    data->SetEffectSound(kSpinSound, false);
}

void CPopupClearRoulette::RouletteEndAction() {
    // Ends the wheel's tune too.
    G_Data()->StopAllEffect();
    Pop_RouletteResult();
}

void CPopupClearRoulette::Pop_RouletteResult() {
    OpenChild(
        [] {
            CPopupRouletteResult* prize = CPopupRouletteResult::createScene();
            if (prize != nullptr) prize->SetRouletteInit();
            return prize;
        },
        kOpenerId, kPrizeTag, kPopupZ + 1, false);
}

void CPopupClearRoulette::CloseWheel() {
    // A second code 61 ends here; otherwise the opener could be sent 60 twice.
    if (Closing) return;
    Closing = true;
    // Run as an action so that the popup isn't removed while OnNotiCode is still executing on it.
    run(engine::Sequence::create({
        engine::CallWithNode::create([this](engine::Node* node) {
            // Outlasts the reference CloseEndAction takes for itself, so the popup still exists
            // when the lambda returns.
            engine::Retained<CPopupClearRoulette> hold(this);
            CloseEndAction(node);
        }),
    }));
}

void CPopupClearRoulette::CloseEndAction(engine::Node*) {
    engine::Retained<CPopupClearRoulette> keep(this);
    PostResult(60);
    removeFromParent(true);
}
