/*
 * Runs the shared course of a play scene as a chain of callbacks: banner moves, timelines' last
 * frames, touches and channel answers each start the next step. Busy holds the mode's update back
 * whenever a banner, a popup or an ending is in charge, and Running marks actual play. Answers
 * arrive as small codes that first resume paused targets and then decide who clears Busy. EndKind,
 * WinShown and LoseShown carry the ending from the decision to the touch that dismisses it, and
 * must be reset before another stage can end.
 */
#include "play/frame/CPlayScene.h"

#include <cstdio>

#include "core/CGlobalData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PropertyActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/StringValue.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Notifications.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "platform/plugins/Ads.h"
#include "play/frame/CPopupGameOver.h"
#include "play/frame/CPopupPause.h"
#include "shop/CPopupStoreMain.h"

namespace {

constexpr float kBannerMove = 0.5f;
constexpr float kBannerRest = 1.5f;
constexpr float kPromptFade = 1.0f;
// The three places share one height, and both legs are 700 units long, so the banner enters and
// leaves at the same speed.
const engine::Vec2 kBannerRight(1100, 240);
const engine::Vec2 kBannerCentre(400, 240);
const engine::Vec2 kBannerLeft(-300, 240);
const engine::Vec2 kLosePlace(190, 130);
const engine::Vec2 kWinPlace(600, 280);
// Above kStartZ, so the win and lose effects are drawn over the banners.
constexpr int kEffectZ = 100;
constexpr int kStartZ = 90;
constexpr int kFaces = 5;

// Hides the direct children only. The root stays visible, so a single banner can be shown later
// without touching its parent.
void HideChildren(engine::Node* root) {
    if (root == nullptr) return;
    for (engine::Node* child : root->children()) child->setVisible(false);
}

template <class T>
T* Find(engine::Node* root, const char* name) {
    // Null for a missing root, a missing name or a node of another type, so callers need just one
    // test.
    return root ? dynamic_cast<T*>(root->findDescendant(name)) : nullptr;
}

}  // namespace

CPlayScene::~CPlayScene() {
    // The observer's handler captures this, so it must not stay registered once the scene is gone.
    engine::Notifications::instance().unobserve(this, Table.notiName);
}

// ---- Set-up -------------------------------------------------------------------------------------

bool CPlayScene::init() {
    if (!initColor(engine::Color4B(0, 0, 255, 0))) return false;
    setTouchInput(true);
    setTouchMode(engine::TouchMode::All);
    setKeyInput(true);

    // A missing piece is logged and init goes on. Members may therefore stay null, which is why
    // the later steps test them before use.
    if (!BuildScreen()) engine::writeLog("%s: the screen did not build whole", typeName());
    if (Table.banners && !LoadBanners()) engine::writeLog("%s: the banners did not load whole", typeName());

    // Registered before StartRun, which may open a popup that answers on this channel.
    engine::Notifications::instance().observe(
        this, [this](engine::Object* value) { PlayNotification(value); }, Table.notiName);
    schedule(engine::tickHandler(&CPlayScene::update), kUpdateInterval);
    // A windInterval of zero or less means no second timer.
    if (Table.windInterval > 0)
        schedule("wind", [this](float dt) { WindActionEnd(dt); }, Table.windInterval);
    // Last, because the mode's hook may call SetStart or open a popup, and both need the banners
    // and the channel in place.
    StartRun();
    return true;
}

bool CPlayScene::LoadBanners() {
    StartLayer = BasicUtil.GetSCB(this, kStartLayout);
    if (StartLayer != nullptr) StartLayer->setZOrder(kStartZ);
    HideChildren(StartLayer);
    ImageStart = Find<engine::ImageView>(StartLayer, "Image_Start");
    ImageClear = Find<engine::ImageView>(StartLayer, "Image_Clear");
    TextTouch = Find<engine::Label>(StartLayer, "Text_Touch");
    LabelWaveCount = Find<engine::Label>(StartLayer, "Label_WaveCount");
    ParticleClear = Find<engine::ParticleSystem>(StartLayer, "Particle_clear");
    if (TextTouch) {
        // Its name takes no part in the layouts' language change: the prompt is set here.
        TextTouch->setVisible(false);
        const std::string prompt = CBasicUtil::GetLangText(kTouchText);
        // With no text for the language, the label keeps what the layout gave it.
        if (!prompt.empty()) {
            TextTouch->setFont(CBasicUtil::GetLanguageFont());
            TextTouch->setInputString(prompt);
        }
    }
    if (ParticleClear) {
        ParticleClear->setPosition(kBannerCentre);
        ParticleClear->stop();
    }

    EffectLayer = BasicUtil.GetSCB(this, kEffectLayout);
    HideChildren(EffectLayer);

    // Loads one ending effect, hidden and resting on its first frame. The end handler is attached
    // once here and serves every later playFrom; without a timeline InClearEnd calls that handler
    // itself.
    auto loadEffect = [this](const char* file, engine::Vec2 place, engine::Retained<engine::Timeline>& timeline,
                             void (CPlayScene::*onEnd)()) -> engine::Node* {
        engine::Node* root = BasicUtil.GetSCB(this, file);
        if (root == nullptr) return nullptr;
        root->setAnchor(engine::Vec2(0.5f, 0.5f));
        root->setPosition(place);
        root->setZOrder(kEffectZ);
        root->setVisible(false);
        timeline = BasicUtil.GetSCBTimeline(file);
        if (timeline) {
            timeline->onLastFrame([this, onEnd] { (this->*onEnd)(); });
            root->runTimeline(timeline.get());
            timeline->showFrame(0);
        }
        return root;
    };
    LoseLayer = loadEffect(kLoseLayout, kLosePlace, LoseTimeline, &CPlayScene::LoseEffectAniEnd);
    ImageFace = Find<engine::ImageView>(LoseLayer, "Image_Face");
    WinLayer = loadEffect(kWinLayout, kWinPlace, WinTimeline, &CPlayScene::WinEffectAniEnd);

    // LabelWaveCount is left out of the test: a layout without it still counts as whole, and
    // StartAniEnd skips it when null.
    return StartLayer && EffectLayer && ImageStart && ImageClear && TextTouch && ParticleClear && LoseLayer &&
           WinLayer && ImageFace;
}

engine::Button* CPlayScene::WirePauseButton(engine::Node* node, const std::string& name) {
    // Kept so that touch_Message can tell this button from the mode's own.
    PauseButton = BasicUtil.KvButton(node, name, Listener());
    return PauseButton;
}

CBasicUtil::TouchListener CPlayScene::Listener() {
    // The scene's buttons are its descendants, so they never outlive it.
    return [this](engine::RefCounted* sender, engine::TouchStage type) { touch_Message(sender, type); };
}

// ---- The update ---------------------------------------------------------------------------------

void CPlayScene::update(float dt) {
    // The timer keeps firing while Busy is set; the mode just gets no update.
    if (Busy) return;
    PlayUpdate(dt);
}

// ---- Answers ------------------------------------------------------------------------------------

void CPlayScene::PlayNotification(engine::Object* value) {
    auto* text = dynamic_cast<engine::StringValue*>(value);
    // A value that is not a StringValue is handled as code 0.
    PlayNotification(text ? text->toInt() : 0);
}

void CPlayScene::PlayNotification(int code) {
    // Whatever the value: exactly what the last "0" paused goes on first.
    KeptTargets.OnResult(code);
    switch (code) {
        // Busy is left alone: OpenPopup has set it already, and clearing it here would let play
        // run under the popup.
        case 0:
            break;
        case 1:
            Busy = 0;
            break;
        case 2:
            // Busy is cleared in there, after the clock has been corrected.
            ResumeFromPause();
            break;
        default:
            OnNotiCode(code);
            break;
    }
}

void CPlayScene::OnNotiCode(int code) {
    CGlobalData* data = G_Data();
    // The code comes from the table, so it cannot be a case label. Tested first, it wins over a
    // case of the same value.
    if (code == Table.itemsChosenCode) {
        // Cleared before the hook, so that a hook calling SetStart can set it again.
        Busy = 0;
        OnRunItemsChosen();
        return;
    }
    switch (code) {
        case 3:
            Busy = 0;
            OnNextStage();
            break;
        case 4:
            if (!data->AdFree) platform::plugins::Ads::instance().show(platform::plugins::Ads::kFullScreen);
            data->SceneChange(1);
            break;
        case 5:
            // Unlike "3", Busy is not cleared here; that is left to the mode's override, for
            // example through StartPlay.
            OnContinue();
            break;
        case 50:
            // Another job's end only resumed what was paused.
            if (data->NetKind == Table.resultRequest) OnResultJobEnd();
            break;
        default:
            break;
    }
}

// ---- Popups and jobs ----------------------------------------------------------------------------

void CPlayScene::Pop_Pause() {
    OpenPopup<CPopupPause>(CPopupPause::kTag);
}

void CPlayScene::Pop_GameOver() {
    // A mode without a game-over row gets neither the sound nor the popup.
    if (Table.gameOver == nullptr) return;
    const GameOverFamily& family = *Table.gameOver;
    if (Table.gameOverSound != nullptr) G_Data()->SetEffectSound(Table.gameOverSound, false);
    // Capturing the family by reference is enough, as OpenPopup calls the maker before it returns.
    OpenPopup<CPopupGameOver>(family.tag, [&family] { return CPopupGameOver::create(family); });
}

void CPlayScene::Pop_Store(int kind) {
    // createScene takes no argument, so the tab travels through the global data and has to be set
    // before the popup is made.
    G_Data()->StoreTab = kind;
    OpenPopup<CPopupStoreMain>(CPopupStoreMain::kTag);
}

void CPlayScene::CallNetwork(int code) {
    NetOpener opener;
    opener.node = this;
    opener.name = Table.notiName;
    opener.id = Table.openerId;
    // The job gets pointers to the scene's own Busy and paused targets, not copies, so both sides
    // work on the same state.
    opener.busy = &Busy;
    opener.paused = &KeptTargets;
    opener.pause = Table.netPause;
    opener.handler = [this](engine::Object* value) { PlayNotification(value); };
    ::CallNetwork(opener, code);
}

// ---- Pause --------------------------------------------------------------------------------------

int CPlayScene::NowSeconds() {
    return static_cast<int>(BasicUtil.GetNowSecondTime());
}

int CPlayScene::PlayedSeconds() {
    // With RunStart at 1000 and the clock at 1030 this gives 30. While Running is 0, as during the
    // banners, it gives 0 whatever RunStart holds.
    return Running ? NowSeconds() - RunStart : 0;
}

bool CPlayScene::TableAllowsPause(bool fromBackKey) const {
    if (fromBackKey) {
        switch (Table.backKey) {
            case BackKeyPause::Never:
                return false;
            case BackKeyPause::UnlessBusy:
                return Busy == 0;
            case BackKeyPause::UnlessBusyOrTutorial:
                return Busy == 0 && G_Data()->TutoKind <= 0;
        }
        // Reached only by a table value outside the enum, which then refuses the pause.
        return false;
    }
    switch (Table.pauseButton) {
        case PauseButtonGate::Always:
            return true;
        case PauseButtonGate::UnlessBusy:
            return Busy == 0;
        case PauseButtonGate::WhileRunning:
            return Busy == 0 && Running == 1;
    }
    return false;
}

void CPlayScene::RequestPause(bool fromBackKey) {
    // The table is asked first, so PauseAllowed runs only for a pause the table accepts. A refused
    // request leaves PauseStart untouched.
    if (!TableAllowsPause(fromBackKey) || !PauseAllowed(fromBackKey)) return;
    switch (Table.clock) {
        case PlayClock::MovedStart:
            // The moment itself is kept. Paused at 1030 with RunStart at 1000, PauseStart is 1030.
            PauseStart = NowSeconds();
            break;
        case PlayClock::PlayedSeconds:
            // The seconds already played are kept instead. Paused at 1030 with RunStart at 1000,
            // PauseStart is 30.
            PauseStart = NowSeconds() - RunStart;
            break;
        case PlayClock::None:
            break;
    }
    Pop_Pause();
}

void CPlayScene::ResumeFromPause() {
    // Whole seconds, as the clock is read everywhere in play.
    switch (Table.clock) {
        case PlayClock::MovedStart:
            // Resumed at 1050 after a pause at 1030, RunStart moves from 1000 to 1020, so the
            // played time is still 30.
            RunStart += NowSeconds() - PauseStart;
            break;
        case PlayClock::PlayedSeconds:
            // Resumed at 1050 with 30 seconds kept, RunStart becomes 1020, the same result as the
            // other style.
            RunStart = NowSeconds() - PauseStart;
            break;
        case PlayClock::None:
            break;
    }
    Busy = 0;
}

// ---- The run ------------------------------------------------------------------------------------

void CPlayScene::SetStart() {
    // Held until StartPlay, so the mode's update waits out the banner: 0.5 + 1.5 + 0.5 = 2.5
    // seconds.
    Busy = 1;
    Running = 0;
    if (ImageStart != nullptr) {
        // An earlier sequence still under way would otherwise call StartAniEnd a second time.
        ImageStart->stopActions();
        ImageStart->setVisible(true);
        ImageStart->setPosition(kBannerRight);
        ImageStart->run(engine::Sequence::create({
            engine::MoveTo::create(kBannerMove, kBannerCentre),
            engine::DelayTime::create(kBannerRest),
            engine::MoveTo::create(kBannerMove, kBannerLeft),
            engine::Call::create([this] { StartAniEnd(); }),
        }));
    } else {
        // Without a banner play begins at once, inside this call.
        StartAniEnd();
    }
    G_Data()->SetEffectSound(kStartSound, false);
}

void CPlayScene::StartAniEnd() {
    // The casts give the two different classes one element type, which the braced list needs.
    for (engine::Node* node : {static_cast<engine::Node*>(ImageStart), static_cast<engine::Node*>(LabelWaveCount)}) {
        if (node == nullptr) continue;
        node->stopActions();
        node->setVisible(false);
    }
    StartPlay();
}

void CPlayScene::StartPlay() {
    // Read only now, so the start banner does not count as played time.
    RunStart = NowSeconds();
    Busy = 0;
    Running = 1;
}

void CPlayScene::EndRun(int kind) {
    // A run or stage ends once: a clear or a loss that comes after the end is decided is dropped.
    if (EndKind != kPlaying || (kind != kCleared && kind != kLost)) return;
    // Set before the banner, because SetInClear and InClearEnd both choose by it.
    EndKind = kind;
    SetInClear();
}

void CPlayScene::SetInClear() {
    FreezePlay();
    // From here PlayUpdate stops, and with Running at 0 PlayedSeconds gives 0; a mode that needs
    // the time must read it earlier.
    Busy = 1;
    Running = 0;
    if (ImageClear != nullptr) {
        ImageClear->stopActions();
        ImageClear->setVisible(true);
        ImageClear->setPicture(EndKind == kCleared ? kClearPicture : kDefeatPicture, engine::PictureSource::File);
        ImageClear->setPosition(kBannerRight);
        ImageClear->run(engine::Sequence::create({
            engine::MoveTo::create(kBannerMove, kBannerCentre),
            engine::Call::create([this] { InClearEnd(); }),
        }));
    } else {
        InClearEnd();
    }
    G_Data()->SetEffectSound(kBannerSound, false);
}

// Plays the effect for EndKind. Whether a timeline runs or is missing, the matching end method is
// reached, so the prompt appears and a touch can lead on.
void CPlayScene::InClearEnd() {
    if (EndKind == kCleared) {
        if (WinLayer != nullptr) {
            WinLayer->setVisible(true);
            WinLayer->stopActions();
        }
        if (WinTimeline) {
            // Played once without looping; its last frame calls WinEffectAniEnd.
            WinTimeline->playFrom(0, false);
        } else {
            WinEffectAniEnd();
        }
        if (ParticleClear != nullptr) {
            ParticleClear->setVisible(true);
            ParticleClear->restart();
        }
    } else if (EndKind == kLost) {
        if (LoseLayer != nullptr) {
            LoseLayer->setVisible(true);
            LoseLayer->stopActions();
        }
        // Asked for at each loss, so the face can differ from one defeat to the next.
        if (ImageFace != nullptr) ImageFace->setPicture(LoseFace(), engine::PictureSource::File);
        if (LoseTimeline) {
            LoseTimeline->playFrom(0, false);
        } else {
            LoseEffectAniEnd();
        }
    }
}

std::string CPlayScene::LoseFace() {
    // The longest name takes 33 characters and the closing null, so 48 is enough.
    char face[48];
    std::snprintf(face, sizeof face, "GamePlay/Reefstorm/face_Fish%d.png", engine::randomInt(1, kFaces));
    return face;
}

void CPlayScene::BlinkPrompt() {
    if (TextTouch == nullptr) return;
    TextTouch->stopActions();
    // Starts from nothing, so the first fade-in does not begin with a flash of the full text.
    TextTouch->setOpacity(0);
    TextTouch->run(engine::RepeatForever::create(engine::Sequence::create({
        engine::FadeIn::create(kPromptFade),
        engine::FadeOut::create(kPromptFade),
    })));
    TextTouch->setVisible(true);
}

void CPlayScene::WinEffectAniEnd() {
    // Set only after the effect has ended, so touches during it do not dismiss the banner.
    WinShown = 1;
    BlinkPrompt();
}

void CPlayScene::LoseEffectAniEnd() {
    // Lost is marked by 2, not 1, and onTouchesBegan tests for exactly that value.
    LoseShown = 2;
    BlinkPrompt();
}

// Takes the win effect and prompt away at once, then slides the banner out. OutClearEnd follows
// the move, or comes directly when there is no banner.
void CPlayScene::SetOutClear() {
    if (WinLayer != nullptr) {
        WinLayer->stopActions();
        WinLayer->setVisible(false);
    }
    if (TextTouch != nullptr) {
        TextTouch->stopActions();
        TextTouch->setVisible(false);
    }
    if (ParticleClear != nullptr) ParticleClear->stop();
    if (ImageClear == nullptr) {
        OutClearEnd();
        return;
    }
    ImageClear->run(engine::Sequence::create({
        engine::MoveTo::create(kBannerMove, kBannerLeft),
        engine::Call::create([this] { OutClearEnd(); }),
    }));
}

void CPlayScene::OutClearEnd() {
    // A second touch's move may still run: the first end stops it.
    if (ImageClear != nullptr) {
        ImageClear->stopActions();
        ImageClear->setVisible(false);
    }
}

void CPlayScene::ResetRunFlags() {
    // EndRun ignores every call until this is kPlaying again, so a new stage or a continue cannot
    // end without this reset.
    EndKind = kPlaying;
    WinShown = 0;
    LoseShown = 0;
    // The lose effect is hidden only here, as SetOutClear deals with the win effect alone.
    for (engine::Node* node : {WinLayer, LoseLayer}) {
        if (node == nullptr) continue;
        node->stopActions();
        node->setVisible(false);
    }
    for (engine::Node* node : {static_cast<engine::Node*>(TextTouch), static_cast<engine::Node*>(ImageClear)}) {
        if (node == nullptr) continue;
        node->stopActions();
        node->setVisible(false);
    }
    if (ParticleClear != nullptr) {
        ParticleClear->stop();
        ParticleClear->setVisible(false);
    }
}

void CPlayScene::LeaveToLobby() {
    CGlobalData* data = G_Data();
    // Set before the scene change, so the flag is already there for whatever follows. Code 4 shows
    // its ad directly instead.
    data->ShowFullAd = 1;
    data->SceneChange(1);
}

// ---- Input --------------------------------------------------------------------------------------

void CPlayScene::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::InputEvent*) {
    // One check per event, however many fingers it has.
    if (WinShown == 1) {
        SetOutClear();
    } else if (LoseShown == 2) {
        Pop_GameOver();
    }
    // The mode also receives the touch that dismissed a banner or opened the game-over popup, so
    // its handler must expect touches after the end.
    PlayTouchesBegan(touches);
}

void CPlayScene::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::InputEvent*) {
    PlayTouchesMoved(touches);
}

void CPlayScene::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::InputEvent*) {
    PlayTouchesEnded(touches);
}

void CPlayScene::onKeyReleased(engine::KeyCode key, engine::InputEvent*) {
    // Backspace counts as the back key too.
    if (key != engine::KeyCode::Back && key != engine::KeyCode::Backspace) return;
    RequestPause(true);
}

void CPlayScene::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended) return;
    // The null test keeps a null sender from matching a pause button that was never wired.
    if (PauseButton != nullptr && sender == PauseButton) {
        RequestPause(false);
        return;
    }
    OnButton(sender);
}
