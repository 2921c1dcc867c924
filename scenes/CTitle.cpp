/*
 * Runs the title as a small state machine polled by a timer. Sign-in, login and corrections leave
 * their state in the global data and in SyncState, and update takes the next step from there until
 * Ready is set and a tap changes the scene. Busy blocks update and input while a popup or request
 * is up. It is released by the "1" notification, by ClosePopup(0) or at the end of request 72, so
 * a popup opened here must end in one of these or quit the application.
 */
#include "scenes/CTitle.h"

#include "core/CGlobalData.h"
#include "engine/base/Log.h"
#include "engine/base/StringValue.h"
#include "engine/scene/Notifications.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "network/CallNetwork.h"
#include "platform/plugins/SignIn.h"
#include "scenes/CPopupGameExit.h"
#include "scenes/CPopupMultiDevice.h"
#include "scenes/CPopupNickName.h"
#include "scenes/CPopupNotiGP.h"
#include "scenes/CPopupServerSel.h"

namespace {

// The order is fixed: init casts index 2 to the flag image and index 3 to the server label.
constexpr const char* kChooserNames[6] = {"Image_base",  "Image_sever", "Image_flag",
                                          "Label_sever", "Btn_login",   "Btn_selete"};
// The saved "basicdata" entries holding the applied copies of the six corrections, in the order
// of the server's targets.
constexpr int kCounterEntries[6] = {16, 12, 13, 14, 15, 19};

platform::plugins::SignIn& SignInPlugin() {
    return platform::plugins::SignIn::instance();
}

void SetShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

// Without the null test a null sender would match a widget the layout lacks.
bool IsNamed(engine::RefCounted* sender, const engine::Node* widget) {
    return widget != nullptr && sender == widget;
}

}  // namespace

CTitle* CTitle::create() {
    return engine::createObject<CTitle>();
}

CTitle* CTitle::createScene(engine::Scene* scene) {
    CTitle* layer = create();
    if (layer && scene) scene->addChild(layer);
    return layer;
}

CTitle::~CTitle() {
    // The notification centre must not keep calling a layer that is gone.
    engine::Notifications::instance().unobserve(this, kNotiName);
}

int CTitle::CorrectionCounter(const CGlobalData& data, int index) {
    // An index outside 0 to 5 reads as 0; index 5, the GP correction, reads BasicValues[19].
    if (index < 0 || index >= 6) return 0;
    return data.BasicValues[kCounterEntries[index]];
}

bool CTitle::init() {
    if (!initColor(engine::Color4B(0, 0, 255, 0))) return false;
    ChooserOn = 0;
    setTouchInput(true);
    setTouchMode(engine::TouchMode::Single);
    setKeyInput(true);
    const CBasicUtil::TouchListener listener = [this](engine::RefCounted* sender, engine::TouchStage type) {
        touch_Message(sender, type);
    };

    SceneRoot = BasicUtil.SCBAction(this, kSceneLayout, true);
    ButtonRoot = BasicUtil.SCBAction(this, kButtonLayout, true);
    // Later lookups use both roots without a check, so a layout that does not load ends init here.
    if (SceneRoot == nullptr || ButtonRoot == nullptr) return false;

    BtnGoogle = BasicUtil.KvButton(ButtonRoot, "Btn_google", listener);
    SetShown(BtnGoogle, false);
    ImageTouch = BasicUtil.KvImageView(ButtonRoot, "Image_Touch");
    SetShown(ImageTouch, false);
    for (int i = 0; i < 6; ++i) {
        ChooserWidgets[i] = ButtonRoot->childByName(kChooserNames[i]);
        SetShown(ChooserWidgets[i], false);
    }
    ImageFlag = dynamic_cast<engine::ImageView*>(ChooserWidgets[2]);
    LabelSever = dynamic_cast<engine::Label*>(ChooserWidgets[3]);
    // These two buttons are also ChooserWidgets 4 and 5, which the loop above has hidden. They are
    // looked up again to attach the listener.
    BtnLogin = BasicUtil.KvButton(ButtonRoot, "Btn_login", listener);
    BtnSelete = BasicUtil.KvButton(ButtonRoot, "Btn_selete", listener);

    ImageTitle = BasicUtil.KvImageView(SceneRoot, "Image_title");
    ImageTitle2 = BasicUtil.KvImageView(SceneRoot, "Image_title2");
    SetShown(ImageTitle, false);
    SetShown(ImageTitle2, true);
    if (ImageTitle) ImageKtitle = BasicUtil.KvImageView(ImageTitle, "Image_Ktitle");
    SetShown(ImageKtitle, G_Data()->LanguageIdx == 0);

    LabelVernum = dynamic_cast<engine::Label*>(SceneRoot->childByName("Label_vernum"));
    if (LabelVernum) LabelVernum->setText(kVersion);

    Busy = 0;
    engine::Notifications::instance().observe(this, engine::handler(&CTitle::TitleNotification), kNotiName);
    // Ten ticks a second: sign-in and login results are noticed by polling.
    schedule(engine::tickHandler(&CTitle::update), 0.1f);
    Ready = 0;
    SyncState = kSyncNotCompared;
    GPGranted = 0;

    CGlobalData* data = G_Data();
    // SignInState is 0 while nobody is signed in, 1 when signed in and 99 after a failure. It is
    // reset here so that a state left from an earlier title is not taken for a new sign-in.
    data->SignInState = 0;
    SignInPlugin().init();
    if (data->SignInWait) {
        // After a logout the player signs in again by the button.
        data->SignInState = 0;
        SetShown(BtnGoogle, true);
    } else if (SignInPlugin().isSignedIn()) {
        data->SignInState = 1;
        data->PlayerID = SignInPlugin().playerId();
    } else {
        SignInPlugin().signIn();
    }
    return true;
}

// After login the order is nickname, corrections, ready, one step a tick. A tick that finds no
// correction pending just sets kSyncDone, and the next one shows the touch image and sets Ready.
void CTitle::update(float) {
    if (Busy || Ready) return;
    CGlobalData* data = G_Data();
    if (data->LoginState == 1) {
        if (data->NickName.empty() || data->NickName == "null") {
            Pop_NickName();
        } else if (SyncState == kSyncNotCompared) {
            CompareCorrections();
        } else if (SyncState == kSyncDone) {
            SetShown(BtnGoogle, false);
            SetShown(ImageTouch, true);
            Ready = 1;
        }
    } else if (ChooserOn) {
        for (engine::Node* widget : ChooserWidgets) SetShown(widget, true);
        SetServer();
    }
    // Request 0 would start again on each tick while these conditions hold. What stops that is
    // Busy, which CallNetwork hands to the network layer by pointer, or a change of LoginState.
    if (data->SignInState == 1 && data->LoginState == 0 && !ChooserOn && !Busy) CallNetwork(0);
    if (data->SignInState == 99) {
        // A failed sign-in is not retried by itself: the button lets the player try again.
        data->SignInState = 0;
        SetShown(BtnGoogle, true);
    }
}

void CTitle::CompareCorrections() {
    CGlobalData* data = G_Data();
    bool behind = false;
    for (int i = 0; i < 6; ++i) {
        // One counter below its target is enough: 2 against 3 is behind, 3 or 4 against 3 is not.
        if (CorrectionCounter(*data, i) < data->InitCounters[i]) behind = true;
    }
    if (!behind) {
        SyncState = kSyncDone;
        return;
    }
    if (CorrectionCounter(*data, kGPCorrection) < data->InitCounters[kGPCorrection]) {
        data->GetChangeGP();
        // Remembered for CloseNetEnd, which opens the GP popup once request 72 has ended.
        GPGranted = 1;
    }
    // Set before the call. update has no branch for kSyncRunning, so a tick cannot compare again
    // and run GetChangeGP twice.
    SyncState = kSyncRunning;
    CallNetwork(72);
}

// A busy title declines the touch. Otherwise it claims it, and before Ready the tap has no effect.
bool CTitle::onTouchBegan(engine::Touch*, engine::InputEvent*) {
    if (Busy) return false;
    if (Ready) G_Data()->SceneChange(1);
    return true;
}

void CTitle::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (Busy || type != engine::TouchStage::Ended) return;
    CGlobalData* data = G_Data();
    // While nobody is signed in, the sign-in button is the one control that responds; the chooser
    // buttons need a sign-in first.
    if (data->SignInState == 0) {
        if (IsNamed(sender, BtnGoogle)) SignInPlugin().signIn();
        return;
    }
    if (data->LoginState != 0 || !ChooserOn) return;
    if (IsNamed(sender, BtnLogin)) {
        CallNetwork(0);
    } else if (IsNamed(sender, BtnSelete)) {
        Pop_ServerSel();
    }
}

void CTitle::onKeyReleased(engine::KeyCode key, engine::InputEvent*) {
    // The Busy test keeps a second popup from opening over the first.
    if ((key == engine::KeyCode::Back || key == engine::KeyCode::Backspace) && !Busy) Pop_Exit();
}

void CTitle::TitleNotification(engine::Object* value) {
    auto* text = dynamic_cast<engine::StringValue*>(value);
    // A value that is not a StringValue counts as 0.
    const int code = text ? text->toInt() : 0;
    // The paused targets see the code first, before a new request can start below.
    KeptTargets.OnResult(code);
    if (code == 1) {
        Busy = 0;
        const CGlobalData* data = G_Data();
        // The server chooser may have changed CountryCode, so label, flag and title image are
        // refreshed while login is still to come.
        if (data->SignInState == 1 && data->LoginState == 0) SetServer();
    } else if (code == 10) {
        CallNetwork(0);
    }
}

// The opener carries pointers to Busy and KeptTargets, both members of this layer, so the layer
// must outlive the request.
void CTitle::CallNetwork(int code) {
    NetOpener opener;
    opener.node = this;
    opener.name = kNotiName;
    opener.id = kOpenerId;
    opener.busy = &Busy;
    opener.paused = &KeptTargets;
    opener.pause = NetPause::Usual;
    ::CallNetwork(opener, code);
}

void CTitle::CloseNetEnd() {
    const CGlobalData* data = G_Data();
    if (data->NetKind == 1) {
        // The account is bound to another device: the popup's OK ends the application.
        Pop_MultiDevice();
    } else if (data->NetKind == 72) {
        KeptTargets.ResumeAll();
        // Busy is cleared before the GP popup opens, because OpenPopup sets it again. In the other
        // order the title would react to input beneath the popup.
        Busy = 0;
        SyncState = kSyncDone;
        if (GPGranted == 1) Pop_NotiGP();
    }
}

// After the nickname popup this lets the next tick check NickName again, and an empty or "null"
// name opens the popup once more.
void CTitle::ClosePopup(int kind) {
    if (kind != 0) return;
    KeptTargets.ResumeAll();
    Busy = 0;
}

void CTitle::SetServer() {
    const std::string& country = G_Data()->CountryCode;
    // Any country but "KR" and "JP", an empty one included, takes the second set: "JP" shows text
    // 1355 and ImageTitle, "US" text 1357 and ImageTitle2.
    const bool asia = country == "KR" || country == "JP";
    if (LabelSever) LabelSever->setText(CBasicUtil::GetLangText(asia ? 1355 : 1357));
    if (ImageFlag) CBasicUtil::spriteChange(ImageFlag, asia ? "Popup/flag_1.png" : "Popup/flag_2.png");
    SetShown(ImageTitle, asia);
    SetShown(ImageTitle2, !asia);
}

template <class P>
void CTitle::OpenPopup(int tag) {
    // Busy comes first, so nothing else can open while the popup is being made. The direct call
    // passes 0 to KeptTargets, and the failure branch below releases both again.
    Busy = 1;
    TitleNotification(engine::StringValue::create("0"));
    P* popup = P::createScene();
    if (popup == nullptr) {
        // Nothing opened: the title must not stay frozen.
        engine::writeLog("CTitle: popup %d did not open", tag);
        KeptTargets.ResumeAll();
        Busy = 0;
        return;
    }
    popup->SetBKColor(CPopupFrame::Dim());
    // With this name and id a popup's posted result comes back to TitleNotification, where 1
    // releases the title.
    popup->SetCreate(kNotiName, kOpenerId, tag);
    addChild(popup, CPopupFrame::kPopupZ, tag);
}

void CTitle::Pop_Exit() {
    OpenPopup<CPopupGameExit>(CPopupGameExit::kTag);
}

void CTitle::Pop_NickName() {
    OpenPopup<CPopupNickName>(CPopupNickName::kTag);
}

void CTitle::Pop_MultiDevice() {
    OpenPopup<CPopupMultiDevice>(CPopupMultiDevice::kTag);
}

void CTitle::Pop_NotiGP() {
    OpenPopup<CPopupNotiGP>(CPopupNotiGP::kTag);
}

void CTitle::Pop_ServerSel() {
    OpenPopup<CPopupServerSel>(CPopupServerSel::kTag);
}
