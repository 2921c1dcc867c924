/*
 * Plays the rounds of a High/Low guess on one table that is reused until the game ends. SetAgain
 * lays out a round from CGlobalData and uncovers the first card, a tap stores the guess and
 * uncovers the second, and Judge opens the win or lose popup. Code 60 leads back to SetAgain for
 * the next round. The covers' action sequences set the pace, and the buttons' visibility marks the
 * only time a guess is accepted.
 */
#include "play/result/CPopupClearLH.h"

#include "core/CGlobalData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PropertyActions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "play/result/CPopupClearLHLose.h"
#include "play/result/CPopupClearLHWin.h"

namespace {

// Both cards name their number picture alike, so the search goes through the card first; a missing
// card, a missing child or one of another type gives null.
engine::ImageView* FaceOf(engine::Node* base, const char* card) {
    engine::Node* face = base ? base->childByName(card) : nullptr;
    return face ? dynamic_cast<engine::ImageView*>(face->childByName("Image_Number")) : nullptr;
}

}  // namespace

bool CPopupClearLH::init() {
    // Its timeline loops while the table stands; it has no bounce.
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::None);
    BtnHigh = BasicUtil.KvButton(BaseNode, "Btn_High", Listener());
    BtnLow = BasicUtil.KvButton(BaseNode, "Btn_Low", Listener());
    Cover1 = BasicUtil.KvImageView(BaseNode, "Image_CCard1");
    Cover2 = BasicUtil.KvImageView(BaseNode, "Image_CCard2");
    Number1 = FaceOf(BaseNode, "Image_OCard1");
    Number2 = FaceOf(BaseNode, "Image_OCard2");
    // Deals the first round at once, so the opener must have started the game before creating the
    // table.
    SetAgain();
    Busy = 0;
    ObserveNoti(kNotiName);
    return true;
}

void CPopupClearLH::SetAgain() {
    CGlobalData* data = G_Data();
    CBasicUtil::spriteChange(Number1, RunEnd::CardFace(data->CardNow));
    CBasicUtil::spriteChange(Number2, RunEnd::CardFace(data->CardNext));
    ShowText(BaseNode, "Label_name1",
             RunEnd::RoundText(CBasicUtil::GetLangText(kRoundText), data->DoubleRound));
    ShowNumber(BaseNode, "Label_Gold", data->Encrypt->GetValue(&data->DoubleStake));
    for (engine::Button* button : {BtnHigh, BtnLow})
        if (button != nullptr) button->setVisible(false);
    // The last round left the covers faded out. Their actions are stopped before the opacity is
    // reset, or a fade still under way would lower it again.
    for (engine::ImageView* cover : {Cover1, Cover2}) {
        if (cover == nullptr) continue;
        cover->stopActions();
        cover->setOpacity(255);
    }
    if (Cover1 == nullptr) return;
    Cover1->run(engine::Sequence::create({
        engine::DelayTime::create(kRevealDelay),
        engine::FadeOut::create(kRevealFade),
        engine::Call::create([this] {
            Cover1->stopActions();
            for (engine::Button* button : {BtnHigh, BtnLow})
                if (button != nullptr) button->setVisible(true);
        }),
    }));
}

void CPopupClearLH::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (Busy != 0 || type != engine::TouchStage::Ended) return;
    const bool high = BtnHigh != nullptr && sender == BtnHigh && BtnHigh->isVisible();
    const bool low = BtnLow != nullptr && sender == BtnLow && BtnLow->isVisible();
    if (!high && !low) return;
    Guessed = high ? RunEnd::Guess::High : RunEnd::Guess::Low;
    // Hiding both buttons locks the guess in: Busy stays 0 during the 2 s reveal, so visibility is
    // what keeps a second tap from judging the round twice.
    for (engine::Button* button : {BtnHigh, BtnLow})
        if (button != nullptr) button->setVisible(false);
    if (Cover2 == nullptr) {
        Judge();
        return;
    }
    Cover2->run(engine::Sequence::create({
        engine::DelayTime::create(kRevealDelay),
        engine::FadeOut::create(kRevealFade),
        engine::Call::create([this] { Judge(); }),
    }));
}

void CPopupClearLH::Judge() {
    if (Cover2 != nullptr) Cover2->stopActions();
    CGlobalData* data = G_Data();
    if (RunEnd::GuessWins(Guessed, data->CardNow, data->CardNext)) {
        // Counted before the popup opens, so the next SetAgain words its heading with the raised
        // number, 1 after the first win.
        data->DoubleRound += 1;
        Pop_Win();
    } else {
        Pop_Lose();
    }
}

void CPopupClearLH::Pop_Win() {
    // One above the kPopupZ at which CFinalResultPopup opens this table.
    OpenChild([] { return CPopupClearLHWin::createScene(); }, kOpenerId, CPopupClearLHWin::kTag, kPopupZ + 1,
              false);
}

void CPopupClearLH::Pop_Lose() {
    OpenChild([] { return CPopupClearLHLose::createScene(); }, kOpenerId, CPopupClearLHLose::kTag,
              kPopupZ + 1, false);
}

void CPopupClearLH::OnNotiCode(int code) {
    switch (code) {
        case 1:
        case 50:
            Busy = 0;
            break;
        case 60:
            Busy = 0;
            // The cards and stake for the new round must already be in CGlobalData; this class
            // changes neither.
            SetAgain();
            break;
        default:
            break;
    }
}
