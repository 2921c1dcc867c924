#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/layout/Timeline.h"
#include "play/frame/CPlayScene.h"
#include "play/golf/GolfRules.h"

namespace engine {
class Button;
class ImageView;
class Label;
class ProgressBar;
class Sprite;
}  // namespace engine

// The golf play scene (game state 7): a course of five holes seen from the tee, each played against
// one target out at sea. The golf start popup has chosen the course and the play type; the scene
// opens the golf item popup before every hole ("10" starts it), and the player pans the course with
// the pad, sets the power and the accuracy with three presses of the shot button, taps the screen
// during the swing to calm the wind and watches the ball fly: coins and seagulls on the way give
// gold, the ball hits the target when it passes the target's distance inside its box, or lands in
// the water. Hits up to the target's HP clear the hole (its reward credited by request 105, the
// hole result, the next hole); balls running out open the continue popup; the fifth hole's result
// is the course result, which ends through the bonus wheel and the double-up in the lobby.
//
// The rules are in GolfRules; this class holds the screen and drives it. The back key does
// nothing: the pause is "Btn_back" only.
class CGameGolf : public CPlayScene {
public:
    static constexpr const char* kSceneLayout = "GamePlay/Golf/GameGolfScene.csb";
    static constexpr const char* kIslandLayout = "GamePlay/Golf/IslandLayer.csb";
    static constexpr const char* kBottomLayout = "GamePlay/Golf/BottomLayer.csb";
    static constexpr const char* kButtonLayout = "GamePlay/Golf/BtnLayer.csb";
    static constexpr const char* kTargetLayout = "GamePlay/Golf/TargetLayer.csb";
    static constexpr const char* kCoinLayout = "GamePlay/Golf/CoinNode.csb";
    static constexpr const char* kSeagullLayout = "GamePlay/Golf/SeagullNode.csb";
    static constexpr const char* kGuideLayout = "GamePlay/Golf/GuideLayer.csb";
    static constexpr const char* kTouchLayout = "GamePlay/TouchLayer.csb";
    static constexpr const char* kStarParticle = "Particle/star/particle_texture.plist";
    static constexpr const char* kWeatherTexture = "test/line.png";

    static constexpr int kItemTag = 10084;
    static constexpr int kContinueTag = 10085;
    static constexpr int kResultTag = 10086;
    static constexpr int kTutoResultTag = 10032;
    static constexpr int kResultRequest = 105;

    static constexpr int kSlots = 100;
    static constexpr float kPadX = 74.0f;
    static constexpr float kPadY = 76.0f;
    static constexpr float kPanFactor = 0.1f;
    static constexpr float kTrailSeconds = 0.4f;

    // Shot states.
    enum { kAiming = 0, kInFlight = 2, kResolved = 3 };
    // Hole states.
    enum { kFree = 0, kPlaying = 1, kLater = 2, kCleared = 3 };

    // One hole: its target and what it has taken.
    struct HoleRecord {
        engine::Node* node = nullptr;  // "GamePlay/Golf/TargetLayer.csb", a child of the scene
        engine::Retained<engine::Timeline> timeline;
        float homeX = 0, homeY = 0;
        float x = 0, y = 0;  // the current point; x moves for a moving target
        float metreX = 0, metreY = 0;
        int hp = 0;
        int hits = 0;
        float width = 0, height = 0;
        int startX = 0, startY = 0;  // the hit area's offset across and its height above the water
        int state = kFree;
        int facing = 0;  // the moving direction: 0 towards the larger end
        int moveState = 0, moveSpeed = 0;
        float moveX = 0, moveY = 0;
        int shieldCheck = 0, shieldUp = 0;
        int shieldTime = 0, openTime = 0;  // seconds
    };
    struct Seagull {
        int state = 0;  // 0 free, 1 flying, 2 hit
        float spawnX = 0, spawnY = 0;
        float x = 0, y = 0;
        float metreX = 0, metreY = 0;
        float width = 75, height = 52;
        engine::Node* node = nullptr;
        engine::Retained<engine::Timeline> timeline;
    };
    struct Coin {
        int state = 0;  // 0 free, 1 placed
        int kind = 0;   // 0..4
        float x = 0, y = 0;
        float x2 = 0, y2 = 0;  // the second copy, moved with the first
        float metreX = 0, metreY = 0;
        float width = 130, height = 130;
        engine::Node* node = nullptr;
        engine::Sprite* coin = nullptr;  // "Sprite_coin"
        engine::Retained<engine::Timeline> timeline;
    };
    struct GoldLabel {
        int number = 0;
        int busy = 0;
        engine::Label* label = nullptr;
    };

    // Creates the layer and adds it to the scene (CGlobalData::SceneChange only).
    static CGameGolf* createScene(engine::Scene* scene) { return CreateOn<CGameGolf>(scene); }
    CGameGolf() : CPlayScene(kGolfPlay) {}
    ~CGameGolf() override;

    void GameGolfNotification(engine::Object* value) { PlayNotification(value); }

    // ---- Holes ------------------------------------------------------------------------------
    // The hole records and the shot, for the first hole, the next hole ("12") and the next ball of
    // the same hole (kind 0) or after a bought continue (kind 1, "11").
    void GolfInit();
    void GameNextStage();
    void GameReset(int kind);
    // The hole's coins and seagulls (at every "10").
    void EqualInit(int unused);
    void SetCoin(int count);
    void SetBird();
    void GolfWeather();
    bool GetGuideCheck() const;
    void SetHealthItem();
    // The end of a shot, after its animations: a clear, the next ball or the continue popup.
    void SetResult2();
    // The hole is cleared: its reward, what a cleared course opens, request 105.
    void SetResult();

    // ---- Popups -----------------------------------------------------------------------------
    void Pop_GolfItem();
    void Pop_GolfContinue();
    void Pop_GolfResult();
    void Pop_GolfResult2();
    void Pop_TutoResult();

    // ---- The shot ---------------------------------------------------------------------------
    Golf::BallPlace GetBallPos() const;
    Golf::Point GetTargetPos(int i);
    Golf::Point GetCoinPos(int i);
    Golf::Point GetBirdPos(int i);
    void GetIslandPosition();
    void GetTargetPosition();
    void GetCoinPosition();
    void GetBirdPosition();
    static bool isTouchCircle(engine::Vec2 point, engine::Vec2 centre, float radius);
    // "Btn_Shot": the power sweep, its stop, the accuracy stop.
    void PressShot();
    void GaugeMoveEnd(int kind);
    void GaugeTextAniEnd();
    void SetGagueShow(bool visible);
    void GolfStickEnd();
    void GolfStickAni(int frame) { (void)frame; }
    void ExeBallHit();
    void GetTargetDistance();
    void BallEndAction(int kind);
    void GetCrashCheck();
    void GetCoinCrashCheck();
    void GetBirdCrashCheck();
    void SetScore(engine::Vec2 at, int gold);
    void ScoreAniEnd(int index);
    void SetParticle(float x, float y);
    void BirdAniEnd(int index);
    void SuccessAniEnd();
    void SuccessTextAniEnd();
    void BombAniEnd();
    void LockAniEnd(int lock);
    void FailAniEnd();
    void FailTextAniEnd();
    void BirdHitTextAniEnd();
    void DefenceInitAniEnd();
    void DefenceExeStart();
    void DefenceExeEnd();
    void ThunderEnd() { ThunderRunning = 0; }

    // ---- State ------------------------------------------------------------------------------
    std::array<HoleRecord, Golf::kHoles> Holes{};
    int HoleCount = 0;
    std::array<Seagull, kSlots> Seagulls{};
    std::array<Coin, kSlots> Coins{};
    std::array<GoldLabel, kSlots> GoldLabels{};
    int SeagullPause = 0;
    float SeagullTimer = 0;
    float SeagullNext = 0;

    // The pad.
    engine::Vec2 Knob{kPadX, kPadY};
    engine::Vec2 PadCentre{kPadX, kPadY};
    int PadHeld = 0;
    int LockScreen = 0;

    // The shot.
    int SwingPhase = 0;
    int Descending = 0;
    int BallsLeft = 0;
    int AimOffset = 400;
    float BallTargetX = 0;
    float ShotDistance = 0;
    float LandingX = 0;
    float ApexY = 0;
    int PerfectWidth = Golf::kPerfectWidth;
    int GreatWidth = Golf::kGreatWidth;
    int GaugeState = 0;
    int GaugePower = Golf::kPowerStart;
    int GaugeDirection = 0;
    int AimedDistance = 0;
    float AimX = 400;
    float AimX2 = 400;
    int ShotState = kAiming;
    int WindSpeed = 0;
    int WindDirection = 0;

    // Hits.
    engine::Vec2 HitPoint;
    int HitLatch = 0;
    int LastHit = 0;
    int AllHits = 0;
    int ThunderRunning = 0;
    int TapCount = 0;
    int TapsAllowed = 0;
    int TapThresholds[3] = {2, 4, 6};
    int LockStates[Golf::kHoles] = {};
    int ShieldIntro = 0;
    _ENUMBER HoleGold;
    _ENUMBER CourseGold;
    int FrameCount = 0;

    // ---- Screen -----------------------------------------------------------------------------
    engine::Node* GetRoot() const { return Root; }
    engine::Node* GetIsland() const { return Island; }
    engine::Node* GetBottom() const { return Bottom; }
    engine::Node* GetButtons() const { return Buttons; }
    engine::Button* GetShotButton() const { return BtnShot; }
    engine::Button* GetBackButton() const { return BtnBack; }
    engine::Sprite* GetBall() const { return Ball; }
    engine::Sprite* GetShadow() const { return Shadow; }
    engine::Node* GetMarker() const { return Marker; }
    engine::Node* GetCheck() const { return Check; }
    engine::ProgressBar* GetPowerBar() const { return PowerBar; }
    engine::Node* GetMoveBar() const { return MoveBar; }
    engine::Node* GetMoveKnob() const { return MoveKnob; }
    engine::Node* GetFlag() const { return Flag; }
    engine::Label* GetSpeedLabel() const { return LabelSpeed; }
    engine::Label* GetTargetDistanceLabel() const { return LabelTargetDis; }
    engine::Label* GetBallDistanceLabel() const { return LabelBallDis; }
    engine::Label* GetHitsLabel() const { return LabelCount; }
    engine::Label* GetBallsLabel() const { return LabelBall; }
    engine::Label* GetGoldLabel() const { return LabelGold; }
    engine::Label* GetHoleLabel() const { return LabelStage; }
    engine::Node* GetPerfectZone() const { return ImagePerfect; }
    engine::Node* GetGuide() const { return Guide; }
    engine::Node* GetTouchHint() const { return TouchHint; }
    engine::Node* GetLock(int i) const { return i >= 0 && i < Golf::kHoles ? Locks[i] : nullptr; }
    engine::Node* GetSwing(int i) const { return i == 0 ? SwingLong : SwingShort; }
    engine::ParticleSystem* GetWeather() const { return Weather.get(); }
    engine::ParticleSystem* GetFire(int i) const { return i >= 0 && i < 3 ? Fire[i] : nullptr; }
    engine::Node* GetSuccessLayer() const { return SuccessLayer; }
    engine::Node* GetFailLayer() const { return FailLayer; }
    engine::Node* GetBirdHitLayer() const { return BirdHitLayer; }
    engine::Node* GetBombLayer() const { return BombLayer; }
    engine::Node* GetBanner(int judgement) const;
    // The point on the screen where a press of the pad's knob lands, and its radius.
    float PadRadius() const;
    // The seagulls flying and the coins placed.
    int FlyingSeagulls() const;
    int PlacedCoins() const;
    // The current hole's record (null when the course has none there).
    HoleRecord* Current();

protected:
    bool BuildScreen() override;
    void PlayUpdate(float dt) override;
    void OnNotiCode(int code) override;
    void OnButton(engine::RefCounted* sender) override;
    void PlayTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void PlayTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void PlayTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void WindActionEnd(float dt) override;

private:
    // The effect layers: loaded unplayed, centred, at z 40, hidden; their timeline kept.
    engine::Node* LoadEffect(const char* layout, engine::Vec2 place,
                             engine::Retained<engine::Timeline>& timeline, std::function<void()> onLastFrame);
    // Fills the records from the course's table (the three builders differ as flagged).
    enum class Build { First, Next, Reset };
    void BuildHoles(Build build, int resetKind);
    void ResetShot(Build build);
    void ItemsChosen();
    void DrawWind();
    void DrawLabels();
    void AimingFrame();
    void FlightFrame();
    void PanFrame();
    void Thunder();
    void SeagullFrame(float dt);
    void FreeCoins();
    void FreeSeagulls();
    void FreeGoldLabels();
    void ShowFire(int which);
    void StopFire();
    void PlayBanner(engine::Node* layer, engine::Timeline* timeline);
    void StopLayer(engine::Node* layer);
    void SetImageSize(engine::Node* image, float width, float height);
    void RunShieldStep(int holeIndex, const char* animation, int shieldUp, float seconds,
                       void (CGameGolf::*next)());

    engine::Node* Root = nullptr;
    engine::Node* Sea1 = nullptr;
    engine::Node* Sea2 = nullptr;
    engine::Node* Island = nullptr;
    engine::Node* Bottom = nullptr;
    engine::Retained<engine::Timeline> BottomTimeline;
    engine::Node* Buttons = nullptr;
    engine::Button* BtnShot = nullptr;
    engine::Button* BtnBack = nullptr;
    engine::Node* MoveBar = nullptr;
    engine::Node* MoveKnob = nullptr;
    engine::Node* WindBoard = nullptr;
    engine::Node* Flag = nullptr;
    engine::Label* LabelSpeed = nullptr;
    engine::Node* Check = nullptr;
    engine::Node* Marker = nullptr;
    engine::Label* LabelCheckDis = nullptr;
    engine::Label* LabelMarkerDis = nullptr;
    engine::ProgressBar* PowerBar = nullptr;
    engine::Node* ImageGood = nullptr;
    engine::Node* ImagePerfect = nullptr;
    engine::Node* ImagePowerBG = nullptr;
    engine::Label* LabelTargetDis = nullptr;
    engine::Label* LabelBallDis = nullptr;
    engine::Label* LabelCount = nullptr;
    engine::Label* LabelBall = nullptr;
    engine::Label* LabelStage = nullptr;
    engine::Label* LabelGold = nullptr;
    engine::Sprite* Ball = nullptr;
    engine::Sprite* Shadow = nullptr;
    engine::ParticleSystem* Fire[3] = {};
    engine::Node* Locks[Golf::kHoles] = {};
    engine::Retained<engine::Timeline> LockTimelines[Golf::kHoles];

    engine::Node* FailLayer = nullptr;
    engine::Retained<engine::Timeline> FailTimeline;
    engine::Node* SuccessLayer = nullptr;
    engine::Retained<engine::Timeline> SuccessTimeline;
    engine::Node* SuccessText = nullptr;
    engine::Retained<engine::Timeline> SuccessTextTimeline;
    engine::ParticleSystem* SuccessParticle = nullptr;
    engine::Node* FailText = nullptr;
    engine::Retained<engine::Timeline> FailTextTimeline;
    engine::Node* BirdHitLayer = nullptr;
    engine::Retained<engine::Timeline> BirdHitTimeline;
    engine::Node* Banners[3] = {};
    engine::Retained<engine::Timeline> BannerTimelines[3];
    engine::Node* SwingLong = nullptr;
    engine::Node* SwingShort = nullptr;
    engine::Retained<engine::Timeline> SwingTimeline;
    engine::Node* BombLayer = nullptr;
    engine::Retained<engine::Timeline> BombTimeline;
    engine::Node* GoldTemplate = nullptr;
    engine::Node* Guide = nullptr;
    engine::Node* TouchHint = nullptr;
    engine::Retained<engine::ParticleSystem> Weather;
};
