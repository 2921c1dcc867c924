#pragma once

#include <string>

#include "core/CBasicUtil.h"
#include "core/CPopupFrame.h"
#include "core/CPopupOpener.h"
#include "engine/scene/ColorLayer.h"

namespace engine {
class Button;
class ImageView;
class Label;
class Scene;
}  // namespace engine

// Game state 0: signs the player in, logs in and loads the player's state through the start-up
// jobs, has a new player choose a nickname, applies pending corrections of the saved state, and
// then waits for a tap that changes to the lobby. The back key offers to quit.
class CTitle : public engine::ColorLayer, public CPopupOpener {
public:
    static constexpr const char* kNotiName = "TitleNoti";
    static constexpr int kOpenerId = 1;
    static constexpr const char* kVersion = "1.0.4";
    static constexpr const char* kSceneLayout = "Title/TitleScene.csb";
    static constexpr const char* kButtonLayout = "Title/TitleBtnLayer.csb";

    // The corrections' stages.
    enum SyncStage { kSyncNotCompared = 0, kSyncRunning = 1, kSyncDone = 2 };

    static CTitle* create();
    // Creates the layer and adds it to the scene.
    static CTitle* createScene(engine::Scene* scene);
    ~CTitle() override;

    bool init() override;
    const char* typeName() const override { return "CTitle"; }
    static CGlobalData* G_Data() { return CBasicUtil::G_Data(); }

    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchMoved(engine::Touch*, engine::InputEvent*) override {}
    void onTouchEnded(engine::Touch*, engine::InputEvent*) override {}
    void onKeyPressed(engine::KeyCode, engine::InputEvent*) override {}
    void onKeyReleased(engine::KeyCode key, engine::InputEvent* event) override;

    void touch_Message(engine::RefCounted* sender, engine::TouchStage type);
    void TitleNotification(engine::Object* value);
    void CallNetwork(int code);

    void CloseNetEnd() override;
    void ClosePopup(int kind) override;
    void SetServer();

    void Pop_Exit();
    void Pop_NickName();
    void Pop_MultiDevice();
    void Pop_NotiGP();
    void Pop_ServerSel();

    int IsBusy() const { return Busy; }
    int IsReady() const { return Ready; }
    int GetSyncState() const { return SyncState; }
    int GetGPGranted() const { return GPGranted; }
    engine::Node* GetSceneRoot() const { return SceneRoot; }
    engine::Node* GetButtonRoot() const { return ButtonRoot; }
    CPausedTargets& Paused() { return KeptTargets; }

    // The six saved correction counters, in the order they are compared with the server's six
    // targets ("value17", then "value13" .. "value16", then "value20").
    static int CorrectionCounter(const CGlobalData& data, int index);
    // The GP correction is the last of the six.
    static constexpr int kGPCorrection = 5;

private:
    // Busy, "0" to the handler, then the popup over the title.
    template <class P>
    void OpenPopup(int tag);
    // Compares the counters with their targets: done, or request 72 (and the GP owed first).
    void CompareCorrections();

    CBasicUtil BasicUtil;
    engine::Node* SceneRoot = nullptr;
    engine::Node* ButtonRoot = nullptr;
    engine::Button* BtnGoogle = nullptr;
    engine::ImageView* ImageTouch = nullptr;
    engine::Node* ChooserWidgets[6] = {};  // "Image_base" .. "Btn_selete" of the server chooser
    engine::Button* BtnLogin = nullptr;
    engine::Button* BtnSelete = nullptr;
    engine::ImageView* ImageFlag = nullptr;
    engine::Label* LabelSever = nullptr;
    engine::ImageView* ImageTitle = nullptr;
    engine::ImageView* ImageTitle2 = nullptr;
    engine::ImageView* ImageKtitle = nullptr;
    engine::Label* LabelVernum = nullptr;

    int Busy = 0;
    CPausedTargets KeptTargets;
    int Ready = 0;
    int SyncState = kSyncNotCompared;
    int GPGranted = 0;
    int ChooserOn = 0;  // the server chooser is switched off for good
};
