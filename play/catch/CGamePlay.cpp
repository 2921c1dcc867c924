/*
 * Runs a timed tapping game in which fish swim along lanes and the player taps a lane when the
 * point on its fish is over the lane's zone. PlayUpdate spawns fish by a timer per lane, and
 * SetFishState moves each slot through its states, mostly from the callback that ends the previous
 * state's action. TapLane and FishMoveAniEnd turn a tap or an escape into a judgement, and
 * AddScore passes it to Rules, which holds power, combo, fever and shields for the attempt. An
 * attempt needs its steps in order: the item picker, EqualInit, ItemInit, SetStart, then
 * StartAniEnd, which puts the first fish in. It is lost when Rules reports so on a miss, and
 * cleared when the time is up; OutClearEnd then works out the final figures and sends the result
 * request.
 */
#include "play/catch/CGamePlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "core/CGlobalData.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PropertyActions.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "play/result/CPopupLastResult.h"

namespace R = CatchRules;

namespace {

// Seconds for a fish's three short actions: growing in at the entry, flying off when caught, and
// leaving when missed.
constexpr float kAppear = 0.5f;
constexpr float kCaughtTime = 0.5f;
constexpr float kMissedTime = 0.1f;
constexpr float kPointScale = 0.5f;
constexpr int kUnderFishFrames = 9;

// Gives null when the root is null, the name is not found or the node is of another type, so
// lookups can be chained without a check between them, as BuildGauge does from panel to bar.
template <class T>
T* Find(engine::Node* root, const char* name) {
    return root ? dynamic_cast<T*>(root->findDescendant(name)) : nullptr;
}

// Accepts null because a slot's nodes are made on its first use and the effect nodes may not be
// loaded at all.
void StopHide(engine::Node* node) {
    if (node == nullptr) return;
    node->stopActionsAndTimeline();
    node->setVisible(false);
}

// The number is padded to two digits: imageNum 7 gives fish_big07.png and 12 gives fish_big12.png.
std::string FishFrame(int imageNum) {
    char name[64];
    std::snprintf(name, sizeof name, "GamePlay/FishBig/fish_big%02d.png", imageNum);
    return name;
}

}  // namespace

// Rules is given the global CatchCombo, the same counter SetAddCombo reads for the display, so
// G_Data() must be ready before the scene is constructed.
CGamePlay::CGamePlay() : CPlayScene(kCatchPlay), Rules(G_Data()->CatchCombo) {}

const CEncryption& CGamePlay::Code() {
    return *G_Data()->Encrypt;
}

// The score lives encoded in its cell, so every read goes through Code() and every change through
// SetValue or _ADD; plain arithmetic on the cell would break it.
int CGamePlay::RawScore() const {
    return Code().GetValue(&CatchScore);
}

int CGamePlay::RawGold() const {
    return Code().GetValue(&CatchGoldCell);
}

// ---- The screen ---------------------------------------------------------------------------------

bool CGamePlay::BuildScreen() {
    // The run's raw figures start here, not at an attempt: a continue keeps them.
    Code().SetValue(&CatchScore, 0);
    Code().SetValue(&CatchGoldCell, 0);
    // LaneCount must be known before BuildGauge, which shows and wires just that many lanes.
    LaneCount = R::LaneCount(G_Data()->PlayMode);
    EyesExist = engine::Files::instance().exists(kEyePicture);
    // The two effects count as a pair: if either file is missing, MakeSlotNodes loads neither and
    // the slots keep null effect nodes.
    EffectsExist = engine::Files::instance().exists(kEffect8) && engine::Files::instance().exists(kEffect13);
    BuildPlace();
    BuildGauge();
    BuildButtons();
    GetGradeByFish();
    InitGame();
    UpdateScore();
    // These four are the nodes the screen cannot do without; other widgets may be missing and are
    // tested for null where they are used.
    return Gauge != nullptr && Buttons != nullptr && LoadingBarPower != nullptr && GetPauseButton() != nullptr;
}

void CGamePlay::BuildPlace() {
    // Trap fishing and the other modes' places have no lanes of their own: the first place then.
    const int kind = G_Data()->FishingKind;
    // Kinds 0 to 3 map to the folders BG1 to BG4, and any other value falls back to BG1: kind 2
    // gives BG3, kind 7 gives BG1.
    const int place = (kind >= 0 && kind <= 3 ? kind : 0) + 1;
    char file[64];
    for (const char* name : {"bg_sky1", "GamePlay1", "closeLayer"}) {
        std::snprintf(file, sizeof file, "GamePlay/BG%d/%s.csb", place, name);
        engine::Node* layer = BasicUtil.SCBAction(this, file, true);
        // Just the fourth place's close layer bobs. The two moves are relative and cancel out, so
        // the layer returns to its height every four seconds and does not drift.
        if (layer == nullptr || place != 4 || std::string(name) != "closeLayer") continue;
        if (engine::Node* close = layer->findDescendant("bg_d_close")) {
            close->run(engine::RepeatForever::create(engine::Sequence::create({
                engine::MoveBy::create(2.0f, engine::Vec2(0, -20)),
                engine::MoveBy::create(2.0f, engine::Vec2(0, 20)),
            })));
        }
    }

    Bite = engine::Sprite::createFromFrame("GamePlay/Etc/jji_bite_00.png");
    if (Bite != nullptr) {
        Bite->setPosition(400, 300);
        Bite->setVisible(false);
        addChild(Bite);
    }
    // The loop variable is a reference to the pointer, so the assignment fills the member array
    // itself; an entry whose frame is missing stays null and InitGame passes over it.
    for (engine::Sprite*& under : UnderFish) {
        under = engine::Sprite::createFromFrame("GamePlay/Etc/ani_under_fish_00.png");
        if (under == nullptr) continue;
        under->setPosition(400, 140);
        under->setVisible(false);
        addChild(under);
    }
    Rod = engine::Sprite::createFromFrame("GamePlay/Cats/ani_rod_00.png");
    if (Rod != nullptr) {
        Rod->setPosition(163, 0);
        Rod->setAnchor(engine::Vec2(0.5f, 0));
        Rod->setOpacity(200);
        addChild(Rod);
    }
}

// Binds the widgets of every lane the layout has, then hides the panels beyond LaneCount and
// leaves them without a tap handler. Lanes count from 0 in code but from 1 in the layout's names,
// so lane 0 uses Panel_Gauge1 and TextNode1.
void CGamePlay::BuildGauge() {
    Gauge = BasicUtil.GetSCB(this, kGaugeLayout);
    if (Gauge == nullptr) return;
    const int mode = G_Data()->PlayMode;
    char name[32];
    for (int i = 0; i < R::kLanes; ++i) {
        LaneWidgets& lane = Lanes[i];
        std::snprintf(name, sizeof name, "Panel_Gauge%d", i + 1);
        lane.panel = Gauge->findDescendant(name);
        lane.bar = Find<engine::Node>(lane.panel, "Img_Bar");
        lane.area = Find<engine::Node>(lane.panel, "Img_Area");
        lane.touch = Find<engine::ImageView>(lane.panel, "Img_Touch");
        std::snprintf(name, sizeof name, "TextNode%d", i + 1);
        lane.text = Gauge->childByName(name);
        if (lane.text != nullptr) {
            lane.text->setAnchor(engine::Vec2(0.5f, 0.5f));
            lane.text->setVisible(false);
            lane.stamp = Find<engine::ImageView>(lane.text, "Image_catch");
            // The timeline is attached once here; SetText later just shows the node and replays it
            // from frame 0.
            lane.timeline = BasicUtil.GetSCBTimeline(kJudgeLayout);
            if (lane.timeline) lane.text->runTimeline(lane.timeline.get());
        }
        const bool inUse = i < LaneCount;
        if (lane.panel != nullptr) lane.panel->setVisible(inUse);
        if (!inUse) continue;
        if (lane.touch != nullptr) {
            // The tag is the lane plus one, and touchImage takes the one off again. A tag of 0
            // would become lane -1, which TapLane refuses.
            lane.touch->setUserInt(i + 1);
            lane.touch->setTouchable(true);
            lane.touch->onClick([this](engine::RefCounted* sender) { touchImage(sender); });
        }
        const float x = static_cast<float>(R::ZoneX(mode, i));
        // Only x comes from the rules; y stays as the layout has it. The cast gives the braced
        // list a single element type, without which the loop would not compile.
        for (engine::Node* node : {lane.area, lane.bar, lane.text, static_cast<engine::Node*>(lane.touch)})
            if (node != nullptr) node->setPosition(x, node->position().y);
    }

    PanelCombo = Gauge->findDescendant("Panel_combo");
    if (PanelCombo != nullptr) PanelCombo->setVisible(false);
    LabelCombo = Find<engine::Label>(PanelCombo, "Label_Combo");
    if (LabelCombo != nullptr) LabelCombo->setInputString("1");
    LoadingBarPower = Find<engine::ProgressBar>(Gauge, "LoadingBar_power");
    engine::Node* cat = Gauge->findDescendant("Image_Cat");
    ImageCatFace = Find<engine::ImageView>(cat, "Image_CatFace");
    NodeCatFire = Find<engine::Node>(cat, "NodeCatFire");
    NodeFvGauge = Gauge->findDescendant("NodeFvGauge");
    if (NodeCatFire != nullptr) BasicUtil.SCBAction(NodeCatFire, kCatFireLayout, true);
    if (NodeFvGauge != nullptr) BasicUtil.SCBAction(NodeFvGauge, kGaugeFireLayout, true);
    SetCatFace(0);
}

void CGamePlay::BuildButtons() {
    Buttons = BasicUtil.SCBAction(this, kButtonLayout, true);
    if (Buttons == nullptr) return;
    if (engine::Node* exit = Buttons->findDescendant("Btn_Exit")) WirePauseButton(exit->parent(), "Btn_Exit");
    engine::Node* ticketBar = Buttons->findDescendant("Image_ticketbar");
    engine::Node* pearlBar = Buttons->findDescendant("Image_Pearlbar");
    BtnTicket = BasicUtil.KvButton(ticketBar, "Btn_ticket", Listener());
    BtnPearl = BasicUtil.KvButton(pearlBar, "Btn_Pearl", Listener());
    TicketCount = Find<engine::DigitLabel>(ticketBar, "ALabel_count");
    PearlCount = Find<engine::DigitLabel>(pearlBar, "ALabel_count");
    LabelScore = Find<engine::Label>(Buttons->findDescendant("Image_count"), "Label_score");
    if (LabelScore != nullptr) LabelScore->setInputString("0");
    ImageTime = Buttons->findDescendant("Image_Time");
    if (ImageTime != nullptr) ImageTime->setVisible(false);
    LabelTimeCount = Find<engine::Label>(ImageTime, "Label_TimeCount");
    LabelStage = Find<engine::Label>(Buttons->findDescendant("Image_stage_0"), "Label_stage");
    const int mode = G_Data()->PlayMode;
    // The stage texts have consecutive ids from kStageText, so mode 2 shows text kStageText + 2.
    // Outside 0 to 3 the label keeps what the layout gave it.
    if (LabelStage != nullptr && mode >= 0 && mode <= 3) {
        LabelStage->setFont(CBasicUtil::GetLanguageFont());
        LabelStage->setInputString(CBasicUtil::GetLangText(kStageText + mode));
    }
    ImageCB = Buttons->findDescendant("Image_CB");
    LabelShields = Find<engine::Label>(ImageCB, "Label_count");
    if (ImageCB != nullptr && ImageCB->parent() != nullptr) {
        // The crack is placed beside the shield badge rather than inside it, so it takes over the
        // badge's position and has a visibility of its own. Its last frame calls CrackAniEnd,
        // which hides both.
        Crack = BasicUtil.GetSCB(ImageCB->parent(), kCrackLayout);
        if (Crack != nullptr) {
            Crack->setPosition(ImageCB->position());
            Crack->setVisible(false);
            CrackTimeline = BasicUtil.GetSCBTimeline(kCrackLayout);
            if (CrackTimeline) {
                CrackTimeline->onLastFrame([this] { CrackAniEnd(); });
                Crack->runTimeline(CrackTimeline.get());
                CrackTimeline->showFrame(0);
            }
        }
    }
    // The floating score texts are clones of the effect layer's, which the frame loads later.
}

// Sorts the fish table into one map per grade, keyed by fish code, from which Setfish draws. Codes
// for which the rules give a negative grade are left out and so cannot appear.
void CGamePlay::GetGradeByFish() {
    for (auto& grade : GradeFish) grade.clear();
    for (const auto& [code, row] : G_Data()->FishData) {
        const int grade = R::GradeOfCode(code);
        if (grade >= 0) GradeFish[grade].emplace(code, row);
    }
}

// Marks slots and score texts free without touching nodes, since none exist yet when the screen is
// built. InitGameFish is the counterpart for a later attempt, when nodes may still be on screen.
void CGamePlay::InitFish() {
    for (int i = 0; i < R::kSlots; ++i) {
        FishSlots[i].id = i + 1;
        FishSlots[i].state = R::kFree;
        ScoreTexts[i].inUse = false;
    }
}

void CGamePlay::InitGame() {
    InitFish();
    for (engine::Sprite* under : UnderFish) {
        if (under == nullptr) continue;
        const int r = engine::randomInt(0, 29);
        // A coin flip picks the side and r the distance, so x lies between 371 and 429 around the
        // centre of 400, while y lies between 161 and 190.
        const float x = engine::randomInt(0, 1) == 0 ? 400.0f - r : 400.0f + r;
        under->setPosition(x, 190.0f - engine::randomInt(0, 29));
        under->setScale(1);
        under->setVisible(true);
        under->setOpacity(0);
        const float delay = engine::randomInt(0, 4) / 10.0f + 0.2f;
        if (engine::Animation* swim = CBasicUtil::roadAnimate("GamePlay/Etc/ani_under_fish", kUnderFishFrames, delay))
            under->run(engine::RepeatForever::create(engine::Animate::create(swim)));
        // Runs alongside the swim animation as a second endless action, so each fish fades in and
        // out every two seconds whatever its frame delay.
        under->run(engine::RepeatForever::create(
            engine::Sequence::create({engine::FadeIn::create(1.0f), engine::FadeOut::create(1.0f)})));
        under->setFlipX(engine::randomInt(0, 1) == 1);
    }
    for (int i = 0; i < R::kLanes; ++i) {
        SpawnElapsed[i] = 0;
        SpawnInterval[i] = 1.0f;
    }
    TimeLimit = R::kTimeLimit;
}

// Clears the lanes for another attempt but keeps the nodes for reuse. The actions must stop before
// the slots are freed, or a pending swim would still reach FishMoveAniEnd and cost a shield or
// count as a miss.
void CGamePlay::InitGameFish() {
    for (LaneFish& fish : FishSlots) {
        StopHide(fish.image);
        if (fish.point != nullptr) fish.point->setVisible(false);
        StopHide(fish.effect8);
        StopHide(fish.effect13);
        fish.state = R::kFree;
    }
    for (ScoreText& entry : ScoreTexts) {
        StopHide(entry.text);
        entry.inUse = false;
    }
}

// ---- Fish ---------------------------------------------------------------------------------------

void CGamePlay::MakeSlotNodes(LaneFish& fish) {
    // Runs once per slot, on its first fish, and needs fish.record set because the picture's name
    // comes from it. The point is added to the scene and not to the picture, so it does not follow
    // the fish by itself: PlacePoint has to move it.
    fish.image = engine::ImageView::create(FishFrame(fish.record.imageNum), engine::PictureSource::Frame);
    addChild(fish.image, kFishZ);
    fish.point = engine::ImageView::create(kPointPicture, engine::PictureSource::Frame);
    fish.point->setScale(kPointScale);
    fish.point->setVisible(false);
    addChild(fish.point, kFishZ);
    if (!EffectsExist) return;
    // Each pair holds the address of a slot member, so although the loop copies the pair, writing
    // through node still stores the loaded effect in the slot.
    for (auto [node, file] : {std::pair{&fish.effect8, kEffect8}, std::pair{&fish.effect13, kEffect13}}) {
        *node = BasicUtil.SCBAction(this, file, false);
        if (*node == nullptr) continue;
        (*node)->setAnchor(engine::Vec2(0.5f, 0.5f));
        (*node)->setZOrder(kFishZ);
        (*node)->setVisible(false);
    }
}

// Puts a new fish into the first free slot: draws a grade from the mode's range, then one fish of
// that grade with equal chance. With no slot free it does nothing, and the caller's timer simply
// starts over.
void CGamePlay::Setfish(int lane) {
    int states[R::kSlots];
    for (int i = 0; i < R::kSlots; ++i) states[i] = FishSlots[i].state;
    const int slot = R::FirstFreeSlot(states, R::kSlots);
    if (slot < 0) return;
    const int mode = G_Data()->PlayMode;
    const R::GradeRange range = R::DrawnGrades(mode);
    const int grade = engine::randomInt(range.lo, range.hi);
    const auto& pool = GradeFish[grade];
    // A table without a fish of the grade has nothing to swim: the spawn is skipped.
    if (pool.empty()) {
        engine::writeLog("CGamePlay: no fish of grade %d to draw", grade);
        return;
    }
    const int k = engine::randomInt(0, static_cast<int>(pool.size()) - 1);
    auto it = pool.begin();
    std::advance(it, k);

    LaneFish& fish = FishSlots[slot];
    fish.state = R::kAppearing;
    fish.lane = lane;
    fish.grade = grade;
    fish.code = it->first;
    // The slot takes its own copy of the row, so the size and weight drawn below belong to this
    // one fish and leave the pool as it was.
    fish.record = it->second;
    if (fish.image == nullptr) {
        MakeSlotNodes(fish);
    } else {
        fish.image->setPicture(FishFrame(fish.record.imageNum), engine::PictureSource::Frame);
    }
    // A reused picture still has what its last fish left behind, such as the opacity of 0 after a
    // catch's fade-out, so all of it is set again. Scale 0 is where the growing starts.
    fish.image->setScale(0);
    fish.image->setVisible(true);
    fish.image->setColor(engine::Rgb(255, 255, 255));
    fish.image->setOpacity(255);

    // The marks' number and places depend on the fish, so they are rebuilt for each spawn. The
    // table measures them from the picture's centre, and half the size turns that into picture
    // coordinates: with a width of 200, ex = -30 gives x = 70.
    for (engine::ImageView* eye : fish.eyes) eye->removeFromParent(true);
    fish.eyes.clear();
    if (EyesExist) {
        const engine::Size half(fish.image->fixedSize().width / 2, fish.image->fixedSize().height / 2);
        for (const auto& [ex, ey] : fish.record.eyes) {
            engine::ImageView* eye = engine::ImageView::create(kEyePicture, engine::PictureSource::File);
            eye->setPosition(ex + half.width, ey + half.height);
            eye->setVisible(false);
            fish.image->addChild(eye);
            fish.eyes.push_back(eye);
        }
    }
    StopHide(fish.effect8);
    StopHide(fish.effect13);

    // The direction has to be settled first: the point's offsets, the flip, the entry side and
    // later the exit from EndOf all depend on it.
    fish.reversed = R::GetFishDirect(mode, lane);
    const engine::Size size = fish.image->size();
    const R::Offsets offsets =
        R::CatchOffsets(fish.record.Cx, fish.record.Cy, size.width, size.height, fish.reversed);
    fish.offsetX = offsets.x;
    fish.offsetY = offsets.y;
    fish.image->setFlipX(fish.reversed != 0);
    fish.image->setPosition(static_cast<float>(R::EntryX(fish.reversed)), static_cast<float>(R::GetLineYPos(lane)));
    PlacePoint(fish);
    fish.point->setVisible(false);

    // This catch's own values.
    tagFishData& record = fish.record;
    // The table's sizes are in tenths, and a row whose maxsize is below its minsize counts as
    // having minsize alone. A draw of 125 gives size 12.5, and with spw 3 the weight is 37.5, cut
    // to 37.
    record.size = static_cast<float>(engine::randomInt(record.minsize, std::max(record.minsize, record.maxsize))) / 10;
    record.weight = static_cast<int>(record.size * record.spw);
    Code().SetValue(&record.expvalue, record.exp);
    Code().SetValue(&record.salevalue, record.salemoney);
    // Comes last because it starts the growing action, which needs the picture, its position and
    // its scale in place.
    SetFishState(slot, R::kAppearing);
}

// Sets the point from the fish's current position and size plus the offsets fixed at the spawn.
// PlayUpdate calls it for every occupied slot, so taps are judged against where the fish was at
// the latest update.
void CGamePlay::PlacePoint(LaneFish& fish) {
    if (fish.image == nullptr || fish.point == nullptr) return;
    const engine::Size size = fish.image->size();
    const R::Point p = R::PointAt(fish.image->position().x, fish.image->position().y, size.width, size.height,
                                  {fish.offsetX, fish.offsetY});
    fish.point->setPosition(static_cast<float>(p.x), static_cast<float>(p.y));
}

engine::Vec2 CGamePlay::EndOf(const LaneFish& fish) const {
    return engine::Vec2(static_cast<float>(R::ExitX(fish.reversed)), static_cast<float>(R::GetLineYPos(fish.lane)));
}

// Each change first stops the picture's running action, so the callback of the state being left
// cannot fire later. The actions then chain the states: appearing leads to swimming, swimming to
// missed through FishMoveAniEnd, and caught or missed back to free. A tap cuts the swim short. The
// callbacks capture the slot number, not a reference to the fish. Apart from kFree, the states
// expect the slot's nodes to exist.
void CGamePlay::SetFishState(int slot, int state) {
    if (slot < 0 || slot >= R::kSlots) return;
    LaneFish& fish = FishSlots[slot];
    if (fish.image != nullptr) fish.image->stopActions();
    switch (state) {
        case R::kFree:
            fish.state = R::kFree;
            if (fish.image != nullptr) {
                fish.image->setVisible(false);
                fish.point->setVisible(false);
                StopHide(fish.effect8);
                StopHide(fish.effect13);
            }
            break;
        // Leaves fish.state alone because Setfish has already set it; the slot must count as taken
        // from the moment it is chosen.
        case R::kAppearing:
            fish.image->run(engine::Sequence::create({
                engine::ScaleTo::create(kAppear, R::kFishScale),
                engine::Call::create([this, slot] { FishCreateAniEnd(slot); }),
            }));
            break;
        case R::kSwimming:
            fish.state = R::kSwimming;
            fish.image->run(engine::Sequence::create({
                engine::MoveTo::create(R::GetMoveTime(G_Data()->PlayMode, fish.lane), EndOf(fish)),
                engine::Call::create([this, slot] { FishMoveAniEnd(slot); }),
            }));
            break;
        case R::kCaught: {
            fish.state = R::kCaught;
            // The point shows only while the fish swims.
            fish.point->setVisible(false);
            fish.image->setOpacity(255);
            // The fish rises 70 and moves 100 sideways by its direction: from (400, 300) it goes
            // to (300, 370) when reversed and to (500, 370) otherwise.
            const engine::Vec2 away = fish.image->position() + engine::Vec2(fish.reversed ? -100.0f : 100.0f, 70.0f);
            fish.image->run(engine::Sequence::create({
                engine::Spawn::create({engine::FadeOut::create(kCaughtTime), engine::MoveTo::create(kCaughtTime, away)}),
                engine::Call::create([this, slot] { SetFishState(slot, R::kFree); }),
            }));
            break;
        }
        case R::kMissed:
            // Reached on every way into this state, including an escape that a shield has already
            // paid for, so the rules hear of each fish that leaves uncaught. After a full swim the
            // fish is already at EndOf, and the move below just holds the slot for another 0.1 s.
            Rules.OnFishMissed();
            fish.state = R::kMissed;
            fish.point->setVisible(false);
            fish.image->run(engine::Sequence::create({
                engine::MoveTo::create(kMissedTime, EndOf(fish)),
                engine::Call::create([this, slot] { SetFishState(slot, R::kFree); }),
            }));
            break;
        default:
            break;
    }
}

// From here on the fish can be tapped, since TapLane considers swimming fish alone; the point
// appears at the same moment to show it.
void CGamePlay::FishCreateAniEnd(int slot) {
    FishSlots[slot].point->setVisible(true);
    SetFishState(slot, R::kSwimming);
}

// AddScore may end the run here, yet the state change still follows, because it is what gives the
// slot back.
void CGamePlay::FishMoveAniEnd(int slot) {
    LaneFish& fish = FishSlots[slot];
    // The fish got away: a shield takes it, else it is a miss.
    if (Rules.UseShield()) {
        ShieldUsed();
    } else {
        SetText(R::kMiss, fish.lane);
        AddScore(slot, fish.grade, R::kMiss);
    }
    SetFishState(slot, R::kMissed);
}

// Stops the movement but keeps states and pictures, so the fish stand still where they are and
// their callbacks do not come. The slots stay taken until InitGameFish frees them.
void CGamePlay::FreezePlay() {
    for (LaneFish& fish : FishSlots)
        if (fish.state > R::kFree && fish.image != nullptr) fish.image->stopActions();
}

// ---- The tap ------------------------------------------------------------------------------------

engine::Vec2 CGamePlay::ZoneOf(int lane) const {
    if (lane < 0 || lane >= R::kLanes) return engine::Vec2();
    const engine::Node* area = Lanes[lane].area;
    if (area == nullptr || area->parent() == nullptr) return engine::Vec2();
    // The area lies inside the gauge layout while the points are children of the scene, so its
    // position is converted to world coordinates before TapLane compares the two. The comparison
    // counts on the scene itself standing unmoved and unscaled.
    return area->parent()->toWorld(area->position());
}

engine::Vec2 CGamePlay::PointOf(int slot) const {
    const LaneFish& fish = FishSlots[slot];
    return fish.point ? fish.point->position() : engine::Vec2();
}

// Gives the box by its lower left corner, allowing for scale and anchor. A 40 by 40 picture at
// scale 0.5, anchored at its middle on (300, 200), gives the corner (290, 190) and a size of 20 by
// 20. The slot must already have its point.
R::Box CGamePlay::PointBox(int slot) const {
    const LaneFish& fish = FishSlots[slot];
    const engine::Size size = fish.point->size();
    const float w = size.width * std::abs(fish.point->scaleX());
    const float h = size.height * std::abs(fish.point->scaleY());
    const engine::Vec2 at = fish.point->position();
    return {at.x - w * fish.point->anchor().x, at.y - h * fish.point->anchor().y, w, h};
}

void CGamePlay::touchImage(engine::RefCounted* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node != nullptr) TapLane(node->userInt() - 1);
}

// Judges a tap against a single fish, the one LeadingFish picks among those swimming in the lane.
// A tap while the run is stopped or with no fish swimming there costs nothing. Otherwise it is a
// hit, a miss taken by a shield, or a miss that sends the fish off.
void CGamePlay::TapLane(int lane) {
    if (Running != 1 || lane < 0 || lane >= R::kLanes) return;
    std::vector<R::LaneFish> swimming;
    for (int i = 0; i < R::kSlots; ++i) {
        const LaneFish& fish = FishSlots[i];
        if (fish.state == R::kSwimming && fish.lane == lane)
            swimming.push_back({i, fish.state, fish.lane, fish.reversed, static_cast<int>(fish.point->position().x)});
    }
    const int slot = R::LeadingFish(swimming, lane);
    if (slot < 0) return;
    LaneFish& fish = FishSlots[slot];
    const engine::Vec2 zone = ZoneOf(lane);
    const R::Judge judge = R::Judgement(PointBox(slot), zone.x, zone.y);
    if (judge != R::kMiss) {
        SetText(judge, lane);
        SetParticle(static_cast<int>(zone.x), static_cast<int>(zone.y));
        AddScore(slot, fish.grade, judge);
        SetFishState(slot, R::kCaught);
        G_Data()->SetEffectSound(kCatchSound, false);
        return;
    }
    if (Rules.Shields > 0) {
        // The shield takes the miss; the fish swims on.
        G_Data()->SetEffectSound(kShieldSound, false);
        Rules.UseShield();
        ShieldUsed();
        return;
    }
    SetText(R::kMiss, lane);
    AddScore(slot, fish.grade, R::kMiss);
    SetFishState(slot, R::kMissed);
}

void CGamePlay::SetText(int judge, int lane) {
    if (lane < 0 || lane >= R::kLanes) return;
    LaneWidgets& w = Lanes[lane];
    if (w.text == nullptr) return;
    w.text->stopActions();
    w.text->setVisible(true);
    // The judgement doubles as the index, so this order must follow the values of R::Judge.
    static const char* const kStamps[] = {"GamePlay/FC_Miss.png", "GamePlay/FC_Catch.png", "GamePlay/FC_Perfect.png"};
    if (w.stamp != nullptr && judge >= 0 && judge <= 2) w.stamp->setPicture(kStamps[judge], engine::PictureSource::File);
    if (w.timeline) w.timeline->playFrom(0, false);
}

void CGamePlay::SetParticle(int x, int y) {
    engine::ParticleSystem* star = engine::ParticleSystem::load(kStarParticle);
    if (star == nullptr) return;
    star->setPosition(static_cast<float>(x), static_cast<float>(y));
    // A new particle system is loaded for every catch and removes itself when done, so the scene
    // keeps no pointer to it.
    star->setRemoveWhenDone(true);
    addChild(star, kParticleZ);
}

// ---- Score, power and fever ---------------------------------------------------------------------

void CGamePlay::AddScore(int slot, int grade, int judge) {
    // A miss just goes to the rules, which may end the run. A hit gets its score and gold from the
    // rules, and both are added to the encoded cells of the whole run; the label catches up at the
    // next UpdateScore.
    CGlobalData* data = G_Data();
    if (judge == R::kMiss) {
        if (Rules.OnMiss()) EndRun(kLost);
        ShowPower();
        return;
    }
    // Fever is timed by this clock, and PlayUpdate passes the same NowSeconds() to FeverEnds; the
    // two must stay on one clock.
    const R::CatchRun::Hit hit = Rules.OnHit(grade, judge, NowSeconds());
    if (hit.feverStarted) {
        data->SetEffectSound(kFeverSound, false);
        SetCatFace(2);
    }
    if (hit.comboShown) {
        // The rules have raised the combo already: the display shows it.
        if (PanelCombo != nullptr) PanelCombo->stopActions();
        SetAddCombo();
    }
    LaneFish& fish = FishSlots[slot];
    if (fish.image != nullptr) SetScore(fish.image->position(), hit.score);
    Code()._ADD(&CatchScore, hit.score);
    Code()._ADD(&CatchGoldCell, hit.gold);
    // The first catch of a code creates its count at zero, then adds one. OutClearEnd later takes
    // the number of different fish from these maps.
    if (grade >= 0 && grade < R::kGrades) data->GradeCatch[grade][fish.code] += 1;
    // The run's record keeps the attempt's first fish only.
    data->RunCatch.emplace(1, fish.record);
    ShowPower();
}

void CGamePlay::ShowPower() {
    if (LoadingBarPower != nullptr) LoadingBarPower->setProgress(static_cast<float>(Rules.Power));
}

void CGamePlay::SetAddCombo() {
    if (PanelCombo == nullptr) return;
    // A second hit within the 0.6 s display would otherwise be hidden early by the first one's
    // ComboEnd.
    PanelCombo->stopActions();
    if (LabelCombo != nullptr) LabelCombo->setInputString(std::to_string(G_Data()->CatchCombo));
    PanelCombo->setVisible(true);
    PanelCombo->setScale(0);
    PanelCombo->run(engine::Sequence::create({
        engine::ScaleTo::create(0.1f, 1.0f),
        engine::DelayTime::create(0.5f),
        engine::Call::create([this] { ComboEnd(); }),
    }));
}

void CGamePlay::ComboEnd() {
    if (PanelCombo != nullptr) PanelCombo->setVisible(false);
}

void CGamePlay::SetScore(engine::Vec2 position, int score) {
    int entry = -1;
    for (int i = 0; i < R::kSlots && entry < 0; ++i)
        if (!ScoreTexts[i].inUse) entry = i;
    // With every text in use the floating number is dropped; the score itself is still added by
    // AddScore.
    if (entry < 0) return;
    ScoreText& slot = ScoreTexts[entry];
    if (slot.text == nullptr) {
        // The template is looked up at the first score because the effect layer is not there yet
        // when the screen is built. Until it is found no text appears and no entry is taken.
        if (ScoreTemplate == nullptr) {
            engine::Node* panel = GetEffectLayer() ? GetEffectLayer()->findDescendant("Panel_Score") : nullptr;
            ScoreTemplate = Find<engine::Label>(panel, "Text_Gold");
        }
        if (ScoreTemplate == nullptr) return;
        slot.text = dynamic_cast<engine::Label*>(ScoreTemplate->clone());
        if (slot.text == nullptr) return;
        addChild(slot.text, kScoreZ);
    }
    slot.inUse = true;
    slot.text->stopActions();
    slot.text->setVisible(true);
    // The entry's last use ended in a fade-out, so a reused text would stay invisible without
    // this.
    slot.text->setOpacity(255);
    slot.text->setPosition(position);
    slot.text->setInputString("+" + std::to_string(score) + " Score");
    slot.text->run(engine::Sequence::create({
        engine::Spawn::create({engine::MoveBy::create(1.0f, engine::Vec2(0, 40)), engine::FadeOut::create(1.0f)}),
        engine::Call::create([this, entry] { ScoreAniEnd(entry); }),
    }));
}

void CGamePlay::ScoreAniEnd(int entry) {
    if (entry < 0 || entry >= R::kSlots) return;
    ScoreTexts[entry].inUse = false;
    if (ScoreTexts[entry].text != nullptr) ScoreTexts[entry].text->setVisible(false);
}

int CGamePlay::ScoreTextsInUse() const {
    int n = 0;
    for (const ScoreText& entry : ScoreTexts) n += entry.inUse ? 1 : 0;
    return n;
}

void CGamePlay::SetCatFace(int face) {
    // Face 2 is fever: the fires show and the still face is hidden. Face 1 takes one picture, and
    // any other value takes the calm one.
    const bool fever = face == 2;
    if (NodeCatFire != nullptr) NodeCatFire->setVisible(fever);
    if (NodeFvGauge != nullptr) NodeFvGauge->setVisible(fever);
    if (ImageCatFace == nullptr) return;
    ImageCatFace->setVisible(!fever);
    if (!fever)
        ImageCatFace->setPicture(face == 1 ? "GamePlay/Cf_M.png" : "GamePlay/Cf_P.png", engine::PictureSource::File);
}

void CGamePlay::UpdateScore() {
    CGlobalData* data = G_Data();
    const int tickets = data->GetHoldItem(kTicket);
    const int pearls = data->GetHoldItem(kPearl);
    const int score = RawScore();
    // PlayUpdate gets here on every call, so a text is set just when its number differs from the
    // one shown last.
    if (TicketCount != nullptr && tickets != ShownTickets) TicketCount->setText(std::to_string(tickets));
    if (PearlCount != nullptr && pearls != ShownPearls) PearlCount->setText(std::to_string(pearls));
    if (LabelScore != nullptr && score != ShownScore) LabelScore->setInputString(std::to_string(score));
    ShownTickets = tickets;
    ShownPearls = pearls;
    ShownScore = score;
}

void CGamePlay::ShowShields() {
    if (ImageCB == nullptr) return;
    ImageCB->setVisible(Rules.Shields > 0);
    if (LabelShields != nullptr) LabelShields->setInputString(std::to_string(Rules.Shields));
}

void CGamePlay::ShieldUsed() {
    // Rules.UseShield() must have run before, as this reads what is left. With two shields, the
    // first use changes the label to 1; the second leaves none, so the crack plays and its last
    // frame hides the badge. Without the crack effect the badge is hidden at once.
    if (Rules.Shields > 0) {
        if (LabelShields != nullptr) LabelShields->setInputString(std::to_string(Rules.Shields));
        return;
    }
    if (Crack == nullptr || !CrackTimeline) {
        CrackAniEnd();
        return;
    }
    Crack->setVisible(true);
    CrackTimeline->playFrom(0, false);
}

void CGamePlay::CrackAniEnd() {
    if (Crack != nullptr) {
        Crack->stopActions();
        Crack->setVisible(false);
    }
    if (ImageCB != nullptr) ImageCB->setVisible(false);
}

// ---- The update ---------------------------------------------------------------------------------

void CGamePlay::PlayUpdate(float dt) {
    if (Running == 1) {
        const int mode = G_Data()->PlayMode;
        for (int lane = 0; lane < LaneCount; ++lane) {
            SpawnElapsed[lane] += dt;
            if (SpawnElapsed[lane] < SpawnInterval[lane]) continue;
            Setfish(lane);
            // The timer restarts from zero even if Setfish found no free slot, so the lane waits a
            // whole new interval before trying again. Any overshoot is dropped: 1.02 s against an
            // interval of 1.0 is not carried over.
            SpawnElapsed[lane] = 0;
            const R::ShowTime range = R::GetShowRange(mode, lane);
            // A negative drawMax means the lane has nothing to draw, and 0 is passed on; otherwise
            // a random step from 0 to drawMax varies the wait.
            SpawnInterval[lane] = R::GetShowTime(mode, lane, range.drawMax < 0 ? 0 : engine::randomInt(0, range.drawMax));
        }
        for (LaneFish& fish : FishSlots)
            if (fish.state > R::kFree) PlacePoint(fish);
        const int elapsed = NowSeconds() - RunStart;
        if (R::TimeUp(elapsed)) {
            EndRun(kCleared);
        } else if (LabelTimeCount != nullptr && R::TimeLeft(elapsed) != ShownTime) {
            ShownTime = R::TimeLeft(elapsed);
            LabelTimeCount->setInputString(std::to_string(ShownTime));
        }
        if (Rules.FeverEnds(NowSeconds())) {
            G_Data()->SetEffectSound(kFeverEndSound, false);
            SetCatFace(0);
        }
    }
    UpdateScore();
}

// ---- The attempt --------------------------------------------------------------------------------

void CGamePlay::StartRun() {
    // The picker's answer starts the first attempt.
    Busy = 1;
    Pop_ExtraItem();
}

void CGamePlay::OnRunItemsChosen() {
    // ItemInit follows EqualInit so that the shields and the power item are set on rules that
    // StartAttempt has already prepared.
    EqualInit();
    ItemInit();
    SetStart();
}

// Resets what belongs to one attempt. CatchScore and CatchGoldCell are deliberately absent, since
// they run on through a continue, while the four global run cells go to zero and OutClearEnd fills
// score and gold again.
void CGamePlay::EqualInit() {
    CGlobalData* data = G_Data();
    ResetRunFlags();
    Running = 0;
    for (_ENUMBER* cell : {&data->RunScore, &data->RunExp, &data->RunGold, &data->RunGp}) Code().SetValue(cell, 0);
    data->BonusCount = 0;
    if (GetStartBanner() != nullptr) StopHide(GetStartBanner());
    if (GetClearParticle() != nullptr) GetClearParticle()->stop();
    TimeLimit = R::kTimeLimit;
    for (int i = 0; i < R::kLanes; ++i) {
        SpawnElapsed[i] = 0;
        SpawnInterval[i] = 1.0f;
    }
    Rules.StartAttempt(data->RunItems);
    SetCatFace(0);
    ShowPower();
    for (LaneWidgets& lane : Lanes)
        if (lane.text != nullptr) lane.text->setVisible(false);
    // AddScore stores its fish under the fixed key 1, which takes effect just while the map is
    // empty, so clearing it lets the new attempt record its own first fish.
    data->RunCatch.clear();
    // Differs from any time left, so the first running update writes the label.
    ShownTime = -1;
}

void CGamePlay::ItemInit() {
    for (auto& grade : G_Data()->GradeCatch) grade.clear();
    Rules.Shields = R::ShieldsOf(G_Data()->RunItems);
    Rules.PowerItem = R::PowerItemOf(G_Data()->RunItems);
    ShowShields();
}

void CGamePlay::StartAniEnd() {
    CPlayScene::StartAniEnd();
    if (ImageTime != nullptr) ImageTime->setVisible(true);
    // The first fish enter at once in each lane in use; the timers, set to one second, bring the
    // next ones.
    for (int lane = 0; lane < LaneCount; ++lane) Setfish(lane);
}

void CGamePlay::GameAgain() {
    // Clears the old attempt from the screen before the picker opens. EqualInit runs again in
    // OnRunItemsChosen, because StartAttempt needs the items chosen there.
    EqualInit();
    InitGameFish();
    Pop_ExtraItem();
}

// ---- The end of the run -------------------------------------------------------------------------

void CGamePlay::OutClearEnd() {
    CPlayScene::OutClearEnd();
    if (EndKind != kCleared) return;
    CGlobalData* data = G_Data();
    // The final figures are worked out from the raw score and gold, the power left and the mode,
    // and are written to the run cells before the request goes out. A lost run has returned above
    // and gets none of this.
    const R::Figures figures = R::ClearFigures(RawScore(), RawGold(), Rules.Power, data->PlayMode);
    data->RecordHoldFish += R::DistinctCaught(data->GradeCatch);
    Code().SetValue(&data->RunGold, figures.gold);
    Code().SetValue(&data->RunScore, figures.score);
    data->QuestProcess(44, 0, 1);
    // Modes count from 0 but are passed on from 1, so mode 2 is reported as 3; the next call
    // reports the same clear under 0.
    data->QuestProcess(40, data->PlayMode + 1, 1);
    data->QuestProcess(40, 0, 1);
    CallNetwork(Table.resultRequest);
}

void CGamePlay::Pop_GameResult() {
    CPopupLastResult::OpenOn(*this, kCatchResult);
}

// ---- Buttons ------------------------------------------------------------------------------------

void CGamePlay::OnButton(engine::RefCounted* sender) {
    // Without this a null sender would equal a button that the layout lacks and open the store.
    if (sender == nullptr) return;
    if (sender == BtnTicket || sender == BtnPearl) {
        G_Data()->StoreJump = -1;
        Pop_Store(sender == BtnTicket ? 0 : 2);
    }
}
