#pragma once

#include <string>

#include "aquarium/CAquaTankView.h"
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

// Game state 3, the aquarium: a scene pushed over the running one that shows the player's ten
// tanks of kept fish (CAquaTankView: the tank buttons, the rows of the shown tank, the fish
// swimming over rippling water), the player's counters, the free feed of the shown tank once an
// hour, feeding and selling a whole tank, the purchase of the next tank, the level-up, the daily
// clear-out's notice and tutorial chapter 7. Leaving pops it and restores the state it was told
// to return to (CGlobalData::AquaReturn).
class CAquarium : public engine::ColorLayer, public CPopupOpener {
public:
    static constexpr const char* kNotiName = "AquariumNoti";
    static constexpr int kOpenerId = 8;
    static constexpr const char* kFeedLayout = "MainIcon/Aquarium/feedLayer.csb";
    static constexpr int kFeedZ = 20;
    static constexpr int kTutorialZ = 30;
    static constexpr int kTutoChapter = 7;
    // "Panel_1" slides between these two places.
    static constexpr float kPanelOut = 655;
    static constexpr float kPanelIn = 450;
    // Where the free feed's button stands once fed.
    static constexpr float kFeedButtonX = 68;
    static constexpr float kFeedButtonY = 80;
    // The tutorial's fish.
    static constexpr int kTutoFishCode = 1001;

    static CAquarium* create();
    // A new scene holding a new aquarium. The opener sets AquaReturn and pushes it.
    static engine::Scene* createScene();
    // The scene pushed over the running one, returning to `returnTo` (CGlobalData::AquaReturn).
    static bool Push(int returnTo);
    ~CAquarium() override;

    bool init() override;
    const char* typeName() const override { return "CAquarium"; }
    static CGlobalData* G_Data() { return CBasicUtil::G_Data(); }

    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchMoved(engine::Touch*, engine::InputEvent*) override {}
    void onTouchEnded(engine::Touch*, engine::InputEvent*) override {}
    void onKeyReleased(engine::KeyCode key, engine::InputEvent* event) override;

    // "AquariumNoti": "0" pauses the scene, any other value resumes what it paused first; "1" frees
    // the scene (and redraws the tank buttons after a purchase), "2" also shows the tank again (a
    // fish was sold), "50" after request 36 opens the chapter's completion.
    void AquariumNotification(engine::Object* value);
    // The end of requests 58, 59 and 65.
    void CloseNetEnd() override;
    // What "1" does; nothing calls it.
    void ClosePopup(int kind) override;
    void CallNetwork(int code);
    void touch_Aquarium(engine::RefCounted* sender, engine::TouchStage type);

    // ---- What the scene shows ------------------------------------------------------------------
    void SetAquaBtn();
    void SetScroll(int tank);
    void SetFreeBtn();
    void UpdateScore();
    void ScrollUpdate();
    void Pop_Tutorial();

    // ---- Children ------------------------------------------------------------------------------
    void Pop_Inven();
    void Pop_FishSell(int row);
    void Pop_LevelUP();
    void Pop_AquaBuy(int tank);
    void Pop_AllFishSell();
    void Pop_Store(int kind);
    void Pop_Noti(int textId, int closeKind);
    void Pop_TutoSkip(int chapter);
    void Pop_TutoResult();

    // ---- For the tests ------------------------------------------------------------------------
    const CAquaTankView& GetView() const { return View; }
    CAquaTankView& GetView() { return View; }
    int IsBusy() const { return Busy; }
    int GetShownTank() const { return View.GetShownTank(); }
    int GetOwnedTanks() const { return Owned; }
    int HasTutoFish() const { return TutoFish; }
    engine::Button* GetButton(const std::string& name) const;
    engine::Node* GetFeedLayer() const { return FeedRoot; }
    engine::Button* GetFeedButton() const { return BtnFeedFree; }
    engine::Label* GetFeedTimeLabel() const { return LabelTime; }
    engine::Label* GetFeedPullLabel() const { return LabelPull; }
    engine::ParticleSystem* GetFeedParticles() const { return ParticleFeed; }
    engine::Label* GetShrimpTimeLabel() const { return Text14; }
    engine::DigitLabel* GetLevelLabel() const { return LabelLevel; }
    engine::Node* GetTutorial() const { return Tutorial; }
    engine::Button* GetTutoNext() const { return TutoNext; }
    CPausedTargets& Paused() { return KeptTargets; }

private:
    // Busy, "0" to the handler, then the child over the scene (dim 180, the scene's channel, opener
    // id 8, its tag); null when it did not open (the scene is freed again).
    template <class P>
    P* OpenChild(int tag);
    void Leave(bool byButton);
    // One step of chapter 7; true when it did something that ends this update.
    bool TutorialStep();
    void TutorialTouch(engine::RefCounted* sender);
    void CloseTutorial();
    void FeedAll();
    void SellAll();
    void FreeFeed();
    // The "new" marks of the tank buttons.
    void MarkHungryTanks();
    // The free feed's countdown and its button once the hour is over.
    void FreeFeedUpdate();
    // The feed time of the shown tank; false when the tank has no saved record.
    bool FeedTimeOf(int tank, std::int64_t& time) const;
    void ShowTank(int tank);

    CBasicUtil BasicUtil;
    CAquaTankView View;
    engine::Node* FeedRoot = nullptr;  // held by the scene
    engine::Timeline* FeedTimeline = nullptr;
    engine::ParticleSystem* ParticleFeed = nullptr;
    engine::Button* BtnFeedFree = nullptr;  // "Button_4"
    engine::Label* LabelTime = nullptr;
    engine::Label* LabelPull = nullptr;
    engine::Node* Tutorial = nullptr;  // held by the scene
    engine::Timeline* TutoTimeline = nullptr;
    engine::Button* TutoNext = nullptr;

    engine::Button* BtnBack = nullptr;
    engine::Button* BtnLV = nullptr;
    engine::Button* BtnShrimp = nullptr;
    engine::Button* BtnGold = nullptr;
    engine::Button* BtnTicket = nullptr;
    engine::Button* BtnPearl = nullptr;
    engine::Button* BtnFeed = nullptr;
    engine::Button* BtnAllfeed = nullptr;
    engine::Button* BtnAllsell = nullptr;
    engine::DigitLabel* LabelLevel = nullptr;
    engine::DigitLabel* LabelShrimp = nullptr;
    engine::DigitLabel* LabelShrimpMax = nullptr;
    engine::Label* Text14 = nullptr;
    engine::DigitLabel* LabelGold = nullptr;
    engine::DigitLabel* LabelTicket = nullptr;
    engine::DigitLabel* LabelPearl = nullptr;
    engine::DigitLabel* LabelFeed = nullptr;
    engine::ImageView* ImageTr = nullptr;

    int ChosenRow = 0;
    int Busy = 0;
    int Rebuild = 0;  // redraw the tank buttons when the child closes (a purchase)
    int TankToBuy = 0;
    int Owned = 0;
    int TutoFish = 0;  // the tutorial's fish was put into tank 0
    int FreeRefreshed = 0;
    CPausedTargets KeptTargets;
};
