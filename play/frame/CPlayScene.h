#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/CBasicUtil.h"
#include "core/CPopupFrame.h"
#include "core/CPopupOpener.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "play/frame/PlayModeTable.h"

namespace engine {
class Button;
class ImageView;
class Label;
class ParticleSystem;
class Scene;
}  // namespace engine

// The frame every play scene stands on (Catch, Bomb, Reefstorm, golf): a layer of its own scene,
// built by CGlobalData::SceneChange, whose mode's values come from its PlayModeTable row. It
// gives each mode the same ground:
//   - init in a fixed order: the colour layer, all touches at once and the back key, the mode's
//     screen (BuildScreen), the start, clear and defeat banners with their effect layers (modes
//     with banners), the channel, the 0.03 s update (and golf's extra timer), then StartRun;
//   - the popups and jobs of the scene: OpenPopup / Pop_Pause / Pop_GameOver / CallNetwork, with
//     the "0" and resume protocol over KeptTargets (each answer resumes exactly what the last "0"
//     paused, then acts);
//   - pause and resume in the mode's clock style (RunStart moved on by the time paused);
//   - the end of a run: SetInClear -> the clear or defeat banner and effect -> a touch ->
//     SetOutClear -> OutClearEnd (the mode's figures) or the game-over popup;
//   - the ways out to the lobby (LeaveToLobby, "4").
//
// A mode derives from it, passes its table row to the constructor and overrides the hooks it
// needs (all are optional):
//   BuildScreen()        loads the mode's layouts; calls WirePauseButton for its pause button
//   StartRun()           what happens at the end of init (open the item picker, or SetStart)
//   PlayUpdate(dt)       the mode's update, called only while Busy is clear
//   OnNotiCode(code)     every answer but "0", "1" and "2" (the frame's default: "3" OnNextStage,
//                        "4" the interstitial and the lobby, "5" OnContinue, the picker's code
//                        OnRunItemsChosen, "50" of the result request OnResultJobEnd); a mode may
//                        override it and call the frame's for the values it shares
//   OnButton(sender)     the mode's buttons (the pause button is the frame's)
//   PauseAllowed(key)    extra conditions on a pause (Bomb's effect lock); the table's come first
//   FreezePlay()         SetInClear: stop whatever moves in play (fish, tentacles)
//   OutClearEnd()        the banner has gone: write the run's figures, run the result request
//   PlayTouchesBegan/Moved/Ended   the mode's own touch handling
//   WindActionEnd()      golf's timer every windInterval seconds
//   LoseFace()           the defeat effect's face (Reefstorm's boss stages show the boss's)
// and starts play with SetStart() (the start banner; StartAniEnd() then sets Running) or, without
// banners, StartPlay() directly. ResetRunFlags() puts the end-of-run state back for a stage or a
// continue.
class CPlayScene : public engine::ColorLayer, public CPopupOpener {
public:
    static constexpr const char* kStartLayout = "GamePlay/Reefstorm/StartLayer.csb";
    static constexpr const char* kEffectLayout = "GamePlay/Reefstorm/EffectLayer.csb";
    static constexpr const char* kWinLayout = "GamePlay/Reefstorm/ResWinLayer.csb";
    static constexpr const char* kLoseLayout = "GamePlay/Reefstorm/ResLoseLayer.csb";
    static constexpr const char* kClearPicture = "GamePlay/Reefstorm/clear.png";
    static constexpr const char* kDefeatPicture = "GamePlay/Reefstorm/defeat.png";
    static constexpr const char* kBannerSound = "snd/s45.wav";
    static constexpr const char* kStartSound = "snd/s36.wav";
    static constexpr float kUpdateInterval = 0.03f;
    static constexpr int kTouchText = 1716;  // the prompt after the clear or defeat effect

    enum EndKinds { kPlaying = 0, kCleared = 1, kLost = 2 };

    explicit CPlayScene(const PlayModeTable& table) : Table(table) {}
    // A mode's createScene(scene): the layer made and added to the scene (null when it failed).
    template <class S>
    static S* CreateOn(engine::Scene* scene) {
        S* layer = engine::createObject<S>();
        if (layer != nullptr && scene != nullptr) scene->addChild(layer);
        return layer;
    }
    ~CPlayScene() override;

    bool init() override;
    const char* typeName() const override { return Table.sceneClass; }
    static CGlobalData* G_Data() { return CBasicUtil::G_Data(); }
    const PlayModeTable& GetTable() const { return Table; }

    void update(float dt) override;

    // ---- Answers ----------------------------------------------------------------------------
    // The channel's handler: resumes what the last "0" paused, then "0" pauses again, "1" clears
    // Busy, "2" resumes from the pause popup, and any other value goes to OnNotiCode.
    void PlayNotification(engine::Object* value);
    void PlayNotification(int code);

    // ---- Popups and jobs --------------------------------------------------------------------
    // Busy, "0" to the handler, then the popup made by `make` over the scene; null when it did
    // not open (the scene then goes on as before).
    template <class P, class Make>
    P* OpenPopup(int tag, Make make);
    template <class P>
    P* OpenPopup(int tag) {
        return OpenPopup<P>(tag, [] { return P::createScene(); });
    }
    void Pop_Pause();
    // The mode's game-over popup (its sound first); the frame's for Catch, Bomb and Reefstorm.
    virtual void Pop_GameOver();
    void Pop_Store(int kind);
    void CallNetwork(int code);

    // ---- Pause ------------------------------------------------------------------------------
    // The pause button (after the table's gate) and the back key (after the table's rule): keep
    // the clock's pause reading, then Pop_Pause.
    void RequestPause(bool fromBackKey);
    // The clock reading in whole seconds.
    int NowSeconds();
    // Seconds played since RunStart (0 before play).
    int PlayedSeconds();

    // ---- The run ----------------------------------------------------------------------------
    // The start banner: in from the right, a rest, out to the left, then StartAniEnd.
    void SetStart();
    virtual void StartAniEnd();
    // Play runs from now.
    void StartPlay();
    // The run or stage is cleared (kCleared) or lost (kLost): EndKind and the banner, once.
    void EndRun(int kind);
    // The banner of EndKind moves in, then InClearEnd plays the clear or defeat effect.
    void SetInClear();
    void InClearEnd();
    void WinEffectAniEnd();
    void LoseEffectAniEnd();
    void SetOutClear();
    // Stops and hides the banner; the mode writes the run's figures after this (its override).
    virtual void OutClearEnd();
    // Banners and effects hidden, EndKind, WinShown and LoseShown back to 0 (a stage or a
    // continue begins).
    void ResetRunFlags();
    // ShowFullAd and the lobby (the run is over or given up).
    void LeaveToLobby();

    // ---- Input ------------------------------------------------------------------------------
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::InputEvent* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::InputEvent* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::InputEvent* event) override;
    void onKeyReleased(engine::KeyCode key, engine::InputEvent* event) override;
    // The one listener of the scene's buttons (ended touches only).
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type);
    CBasicUtil::TouchListener Listener();

    // ---- State ------------------------------------------------------------------------------
    int Busy = 0;
    CPausedTargets KeptTargets;
    int Running = 0;
    int RunStart = 0;
    // The pause reading: the pause moment (MovedStart) or the seconds played (PlayedSeconds).
    int PauseStart = 0;
    int EndKind = kPlaying;
    int WinShown = 0;
    int LoseShown = 0;

    engine::Node* GetStartLayer() const { return StartLayer; }
    engine::Node* GetEffectLayer() const { return EffectLayer; }
    engine::ImageView* GetStartBanner() const { return ImageStart; }
    engine::ImageView* GetClearBanner() const { return ImageClear; }
    engine::Label* GetWaveCount() const { return LabelWaveCount; }
    engine::Label* GetTouchPrompt() const { return TextTouch; }
    engine::ParticleSystem* GetClearParticle() const { return ParticleClear; }
    engine::Node* GetWinLayer() const { return WinLayer; }
    engine::Node* GetLoseLayer() const { return LoseLayer; }
    engine::Button* GetPauseButton() const { return PauseButton; }

protected:
    // ---- Hooks (see the class comment) ------------------------------------------------------
    virtual bool BuildScreen() { return true; }
    virtual void StartRun() {}
    virtual void PlayUpdate(float dt) { (void)dt; }
    virtual void OnNotiCode(int code);
    virtual void OnButton(engine::RefCounted* sender) { (void)sender; }
    virtual bool PauseAllowed(bool fromBackKey) {
        (void)fromBackKey;
        return true;
    }
    virtual void FreezePlay() {}
    virtual void OnNextStage() {}
    virtual void OnContinue() {}
    virtual void OnRunItemsChosen() {}
    virtual void OnResultJobEnd() {}
    virtual void PlayTouchesBegan(const std::vector<engine::Touch*>& touches) { (void)touches; }
    virtual void PlayTouchesMoved(const std::vector<engine::Touch*>& touches) { (void)touches; }
    virtual void PlayTouchesEnded(const std::vector<engine::Touch*>& touches) { (void)touches; }
    virtual void WindActionEnd(float dt) { (void)dt; }
    // The picture of the defeat effect's face: one of the five grinning fish by default.
    virtual std::string LoseFace();

    // The mode's pause button, found under the node and wired to the frame.
    engine::Button* WirePauseButton(engine::Node* node, const std::string& name);

    CBasicUtil BasicUtil;
    const PlayModeTable& Table;

private:
    bool LoadBanners();
    void ResumeFromPause();
    bool TableAllowsPause(bool fromBackKey) const;
    void BlinkPrompt();

    engine::Node* StartLayer = nullptr;
    engine::Node* EffectLayer = nullptr;
    engine::ImageView* ImageStart = nullptr;
    engine::ImageView* ImageClear = nullptr;
    engine::Label* TextTouch = nullptr;
    engine::Label* LabelWaveCount = nullptr;
    engine::ParticleSystem* ParticleClear = nullptr;
    engine::Node* WinLayer = nullptr;
    engine::Node* LoseLayer = nullptr;
    engine::ImageView* ImageFace = nullptr;
    engine::Retained<engine::Timeline> WinTimeline;
    engine::Retained<engine::Timeline> LoseTimeline;
    engine::Button* PauseButton = nullptr;
};

template <class P, class Make>
P* CPlayScene::OpenPopup(int tag, Make make) {
    Busy = 1;
    // Paused before the popup exists, so that its own bounce and timeline run.
    PlayNotification(0);
    P* popup = make();
    if (popup == nullptr) {
        // Nothing opened: the scene must not stay frozen.
        KeptTargets.ResumeAll();
        Busy = 0;
        return nullptr;
    }
    popup->SetBKColor(CPopupFrame::Dim());
    popup->SetCreate(Table.notiName, Table.openerId, tag);
    addChild(popup, CPopupFrame::kPopupZ, tag);
    return popup;
}
