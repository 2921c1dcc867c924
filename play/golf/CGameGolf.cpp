/*
 * Builds the golf scene and carries it from ball to ball and hole to hole. BuildScreen loads the
 * layers and fills the hole records, and from then on PlayUpdate redraws the labels, the wind and
 * the shot frame by frame. The first build, the next ball and the next hole share one routine,
 * BuildHoles, whose Build value decides which state survives. A shot ends in SetResult2, which
 * deals the next ball, opens the continue popup or passes a cleared hole to SetResult and its
 * request. OnNotiCode takes the answers and leads back into play; code 10 must follow a build,
 * because ItemsChosen adjusts the records that the build filled. GolfHole in the global data names
 * the hole in play for nearly every step.
 */
#include "play/golf/CGameGolf.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/CGlobalData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PropertyActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Textures.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "inventory/CPopupTutoResult.h"
#include "play/golf/CPopupGolfContinue.h"
#include "play/golf/CPopupGolfItem.h"
#include "play/golf/CPopupGolfResult.h"
#include "play/golf/CPopupGolfResultTwo.h"

// The golf scene's construction, its holes, weather, coins and seagulls, the end of a shot and of a
// hole, and its answers. The shot itself is in CGameGolfShot.cpp.

namespace {

// Drawing order, the higher in front. The ball and shadow values count among the children of the
// tee layer, the others among the layers of the scene.
constexpr int kIslandZ = 1;
constexpr int kTargetZ = 1;
constexpr int kBottomZ = 30;
constexpr int kBallZ = 10;
constexpr int kShadowZ = 9;
constexpr int kButtonsZ = 50;
constexpr int kEffectZ = 40;
constexpr int kGuideZ = 41;
constexpr int kWeatherZ = 45;
constexpr int kTouchZ = 100;
constexpr int kObjectZ = 30;
constexpr int kGoldLabelText = 5000;
// The text id of course 0; the names of the others follow on, so course 2 reads text 2106.
constexpr int kCourseNameText = 2104;
const engine::Rgb kTint(150, 150, 150);
const engine::Rgb kLaterHole(100, 100, 100);
constexpr int kLaterOpacity = 150;
constexpr float kRainLife = 4.0f;
constexpr float kRainScaleY = 4.0f;
constexpr int kStormExtraRain = 100;
constexpr int kSnowParticles = 100;
const engine::Vec2 kWeatherPlace(400, 500);

// The coins' colours by kind.
const engine::Rgb kCoinColours[5] = {
    {247, 223, 0}, {44, 159, 0}, {164, 226, 251}, {248, 110, 78}, {225, 146, 225}};

// Null for a missing node, a missing child or a child of another type. That lets BuildScreen look
// up parts of parts without testing in between.
template <class T>
T* Child(engine::Node* node, const char* name) {
    return node ? dynamic_cast<T*>(node->childByName(name)) : nullptr;
}

void SetText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setInputString(text);
}

void Show(engine::Node* node, bool on) {
    if (node != nullptr) node->setVisible(on);
}

// Layouts hold a picture either as a sprite or as an image view, so both are tried. A null node
// fails both casts and nothing happens.
void ChangePicture(engine::Node* node, const char* frame) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        CBasicUtil::spriteChange(sprite, frame);
    } else if (auto* image = dynamic_cast<engine::ImageView*>(node)) {
        CBasicUtil::spriteChange(image, frame);
    }
}

}  // namespace

CGameGolf::~CGameGolf() {
    // The retained timelines and the weather go with their handles; the channel with the frame.
    if (Weather) Weather->removeFromParent(true);
}

// Null when GolfHole lies outside the table's holes, or when its record has no node because the
// hole has no target or its layout did not load. Callers have to test the result; it points into
// Holes and is not theirs to free.
CGameGolf::HoleRecord* CGameGolf::Current() {
    const int hole = G_Data()->GolfHole;
    if (hole < 0 || hole >= HoleCount || Holes[static_cast<std::size_t>(hole)].node == nullptr)
        return nullptr;
    return &Holes[static_cast<std::size_t>(hole)];
}

engine::Node* CGameGolf::GetBanner(int judgement) const {
    return judgement >= 0 && judgement < 3 ? Banners[judgement] : nullptr;
}

// State 1 is a seagull in use and 0 a free slot; the coins follow the same rule.
int CGameGolf::FlyingSeagulls() const {
    return static_cast<int>(
        std::count_if(Seagulls.begin(), Seagulls.end(), [](const Seagull& s) { return s.state == 1; }));
}

int CGameGolf::PlacedCoins() const {
    return static_cast<int>(
        std::count_if(Coins.begin(), Coins.end(), [](const Coin& c) { return c.state == 1; }));
}

// ---- Construction -------------------------------------------------------------------------------

engine::Node* CGameGolf::LoadEffect(const char* layout, engine::Vec2 place,
                                    engine::Retained<engine::Timeline>& timeline,
                                    std::function<void()> onLastFrame) {
    // The effect stays hidden at frame 0 until a shot plays it. If the layout does not load, the
    // caller's timeline handle is left as it was and the null return makes BuildScreen fail.
    engine::Node* root = BasicUtil.GetSCB(this, layout);
    if (root == nullptr) return nullptr;
    root->setAnchor(engine::Vec2(0.5f, 0.5f));
    root->setPosition(place);
    root->setZOrder(kEffectZ);
    root->setVisible(false);
    timeline = BasicUtil.GetSCBTimeline(layout);
    if (timeline) {
        // An empty function is allowed, for an effect whose end nobody waits for, such as the
        // short swing.
        if (onLastFrame) timeline->onLastFrame(std::move(onLastFrame));
        root->runTimeline(timeline.get());
        timeline->showFrame(0);
    }
    return root;
}

bool CGameGolf::BuildScreen() {
    CGlobalData* data = G_Data();
    // The scene.
    Root = BasicUtil.SCBAction(this, kSceneLayout, true);
    Sea1 = Root ? Root->childByName("Img_Sea1") : nullptr;
    Sea2 = Root ? Root->childByName("Img_Sea2") : nullptr;

    // The island with the holes' locks.
    Island = BasicUtil.SCBAction(this, kIslandLayout, true);
    if (Island != nullptr) {
        Island->setZOrder(kIslandZ);
        Island->setAnchor(engine::Vec2(0.5f, 0.5f));
    }
    char name[48];
    for (int n = 0; n < Golf::kHoles; ++n) {
        // Names in the layouts count from 1 and the arrays from 0: n = 0 gives "Lock1" and
        // "lock1Layer.csb". LockAniEnd is also handed the number from 1.
        std::snprintf(name, sizeof name, "Lock%d", n + 1);
        Locks[n] = Island ? Island->childByName(name) : nullptr;
        std::snprintf(name, sizeof name, "GamePlay/Effect/lock%dLayer.csb", n + 1);
        LockTimelines[n] = BasicUtil.GetSCBTimeline(name);
        LockStates[n] = 0;
        // A lock without its node or timeline is passed over; the scene can still be built without
        // it.
        if (Locks[n] == nullptr || !LockTimelines[n]) continue;
        Locks[n]->runTimeline(LockTimelines[n].get());
        LockTimelines[n]->onLastFrame([this, n] { LockAniEnd(n + 1); });
        LockTimelines[n]->playAnimation("ani1", true);
    }

    // The tee with the ball.
    Bottom = BasicUtil.GetSCB(this, kBottomLayout);
    if (Bottom != nullptr) {
        Bottom->setZOrder(kBottomZ);
        BottomTimeline = BasicUtil.GetSCBTimeline(kBottomLayout);
        if (BottomTimeline) {
            BottomTimeline->onLastFrame([] {});
            Bottom->runTimeline(BottomTimeline.get());
            BottomTimeline->showFrame(0);
        }
        Ball = Child<engine::Sprite>(Bottom, "Img_Ball");
        Shadow = Child<engine::Sprite>(Bottom, "Img_ShadowBall");
        if (Ball != nullptr) Ball->setZOrder(kBallZ);
        if (Shadow != nullptr) Shadow->setZOrder(kShadowZ);
        const char* fires[3] = {"Particle_fire", "Particle_fire2", "Particle_fire3"};
        for (int i = 0; i < 3; ++i) {
            Fire[i] = Child<engine::ParticleSystem>(Ball, fires[i]);
            if (Fire[i] == nullptr) continue;
            // The flames are children of the ball and so move with it. They are stopped as well as
            // hidden, so that no particles gather before an item or a shot lights them.
            Fire[i]->stop();
            Fire[i]->setVisible(false);
        }
    }

    // The buttons, the gauge, the wind and the counters.
    Buttons = BasicUtil.SCBAction(this, kButtonLayout, true);
    if (Buttons != nullptr) {
        Buttons->setZOrder(kButtonsZ);
        MoveBar = Buttons->childByName("Image_movebar");
        MoveKnob = Buttons->childByName("Image_move");
        BtnShot = BasicUtil.KvButton(Buttons, "Btn_Shot", Listener());
        BtnBack = WirePauseButton(Buttons, "Btn_back");
        // The flag and the speed label lie on the wind board, so without the board both are null.
        // The missing flag then fails the build, while the label is optional.
        WindBoard = Buttons->childByName("Image_windb");
        Flag = WindBoard ? WindBoard->childByName("Image_Flag") : nullptr;
        LabelSpeed = Child<engine::Label>(WindBoard, "Label_Speed");
        Check = Buttons->childByName("Image_chk");
        Show(Check, false);
        Marker = Buttons->childByName("Image_chkM");
        if (Marker != nullptr) Marker->setPosition(Golf::kGaugeStartX, Golf::kGaugeY);
        LabelMarkerDis = Child<engine::Label>(Marker, "Label_Dis");
        LabelCheckDis = Child<engine::Label>(Check, "Label_Dis");
        PowerBar = Child<engine::ProgressBar>(Buttons, "LoadingBar_power");
        if (PowerBar != nullptr) PowerBar->setProgress(Golf::kPowerBarStart);
        ImageGood = Buttons->childByName("Image_good");
        ImagePerfect = Buttons->childByName("Image_perfect");
        ImagePowerBG = Buttons->childByName("Image_powerBG");
        LabelTargetDis = Child<engine::Label>(Buttons, "Label_TargetDis");
        LabelBallDis = Child<engine::Label>(Buttons, "Label_BallDis");
        LabelCount = Child<engine::Label>(Buttons->childByName("Image_targetC"), "Label_count");
        LabelBall = Child<engine::Label>(Buttons->childByName("Image_count"), "Label_ball");
        LabelStage = Child<engine::Label>(Buttons->childByName("Image_stage"), "Label_stage");
        SetText(LabelStage, std::to_string(data->GolfHole + 1));
        SetText(Child<engine::Label>(Buttons->childByName("Image_stage_0"), "Label_stage"),
                CBasicUtil::GetLangText(kCourseNameText + data->GolfCourse));
        const char* types[3] = {"Image_Basic", "Image_Pro", "Image_Hc"};
        // One of the three pictures is shown, the one whose index equals the play type: type 1
        // shows "Image_Pro" and hides the other two.
        for (int t = 0; t < 3; ++t) Show(Buttons->childByName(types[t]), data->GolfPlayType == t);
        LabelGold = Child<engine::Label>(Buttons->childByName("Image_Gold"), "Label_gold");
        SetText(LabelGold, "0");
    }

    // The effects of a shot.
    FailLayer = LoadEffect("GamePlay/Effect/GolfFail.csb", engine::Vec2(0, 0), FailTimeline,
                           [this] { FailAniEnd(); });
    SuccessLayer = LoadEffect("GamePlay/Effect/GolfSucces.csb", engine::Vec2(400, 240), SuccessTimeline,
                              [this] { SuccessAniEnd(); });
    SuccessText = LoadEffect("GamePlay/Golf/ReSuccLayer.csb", engine::Vec2(400, 300), SuccessTextTimeline,
                             [this] { SuccessTextAniEnd(); });
    FailText = LoadEffect("GamePlay/Golf/ReFailLayer.csb", engine::Vec2(400, 300), FailTextTimeline,
                          [this] { FailTextAniEnd(); });
    BirdHitLayer = LoadEffect("GamePlay/Golf/BirdHitLayer.csb", engine::Vec2(400, 300), BirdHitTimeline,
                              [this] { BirdHitTextAniEnd(); });
    const char* banners[3] = {"GamePlay/Golf/S1perLayer.csb", "GamePlay/Golf/S2greLayer.csb",
                              "GamePlay/Golf/S3badLayer.csb"};
    // The index is the judgement that GetBanner takes. The three banners share one end callback,
    // so the step after a banner does not depend on which of them was shown.
    for (int b = 0; b < 3; ++b)
        Banners[b] =
            LoadEffect(banners[b], engine::Vec2(230, 98), BannerTimelines[b], [this] { GaugeTextAniEnd(); });
    SwingLong = LoadEffect("GamePlay/Effect/GolfShot.csb", engine::Vec2(400, 100), SwingTimeline,
                           [this] { GolfStickEnd(); });
    // The swing also reports frame events on its way, and GolfStickAni receives the frame number.
    // GolfStickEnd comes at the last frame.
    if (SwingTimeline)
        SwingTimeline->onFrameEvent([this](int frame, const std::string&) { GolfStickAni(frame); });
    // LoadEffect needs a handle to fill. The short swing has no end callback and no member for its
    // timeline, so this one is given up when the method returns.
    engine::Retained<engine::Timeline> unusedShort;
    SwingShort = LoadEffect("GamePlay/Effect/GolfShot2.csb", engine::Vec2(400, 100), unusedShort, {});
    BombLayer = LoadEffect("GamePlay/Effect/BombLayer.csb", engine::Vec2(400, 100), BombTimeline,
                           [this] { BombAniEnd(); });
    SuccessParticle = Child<engine::ParticleSystem>(SuccessText, "Particle_1");
    if (SuccessParticle != nullptr) {
        SuccessParticle->stop();
        SuccessParticle->setVisible(false);
    }

    // Reefstorm's effect templates: only the gold text is used.
    engine::Node* effects = BasicUtil.GetSCB(this, kEffectLayout);
    if (effects != nullptr) {
        for (const char* hidden :
             {"Panel_Gauge", "Panel_Score", "Panel_H", "Image_star", "Image_starB", "Image_Boss_2",
              "Image_Shot1", "Image_Shot2", "Image_Shot3", "Image_Shot4", "Panel_Pose"})
            Show(effects->childByName(hidden), false);
        // The gold text lies inside "Panel_Score", which was hidden just above, so the template
        // itself does not appear on the screen.
        GoldTemplate = effects->childByName("Panel_Score")
                           ? effects->childByName("Panel_Score")->childByName("Text_Gold")
                           : nullptr;
    }

    Guide = BasicUtil.SCBAction(this, kGuideLayout, true);
    if (Guide != nullptr) {
        Guide->setAnchor(engine::Vec2(0.5f, 0.5f));
        Guide->setPosition(400, 240);
        Guide->setVisible(false);
        Guide->setZOrder(kGuideZ);
    }
    TouchHint = BasicUtil.SCBAction(this, kTouchLayout, true);
    if (TouchHint != nullptr) {
        TouchHint->setVisible(false);
        TouchHint->setZOrder(kTouchZ);
    }

    // The pad, the flags and the slots.
    Knob = PadCentre = engine::Vec2(kPadX, kPadY);
    PadHeld = 0;
    LockScreen = 0;
    FrameCount = 0;
    ShieldIntro = 0;
    TapCount = 0;
    TapsAllowed = 0;
    for (Seagull& s : Seagulls) s.state = 0;
    for (Coin& c : Coins) c.state = 0;
    // Labels carry their number from 1, the slot index plus one.
    for (std::size_t i = 0; i < GoldLabels.size(); ++i) {
        GoldLabels[i].number = static_cast<int>(i) + 1;
        GoldLabels[i].busy = 0;
    }
    // Has to come after the layers are loaded: it places the ball, the seas and the island,
    // changes the pictures of the sea and the tee for the weather, and may show the guide.
    GolfInit();
    TapThresholds[0] = Golf::kTapThresholds[0];
    TapThresholds[1] = Golf::kTapThresholds[1];
    TapThresholds[2] = Golf::kTapThresholds[2];

    // The parts without which the scene cannot be played. Timelines, locks, flames and most labels
    // are not in this list, which is why later code tests them for null.
    return Root && Sea1 && Sea2 && Island && Bottom && Buttons && BtnShot && BtnBack && MoveBar && MoveKnob &&
           Flag && Marker && Check && PowerBar && Ball && Shadow && FailLayer && SuccessLayer &&
           SuccessText && FailText && BirdHitLayer && Banners[0] && Banners[1] && Banners[2] && SwingLong &&
           SwingShort && BombLayer && GoldTemplate && Guide && TouchHint;
}

// ---- Holes --------------------------------------------------------------------------------------

void CGameGolf::GolfInit() {
    BuildHoles(Build::First, 0);
}

// Reads GolfHole but does not advance it: the index must already name the new hole when this is
// called.
void CGameGolf::GameNextStage() {
    BuildHoles(Build::Next, 0);
}

// Another ball on the same hole. Kind 0 keeps the balls that are left, as SetResult2 wants between
// shots; another kind, such as the 1 sent on answer 11, deals a full set.
void CGameGolf::GameReset(int kind) {
    BuildHoles(Build::Reset, kind);
}

void CGameGolf::ResetShot(Build build) {
    HitLatch = 0;
    GaugeState = 0;
    // On the first build the gauge, the marker and the effects have just been put in their
    // starting state by BuildScreen, so only the values of the shot are cleared.
    if (build == Build::First) {
        ShotDistance = 0;
        BallTargetX = 0;
        return;
    }
    SetGagueShow(true);
    if (PowerBar != nullptr) PowerBar->setProgress(Golf::kPowerBarStart);
    if (Marker != nullptr) {
        // The actions are stopped before the marker is placed; a move still running would
        // otherwise carry it away from the start of the gauge again. The ball and its shadow are
        // stopped below for the same reason.
        Marker->stopActions();
        Marker->setPosition(Golf::kGaugeStartX, Golf::kGaugeY);
    }
    Show(Check, false);
    Show(MoveBar, true);
    Show(MoveKnob, true);
    if (Bottom != nullptr && BottomTimeline) {
        Bottom->runTimeline(BottomTimeline.get());
        BottomTimeline->showFrame(0);
    }
    for (engine::Node* ball : {static_cast<engine::Node*>(Ball), static_cast<engine::Node*>(Shadow)}) {
        if (ball == nullptr) continue;
        ball->stopActions();
        ball->setVisible(true);
    }
    StopLayer(SuccessLayer);
    StopLayer(FailLayer);
}

// First clears the records and both gold sums. Next keeps the target nodes but sets the hits and
// the hole's gold back to 0 and chooses new weather. Reset keeps hits, gold and weather and moves
// the coins back. The target's place, size and timings are read from the table again in all three
// cases.
void CGameGolf::BuildHoles(Build build, int resetKind) {
    CGlobalData* data = G_Data();
    ResetShot(build);

    // A new wind for every ball.
    WindDirection = engine::randomInt(0, Golf::kWindDirections - 1);
    WindSpeed = engine::randomInt(0, Golf::kWindSpeedMax);

    ShotState = kAiming;
    if (Ball != nullptr) {
        Ball->setPosition(Golf::kTeeX, Golf::kTeeY);
        Ball->setScale(1.0f);
    }
    if (build != Build::First) {
        if (Shadow != nullptr) {
            Shadow->setPosition(Golf::kTeeX, Golf::kTeeY);
            Shadow->setScale(1.0f);
        }
        StopFire();
        if (data->GolfItemNoWind != 0 && Fire[2] != nullptr) {
            Fire[2]->setVisible(true);
            // The next hole starts it again with its items; the next ball goes on burning.
            if (build == Build::Reset) Fire[2]->restart();
        }
    }
    if (Sea1 != nullptr) Sea1->setPosition(0, 240);
    if (Sea2 != nullptr) Sea2->setPosition(800, 240);
    // 400 is the aim before the pad is touched. The seas and the island are set to the places that
    // belong to it, and AimOffset follows at the end of the method.
    AimX = AimX2 = 400;
    if (Island != nullptr) {
        const Golf::Placement island = Golf::InitTargetPosition(400, 400);
        Island->setPosition(island.x, island.y);
        Island->setScale(island.scale);
    }

    // The records.
    if (build == Build::First) {
        // This also drops the node pointers, so the first build loads a layout for its targets.
        // Later builds find the node in the record and refill the values around it.
        for (HoleRecord& record : Holes) record = HoleRecord{};
    }
    const int course = data->GolfCourse;
    const std::map<int, tagGolfLevel>* holes =
        course >= 0 && course < Golf::kCourses ? &data->GolfLevels[course] : nullptr;
    // An unknown course leaves the count at 0, and Current then gives null for whatever GolfHole
    // holds. A table with more holes than the array is cut at Golf::kHoles.
    HoleCount = holes ? std::min<int>(static_cast<int>(holes->size()), Golf::kHoles) : 0;
    int i = 0;
    if (holes != nullptr) {
        for (const auto& [key, level] : *holes) {
            if (i >= HoleCount) break;
            HoleRecord& r = Holes[static_cast<std::size_t>(i)];
            // The index moves on before the hole can be skipped, so a hole without a target still
            // takes up its place. The third table row is record 2 even if the second has no
            // target, and GolfHole keeps matching the records. It is the position in the table,
            // not the key.
            const int index = i++;
            // A hole the table left without a target has nothing to play.
            if (level.Targets.empty()) continue;
            // One target per hole is played, the first in the table.
            const tagGolfInitTarget& t = level.Targets.begin()->second;
            if (r.node == nullptr) {
                r.node = BasicUtil.GetSCB(this, kTargetLayout);
                if (r.node == nullptr) continue;
                r.node->setAnchor(engine::Vec2(0.5f, 0.5f));
                r.timeline = BasicUtil.GetSCBTimeline(kTargetLayout);
                if (r.timeline) {
                    r.node->runTimeline(r.timeline.get());
                    r.timeline->onLastFrame([this, index] {
                        // The callback is tied to its own hole index, so the end of an animation
                        // on another hole's target does not start the shield of the hole in play.
                        if (G_Data()->GolfHole == index) DefenceInitAniEnd();
                    });
                }
                r.node->setZOrder(kTargetZ);
            }
            // The home position stays as the table gives it, and ItemsChosen measures from it; x
            // and y begin at the same place.
            r.homeX = r.x = t.xPos;
            r.homeY = r.y = t.yPos;
            const Golf::Placement at =
                Golf::InitTargetPosition(static_cast<int>(t.xPos), static_cast<int>(t.yPos));
            r.node->setPosition(at.x, at.y);
            r.node->setScale(at.scale);
            r.width = t.TargetWidth;
            r.height = t.TargetHeight;
            // The lift is what the record held before (0 on the first build); "10" puts it right.
            const Golf::Point metres = Golf::ObjectMetres(t.xPos, t.yPos, r.height, r.startY);
            r.metreX = static_cast<float>(metres.x);
            r.metreY = static_cast<float>(metres.y);
            r.startX = t.StartXPos;
            r.startY = t.StartYPos;
            r.moveState = t.MoveState;
            r.moveSpeed = t.MoveSpeed;
            r.moveX = static_cast<float>(t.MoveXPos);
            r.moveY = static_cast<float>(t.MoveYPos);
            r.shieldCheck = t.DefenceCheck;
            // Down until a shield step raises it. A step already waiting on the node is not
            // stopped here, so on a reset the shield's cycle goes on from where it was.
            r.shieldUp = 0;
            r.shieldTime = t.ExeTime;
            r.openTime = t.UnExeTime;
            r.hp = t.HP;
            // Hits add up over the balls of one hole, so a reset keeps them: a target with hp 3
            // that was hit once still needs two.
            if (build != Build::Reset) r.hits = 0;
            auto* picture = Child<engine::ImageView>(r.node, "Image_Target");
            if (r.moveState == 1) {
                // The target looks towards the point it moves to: with home 500 and moveX 300
                // facing is 1 and the picture stays as drawn; the other way round it is flipped.
                r.facing = r.homeX > r.moveX ? 1 : 0;
                if (picture != nullptr) picture->setFlipX(r.facing == 0);
            }
            if (build == Build::First) {
                if (r.timeline) r.timeline->playAnimation("ani1", true);
            } else {
                // Takes back the dimming that a hole has while it waits its turn; the branch for
                // later holes below sets it again where it still applies.
                r.node->setOpacity(255);
                r.node->setColor(engine::Rgb::white());
            }
            // Tested before the index, so that after a reset a target with its full hits stays
            // cleared even if it is the hole in play.
            if (build == Build::Reset && r.hits == r.hp) {
                r.state = kCleared;
                if (r.timeline) r.timeline->playAnimation("ani3", true);
            } else if (index == data->GolfHole) {
                r.state = kPlaying;
                if (build != Build::First && r.timeline) r.timeline->playAnimation("ani1", true);
                // Only a reset of kind 0 leaves BallsLeft alone. The first build, the next hole
                // and the other resets give the number for the target's hp and the play type.
                if (!(build == Build::Reset && resetKind == 0))
                    BallsLeft = Golf::BallsFor(r.hp, data->GolfPlayType);
            } else if (index < data->GolfHole) {
                r.state = kCleared;
                if (build != Build::First && r.timeline) r.timeline->playAnimation("ani3", true);
            } else {
                r.state = kLater;
                r.node->setOpacity(kLaterOpacity);
                r.node->setColor(kLaterHole);
            }
        }
    }
    // A miss compares the hole being played, never a hole cleared before it.
    LastHit = std::clamp(data->GolfHole, 0, Golf::kHoles - 1);

    if (build == Build::First) {
        data->Encrypt->SetValue(&HoleGold, 0);
        data->Encrypt->SetValue(&CourseGold, 0);
    } else {
        // Lock n belongs to hole index n, and the holes before the current one lose theirs: at
        // GolfHole 2, locks 0 and 1 are hidden.
        for (int n = 0; n < data->GolfHole && n < Golf::kHoles; ++n) Show(Locks[n], false);
    }
    // The new kind is worked out from the old one and must be stored before GolfWeather runs,
    // since that draws whatever kind is stored.
    if (build == Build::Next)
        data->GolfWeatherKind = Golf::WeatherOf(course, data->GolfHole, data->GolfWeatherKind);
    GolfWeather();
    if (GetGuideCheck()) Show(Guide, true);
    if (build == Build::Next) data->SetBGSound();
    if (build != Build::First) Show(BtnShot, true);
    // SetResult has already added this gold to CourseGold when a hole is cleared. A reset does not
    // touch it, so what earlier balls earned on the hole is kept.
    if (build == Build::Next) data->Encrypt->SetValue(&HoleGold, 0);
    if (build == Build::Reset) {
        // The world comes back to where it was before the pad moved it; the seagulls fly on.
        const float back = static_cast<float>(AimOffset - 400);
        // Example: with AimOffset at 430, back is 30 and a coin at x 330 returns to 300. Free
        // slots are left out because SetCoin gives them a new place anyway.
        for (Coin& c : Coins) {
            if (c.state != 1) continue;
            c.x -= back;
            c.x2 -= back;
        }
    }
    // Set only now, because the shift of the coins above needed the old offset. If it were left
    // unchanged, the next reset would shift them by the same distance again.
    AimOffset = 400;
}

bool CGameGolf::GetGuideCheck() const {
    const CGlobalData* data = G_Data();
    return Golf::GuideShown(data->GolfCourse, data->GolfHole);
}

// ---- Weather ------------------------------------------------------------------------------------

void CGameGolf::GolfWeather() {
    // The old particles go first, or two kinds of weather would fall together. An unknown kind
    // stops after this, without particles and with the pictures as they were.
    if (Weather) {
        Weather->removeFromParent(true);
        Weather = nullptr;
    }
    const Golf::WeatherLook* look = Golf::WeatherLookOf(G_Data()->GolfWeatherKind);
    if (look == nullptr) return;
    ChangePicture(Sea1, look->sea1);
    ChangePicture(Sea2, look->sea2);
    ChangePicture(Bottom ? Bottom->childByName("Img_Field1") : nullptr, look->land1);
    ChangePicture(Bottom ? Bottom->childByName("Img_Field2") : nullptr, look->land2);
    engine::Texture* line = engine::Textures::instance().load(kWeatherTexture);
    if (look->rain > 0) {
        Weather = engine::ParticleSystem::rain();
        if (Weather) {
            // The heavier rain is the normal one with 100 particles more, so it must be raised
            // from the preset's own number.
            if (look->rain == 2) Weather->setTotalParticles(Weather->totalParticles() + kStormExtraRain);
            Weather->setTexture(line);
            Weather->setPosition(kWeatherPlace);
            Weather->setLife(kRainLife);
            Weather->setScaleY(kRainScaleY);
        }
    } else if (look->snow) {
        Weather = engine::ParticleSystem::snow();
        if (Weather) {
            Weather->setTexture(line);
            Weather->setPosition(kWeatherPlace);
            Weather->setLife(5.0f);
            Weather->setLifeVariance(1.0f);
            Weather->setGravity(engine::Vec2(0, -5));
            Weather->setSpeed(50);
            Weather->setSpeedVariance(30);
            Weather->setTotalParticles(kSnowParticles);
            // 100 particles over a mean life of 5 seconds give 20 a second, the rate at which as
            // many are born as fade and the snow stays evenly dense.
            Weather->setEmissionRate(static_cast<float>(kSnowParticles) / 5.0f);
        }
    }
    if (Weather) addChild(Weather.get(), kWeatherZ);
    // Clear skies and snow set no colour: a grey from an earlier hole stays.
    if (look->tint) {
        for (engine::Node* node : {Root, Island, Bottom})
            if (node != nullptr) node->setColor(kTint);
    }
}

// ---- Coins and seagulls -------------------------------------------------------------------------

void CGameGolf::FreeSeagulls() {
    // Nodes are hidden, not removed: the slot keeps its node and SetBird uses it again. The
    // actions are stopped so that a hidden seagull does not fly on. Coins and gold labels are
    // freed in the same way.
    for (Seagull& s : Seagulls) {
        s.state = 0;
        if (s.node == nullptr) continue;
        s.node->stopActions();
        s.node->setVisible(false);
    }
}

void CGameGolf::FreeCoins() {
    for (Coin& c : Coins) {
        c.state = 0;
        if (c.node == nullptr) continue;
        c.node->stopActions();
        c.node->setVisible(false);
    }
}

void CGameGolf::FreeGoldLabels() {
    for (GoldLabel& g : GoldLabels) {
        g.busy = 0;
        if (g.label == nullptr) continue;
        g.label->stopActions();
        g.label->setVisible(false);
    }
}

// With timer and interval both 0, the first SeagullFrame that is not paused sends out a seagull at
// once. The coins must be freed before SetCoin, which passes over slots still in use. The argument
// is not used.
void CGameGolf::EqualInit(int) {
    FreeSeagulls();
    SeagullTimer = 0;
    SeagullPause = 0;
    SeagullNext = 0;
    FreeCoins();
    SetCoin(engine::randomInt(10, 20));
    FreeGoldLabels();
}

// Goes through the first count slots and does not look further for a free one, so slots in use
// reduce the number placed. A count above kSlots is cut there.
void CGameGolf::SetCoin(int count) {
    for (int i = 0; i < count && i < kSlots; ++i) {
        Coin& c = Coins[static_cast<std::size_t>(i)];
        if (c.state != 0) continue;
        c.state = 1;
        c.kind = engine::randomInt(0, 4);
        if (c.node == nullptr) {
            c.node = engine::LayoutLoader::load(kCoinLayout);
            if (c.node == nullptr) {
                // The slot is given back when the layout does not load; otherwise PlacedCoins
                // would count a coin that cannot be seen.
                c.state = 0;
                continue;
            }
            c.node->setAnchor(engine::Vec2(0.5f, 0.5f));
            c.node->setZOrder(kObjectZ);
            c.timeline = engine::LayoutLoader::loadTimeline(kCoinLayout);
            addChild(c.node);
            c.coin = Child<engine::Sprite>(c.node, "Sprite_coin");
            if (c.timeline) c.node->runTimeline(c.timeline.get());
        }
        if (c.coin != nullptr) c.coin->setColor(kCoinColours[c.kind]);
        if (c.timeline) c.timeline->playFrom(0, true);
        c.node->setVisible(true);
        c.x = c.x2 = static_cast<float>(engine::randomInt(100, 700));
        c.y = c.y2 = static_cast<float>(engine::randomInt(250, 400));
        // The size has to be set before ObjectMetres, which uses the height. The coin keeps its
        // place in the coordinates of the aim, while the node is drawn where InitTargetPosition
        // puts it, at a third of a target's scale.
        c.width = c.height = 130;
        const Golf::Point metres = Golf::ObjectMetres(c.x, c.y, c.height);
        c.metreX = static_cast<float>(metres.x);
        c.metreY = static_cast<float>(metres.y);
        const Golf::Placement at = Golf::InitTargetPosition(static_cast<int>(c.x), static_cast<int>(c.y));
        c.node->setPosition(at.x, at.y);
        c.node->setScale(at.scale / 3.0f);
    }
}

// Takes the first free slot. If the whole array is flying, no seagull comes this time and the
// caller's timer simply runs on to the next try.
void CGameGolf::SetBird() {
    auto free = std::find_if(Seagulls.begin(), Seagulls.end(), [](const Seagull& s) { return s.state == 0; });
    if (free == Seagulls.end()) return;
    Seagull& s = *free;
    s.state = 1;
    if (s.node == nullptr) {
        s.node = engine::LayoutLoader::load(kSeagullLayout);
        if (s.node == nullptr) {
            // Freed again, so that the slot can be tried at the next seagull and FlyingSeagulls
            // does not count it.
            s.state = 0;
            return;
        }
        s.node->setAnchor(engine::Vec2(0.5f, 0.5f));
        s.node->setScale(0.5f);
        s.node->setZOrder(kObjectZ);
        s.timeline = engine::LayoutLoader::loadTimeline(kSeagullLayout);
        addChild(s.node);
        if (s.timeline) s.node->runTimeline(s.timeline.get());
    }
    if (s.timeline) s.timeline->playFrom(0, true);
    s.node->setVisible(true);
    // Starts beyond the right of the coins' range, which ends at 700, at a height between 300 and
    // 450.
    s.spawnX = s.x = 1100;
    s.spawnY = s.y = static_cast<float>(engine::randomInt(300, 450));
    s.width = 75;
    s.height = 52;
    const Golf::Point metres = Golf::ObjectMetres(s.x, s.y, s.height);
    s.metreX = static_cast<float>(metres.x);
    s.metreY = static_cast<float>(metres.y);
    const Golf::Placement at = Golf::InitTargetPosition(1100, static_cast<int>(s.y));
    s.node->setPosition(at.x, at.y);
    s.node->setScale(at.scale / 3.0f);
}

void CGameGolf::SeagullFrame(float dt) {
    // A pause holds the timer where it is, so afterwards the rest of the interval still has to
    // pass.
    if (SeagullPause != 0) return;
    SeagullTimer += dt;
    if (SeagullTimer < SeagullNext) return;
    SeagullTimer = 0;
    // Whole numbers from 500 to 1000 divided by 100 give 5 to 10 seconds in steps of a hundredth:
    // 742 becomes 7.42.
    SeagullNext = static_cast<float>(engine::randomInt(500, 1000)) / 100.0f;
    SetBird();
}

// ---- The frame ----------------------------------------------------------------------------------

void CGameGolf::PlayUpdate(float dt) {
    CGlobalData* data = G_Data();
    // The request for the item picker is cleared before the popup opens, so it opens once. The
    // rest of the frame is left out, and neither the shot nor the seagulls move in it.
    if (data->GolfItemPending == 1) {
        data->GolfItemPending = 0;
        Pop_GolfItem();
        return;
    }
    PanFrame();
    Thunder();
    DrawWind();
    DrawLabels();
    if (ShotState == kAiming) {
        AimingFrame();
    } else if (ShotState == kInFlight) {
        FlightFrame();
    }
    SeagullFrame(dt);
    // The sum is formed in 64 bits, since two large int values could overflow when added.
    SetText(LabelGold, std::to_string(static_cast<long long>(data->Encrypt->GetValue(&HoleGold)) +
                                      data->Encrypt->GetValue(&CourseGold)));
    // Runs from 0 to 9999 and starts again, so code that uses it must cope with the jump back.
    FrameCount = FrameCount >= 9999 ? 0 : FrameCount + 1;
}

void CGameGolf::Thunder() {
    CGlobalData* data = G_Data();
    // One storm flash at a time: ThunderRunning stays 1 until the sequence on Root calls
    // ThunderEnd.
    if (ThunderRunning != 0 || data->GolfWeatherKind != 3) return;
    // A draw in each frame that gets this far, won about once in a hundred, so the thunder comes
    // at uneven times.
    if (engine::randomInt(0, 100) != 0) return;
    ThunderRunning = 1;
    const int flashes = engine::randomInt(2, 5);
    // Each call builds a new action, one for each of the three layers. A flash is 0.1 seconds to
    // white and 0.1 back, so three of them last 0.6 seconds, and they end on the grey tint of bad
    // weather.
    auto flash = [flashes] {
        return engine::Repeat::create(engine::Sequence::create({
                                          engine::TintTo::create(0.1f, engine::Rgb::white()),
                                          engine::TintTo::create(0.1f, kTint),
                                      }),
                                      flashes);
    };
    if (Root != nullptr) {
        Root->run(engine::Sequence::create({flash(), engine::Call::create([this] { ThunderEnd(); })}));
    } else {
        // Without Root there is no sequence to report the end, and the flag would block thunder
        // from then on.
        ThunderRunning = 0;
    }
    if (Island != nullptr) Island->run(flash());
    if (Bottom != nullptr) Bottom->run(flash());
    data->SetEffectSound("snd/s35.wav", false);
}

void CGameGolf::DrawWind() {
    if (Flag != nullptr) Flag->setRotation(Golf::FlagRotation(WindDirection, WindSpeed));
    SetText(LabelSpeed, std::to_string(WindSpeed) + "m/s");
}

void CGameGolf::DrawLabels() {
    CGlobalData* data = G_Data();
    // Without a current hole these two labels keep their last text; the ball's distance, the balls
    // left and the stage are written regardless.
    if (const HoleRecord* hole = Current()) {
        SetText(LabelTargetDis, Golf::TargetDistanceText(hole->metreY));
        SetText(LabelCount, std::to_string(hole->hits) + " / " + std::to_string(hole->hp));
    }
    SetText(LabelBallDis, std::to_string(static_cast<int>(GetBallPos().metres)) + "m");
    SetText(LabelBall, std::to_string(BallsLeft));
    SetText(LabelStage, std::to_string(data->GolfHole + 1));
}

// ---- The end of a shot and of a hole ------------------------------------------------------------

void CGameGolf::SetResult2() {
    // LastHit is clamped before it is used as an index. The node is tested below because a record
    // that was skipped in the build has no target, and equal counts in it must not pass for a
    // cleared hole.
    const HoleRecord& hole = Holes[static_cast<std::size_t>(std::clamp(LastHit, 0, Golf::kHoles - 1))];
    // Example with hp 3: at 3 hits the hole is cleared even if no ball is left; at 2 hits with one
    // ball left the same hole goes on and keeps its hits; at 2 hits with none left the continue
    // popup opens.
    if (hole.node != nullptr && hole.hits == hole.hp) {
        SetResult();
    } else if (BallsLeft > 0) {
        GameReset(0);
    } else {
        Pop_GolfContinue();
    }
}

void CGameGolf::SetResult() {
    CGlobalData* data = G_Data();
    const int course = data->GolfCourse;
    const int hole = data->GolfHole;
    // Without a row for this course and hole, item and count become 0 and the booking below is
    // skipped, but the hole still ends with its request.
    const std::optional<tagGolfReward> row = Golf::RewardRow(data->GolfRewards, course, hole);
    data->GolfRewardItem = row ? row->itemid : 0;
    // The multiplication is done in 64 bits and then clamped, so a large count times the play
    // type's multiplier cannot overflow the int.
    data->GolfRewardCount = row ? CBasicUtil::ClampToInt(static_cast<std::int64_t>(row->count) *
                                                         Golf::RewardMultiplier(data->GolfPlayType))
                                : 0;
    if (data->GolfRewardItem > 0 && data->GolfRewardCount > 0) {
        // Entered before CallNetwork at the end of the method, so that the reward is in place when
        // the request goes out.
        data->SetNetItem(1, 1, data->GolfRewardItem, 0, data->GolfRewardCount);
        if (data->GolfRewardItem == Golf::kGold) {
            CBasicUtil::AddClamped(data->RecordGold, data->GolfRewardCount);
            data->QuestProcess(1, 0, data->GolfRewardCount);
        } else if (data->GolfRewardItem == Golf::kPearl) {
            CBasicUtil::AddClamped(data->RecordPearl, data->GolfRewardCount);
        }
    }
    // Finishing the course: the newly opened courses and play types are worked out first and then
    // saved. Quest 43 is reported twice, once with the course number from 1 and once with 0.
    if (hole == Golf::kLastHole) {
        Golf::OpenAfterCourse(data->GolfCourseOpen, data->GolfTypeOpen, course, data->GolfPlayType);
        data->SaveGolfOpen();
        data->QuestProcess(43, course + 1, 1);
        data->QuestProcess(43, 0, 1);
        data->QuestProcess(44, 0, 1);
    }
    const CEncryption& code = *data->Encrypt;
    code.SetValue(&CourseGold, CBasicUtil::ClampToInt(static_cast<std::int64_t>(code.GetValue(&CourseGold)) +
                                                      code.GetValue(&HoleGold)));
    // The run's gold is set to the course's sum, not raised by it. That sum already holds the
    // earlier holes, and adding it here would count them again at the next hole.
    code.SetValue(&data->RunGold, code.GetValue(&CourseGold));
    if (hole >= 0 && hole < Golf::kHoles) LockStates[hole] = 0;
    // Comes last, because reward, gold and openings must be written before the answer. Code 50
    // then opens the result popup.
    CallNetwork(kResultRequest);
}

// ---- Popups -------------------------------------------------------------------------------------

void CGameGolf::Pop_GolfItem() {
    OpenPopup<CPopupGolfItem>(kItemTag);
}

void CGameGolf::Pop_GolfContinue() {
    OpenPopup<CPopupGolfContinue>(kContinueTag);
}

void CGameGolf::Pop_GolfResult() {
    OpenPopup<CPopupGolfResult>(kResultTag);
}

// Shares its tag with the result of an ordinary hole; OnNotiCode opens one or the other for an
// answer.
void CGameGolf::Pop_GolfResult2() {
    OpenPopup<CPopupGolfResultTwo>(kResultTag);
}

void CGameGolf::Pop_TutoResult() {
    OpenPopup<CPopupTutoResult>(kTutoResultTag);
}

// ---- Answers ------------------------------------------------------------------------------------

void CGameGolf::OnNotiCode(int code) {
    CGlobalData* data = G_Data();
    switch (code) {
        case 10:
            ItemsChosen();
            break;
        case 11:
            Busy = 0;
            GameReset(1);
            break;
        case 12:
            Busy = 0;
            GameNextStage();
            break;
        case 50:
            if (data->NetKind == kResultRequest) {
                if (data->GolfHole == Golf::kLastHole) {
                    Pop_GolfResult2();
                } else {
                    Pop_GolfResult();
                }
            } else if (data->NetKind == 36) {
                Pop_TutoResult();
            }
            break;
        default:
            break;
    }
}

void CGameGolf::SetImageSize(engine::Node* image, float width, float height) {
    if (image == nullptr) return;
    image->setSize(width, height);
    // Pictures keep their own size: the hit area's ring is scaled to show the size it has.
    if (auto* view = dynamic_cast<engine::ImageView*>(image)) {
        engine::Sprite* picture = view->pictureNode();
        // A picture of size 0 is left alone, as the scale divides by it. Otherwise a picture 100
        // wide in an image of 150 gets scale 1.5 and is centred at 75.
        if (picture != nullptr && picture->size().width > 0 && picture->size().height > 0) {
            picture->setScale(width / picture->size().width, height / picture->size().height);
            picture->setPosition(width / 2, height / 2);
        }
    }
}

// The zone item widens the perfect part of the gauge only; the great part has the same width
// either way. The picture is resized along with the value, so that what is seen matches
// PerfectWidth.
void CGameGolf::SetHealthItem() {
    const bool wide = G_Data()->GolfItemZone == 1;
    PerfectWidth = wide ? Golf::kPerfectWidthWide : Golf::kPerfectWidth;
    GreatWidth = Golf::kGreatWidth;
    SetImageSize(ImagePerfect, static_cast<float>(PerfectWidth), 29);
}

void CGameGolf::ItemsChosen() {
    CGlobalData* data = G_Data();
    Busy = 0;
    for (int i = 0; i < HoleCount; ++i) {
        HoleRecord& r = Holes[static_cast<std::size_t>(i)];
        if (r.node == nullptr) continue;
        // The factor works on the sizes that the last build read from the table. Called twice
        // without a build in between, it would grow them again: 100 to 150 and then to 225.
        if (data->GolfItemBigTarget == 1) {
            r.width *= 1.5f;
            r.height *= 1.5f;
        }
        SetImageSize(r.node->childByName("Image_Shot"), r.width, r.height);
        // Measured again because the height may have grown, and now with the lift of this hole's
        // own row in startY.
        const Golf::Point metres = Golf::ObjectMetres(r.homeX, r.homeY, r.height, r.startY);
        r.metreX = static_cast<float>(metres.x);
        r.metreY = static_cast<float>(metres.y);
    }
    SetHealthItem();
    // The shield's opening: ShieldIntro is set before "ani4" starts, and the animation plays once.
    // Its last frame calls DefenceInitAniEnd, which begins the cycle. A target without a shield
    // check skips this and stays open.
    if (HoleRecord* hole = Current(); hole != nullptr && hole->shieldCheck == 1 && hole->timeline) {
        hole->node->stopActions();
        hole->node->runTimeline(hole->timeline.get());
        ShieldIntro = 1;
        hole->timeline->playAnimation("ani4", false);
    }
    // Flame 2 stands for the no-wind item. Without the item it is put out here, in case it still
    // burns from an earlier hole.
    if (Fire[2] != nullptr) {
        if (data->GolfItemNoWind == 1) {
            Fire[2]->setVisible(true);
            Fire[2]->restart();
        } else {
            Fire[2]->setVisible(false);
            Fire[2]->stop();
        }
    }
    Show(BtnShot, true);
    // Comes at the end of the item choice, so coins and seagulls are dealt out afresh with each
    // answer of the picker and not with each ball.
    EqualInit(0);
}

// ---- The shield ---------------------------------------------------------------------------------

void CGameGolf::RunShieldStep(int holeIndex, const char* animation, int shieldUp, float seconds,
                              void (CGameGolf::*next)()) {
    // Ends the cycle when the hole is over: if one of these tests fails, nothing more is scheduled
    // and no further step follows.
    if (holeIndex < 0 || holeIndex >= HoleCount) return;
    HoleRecord& r = Holes[static_cast<std::size_t>(holeIndex)];
    // A hole no longer played, or a target already taken, keeps its look.
    if (r.node == nullptr || r.state != kPlaying || r.hits >= r.hp || G_Data()->GolfHole != holeIndex) return;
    // Removes a step that is still waiting, so that two chains do not raise and lower the shield
    // against each other.
    r.node->stopActions();
    if (r.timeline) {
        r.node->runTimeline(r.timeline.get());
        r.timeline->playAnimation(animation, true);
    }
    // Set together with the new look and before the delay, so the value matches the picture for
    // the whole step.
    r.shieldUp = shieldUp;
    r.node->run(engine::Sequence::create({
        engine::DelayTime::create(seconds),
        engine::Call::create([this, next] { (this->*next)(); }),
    }));
}

void CGameGolf::DefenceInitAniEnd() {
    // The last frame of other animations on the target comes here too. The flag lets through only
    // the end of the opening, and clearing it keeps the cycle from being started twice.
    if (ShieldIntro == 0) return;
    ShieldIntro = 0;
    const HoleRecord* hole = Current();
    if (hole == nullptr) return;
    RunShieldStep(G_Data()->GolfHole, "ani5", 1, static_cast<float>(hole->shieldTime),
                  &CGameGolf::DefenceExeEnd);
}

// The shield goes down for openTime and then DefenceExeStart raises it. With shieldTime 3 and
// openTime 2 the target is covered for 3 seconds, open for 2, and the cycle repeats every 5.
void CGameGolf::DefenceExeEnd() {
    const HoleRecord* hole = Current();
    if (hole == nullptr) return;
    RunShieldStep(G_Data()->GolfHole, "ani1", 0, static_cast<float>(hole->openTime),
                  &CGameGolf::DefenceExeStart);
}

// The other half of the cycle. The hole is looked up anew, since it may have changed during the
// delay; without a current hole the chain stops here.
void CGameGolf::DefenceExeStart() {
    const HoleRecord* hole = Current();
    if (hole == nullptr) return;
    RunShieldStep(G_Data()->GolfHole, "ani5", 1, static_cast<float>(hole->shieldTime),
                  &CGameGolf::DefenceExeEnd);
}
