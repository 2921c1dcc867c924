/*
 * Drives one golf shot from aiming to outcome as a chain of callbacks. PressShot and GaugeMoveEnd
 * step GaugeState through the power and accuracy sweeps, GaugeTextAniEnd turns the stopped marker
 * into ShotDistance and starts the swing, and GolfStickEnd launches the ball through ExeBallHit.
 * ShotState goes from kAiming to kInFlight to kResolved and gates the steps between. On each frame
 * the world is redrawn around the place read back from the Ball node, so the ball's own actions
 * drive the camera and the hit tests. Hits and misses run their own banner chains, and both finish
 * in SetResult2.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "core/CGlobalData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PropertyActions.h"
#include "engine/base/Random.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Widget.h"
#include "play/golf/CGameGolf.h"

// The golf shot: the pad that pans the course, the three presses of the gauge, the swing and the
// taps that calm the wind, the flight with its camera, and what the ball hits.

namespace {

constexpr int kTrailZ = 9;
constexpr int kTrailOpacity = 50;
constexpr int kGoldLabelZ = 22;
constexpr int kParticleZ = 60;
constexpr float kScoreRise = 40.0f;
constexpr float kScoreSeconds = 1.0f;
constexpr float kTurnSeconds = 0.1f;
constexpr float kTurnDegrees = 359.0f;
constexpr float kLandedScale = 0.5f;
// Used when the marker climbs again from the start of the gauge; the other sweeps take their time
// from the course through SweepSeconds.
constexpr float kSecondSweep = 1.0f;

void Show(engine::Node* node, bool on) {
    // Nodes may be absent from the layout, so the callers pass them here unchecked.
    if (node != nullptr) node->setVisible(on);
}

void SetText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setInputString(text);
}

engine::Action* Turning() {
    // Builds a new endless spin at each call. It runs beside the ball's movement as a separate
    // action, so it lasts until stopActions and has to be started again after it.
    return engine::RepeatForever::create(engine::RotateBy::create(kTurnSeconds, kTurnDegrees));
}

}  // namespace

// ---- Mapping ------------------------------------------------------------------------------------

Golf::BallPlace CGameGolf::GetBallPos() const {
    // Without a ball node the camera and the hit tests see a ball resting on the tee at zero
    // distance.
    if (Ball == nullptr) return Golf::BallPlace{Golf::kTeeX, 0, 0};
    return Golf::BallPos(Ball->position().x, Ball->position().y, ShotDistance);
}

Golf::Point CGameGolf::GetTargetPos(int i) {
    HoleRecord& r = Holes[static_cast<std::size_t>(i)];
    // Takes the current x, which patrols, but homeY and startY for the rest. The result is both
    // returned and cached in the record; here y is the distance down the course, which
    // GetCrashCheck compares with the ball's metres.
    const Golf::Point m = Golf::ObjectMetres(r.x, r.homeY, r.height, r.startY);
    r.metreX = static_cast<float>(m.x);
    r.metreY = static_cast<float>(m.y);
    return m;
}

Golf::Point CGameGolf::GetCoinPos(int i) {
    Coin& c = Coins[static_cast<std::size_t>(i)];
    const Golf::Point m = Golf::ObjectMetres(c.x, c.y, c.height);
    c.metreX = static_cast<float>(m.x);
    c.metreY = static_cast<float>(m.y);
    return m;
}

Golf::Point CGameGolf::GetBirdPos(int i) {
    Seagull& s = Seagulls[static_cast<std::size_t>(i)];
    const Golf::Point m = Golf::ObjectMetres(s.x, s.y, s.height);
    s.metreX = static_cast<float>(m.x);
    s.metreY = static_cast<float>(m.y);
    return m;
}

// ---- The camera ---------------------------------------------------------------------------------

void CGameGolf::GetIslandPosition() {
    if (Island == nullptr) return;
    const Golf::BallPlace ball = GetBallPos();
    const Golf::Placement p = Golf::IslandPlace(AimX, ball.x, ball.metres);
    Island->setPosition(p.x, p.y);
    Island->setScale(p.scale);
}

void CGameGolf::GetTargetPosition() {
    // Moves the patrolling targets as well as drawing them. Both the aiming and the flight frame
    // call this, so targets keep walking while the player takes aim.
    const Golf::BallPlace ball = GetBallPos();
    for (int i = 0; i < HoleCount; ++i) {
        HoleRecord& r = Holes[static_cast<std::size_t>(i)];
        if (r.node == nullptr || r.state <= kFree) continue;
        // moveSpeed is the number of frames between steps, so a larger value is slower: 3 steps on
        // frames 0, 3 and 6. The max keeps a zero from becoming a modulo by zero. A raised shield
        // halts the patrol.
        if (r.moveState == 1 && r.state == kPlaying && r.shieldUp == 0 &&
            FrameCount % std::max(1, r.moveSpeed) == 0) {
            const Golf::Step step = Golf::StepTarget(r.x, r.facing, r.homeX, r.moveX);
            r.x = step.x;
            r.facing = step.direction;
            if (auto* picture = dynamic_cast<engine::ImageView*>(r.node->childByName("Image_Target")))
                picture->setFlipX(r.facing == 1);
        }
        // Projected again even when the target stood still, because the ball's distance changes
        // the view.
        const Golf::Placement p = Golf::CameraPlace(r.x, r.y, ball.x, ball.metres);
        r.node->setPosition(p.x, p.y);
        r.node->setScale(p.scale);
    }
}

void CGameGolf::GetCoinPosition() {
    const Golf::BallPlace ball = GetBallPos();
    for (Coin& c : Coins) {
        if (c.state != 1 || c.node == nullptr) continue;
        const Golf::Placement p = Golf::CameraPlace(c.x, c.y, ball.x, ball.metres);
        c.node->setPosition(p.x, p.y);
        c.node->setScale(p.scale / 3.0f);
    }
}

void CGameGolf::GetBirdPosition() {
    const Golf::BallPlace ball = GetBallPos();
    for (Seagull& s : Seagulls) {
        if (s.state != 1 || s.node == nullptr) continue;
        // Gulls fly one unit left per call, so their speed follows the frame rate. A gull that was
        // hit has state 2 and is skipped above, which leaves it hanging in place while it blinks.
        s.x -= 1.0f;
        const Golf::Placement p = Golf::CameraPlace(s.x, s.y, ball.x, ball.metres);
        s.node->setPosition(p.x, p.y);
        s.node->setScale(p.scale / 3.0f);
    }
}

// ---- The pad ------------------------------------------------------------------------------------

bool CGameGolf::isTouchCircle(engine::Vec2 point, engine::Vec2 centre, float radius) {
    const float dx = point.x - centre.x;
    const float dy = point.y - centre.y;
    // Compares squares, which spares the root; a point exactly on the rim counts as inside.
    return dx * dx + dy * dy <= radius * radius;
}

float CGameGolf::PadRadius() const {
    // A quarter of the bar's width, so a bar 400 wide gives a radius of 100. With no bar the
    // radius is 0 and only a touch exactly on the centre would grab the pad.
    return MoveBar != nullptr ? MoveBar->size().width * 0.25f : 0.0f;
}

void CGameGolf::PlayTouchesBegan(const std::vector<engine::Touch*>& touches) {
    CGlobalData* data = G_Data();
    for (engine::Touch* touch : touches) {
        const engine::Vec2 at = touch->location();
        // Taps count anywhere on the screen, the pad included, and each touch in the batch counts
        // for itself. TapCount later goes into WindStrength.
        if (TapsAllowed != 0 && data->GolfItemNoWind == 0) {
            ++TapCount;
            // The count grows by one, so testing for equality lights each fire once, at the tap
            // that reaches its threshold, and not again on later taps.
            if (TapCount == TapThresholds[0]) {
                ShowFire(0);
            } else if (TapCount == TapThresholds[1]) {
                ShowFire(1);
            } else if (TapCount == TapThresholds[2]) {
                ShowFire(2);
            }
        }
        if (isTouchCircle(at, PadCentre, PadRadius())) {
            PadHeld = 1;
            // The knob slides sideways only: y is held at the centre whatever the finger does.
            Knob = engine::Vec2(at.x, PadCentre.y);
        }
    }
}

void CGameGolf::PlayTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (PadHeld == 0) return;
    const float r = PadRadius();
    for (engine::Touch* touch : touches) {
        const engine::Vec2 at = touch->location();
        if (isTouchCircle(at, PadCentre, r)) {
            Knob = engine::Vec2(at.x, PadCentre.y);
        } else {
            // Outside the circle the knob takes the sideways part of the finger's direction. With
            // a radius of 100, a finger 300 right and 300 up is at 45 degrees, so the knob sits
            // about 71 right of the centre, not 100.
            const float a = std::atan2(at.y - PadCentre.y, at.x - PadCentre.x);
            Knob = engine::Vec2(PadCentre.x + std::cos(a) * r, PadCentre.y);
        }
    }
}

void CGameGolf::PlayTouchesEnded(const std::vector<engine::Touch*>& touches) {
    for (std::size_t i = 0; i < touches.size(); ++i) {
        // The pad is not tied to one finger: a touch that ends recentres the knob and lets go of
        // the pad.
        if (PadHeld != 0) Knob = PadCentre;
        PadHeld = 0;
        G_Data()->StopAllEffect();
    }
}

void CGameGolf::PanFrame() {
    if (MoveKnob != nullptr) MoveKnob->setPosition(Knob);
    if (PadHeld == 0) return;
    // The cast cuts toward zero, which gives the pad a dead zone. If the factor were 0.1, a knob 9
    // units off centre would give a step of 0 and one 25 units off would give 2.
    const int step = static_cast<int>((Knob.x - PadCentre.x) * kPanFactor);
    const float aim = AimX - static_cast<float>(step);
    // A step that would reach or cross 0 or 800 is dropped whole, not shortened. With AimX at 5
    // and a step of 7 nothing moves, so the aim and the scenery stay in line.
    if (step == 0 || aim <= 0 || aim >= 800) return;
    // Aiming moves the world; the ball stays on the tee.
    const float dx = -static_cast<float>(step);
    AimOffset -= step;
    AimX = AimX2 = aim;
    for (engine::Node* sea : {Sea1, Sea2})
        if (sea != nullptr) sea->setPosition(sea->position().x + dx, sea->position().y);
    for (int i = 0; i < HoleCount; ++i) {
        HoleRecord& r = Holes[static_cast<std::size_t>(i)];
        if (r.state <= kFree) continue;
        // The patrol ends homeX and moveX shift with x. If only x moved, the target would walk
        // back toward ends that belong to the old view.
        r.homeX += dx;
        r.x += dx;
        r.moveX += dx;
    }
    for (Seagull& s : Seagulls) {
        if (s.state != 1) continue;
        // The spawn point shifts too, so it keeps its place relative to the panned course.
        s.spawnX += dx;
        s.x += dx;
    }
    for (Coin& c : Coins) {
        if (c.state != 1) continue;
        c.x += dx;
        c.x2 += dx;
    }
}

// ---- The gauge ----------------------------------------------------------------------------------

void CGameGolf::SetGagueShow(bool visible) {
    Show(PowerBar, visible);
    Show(Check, visible);
    Show(Marker, visible);
    Show(ImageGood, visible);
    Show(ImagePerfect, visible);
    Show(ImagePowerBG, visible);
}

void CGameGolf::OnButton(engine::RefCounted* sender) {
    if (Busy != 0) return;
    if (BtnShot != nullptr && sender == BtnShot) PressShot();
}

void CGameGolf::PressShot() {
    // Presses count only while aiming. GaugeState then picks the meaning of the press: 0 starts
    // the marker, 1 fixes the power, 2 judges the accuracy.
    if (ShotState != kAiming || Marker == nullptr) return;
    const float sweep = Golf::SweepSeconds(G_Data()->GolfCourse);
    switch (GaugeState) {
        case 0:
            GaugeState = 1;
            Show(LabelMarkerDis, false);
            Marker->stopActions();
            // If no press comes before the marker reaches the end, GaugeMoveEnd(0) sends it back,
            // and the marker swings to and fro until the power is chosen.
            Marker->run(engine::Sequence::create({
                engine::MoveTo::create(sweep, engine::Vec2(Golf::kGaugeEndX, Golf::kGaugeY)),
                engine::Call::create([this] { GaugeMoveEnd(0); }),
            }));
            break;
        case 1: {
            GaugeState = 2;
            const int p = Golf::PowerAt(Marker->position().x);
            GaugePower = p;
            if (Check != nullptr) {
                // One unit of power is one unit of gauge width: a power of 120 puts the check mark
                // 120 to the right of kGaugeZeroX.
                Check->setPosition(static_cast<float>(p) + Golf::kGaugeZeroX, Golf::kGaugeY);
                Check->setVisible(true);
            }
            if (PowerBar != nullptr) PowerBar->setProgress(static_cast<float>(Golf::BarPercent(p)));
            AimedDistance = Golf::AimedDistance(p);
            SetText(LabelCheckDis, std::to_string(AimedDistance));
            Show(LabelMarkerDis, false);
            Marker->stopActions();
            // The marker runs back to zero in the same time wherever it starts, so more power
            // means a faster marker: from 300 it moves three times as fast as from 100.
            Marker->run(engine::Sequence::create({
                engine::MoveTo::create(sweep, engine::Vec2(Golf::kGaugeZeroX, Golf::kGaugeY)),
                engine::Call::create([this] { GaugeMoveEnd(2); }),
            }));
            break;
        }
        case 2: {
            const int p = Golf::PowerAt(Marker->position().x);
            // A press too early for the accuracy zone is ignored and the sweep runs on, so it
            // costs nothing.
            if (!Golf::AccuracyPressCounts(p)) return;
            // Stopping the marker also drops the pending GaugeMoveEnd(2), which would otherwise
            // give up the attempt. The marker must stay where it stopped, because GaugeTextAniEnd
            // reads its position again.
            Marker->stopActions();
            // The ball is spent here, at the accepted press, before the swing or the flight
            // begins.
            BallsLeft -= 1;
            const Golf::Judgement judged = Golf::Judge(p, PerfectWidth, GreatWidth);
            // The banner index runs from best to worst: 0 perfect, 1 great, 2 the rest.
            const int b = judged == Golf::Judgement::Perfect ? 0 : judged == Golf::Judgement::Great ? 1 : 2;
            PlayBanner(Banners[b], BannerTimelines[b].get());
            Show(Guide, false);
            Show(BtnShot, false);
            break;
        }
        default:
            break;
    }
}

void CGameGolf::GaugeMoveEnd(int kind) {
    if (Marker == nullptr) return;
    switch (kind) {
        case 0:
            // Cases 0 and 1 start each other, which keeps the power sweep going; a direction of 1
            // marks the way back to the start.
            GaugeDirection = 1;
            Marker->run(engine::Sequence::create({
                engine::MoveTo::create(Golf::SweepSeconds(G_Data()->GolfCourse),
                                       engine::Vec2(Golf::kGaugeStartX, Golf::kGaugeY)),
                engine::Call::create([this] { GaugeMoveEnd(1); }),
            }));
            break;
        case 1:
            GaugeDirection = 0;
            Marker->run(engine::Sequence::create({
                engine::MoveTo::create(kSecondSweep, engine::Vec2(Golf::kGaugeEndX, Golf::kGaugeY)),
                engine::Call::create([this] { GaugeMoveEnd(0); }),
            }));
            break;
        case 2:
            // The accuracy sweep ran out: the attempt is given up, no ball spent.
            GaugeState = 0;
            GaugePower = Golf::kPowerStart;
            GaugeDirection = 0;
            Show(Check, false);
            Marker->setPosition(Golf::kGaugeStartX, Golf::kGaugeY);
            if (PowerBar != nullptr) PowerBar->setProgress(Golf::kPowerBarStart);
            break;
        default:
            break;
    }
}

void CGameGolf::AimingFrame() {
    // State 0 pins the marker to its start each frame, and state 1 shows the power under the
    // moving marker. State 2 matches neither branch, so the marker is left to its accuracy sweep
    // and the chosen power stays in the bar.
    if (GaugeState == 0) {
        GaugePower = Golf::kPowerStart;
        GaugeDirection = 0;
        if (Marker != nullptr) Marker->setPosition(Golf::kGaugeStartX, Golf::kGaugeY);
        Show(LabelMarkerDis, false);
    } else if (GaugeState == 1 && Marker != nullptr) {
        GaugePower = Golf::PowerAt(Marker->position().x);
        if (PowerBar != nullptr) PowerBar->setProgress(static_cast<float>(Golf::BarPercent(GaugePower)));
        SetText(LabelMarkerDis, std::to_string(Golf::AimedDistance(GaugePower)));
        Show(LabelMarkerDis, true);
    }
    GetIslandPosition();
    GetTargetPosition();
    GetCoinPosition();
    GetBirdPosition();
}

void CGameGolf::PlayBanner(engine::Node* layer, engine::Timeline* timeline) {
    if (layer == nullptr) return;
    layer->stopActions();
    layer->setVisible(true);
    // Without a timeline the layer is just shown and nothing signals its end, so a caller that
    // depends on that end has to go on by itself, as BallEndAction does with FailAniEnd.
    if (timeline != nullptr) {
        layer->runTimeline(timeline);
        timeline->playFrom(0, false);
    }
}

void CGameGolf::StopLayer(engine::Node* layer) {
    if (layer == nullptr) return;
    layer->stopActionsAndTimeline();
    layer->setVisible(false);
}

void CGameGolf::GaugeTextAniEnd() {
    CGlobalData* data = G_Data();
    data->SetEffectSound("snd/s24.wav", false);
    SetGagueShow(false);
    for (engine::Node* banner : Banners) StopLayer(banner);
    // The marker still stands where the third press stopped it, so this gives the same accuracy
    // value that chose the banner.
    const int p = Marker != nullptr ? Golf::PowerAt(Marker->position().x) : Golf::kPowerStart;
    if (Marker != nullptr) Marker->stopActions();
    BallTargetX = Golf::kTeeX;
    ShotDistance = static_cast<float>(AimedDistance);
    // Only a perfect press keeps the aimed distance. Otherwise a random error is added or taken
    // away with even odds: aimed at 200 with a drawn deviation of 6, the shot becomes 206 or 194.
    if (Golf::Judge(p, PerfectWidth, GreatWidth) != Golf::Judgement::Perfect) {
        const int deviation = engine::randomInt(0, Golf::DeviationMax(p));
        ShotDistance +=
            engine::randomInt(0, 1) == 0 ? static_cast<float>(deviation) : -static_cast<float>(deviation);
    }
    // Phase 0 tells the next GolfStickEnd to launch the ball. It must be set before the swing is
    // chosen, because the branch without a golfer calls GolfStickEnd directly.
    SwingPhase = 0;
    StopLayer(SwingLong);
    StopLayer(SwingShort);
    // Chosen by the distance after the random error but before the wind, which is added at launch.
    engine::Node* swing = ShotDistance >= Golf::kLongSwing ? SwingLong : SwingShort;
    if (swing != nullptr && SwingTimeline) {
        swing->setVisible(true);
        swing->runTimeline(SwingTimeline.get());
        SwingTimeline->playAnimation("ani1", false);
    } else {
        // Without the golfer's layout the ball still goes.
        GolfStickEnd();
    }
    if (data->GolfItemNoWind == 0) {
        TapCount = 0;
        TapsAllowed = 1;
        Show(TouchHint, true);
    }
}

// ---- The swing ----------------------------------------------------------------------------------

void CGameGolf::GolfStickEnd() {
    // The layer is taken from the timeline, not chosen again from ShotDistance, because ExeBallHit
    // changes that distance by the wind and could push it across kLongSwing in mid-swing.
    engine::Node* swing = SwingTimeline ? SwingTimeline->node() : nullptr;
    // Runs at the end of both swing animations. The first time, the club meets the ball and the
    // follow-through starts; the second time, the golfer is hidden.
    if (SwingPhase == 0) {
        // Tapping is closed before ExeBallHit, so the count that GetTargetDistance reads is final.
        TapsAllowed = 0;
        Show(TouchHint, false);
        ExeBallHit();
        G_Data()->SetEffectSound("snd/s25.wav", true);
        SwingPhase = 1;
        if (swing == nullptr) return;
        for (engine::Node* layer : {SwingLong, SwingShort})
            if (layer != nullptr) layer->stopActionsAndTimeline();
        swing->setVisible(true);
        swing->runTimeline(SwingTimeline.get());
        SwingTimeline->playAnimation("ani2", false);
    } else {
        StopLayer(SwingLong);
        StopLayer(SwingShort);
    }
}

void CGameGolf::ShowFire(int which) {
    // Lights one fire and puts out just the one before it, which is enough because the thresholds
    // are reached in the order 0, 1, 2.
    for (int i = 0; i < 3; ++i) {
        if (Fire[i] == nullptr) continue;
        if (i == which) {
            Fire[i]->setVisible(true);
            Fire[i]->restart();
        } else if (i == which - 1) {
            Fire[i]->stop();
            Fire[i]->setVisible(false);
        }
    }
}

void CGameGolf::StopFire() {
    for (engine::ParticleSystem* fire : Fire) {
        if (fire == nullptr) continue;
        fire->stop();
        fire->setVisible(false);
    }
}

// ---- The flight ---------------------------------------------------------------------------------

void CGameGolf::GetTargetDistance() {
    CGlobalData* data = G_Data();
    // The strength is worked out from the distance before the wind, then the shift is added to
    // both values. Call this once per shot, since a second call would add the wind again. A shift
    // of 15 sideways and -8 in distance turns 200 into 192.
    const int w = Golf::WindStrength(ShotDistance, WindSpeed, TapCount, data->GolfItemNoWind != 0);
    const Golf::WindShift shift = Golf::WindTable(WindDirection, w);
    BallTargetX += static_cast<float>(shift.x);
    ShotDistance += static_cast<float>(shift.distance);
}

void CGameGolf::ExeBallHit() {
    // From here PressShot and WindActionEnd refuse to act, and GetCrashCheck starts to look for
    // targets.
    ShotState = kInFlight;
    Show(MoveBar, false);
    Show(MoveKnob, false);
    if (Bottom != nullptr && BottomTimeline) {
        Bottom->runTimeline(BottomTimeline.get());
        BottomTimeline->playFrom(0, false);
    }
    // Must come before the lines below, which take the landing point, the apex and the scales from
    // the values with the wind included.
    GetTargetDistance();
    LandingX = BallTargetX;
    ApexY = Golf::ApexY(ShotDistance);
    if (Ball != nullptr) {
        Ball->stopActions();
        Ball->setScale(1.0f);
        Ball->run(Turning());
        // The climb goes straight up from the tee; any sideways drift happens in the fall. The
        // spin runs at the same time as its own action.
        Ball->run(engine::Sequence::create({
            engine::Spawn::create({
                engine::MoveTo::create(Golf::kRiseSeconds, engine::Vec2(Golf::kTeeX, ApexY)),
                engine::ScaleTo::create(Golf::kRiseSeconds, Golf::ApexScale(ShotDistance)),
            }),
            engine::Call::create([this] { BallEndAction(0); }),
        }));
    }
    Descending = 0;
    if (Shadow != nullptr) {
        Shadow->stopActions();
        Shadow->run(engine::ScaleTo::create(Golf::kRiseSeconds, Golf::ShadowApexScale(ShotDistance)));
    }
}

void CGameGolf::BallEndAction(int kind) {
    CGlobalData* data = G_Data();
    // Kind 0 is the top of the climb and starts the fall; any other kind means that the ball came
    // down.
    if (kind == 0) {
        // The offset from the middle at 400 is cut toward zero to whole units: 417.8 becomes 417,
        // and 382.3 becomes 383.
        const engine::Vec2 landing(static_cast<float>(static_cast<int>(LandingX - 400.0f)) + 400.0f,
                                   Golf::LandingY(ShotDistance));
        // Builds a new action at each call, so the ball and its shadow each run their own and meet
        // at the same point and scale.
        auto fall = [landing] {
            return engine::Spawn::create({
                engine::MoveTo::create(Golf::kFallSeconds, landing),
                engine::EaseIn::create(engine::ScaleTo::create(Golf::kFallSeconds, kLandedScale), 1.0f),
            });
        };
        if (Ball != nullptr) {
            Ball->stopActions();
            Ball->run(Turning());
            Ball->run(engine::Sequence::create({fall(), engine::Call::create([this] { BallEndAction(1); })}));
        }
        Descending = 1;
        if (Shadow != nullptr) {
            Shadow->stopActions();
            Shadow->run(fall());
        }
        return;
    }
    // Landed in the water without a hit.
    for (engine::Node* ball : {static_cast<engine::Node*>(Ball), static_cast<engine::Node*>(Shadow)}) {
        if (ball == nullptr) continue;
        ball->stopActions();
        ball->setVisible(false);
    }
    StopFire();
    if (FailLayer != nullptr && Ball != nullptr) FailLayer->setPosition(Ball->position());
    PlayBanner(FailLayer, FailTimeline.get());
    ShotState = kResolved;
    data->SetEffectSound("snd/s27.wav", false);
    // With no timeline there is no animation end to wait for, so the chain goes on at once.
    if (!FailTimeline) FailAniEnd();
}

void CGameGolf::FlightFrame() {
    if (Ball != nullptr && Ball->texture() != nullptr && Bottom != nullptr) {
        // Drops a faint copy of the ball at its present place and size on each frame. Each copy
        // fades and then removes itself, so the trail keeps a steady length and does not pile up.
        engine::Sprite* trail = engine::Sprite::createFromTexture(Ball->texture());
        if (trail != nullptr) {
            trail->setTextureRegion(Ball->textureRegion());
            trail->setPosition(Ball->position());
            trail->setScale(Ball->scaleX(), Ball->scaleY());
            trail->setColor(Ball->color());
            trail->setOpacity(kTrailOpacity);
            Bottom->addChild(trail, kTrailZ);
            trail->run(engine::Sequence::create(
                {engine::FadeOut::create(kTrailSeconds), engine::RemoveSelf::create()}));
        }
    }
    GetIslandPosition();
    GetTargetPosition();
    GetCoinPosition();
    GetBirdPosition();
    // The pick-ups are tested before the target, so a coin or gull touched on the very frame of
    // the hit still pays.
    GetCoinCrashCheck();
    GetBirdCrashCheck();
    GetCrashCheck();
}

// ---- Hits ---------------------------------------------------------------------------------------

void CGameGolf::GetCrashCheck() {
    if (ShotState != kInFlight) return;
    for (int i = 0; i < HoleCount; ++i) {
        HoleRecord& r = Holes[static_cast<std::size_t>(i)];
        // A target behind its shield is passed over before the latch, so it does not use up the
        // shot's check.
        if (r.node == nullptr || r.state != kPlaying || r.shieldUp != 0) continue;
        const Golf::Point t = GetTargetPos(i);
        const Golf::BallPlace ball = GetBallPos();
        // Checked once a shot, as the ball passes the target's distance.
        if (static_cast<int>(ball.metres) < t.y || HitLatch != 0) continue;
        // The latch closes before the boxes are compared, so a ball that passes wide or too high
        // is not tested again on later frames and flies on to land as a miss.
        HitLatch = 1;
        const Golf::Box target =
            Golf::TargetBox(static_cast<float>(t.x), r.startX, r.startY, r.width, r.height);
        if (!Golf::Overlap(target, Golf::BallBox(ball.x, ball.height))) continue;
        HitPoint = Ball->position();
        LastHit = i;
        for (engine::Node* node : {static_cast<engine::Node*>(Ball), static_cast<engine::Node*>(Shadow)}) {
            if (node == nullptr) continue;
            // This also drops the pending BallEndAction, so a shot that hits cannot later be
            // reported as a miss.
            node->stopActions();
            node->setPosition(HitPoint);
        }
        if (Shadow != nullptr) Shadow->setScale(Ball->scaleX(), Ball->scaleY());
        if (SuccessLayer != nullptr) SuccessLayer->setPosition(HitPoint);
        PlayBanner(SuccessLayer, SuccessTimeline.get());
        ShotState = kResolved;
        if (!SuccessTimeline) SuccessAniEnd();
        return;
    }
}

void CGameGolf::GetCoinCrashCheck() {
    CGlobalData* data = G_Data();
    const Golf::BallPlace ball = GetBallPos();
    // Built from the ball's distance, not its height: coins are compared sideways and along the
    // course, on every frame, while a target is compared sideways and by height at a single
    // moment.
    const Golf::Box ballBox = Golf::BallBox(ball.x, ball.metres);
    for (std::size_t i = 0; i < Coins.size(); ++i) {
        Coin& c = Coins[i];
        if (c.state != 1 || c.node == nullptr) continue;
        const Golf::Point m = GetCoinPos(static_cast<int>(i));
        if (!Golf::Overlap(Golf::CoinBox(static_cast<float>(m.x), static_cast<float>(m.y), c.width), ballBox))
            continue;
        // Cleared first, so a coin pays once however many frames the ball spends over it.
        c.state = 0;
        c.node->stopActions();
        c.node->setVisible(false);
        const engine::Vec2 at = c.node->position();
        SetParticle(static_cast<float>(static_cast<int>(at.x)), static_cast<float>(static_cast<int>(at.y)));
        const int gold = Golf::CoinGold(c.kind);
        data->Encrypt->_ADD(&HoleGold, gold);
        SetScore(at, gold);
        data->SetEffectSound("snd/s09.wav", false);
    }
}

void CGameGolf::GetBirdCrashCheck() {
    CGlobalData* data = G_Data();
    const Golf::BallPlace ball = GetBallPos();
    const Golf::Box ballBox = Golf::BallBox(ball.x, ball.metres);
    for (std::size_t i = 0; i < Seagulls.size(); ++i) {
        Seagull& s = Seagulls[i];
        if (s.state != 1 || s.node == nullptr) continue;
        const Golf::Point m = GetBirdPos(static_cast<int>(i));
        if (!Golf::Overlap(Golf::BirdBox(static_cast<float>(m.x), static_cast<float>(m.y), s.width), ballBox))
            continue;
        // State 2 lies between alive and gone: the gull no longer flies or pays while it blinks,
        // and BirdAniEnd then sets it to 0.
        s.state = 2;
        s.node->stopActions();
        const int index = static_cast<int>(i);
        s.node->run(engine::Sequence::create({
            engine::Blink::create(1.0f, 5),
            engine::Hide::create(),
            engine::Call::create([this, index] { BirdAniEnd(index); }),
        }));
        PlayBanner(BirdHitLayer, BirdHitTimeline.get());
        data->Encrypt->_ADD(&HoleGold, Golf::kSeagullGold);
        SetScore(s.node->position(), Golf::kSeagullGold);
        data->SetEffectSound("snd/s38.wav", false);
    }
}

void CGameGolf::BirdAniEnd(int index) {
    if (index < 0 || index >= kSlots) return;
    Seagull& s = Seagulls[static_cast<std::size_t>(index)];
    s.state = 0;
    if (s.node == nullptr) return;
    s.node->stopActions();
    s.node->setVisible(false);
}

void CGameGolf::BirdHitTextAniEnd() {
    StopLayer(BirdHitLayer);
}

void CGameGolf::SetScore(engine::Vec2 at, int gold) {
    // Takes the first idle slot. With every slot busy no text appears, but the gold is already
    // counted, because the callers add it before they come here.
    auto free =
        std::find_if(GoldLabels.begin(), GoldLabels.end(), [](const GoldLabel& g) { return g.busy == 0; });
    if (free == GoldLabels.end()) return;
    GoldLabel& g = *free;
    const int index = static_cast<int>(free - GoldLabels.begin());
    g.busy = 1;
    // A slot clones its label on first use and keeps it for later ones. If the clone fails the
    // slot is freed again, so it is not lost for good.
    if (g.label == nullptr) {
        auto* widget = dynamic_cast<engine::Widget*>(GoldTemplate);
        g.label = widget ? dynamic_cast<engine::Label*>(widget->clone()) : nullptr;
        if (g.label == nullptr) {
            g.busy = 0;
            return;
        }
        addChild(g.label, kGoldLabelZ);
    }
    g.label->stopActions();
    g.label->setVisible(true);
    // A reused label ended its last run faded out, so its opacity has to be restored before it can
    // be seen.
    g.label->setOpacity(255);
    g.label->setPosition(at);
    g.label->setInputString("+" + std::to_string(gold) + " Gold");
    g.label->run(engine::Sequence::create({
        engine::Spawn::create({
            engine::MoveBy::create(kScoreSeconds, engine::Vec2(0, kScoreRise)),
            engine::FadeOut::create(kScoreSeconds),
        }),
        engine::Call::create([this, index] { ScoreAniEnd(index); }),
    }));
}

void CGameGolf::ScoreAniEnd(int index) {
    if (index < 0 || index >= kSlots) return;
    GoldLabel& g = GoldLabels[static_cast<std::size_t>(index)];
    g.busy = 0;
    if (g.label != nullptr) g.label->setVisible(false);
}

void CGameGolf::SetParticle(float x, float y) {
    engine::ParticleSystem* burst = engine::ParticleSystem::load(kStarParticle);
    if (burst == nullptr) return;
    burst->setPosition(x, y);
    // The burst cleans itself up when it is done, so no pointer to it is kept.
    burst->setRemoveWhenDone(true);
    addChild(burst, kParticleZ);
}

// ---- Outcomes -----------------------------------------------------------------------------------

void CGameGolf::SuccessAniEnd() {
    CGlobalData* data = G_Data();
    data->StopAllEffect();
    data->SetEffectSound("snd/s26.wav", false);
    Show(SuccessLayer, false);
    PlayBanner(SuccessText, SuccessTextTimeline.get());
    if (SuccessParticle != nullptr) {
        SuccessParticle->setVisible(true);
        SuccessParticle->restart();
    }
    HoleRecord& r = Holes[static_cast<std::size_t>(std::clamp(LastHit, 0, Golf::kHoles - 1))];
    r.hits += 1;
    // The hit that brings hits up to hp finishes the target: with hp at 3, the third one. AllHits
    // then decides which chain ends the shot, the text's for a plain hit or the bomb's and the
    // lock's for a finished target.
    if (r.hits == r.hp) {
        AllHits = 1;
        if (BombLayer != nullptr && r.node != nullptr) BombLayer->setPosition(r.node->position());
        PlayBanner(BombLayer, BombTimeline.get());
        data->SetEffectSound("snd/s33.wav", false);
    } else {
        AllHits = 0;
    }
}

void CGameGolf::SuccessTextAniEnd() {
    StopLayer(SuccessText);
    // After a finishing hit the result waits for the bomb and the lock, so it is not set here.
    if (AllHits == 0) SetResult2();
}

void CGameGolf::BombAniEnd() {
    StopLayer(BombLayer);
    if (SuccessParticle != nullptr) {
        SuccessParticle->setVisible(false);
        SuccessParticle->stop();
    }
    const int hole = G_Data()->GolfHole;
    if (hole >= 0 && hole < Golf::kHoles) {
        // Must be set before the lock's animation or the direct call below, because LockAniEnd
        // sets the result only for a lock in state 1.
        LockStates[hole] = 1;
        if (Locks[hole] != nullptr && LockTimelines[hole]) {
            Locks[hole]->runTimeline(LockTimelines[hole].get());
            LockTimelines[hole]->playAnimation("ani2", false);
        } else {
            // Locks are numbered from 1 and the array from 0: hole 0 reports as lock 1, which
            // reads LockStates[0].
            LockAniEnd(hole + 1);
        }
    }
    HoleRecord& r = Holes[static_cast<std::size_t>(std::clamp(LastHit, 0, Golf::kHoles - 1))];
    if (r.timeline) {
        r.node->runTimeline(r.timeline.get());
        r.timeline->playAnimation("ani3", true);
    }
}

void CGameGolf::LockAniEnd(int lock) {
    if (lock < 1 || lock > Golf::kHoles) return;
    if (LockStates[lock - 1] == 1) SetResult2();
}

void CGameGolf::FailAniEnd() {
    CGlobalData* data = G_Data();
    PlayBanner(FailText, FailTextTimeline.get());
    // Silences the effects first; the other way round, the sound started on the next line would be
    // cut off too.
    data->StopAllEffect();
    data->SetEffectSound("snd/s27.wav", false);
    if (!FailTextTimeline) FailTextAniEnd();
}

void CGameGolf::FailTextAniEnd() {
    StopLayer(FailText);
    SetResult2();
}

void CGameGolf::WindActionEnd(float) {
    const int course = G_Data()->GolfCourse;
    // On courses 2 and 3 the wind may turn until the ball is struck, even during the swing. After
    // that it must hold still, since ExeBallHit has already worked it into the shot.
    if (Busy != 0 || (course != 2 && course != 3) || ShotState != kAiming) return;
    // The upper bound is one less than the number of directions, because directions count from 0.
    WindDirection = engine::randomInt(0, Golf::kWindDirections - 1);
    WindSpeed = engine::randomInt(0, Golf::kWindSpeedMax);
}
