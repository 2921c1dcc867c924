/*
 * Shows the outcome of a won double-up round and sends the player one of two ways. init fills the
 * labels from CGlobalData and starts the pop-in, and Busy keeps touches out until boingEndAction
 * clears it. Playing on draws the next cards and closes with code 60. Taking multiplies the shared
 * stake, sends the take request and leaves by a scene change once code 50 answers it.
 */
#include "play/result/CPopupClearLHWin.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "play/result/RunEndRules.h"

bool CPopupClearLHWin::init() {
    if (!InitOnce(kLayout, "Image_base")) return false;
    SetBackKey(BackKey::None);
    BtnPlayOn = BasicUtil.KvButton(BaseNode, "Btn_ok_0", Listener());
    BtnTake = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    CGlobalData* data = G_Data();
    ShowNumber(BaseNode, "Label_name_0", data->CardNext);
    ShowNumber(BaseNode, "Label_x_0", data->Encrypt->GetValue(&data->DoubleStake));
    ShowNumber(BaseNode, "Label_x_1", RunEnd::Multiplier(data->DoubleRound));
    if (data->DoubleRound == RunEnd::kMaxRounds) {
        // The last round: the one button left takes the winnings.
        if (BtnTake != nullptr) BtnTake->setVisible(false);
        if (BtnPlayOn != nullptr) {
            BtnPlayOn->setPosition(engine::Vec2(kLastRoundX, BtnPlayOn->position().y));
            ShowText(BtnPlayOn, "Label_name", CBasicUtil::GetLangText(kTakeText));
        }
    }
    ObserveNoti(kNotiName);
    Busy = 1;
    popBoing();
    return true;
}

void CPopupClearLHWin::boingEndAction(engine::Node*) {
    Busy = 0;
}

void CPopupClearLHWin::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (Busy != 0 || type != engine::TouchStage::Ended) return;
    CGlobalData* data = G_Data();
    const bool lastRound = data->DoubleRound == RunEnd::kMaxRounds;
    // Refused once Taken is set, because DoubleStake then already holds the winnings and would
    // enter another round multiplied. In the last round the same button falls through to Take.
    if (BtnPlayOn != nullptr && sender == BtnPlayOn && !lastRound && !Taken) {
        const RunEnd::Cards cards = RunEnd::DrawCards(RunEnd::kCatchShownMin);
        data->CardNow = cards.now;
        data->CardNext = cards.next;
        CloseBoing();
        return;
    }
    if ((BtnTake != nullptr && sender == BtnTake) ||
        (BtnPlayOn != nullptr && sender == BtnPlayOn && lastRound))
        Take();
}

void CPopupClearLHWin::Take() {
    CGlobalData* data = G_Data();
    // Code 1 clears Busy, so the player can press take again. With a multiplier of 2, a stake of
    // 100 becomes 200 on the first press; without this flag the second would make it 400.
    if (!Taken) {
        Taken = true;
        data->Encrypt->SetValue(
            &data->DoubleStake,
            RunEnd::TakenStake(data->Encrypt->GetValue(&data->DoubleStake), data->DoubleRound));
    }
    CallNetwork(kTakeRequest, kOpenerId, NetPause::Usual);
}

void CPopupClearLHWin::OnNotiCode(int code) {
    CGlobalData* data = G_Data();
    switch (code) {
        case 1:
            Busy = 0;
            break;
        case 50:
            if (data->NetKind == kTakeRequest) {
                data->ShowFullAd = 1;
                data->SceneChange(1);
            }
            break;
        default:
            break;
    }
}

void CPopupClearLHWin::CloseEndAction(engine::Node*) {
    // Removal may drop the last reference, so keep holds the popup until this method has returned.
    engine::Retained<CPopupClearLHWin> keep(this);
    PostResult(60);
    removeFromParent(true);
}
