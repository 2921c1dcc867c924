#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/CBasicUtil.h"
#include "core/CPopupFrame.h"
#include "core/CPopupOpener.h"
#include "engine/scene/ColorLayer.h"

namespace engine {
class Button;
class DigitLabel;
class ImageView;
class Label;
class Node;
class ParticleSystem;
class Scene;
class Timeline;
}  // namespace engine
class IMListener;

// Game state 1, the main menu: the cat's level and the player's currencies, the lobby data loaded
// once a visit, the day's notices and cards one after the other, the first two tutorial chapters,
// the ads, and every other screen behind its buttons.
class CLobby : public engine::ColorLayer, public CPopupOpener {
public:
    static constexpr const char* kNotiName = "LobbyNoti";
    static constexpr int kOpenerId = 2;
    static constexpr const char* kSceneLayout = "Lobby/LobbyScene1.6.csb";
    static constexpr const char* kButtonLayout = "Lobby/LBtn/LBtnLayer_1.6.0.csb";
    static constexpr const char* kCloudLayout = "Lobby/CloudLayer.csb";
    static constexpr int kButtonCount = 30;
    // The buttons in the order of the dispatch (their index in the button list).
    static const char* const kButtonNames[kButtonCount];
    enum ButtonIndex {
        kStfishing = 0,
        kTrapfishing = 4,
        kSPfishing = 6,
        kReefstorm = 8,
        kRoul = 9,
        kPanel1 = 26,
        kPanel2 = 27,
        kLV = 28,
        kBack = 29,
    };

    static CLobby* create();
    // Creates the layer and adds it to the scene.
    static CLobby* createScene(engine::Scene* scene);
    ~CLobby() override;

    bool init() override;
    const char* typeName() const override { return "CLobby"; }
    static CGlobalData* G_Data() { return CBasicUtil::G_Data(); }

    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchMoved(engine::Touch*, engine::InputEvent*) override {}
    void onTouchEnded(engine::Touch*, engine::InputEvent*) override {}
    void onKeyReleased(engine::KeyCode key, engine::InputEvent* event) override;

    // Wires the rest of the buttons once the lobby data is there.
    void First();
    void UpdateScore();
    void LobbyNotification(engine::Object* value);
    // The exit popup went back.
    void ClosePopup();
    void ClosePopup(int kind) override;
    void CallNetwork(int code);
    void touch_MapSelect(engine::RefCounted* sender, engine::TouchStage type);

    // ---- Openers --------------------------------------------------------------------------------
    void Pop_Exit();
    void Pop_Option();
    void Pop_CS();
    void Pop_Preparing();
    void Pop_Noti(int id);
    void Pop_Roulette();
    void Pop_Attend();
    void Pop_FirstGift();
    void Pop_Store(int kind);
    void Pop_SelStore();
    void Pop_Post();
    void Pop_Quest();
    void Pop_Inven();
    void Pop_Rank();
    void Pop_WebView();
    void Pop_AdReward();
    void Pop_Friend();
    void Pop_Review();
    void Pop_GiftRank();
    void Pop_SelPullKind();
    void Pop_GolfStart();
    void Pop_TouchRank();
    void Pop_OldTouchRank();
    void Pop_SelReefstorm();
    void Pop_SelFishCatch();
    void Pop_TutoSkip(int chapter);
    void Pop_TutoResult();
    // Neither screen exists in the game: their buttons open nothing.
    void Pop_Coupon() {}
    void Pop_SelSpecial() {}
    // The page set of the running chapter and phase over the lobby.
    void Pop_Tutorial();

    // A tutorial chapter's file: chapters 1 and 2 have pages of their own.
    static std::string TutorialFile(int chapter, const std::string& name);

    int IsBusy() const { return Busy; }
    int IsWired() const { return Wired; }
    int BannerShown() const { return Banner; }
    engine::Node* GetSceneRoot() const { return SceneRoot; }
    engine::Node* GetButtonRoot() const { return ButtonRoot; }
    engine::Node* GetCloudRoot() const { return CloudRoot; }
    engine::Button* GetButton(int index) const;
    engine::Node* GetTutorial() const { return Tutorial; }
    engine::Button* GetTutoNext() const { return TutoNext; }
    CPausedTargets& Paused() { return KeptTargets; }
    IMListener* GetAdListener() const { return AdListener.get(); }

private:
    enum class BannerRule { Keep, Hide, Always };
    // Busy, "0" to the handler, then the popup over the lobby; null when it did not open (the lobby
    // then goes on as before).
    template <class P>
    P* OpenPopup(int tag, BannerRule banner, int alpha = 180, const std::function<void(P*)>& setup = {});
    void Dispatch(int index);
    // The tutorial's own touches; true when the touch was the tutorial's.
    void TutorialTouch(engine::RefCounted* sender);
    // One step of the running chapter; true when it opened something.
    bool TutorialStep();
    // The page set stops and empties, and the lobby forgets it.
    void CloseTutorial();
    void SlidePanels(bool second);
    void SetAdButton(bool on);
    void ShowBanner();
    void HideBanner();

    CBasicUtil BasicUtil;
    engine::Node* SceneRoot = nullptr;
    engine::Node* ButtonRoot = nullptr;
    engine::Node* CloudRoot = nullptr;
    engine::Button* Buttons[kButtonCount] = {};
    engine::Node* Panel1 = nullptr;
    engine::Node* Panel2 = nullptr;
    engine::ParticleSystem* ParticleAds = nullptr;
    engine::DigitLabel* LabelLevel = nullptr;
    engine::DigitLabel* LabelShrimp = nullptr;
    engine::DigitLabel* LabelShrimpMax = nullptr;
    engine::DigitLabel* LabelGold = nullptr;
    engine::DigitLabel* LabelTicket = nullptr;
    engine::DigitLabel* LabelPearl = nullptr;
    engine::Label* Text14 = nullptr;
    engine::ImageView* ImageTimebar = nullptr;
    engine::ImageView* ImageTimebar2 = nullptr;
    engine::Node* Tutorial = nullptr;          // held by the lobby as its child
    engine::Timeline* TutoTimeline = nullptr;  // held by the page set it runs on
    engine::Button* TutoNext = nullptr;

    int Busy = 0;
    CPausedTargets KeptTargets;
    int Wired = 0;
    int Updated = 0;  // the first update has run: touches before it reach nothing
    int Banner = 0;
    std::unique_ptr<IMListener> AdListener;
};
