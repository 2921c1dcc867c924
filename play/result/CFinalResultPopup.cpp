/*
 * Runs the closing steps of a finished run as a chain driven by notification codes. After the
 * pop-in and a wait the box is claimed; the reply opens the roulette, whose closing code leads
 * either to the double-up offer or to the OK button. Codes 1 and 50 can follow either request, so
 * NetKind tells which one they answer. Steps, fixed at construction, supplies what differs between
 * the popups.
 */
#include "play/result/CFinalResultPopup.h"

#include "core/CGlobalData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PropertyActions.h"
#include "engine/ui/Button.h"
#include "play/result/CPopupClearLH.h"
#include "play/result/CPopupClearLHQuestion.h"
#include "play/result/CPopupClearRoulette.h"
#include "play/result/RunEndRules.h"

void CFinalResultPopup::boingEndAction(engine::Node*) {
    run(engine::Sequence::create({
        engine::DelayTime::create(kBoxClaimDelay),
        engine::Call::create([this] { ClaimBox(); }),
    }));
}

void CFinalResultPopup::ClaimBox() {
    CGlobalData* data = G_Data();
    data->BoxKey = RunEnd::BoxKey(Steps.boxPrefix, data->PlayMode);
    data->BoxDrawCount = 1;
    CallNetwork(kBoxRequest, Steps.openerId, Steps.pause);
}

void CFinalResultPopup::ShowOk() {
    if (BtnOk != nullptr) BtnOk->setVisible(true);
}

bool CFinalResultPopup::ConfirmOnOk(engine::RefCounted* sender, engine::TouchStage type) {
    // False means the touch was not used, so a caller can go on to test its own buttons.
    if (type != engine::TouchStage::Ended || BtnOk == nullptr || sender != BtnOk || !BtnOk->isVisible())
        return false;
    CallNetwork(kConfirmRequest, Steps.openerId, Steps.pause);
    return true;
}

void CFinalResultPopup::OnNotiCode(int code) {
    CGlobalData* data = G_Data();
    switch (code) {
        case 1:
            // When a confirmation ends with this code, only Busy is cleared; the OK button stays
            // as it was and can send the request again.
            Busy = 0;
            // The box claim ended without its contents: no wheel comes, so the result can still be
            // confirmed.
            if (data->NetKind == kBoxRequest) ShowOk();
            break;
        case 50:
            if (data->NetKind == kBoxRequest) {
                Pop_ClearRoulette();
            } else if (data->NetKind == kConfirmRequest) {
                data->ShowFullAd = 1;
                data->SceneChange(1);
            }
            break;
        case 60:
            Busy = 0;
            if (data->HiLowCheck(data->PlayMode) == 1) {
                Pop_HiLowQuestion();
            } else {
                ShowOk();
            }
            break;
        case 70:
            Busy = 0;
            // The game has to be set up first: the table's init reads the cards, stake and round
            // from CGlobalData straight away.
            RunEnd::StartDoubleUp(*data, Steps.firstShownMin);
            Pop_HiLow();
            break;
        case 71:
            Busy = 0;
            ShowOk();
            break;
        default:
            break;
    }
}

void CFinalResultPopup::Pop_ClearRoulette() {
    OpenChild([] { return CPopupClearRoulette::createScene(); }, Steps.openerId, CPopupClearRoulette::kTag,
              kPopupZ, true);
}

void CFinalResultPopup::Pop_HiLowQuestion() {
    OpenChild([] { return CPopupClearLHQuestion::createScene(); }, Steps.openerId,
              CPopupClearLHQuestion::kTag, kPopupZ, true);
}

void CFinalResultPopup::Pop_HiLow() {
    OpenChild([] { return CPopupClearLH::createScene(); }, Steps.openerId, CPopupClearLH::kTag, kPopupZ, true);
}
