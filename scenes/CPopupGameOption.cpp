/*
 * Applies each option to the shared game state as it is touched and leaves writing the file to OK
 * and the cross. Busy is raised while the popup bounces in, closes or has the support form over
 * it, and the back key is ignored meanwhile. Closing by button or back key runs through ExeClose
 * and ends in CloseEndAction, which reports to the opener. Logout takes another way: the request
 * goes out through CallNetwork, and CloseNetEnd resets the session marks and changes the scene.
 */
#include "scenes/CPopupGameOption.h"

#include "core/CGlobalData.h"
#include "engine/base/Log.h"
#include "engine/base/StringValue.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "platform/plugins/Ads.h"
#include "social/CPopupCS.h"

namespace {

// A widget the layout lacks is null and matches no sender, not even a null one.
bool Is(engine::RefCounted* sender, const engine::Node* widget) {
    return widget != nullptr && sender == widget;
}

}  // namespace

// The frame files count from 1, the indexes from 0: index 3 gives "Popup/flag_4.png".
std::string CPopupGameOption::FlagFrame(int languageIdx) {
    return "Popup/flag_" + std::to_string(languageIdx + 1) + ".png";
}

bool CPopupGameOption::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::Own);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    BtnLogout = BasicUtil.KvButton(BaseNode, "Btn_logout", Listener());
    BtnLogout0 = BasicUtil.KvButton(BaseNode, "Btn_logout_0", Listener());
    BtnArrowL = BasicUtil.KvButton(BaseNode, "Btn_arrow_l", Listener());
    BtnArrowR = BasicUtil.KvButton(BaseNode, "Btn_arrow_r", Listener());
    CBBGM = BasicUtil.KvCheckBox(BaseNode, "CB_BGM", Listener());
    CBEff = BasicUtil.KvCheckBox(BaseNode, "CB_Eff", Listener());
    CBVib = BasicUtil.KvCheckBox(BaseNode, "CB_Vib", Listener());
    CBPush = BasicUtil.KvCheckBox(BaseNode, "CB_Push", Listener());

    const CGlobalData* g = G_Data();
    SprFlag = BasicUtil.KvSprite(BaseNode, "Spr_flag");
    CBasicUtil::spriteChange(SprFlag, FlagFrame(g->LanguageIdx));
    if (CBBGM) CBBGM->setSelected(g->OptBGM != 0);
    if (CBEff) CBEff->setSelected(g->OptEffect != 0);
    if (CBVib) CBVib->setSelected(g->OptVibrate != 0);
    if (CBPush) CBPush->setSelected(g->OptPush != 0);
    LanguagePos = 0;
    // LanguagePos is a place in kLanguages, not a language index: index 3 sits at position 2. An
    // index outside the table leaves position 0.
    for (int i = 0; i < kLanguageCount; ++i) {
        if (kLanguages[i] == g->LanguageIdx) LanguagePos = i;
    }

    ObserveNoti(kNotiName);
    // Held until boingEndAction, so the back key cannot close the popup during its opening bounce.
    Busy = 1;
    popBoing();
    return true;
}

void CPopupGameOption::boingEndAction(engine::Node*) {
    Busy = 0;
}

bool CPopupGameOption::Toggle(engine::CheckBox* box, unsigned char& option) {
    // An option at 1 becomes 0 and the box is set ticked here; its own flip afterwards leaves it
    // unticked. Any nonzero value counts as on.
    option = option != 0 ? 0 : 1;
    if (box) box->setSelected(option == 0);
    return option != 0;
}

void CPopupGameOption::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    CGlobalData* g = G_Data();
    if (Is(sender, CBBGM)) {
        if (Toggle(CBBGM, g->OptBGM)) {
            g->SetBGSound();
        } else {
            g->StopBGSound();
        }
    } else if (Is(sender, CBEff)) {
        // The option is on before the sound is asked for, so the sound plays.
        if (Toggle(CBEff, g->OptEffect)) g->SetEffectSound(kEffectSound, false);
    } else if (Is(sender, CBVib)) {
        if (Toggle(CBVib, g->OptVibrate)) g->SetVibrator(1.0f);
    } else if (Is(sender, CBPush)) {
        // Only the flag changes here; ExeClose passes it to SetPush.
        Toggle(CBPush, g->OptPush);
    } else if (Is(sender, BtnArrowL)) {
        StepLanguage(-1);
    } else if (Is(sender, BtnArrowR)) {
        StepLanguage(1);
    } else if (Is(sender, BtnOk) || Is(sender, BtnExit)) {
        g->Save_Option();
        ExeClose();
    } else if (Is(sender, BtnLogout)) {
        CallNetwork(3);
    } else if (Is(sender, BtnLogout0)) {
        Pop_CS();
    }
}

void CPopupGameOption::StepLanguage(int step) {
    // Adding kLanguageCount keeps the left side of % from going negative: from position 0 a step
    // of -1 gives (0 - 1 + 3) % 3 = 2, which is index 3. A step right from 2 wraps to 0.
    LanguagePos = (LanguagePos + step + kLanguageCount) % kLanguageCount;
    CGlobalData* g = G_Data();
    g->LanguageIdx = static_cast<unsigned char>(kLanguages[LanguagePos]);
    // The loads below take no language argument, so index and code must both be set before them.
    g->LanguageCode = CGlobalData::GetLanguageCode(g->LanguageIdx);
    CBasicUtil::spriteChange(SprFlag, FlagFrame(g->LanguageIdx));
    g->Load_Language();
    g->Load_ItemName();
    g->Load_FishDataString();
    g->Load_QuestDataString();
    // The whole opener takes the new texts, this popup with it.
    BasicUtil.LayerTextChange(parent() != nullptr ? parent() : this);
}

void CPopupGameOption::OnBackKey() {
    if (Busy == 0) ExeClose();
}

void CPopupGameOption::ExeClose() {
    CGlobalData* g = G_Data();
    g->SetPush(g->OptPush != 0);
    // Stops a second back key from starting the close again while the bounce runs.
    Busy = 1;
    CloseBoing();
}

void CPopupGameOption::CloseEndAction(engine::Node*) {
    // Posted before the removal, which may destroy this popup.
    PostResult(1);
    removeFromParent(true);
}

void CPopupGameOption::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}

void CPopupGameOption::CloseNetEnd() {
    Busy = 0;
    KeptTargets.ResumeAll();
    CGlobalData* g = G_Data();
    // Request 3 is the logout; after any other kind the popup merely closes.
    if (g->NetKind != 3) {
        CloseBoing();
        return;
    }
    if (g->AdFree == 0) platform::plugins::Ads::instance().hide(platform::plugins::Ads::kBanner);
    // These marks live in the shared game state and would outlast the scene, so they are reset
    // before the change.
    g->SignInWait = 1;
    g->LoginState = 0;
    g->LobbyLoaded = 0;
    g->NoticeShow = 0;
    g->AttendState = 0;
    g->SceneChange(0);
}

void CPopupGameOption::OnNotiCode(int code) {
    // Code 1 lifts the Busy that Pop_CS set; other codes change nothing here.
    if (code == 1) Busy = 0;
}

void CPopupGameOption::Pop_CS() {
    Busy = 1;
    GameOptionNotification(engine::StringValue::create("0"));
    CPopupCS* form = CPopupCS::createScene();
    if (form == nullptr) {
        // Nothing opened: the popup must not stay frozen.
        engine::writeLog("CPopupGameOption: the support form did not open");
        GameOptionNotification(engine::StringValue::create("1"));
        return;
    }
    form->SetBKColor(Dim());
    // The form gets the name this popup observes, so its result arrives in OnNotiCode.
    form->SetCreate(kNotiName, kOpenerId, kSupportTag);
    addChild(form, kPopupZ, kSupportTag);
}
