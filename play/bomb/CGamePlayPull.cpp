/*
 * Plays a bomb-dropping stage: a stick slides a crane sideways, a button releases its bomb, and
 * the blasts kill fish, set off mines and open item boxes. BombState carries the loop from a
 * hanging bomb, through its fall, to the explosions, and once no blast is left either the next
 * bomb is loaded or the stage ends. Most steps finish in callbacks from node actions and
 * timelines, which change the same state fields the update reads, so stopping a node's actions
 * also cancels the step it was about to take. Fish, mines, shots, boxes, blasts, texts and
 * explosions live in fixed pools whose records are free at state 0 and keep their nodes for reuse.
 * Stage score and gold are counted apart from the run's totals and join them when the stage is
 * over; EqualInit has to run before each stage to clear what the last one left.
 */
#include "play/bomb/CGamePlayPull.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>

#include "core/CGlobalData.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PropertyActions.h"
#include "engine/base/Random.h"
#include "engine/graphics/GridSurface.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "play/result/CPopupLastResult.h"
#include "play/result/CPopupStageResult.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;
namespace R = BombRules;

namespace {

// Where things sit (design space, origin bottom left).
const Vec2 kCraneTop(400, 570);
// The crane is lowered to here from kCraneTop, 95 units down in kCraneMove seconds. The start lies
// above the 480 high screen, so a new bomb comes in from outside the picture.
const Vec2 kCraneRest(400, 475);
// Both tentacles are parked here between appearances. It also stands in for the position of a
// missing tentacle when targets are tested.
const Vec2 kTentacleBelow(400, -150);
const Vec2 kStarSlots(715, 346);
const Vec2 kItemSlotsAt(735, 160);
// The screen is 800 wide, so the banner starts out of sight and slides in to the centre.
const Vec2 kStarBannerRight(1100, 240);
const Vec2 kStarBannerCentre(400, 240);

// Drawing order in the scene.
constexpr int kButtonsZ = 100;
constexpr int kCraneZ = 80;
constexpr int kFallingBombZ = 90;
constexpr int kTentacleZ = 30;
constexpr int kStrikeZ = 90;
// Fish and mines are children of Grid, so this value orders them inside the rippling sea and is
// not compared with the scene's own values.
constexpr int kFishZ = 25;
constexpr int kScoreTextZ = 22;
constexpr int kBlastZ = 50;
constexpr int kBoxZ = 40;
constexpr int kItemPictureZ = 60;
constexpr int kShotZ = 80;

// Timing.
constexpr float kCraneMove = 0.5f;
// The fall takes this long from whatever height the bomb is released, because it is a move to y 0
// with a fixed duration.
constexpr float kBombFall = 2.0f;
// Used twice: it is how long a blast holds its slot, and so how long BombStep waits for it, and
// also how long a dying fish shows its puff before its slot is freed.
constexpr float kBlastWait = 0.5f;
constexpr float kLoseWait = 1.0f;
constexpr float kBonusEndWait = 2.0f;
constexpr float kFishScale = 0.2f;
// The crossed-out eye drawn about 10 px over a fish shown at a fifth of its size.
constexpr float kEyeScale = 3.5f;
// The puff of a dying fish and the explosion where it dies, at the size of a fish shown at a fifth
// of its picture (their pictures are drawn for bigger fish); dozens die in one chain.
constexpr float kFishEffectScale = 0.5f;

// The number is the fish row's imageNum, padded to two digits: 7 gives fish_big07.png.
constexpr const char* kFishFrame = "GamePlay/FishBig/fish_big%02d.png";
constexpr const char* kEyePicture = "GamePlay/Reefstorm/Xeye.png";
constexpr const char* kMinePicture = "GamePlay/BGbb/T_item1.png";
constexpr const char* kShotPicture = "GamePlay/BGbb/Bt_M.png";
constexpr const char* kChestPicture = "GamePlay/BGbb/Ttrea_Box.png";
constexpr const char* kGoldenChestPicture = "GamePlay/BGbb/Ttrea_GBox.png";

constexpr const char* kStickSound = "snd/s22.wav";
constexpr const char* kHitSound = "snd/s39.wav";
constexpr const char* kItemSound = "snd/s43.wav";
constexpr const char* kLightningSound = "snd/s47.wav";
constexpr const char* kSharkSound = "snd/s48.wav";

// Gives null for a null root, for a name that is not found and for a node of another type. Lookups
// can therefore be chained through a parent that may be missing, and the test is left to the end
// or to the place of use.
template <class T>
T* Find(Node* root, const char* name) {
    return root ? dynamic_cast<T*>(root->findDescendant(name)) : nullptr;
}

// Stopping the actions matters as much as hiding: a sequence that ends in a Call would otherwise
// still run its callback on a record that has been freed or reused. Timelines are not stopped
// here; where that is needed the caller also uses stopTimeline.
void StopAndHide(Node* node) {
    if (node == nullptr) return;
    node->stopActions();
    node->setVisible(false);
}

// A node's position is relative to its parent. The bomb hangs inside the moving crane and the
// muzzle inside the tentacle, so their places must be converted before they are compared with
// things in the scene.
Vec2 WorldOf(const Node* node) {
    if (node == nullptr) return Vec2();
    const Node* parent = node->parent();
    return parent ? parent->toWorld(node->position()) : node->position();
}

}  // namespace

// ---- Set-up -------------------------------------------------------------------------------------

Node* CGamePlayPull::LoadEffect(const char* file, int z, Vec2 anchor,
                                engine::Retained<engine::Timeline>& timeline,
                                std::function<void()> onLastFrame) {
    // The effect is left hidden on its first frame, ready to be played later. The timeline is
    // handed back through the reference, and a null result means that the layout did not load.
    Node* root = BasicUtil.GetSCB(this, file);
    if (root == nullptr) return nullptr;
    root->setZOrder(z);
    root->setAnchor(anchor);
    root->setVisible(false);
    timeline = BasicUtil.GetSCBTimeline(file);
    if (timeline) {
        // The callback is optional. Blasts, puffs and explosions pass none, because their slots
        // are freed by a delay or by FreeExplosions instead. It is attached before the timeline is
        // run.
        if (onLastFrame) timeline->onLastFrame(std::move(onLastFrame));
        root->runTimeline(timeline.get());
        timeline->showFrame(0);
    }
    return root;
}

// Collects the nodes the other methods work on and loads the effects once. The result is false if
// one of the nodes named in the return line is missing; those left out of it, such as the stars,
// the bomb icons and the particles, are tested for null where they are used.
bool CGamePlayPull::BuildScreen() {
    MainLayout = BasicUtil.SCBAction(this, kMainLayout, true);
    ImageBg = Find<engine::ImageView>(MainLayout, "Image_bg");
    Particle1 = Find<engine::ParticleSystem>(MainLayout, "Particle_1");

    ButtonLayout = BasicUtil.SCBAction(this, kButtonLayout, true);
    if (ButtonLayout != nullptr) ButtonLayout->setZOrder(kButtonsZ);
    WirePauseButton(ButtonLayout, "Btn_Exit");
    BtnCatch = BasicUtil.KvButton(ButtonLayout, "Btn_Catch", Listener());
    // Hidden until TargetAniEnd, when the crane is down and there is a bomb to release.
    if (BtnCatch) BtnCatch->setVisible(false);
    LabelStage1 = Find<engine::Label>(ButtonLayout, "Label_stage_1");
    LabelScore = Find<engine::Label>(ButtonLayout, "Label_score");
    LabelGold = Find<engine::Label>(ButtonLayout, "Label_gold");
    ALabelReset = Find<engine::DigitLabel>(ButtonLayout, "ALabel_Reset");
    ImageBombR = Find<engine::ImageView>(ButtonLayout, "Image_BombR");
    // The layout numbers the icons from 1 and the array from 0: Image_B1 is ImageB[0] and Image_B5
    // is ImageB[4].
    for (int n = 1; n <= 5; ++n)
        ImageB[n - 1] = Find<engine::ImageView>(ImageBombR, ("Image_B" + std::to_string(n)).c_str());
    ImageMoveBar = Find<engine::ImageView>(ButtonLayout, "Image_movebar");
    ImageMove = Find<engine::ImageView>(ButtonLayout, "Image_move");
    PanelStar = Find<Node>(ButtonLayout, "Panel_Star");
    PanelItem = Find<Node>(ButtonLayout, "Panel_Item");
    PanelExtra = Find<Node>(ButtonLayout, "Panel_Extra");
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        // The star slots take touches but do nothing.
        BasicUtil.KvButton(PanelStar, "Btn_Star" + n, Listener());
        ImageStar[i] = Find<engine::ImageView>(PanelStar, ("Image_Star" + n).c_str());
        if (ImageStar[i]) ImageStar[i]->setVisible(false);
        BtnItem[i] = BasicUtil.KvButton(PanelItem, "Btn_Item" + n, Listener());
        ImageItem[i] = Find<engine::ImageView>(BtnItem[i], "Image_Item");
        // The run items use the same button names as the stage items, so the panel given as the
        // root of the search is what tells the two sets apart.
        BtnExtra[i] = BasicUtil.KvButton(PanelExtra, "Btn_Item" + n, Listener());
        ImageExtra[i] = Find<engine::ImageView>(BtnExtra[i], "Image_Item");
        for (engine::ImageView* image : {ImageItem[i], ImageExtra[i]})
            if (image) image->setVisible(false);
    }
    ImageBossC = Find<Node>(ButtonLayout, "Image_BossC");
    LabelBCount = Find<engine::Label>(ImageBossC, "Label_BCount");
    if (LabelBCount) LabelBCount->setInputString("0");
    ImageShark = Find<engine::ImageView>(ButtonLayout, "Image_Shark");
    ImageBoxTemplate = Find<engine::ImageView>(ButtonLayout, "Image_Box");
    ImageRitemTemplate = Find<engine::ImageView>(ButtonLayout, "Image_Ritem_1");
    // The box and item pictures here are templates: they stay hidden and MakeBoxNodes clones them.
    // The stick and the shark are shown later, when they are needed.
    for (Node* hidden :
         {static_cast<Node*>(ImageMoveBar), static_cast<Node*>(ImageMove), static_cast<Node*>(ImageShark),
          static_cast<Node*>(ImageBoxTemplate), static_cast<Node*>(ImageRitemTemplate)})
        if (hidden) hidden->setVisible(false);

    // The sea that fish and mines swim in ripples for ever.
    Grid = engine::GridSurface::create(Rect(0, 0, 800, 480));
    // The grid sits at the origin, so positions inside it agree with scene positions. The hit
    // tests rely on this when they compare fish and mines with the bomb and the blasts.
    if (Grid != nullptr) {
        Grid->setPosition(0, 0);
        addChild(Grid);
        Grid->run(engine::RepeatForever::create(
            engine::RippleEffect::create(5.0f, engine::GridSize{30, 20}, Vec2(400, 240), 800, 5, 5.0f)));
    }

    Node* craneLayer = BasicUtil.GetSCB(this, kCraneLayout);
    if (craneLayer) craneLayer->setZOrder(kCraneZ);
    Crane = Find<Node>(craneLayer, "FileNode_1");
    HangingBomb = Find<engine::ImageView>(Crane, "Image_Bomb");
    CraneTimeline = BasicUtil.GetSCBTimeline(kCraneTimeline);
    if (Crane && CraneTimeline) {
        // The same callback ends both crane animations. CraneAnim must therefore be set before
        // playAnimation, since it alone tells CraneAniEnd which end has come.
        CraneTimeline->onLastFrame([this] { CraneAniEnd(); });
        Crane->runTimeline(CraneTimeline.get());
        CraneTimeline->showFrame(0);
    }
    // The bomb that falls is a separate copy in the scene. The hanging one belongs to the crane
    // and would be hidden with it as soon as the claws have opened.
    if (HangingBomb) {
        FallingBomb = dynamic_cast<engine::ImageView*>(HangingBomb->clone());
        if (FallingBomb) {
            FallingBomb->setVisible(false);
            addChild(FallingBomb, kFallingBombZ);
        }
    }

    Treasure = LoadEffect(kTreasureLayout, kTentacleZ, Vec2(0.5f, 0), TreasureTimeline,
                          [this] { TentacleAniEnd(); });
    ChestImage = Find<engine::ImageView>(Treasure, "Image_Ttrea_Box");
    Attacker = LoadEffect(kAttackerLayout, kTentacleZ, Vec2(0.5f, 0), AttackerTimeline,
                          [this] { TentacleAniEnd2(); });
    Muzzle = Find<Node>(Attacker, "Image_Bt_M");
    for (Node* tentacle : {Treasure, Attacker})
        if (tentacle) tentacle->setPosition(tentacle == Treasure ? kTentacleBelow : Vec2(400, 0));

    Lightning = LoadEffect(kLightningLayout, kStrikeZ, Vec2(0.5f, 0), LightningTimeline,
                           [this] { LigthningAniEnd(); });
    if (Lightning) Lightning->setPosition(400, 0);
    SharkLine = LoadEffect(kSharkLineLayout, kStrikeZ, Vec2(0.5f, 0.5f), SharkLineTimeline,
                           [this] { SharkLineAniEnd(); });
    if (SharkLine) SharkLine->setPosition(400, 240);
    // The order must match SharkLane and the lane table in SetShark: 0 is the level pass, 1 and 2
    // are the slanted ones.
    const char* lanes[3] = {"Sprite_Front", "Sprite_Down", "Sprite_Top"};
    for (int i = 0; i < 3; ++i) SharkSprites[i] = Find<Node>(SharkLine, lanes[i]);
    Poseidon = LoadEffect(kPoseidonLayout, kStrikeZ, Vec2(0.5f, 0.5f), PoseidonTimeline,
                          [this] { PoseidonAniEnd(); });
    if (Poseidon) Poseidon->setPosition(400, 240);
    PanelGold = Find<Node>(Poseidon, "Panel_gold");
    LabelGoldF = Find<engine::Label>(PanelGold, "Label_GoldF");
    LabelScoreF = Find<engine::Label>(PanelGold, "Label_ScoreF");
    ParticleJack = Find<engine::ParticleSystem>(Poseidon, "Particle_Jack");
    if (PanelGold) PanelGold->setVisible(false);
    if (ParticleJack) {
        ParticleJack->stop();
        ParticleJack->setVisible(false);
    }

    return MainLayout && ImageBg && ButtonLayout && GetPauseButton() && BtnCatch && ALabelReset &&
           ImageMoveBar && ImageMove && PanelStar && PanelItem && PanelExtra && LabelBCount && ImageShark &&
           ImageBoxTemplate && ImageRitemTemplate && Grid && Crane && CraneTimeline && HangingBomb &&
           FallingBomb && Treasure && Attacker && Muzzle && Lightning && SharkLine && Poseidon && PanelGold;
}

// Prepares a whole run, not a single stage. It ends at the item picker, and play goes on from
// OnRunItemsChosen.
void CGamePlayPull::StartRun() {
    // What the frame's banners and effect layer hold for this scene.
    TextGoldTemplate = Find<engine::Label>(GetEffectLayer(), "Text_Gold");
    ImageStarC = Find<engine::ImageView>(GetStartLayer(), "Image_STARC");
    StarCTextScore = Find<engine::Label>(ImageStarC, "Text_Score");
    StarCParticle = Find<engine::ParticleSystem>(ImageStarC, "Particle_clear");
    if (StarCParticle) StarCParticle->stop();

    StickCentre = Vec2(R::kStickX, R::kStickY);
    KnobPos = StickCentre;
    CraneSpeed = R::kCraneSpeed;
    StickHeld = false;
    // SetFish draws its fish out of GradeFish, so the table is filled before a stage can start.
    GetGradeByFish();
    // A Bomb run records only its own fish: the last run's must not be sent again with this one's.
    G_Data()->RunCatch.clear();
    GameInit();
    UpdateScore();
    // The run item picker comes before the first stage; its "6" starts it.
    Busy = 1;
    Pop_SelFBItem();
}

void CGamePlayPull::GetGradeByFish() {
    GradeFish = R::GradesOf(G_Data()->FishData);
}

void CGamePlayPull::Pop_SelFBItem() {
    OpenPopup<CPopupSelFBItem>(CPopupSelFBItem::kTag);
}

void CGamePlayPull::Pop_GameResult() {
    CPopupStageResult::OpenOn(*this, kBombResult);
}

void CGamePlayPull::Pop_GameLastResult() {
    CPopupLastResult::OpenOn(*this, kBombLastResult);
}

// A quarter of the bar's width: a bar 160 wide gives 40, the same as the value used when there is
// no bar.
float CGamePlayPull::StickRadius() const {
    return ImageMoveBar ? ImageMoveBar->size().width * 0.25f : 40.0f;
}

// StageIndex counts from 0, so in a run of 3 stages the last one has index 2. The answer decides
// which items may be drawn and whether Poseidon may be used.
bool CGamePlayPull::LastStage() const {
    const CGlobalData* g = G_Data();
    return g->StageIndex == g->StageCount - 1;
}

void CGamePlayPull::SetBackground(const char* file) {
    if (ImageBg == nullptr) return;
    ImageBg->setPicture(file, engine::PictureSource::File);
    // Whatever its own size, the sea fills the screen.
    const engine::Size size = ImageBg->size();
    // One scale is used for both directions, taken from the width alone: a picture 400 wide is
    // doubled. A width of 0 is left as it is, which avoids dividing by it.
    if (size.width > 0) ImageBg->setScale(800.0f / size.width);
}

void CGamePlayPull::Play(const char* sound) {
    G_Data()->SetEffectSound(sound, false);
}

// ---- The run's stages -------------------------------------------------------------------------

void CGamePlayPull::GameInit() {
    CGlobalData* g = G_Data();
    // The scene's cells are written through Code and the global ones through g->Encrypt. That is
    // why totals are later passed on as plain values and not copied cell to cell.
    for (_ENUMBER* cell : {&RunScoreCell, &RunGoldCell, &StageScore, &StageGold}) Code.SetValue(cell, 0);
    // The figures the results show start from nothing: a Bomb run writes score and gold, and
    // leaves nothing of an earlier run in the experience and GP it does not write.
    for (_ENUMBER* cell : {&g->RunScore, &g->RunExp, &g->RunGold, &g->RunGp}) g->Encrypt->SetValue(cell, 0);
    // These two only number the slots and mark them free. InitGameFish and InitGameMine are the
    // ones that also hide the nodes of an earlier stage.
    InitFish();
    InitMine();
    EqualInit();
}

// Clears what belongs to one stage and is used for the first stage, the next one and a repeated
// one. The run's score and gold, the item slots and the shown stars are left alone, because they
// carry over.
void CGamePlayPull::EqualInit() {
    CGlobalData* g = G_Data();
    // 1. Every box record free, its pictures stopped and hidden.
    for (ItemBox& box : ItemBoxPool) {
        box.state = 0;
        StopAndHide(box.box);
        StopAndHide(box.picture);
        if (box.particle) {
            box.particle->stop();
            box.particle->setVisible(false);
        }
    }
    // 2. The end of the last stage put away.
    ResetRunFlags();
    // 3.
    Busy = 1;
    Running = 0;
    // The strikes are stopped before EffectLock is cleared below, so none of their end callbacks
    // is left to change the new stage.
    ResetStrikes();
    TripleScore = 0;
    DoubleGold = 0;
    EffectLock = 0;
    // Worked out anew in step 9. The stars stay visible across stages, and their visibility is the
    // only record that three were collected.
    BonusStage = false;
    // A stage's drops count from its own first second.
    LastDropSecond = 0;
    // 4. The crane back up with a bomb, whatever the last stage left loading.
    if (ImageBombR) ImageBombR->stopActions();
    if (Crane) {
        Crane->stopActions();
        Crane->setVisible(true);
        Crane->setPosition(kCraneTop);
    }
    CraneAnim = kLowering;
    if (CraneTimeline) CraneTimeline->playAnimation("ani1", false);
    StopAndHide(FallingBomb);
    if (HangingBomb) HangingBomb->setVisible(true);
    // 5.
    Code.SetValue(&StageScore, 0);
    BombsLeft = R::kStageBombs;
    // The five icons stand 18 apart from x 9, that is at 9, 27, 45, 63 and 81. MissileAniEnd and
    // BombBarAniEnd count on the same spacing.
    for (int i = 0; i < 5; ++i) {
        if (ImageB[i] == nullptr) continue;
        ImageB[i]->stopActions();
        ImageB[i]->setVisible(true);
        ImageB[i]->setScale(0.5f);
        ImageB[i]->setPosition(9 + 18 * static_cast<float>(i), 6.5f);
    }
    BombState = kHanging;
    // The gate is 0 while no attacker may come, 1 once the crane is down and the wait has begun,
    // and 2 while an attacker is out. TargetAniEnd, AttackerTimer and HideTentacle2 move it on;
    // releasing or losing the bomb closes it again.
    AttackerGate = 0;
    StickHeld = false;
    // No finger holds the stick. A touch id left from the last stage must not steer the new crane.
    StickFinger = -1;
    KnobPos = StickCentre;
    // The casts give the braced list a single element type; pictures and buttons could not be
    // mixed in it otherwise.
    for (Node* n :
         {static_cast<Node*>(ImageMoveBar), static_cast<Node*>(ImageMove), static_cast<Node*>(BtnCatch)})
        if (n) n->setVisible(false);
    // 6.
    TentacleHits = 0;
    AttackerKills = 0;
    AttackerCount = 0;
    TentacleGoal = R::TentacleGoal(g->StageIndex);
    // Both are put below the screen and made visible there, so that StartTentacle and
    // StartTentacle2 only need to move them up.
    for (Node* tentacle : {Treasure, Attacker}) {
        if (tentacle == nullptr) continue;
        tentacle->stopActions();
        tentacle->setPosition(kTentacleBelow);
        tentacle->setVisible(true);
    }
    // 7.
    g->RunCatchCount = 0;
    g->ResultFish.clear();
    Code.SetValue(&StageGold, 0);
    g->CatchGold = 0;
    g->BonusGold = 0;
    // An item may have enlarged the blast of a bomb that was never dropped.
    BlastScale = R::kBlastScale;
    // 8.
    SetBackground(kSeaPicture);
    for (Node* n : {static_cast<Node*>(Particle1), PanelStar, PanelItem, PanelExtra, ImageBossC})
        if (n) n->setVisible(true);
    // SetStarComplete stops this particle for the bonus stage, so it has to be started again
    // afterwards. One that is still running is not restarted.
    if (Particle1 && !Particle1->isActive()) Particle1->restart();
    // 9. Three stars shown: this stage is the bonus stage they earned.
    BonusStage = ImageStar[0] && ImageStar[1] && ImageStar[2] && ImageStar[0]->isVisible() &&
                 ImageStar[1]->isVisible() && ImageStar[2]->isVisible();
}

// Ends the lightning, the shark and Poseidon wherever they are. Each timeline is stopped as well
// as its node's actions, because its last-frame callback would otherwise still arrive.
void CGamePlayPull::ResetStrikes() {
    LightningOn = 0;
    SharkOn = 0;
    PoseidonPhase = kPoseidonOff;
    StopAndHide(Lightning);
    if (Lightning) Lightning->stopTimeline();
    StopAndHide(ImageShark);
    StopAndHide(SharkLine);
    if (SharkLine) SharkLine->stopTimeline();
    StopAndHide(Poseidon);
    if (Poseidon) Poseidon->stopTimeline();
    StopAndHide(PanelGold);
    if (ParticleJack) {
        ParticleJack->stop();
        ParticleJack->setVisible(false);
    }
}

// The chosen items are drawn first, then the stage banner starts. The crane is not loaded until
// StartAniEnd.
void CGamePlayPull::OnRunItemsChosen() {
    ShowRunItems();
    SetStart();
}

void CGamePlayPull::ShowRunItems() {
    const CGlobalData* g = G_Data();
    for (int i = 0; i < 3; ++i) {
        // A value of 0 marks an empty place. Other values are the item's kind plus one, as
        // UseExtraItem shows when it takes one off.
        if (ImageExtra[i] == nullptr || g->RunItems[i] <= 0) continue;
        ImageExtra[i]->setPicture(R::SlotPicture(g->RunItems[i]), engine::PictureSource::Frame);
        ImageExtra[i]->setVisible(true);
    }
}

// Shows the stage number counted from 1: index 0 of 3 reads 1/3 in the bar and STAGE 1/3 in the
// banner.
void CGamePlayPull::SetStart() {
    CPlayScene::SetStart();
    const CGlobalData* g = G_Data();
    const std::string count = std::to_string(g->StageIndex + 1) + "/" + std::to_string(g->StageCount);
    if (LabelStage1) LabelStage1->setInputString(count);
    if (engine::Label* wave = GetWaveCount()) {
        // A fade left over from an earlier banner would work against the new one. The new one
        // takes 2.5 seconds in all: half a second in, one and a half held, half a second out.
        wave->stopActions();
        wave->setVisible(true);
        wave->setOpacity(0);
        wave->setInputString("STAGE " + count);
        wave->run(engine::Sequence::create({
            engine::FadeIn::create(0.5f),
            engine::DelayTime::create(1.5f),
            engine::FadeOut::create(0.5f),
        }));
    }
}

// Fills the sea when the start banner is over. SetMissile only begins the loading, which takes
// about a second, so fish, mines and the treasure tentacle are there before the player gets the
// controls.
void CGamePlayPull::StartAniEnd() {
    CPlayScene::StartAniEnd();
    SetMissile();
    SetFish(R::kFishSlots);
    SetMine();
    StartTentacle();
}

// Starts the stage that follows. A normal one only shows its banner here and is filled by
// StartAniEnd, while a bonus stage skips that banner and goes through SetStarComplete.
void CGamePlayPull::NextWave() {
    EqualInit();
    InitGameFish();
    InitGameMine();
    if (!BonusStage) {
        SetStart();
        G_Data()->SetBGSound();
        return;
    }
    // Must come after EqualInit, which has just set the normal number of bombs, and before
    // SetMissile, whose end takes one off.
    BombsLeft = R::kBonusBombs;
    // The first two of the five icons are hidden, which leaves the three on the right; SetMissile
    // lifts the rightmost.
    for (int n : {1, 2})
        if (ImageB[n - 1]) ImageB[n - 1]->setVisible(false);
    SetMissile();
    SetStarComplete();
    G_Data()->SetBGSound(kBonusMusic);
}

// Plays the current stage again after a continue. It follows NextWave but leaves the music alone
// and gives a bonus stage its own number of bombs.
void CGamePlayPull::GameAgain() {
    EqualInit();
    InitGameFish();
    InitGameMine();
    if (!BonusStage) {
        SetStart();
        return;
    }
    BombsLeft = R::kBonusBombsAfterContinue;
    for (int n : {1, 2})
        if (ImageB[n - 1]) ImageB[n - 1]->setVisible(false);
    SetMissile();
    SetStarComplete();
}

void CGamePlayPull::StageOver() {
    // BombStep calls this after the last bomb's blasts have died down. It has already set
    // BombState back to kHanging, so the call is not repeated on the next update.
    if (BonusStage) {
        // The bonus stage ends without banner or popup: its takings join the run, the next stage.
        if (Node* lose = GetLoseLayer()) {
            lose->run(engine::Sequence::create({
                engine::DelayTime::create(kBonusEndWait),
                engine::Call::create([this] {
                    if (Node* l = GetLoseLayer()) l->stopActions();
                    // The takings must be added before NextWave, since its EqualInit sets the
                    // stage cells to 0. StageIndex is not advanced: the bonus stage comes between
                    // two numbered stages.
                    Add(RunScoreCell, Value(StageScore));
                    Add(RunGoldCell, Value(StageGold));
                    CGlobalData* g = G_Data();
                    g->Encrypt->SetValue(&g->RunGold, Value(RunGoldCell));
                    g->Encrypt->SetValue(&g->RunScore, Value(RunScoreCell));
                    NextWave();
                }),
            }));
        }
        return;
    }
    // The last bomb is spent. A stage ends once: the loss stands only if nothing ended it first.
    if (EndKind != kPlaying) return;
    if (Node* lose = GetLoseLayer()) {
        lose->run(engine::Sequence::create({
            engine::DelayTime::create(kLoseWait),
            engine::Call::create([this] { EndRun(kLost); }),
        }));
    }
}

// Stops only living fish. Dying ones, at state 2, keep their actions so that their fade ends and
// their slots are freed.
void CGamePlayPull::FreezePlay() {
    for (BombSlot& fish : Fish)
        if (fish.state == 1 && fish.picture) fish.picture->stopActions();
    if (Treasure) Treasure->stopActions();
}

void CGamePlayPull::OutClearEnd() {
    CPlayScene::OutClearEnd();
    if (EndKind != kCleared) return;
    CGlobalData* g = G_Data();
    // FishMakeAndExp reads this count, so it is set first. It is a fixed number and not the number
    // of fish that were hit.
    g->RunCatchCount = R::kResultFish;
    FishMakeAndExp();
    int number = 0;
    for (const auto& [key, fish] : g->ResultFish) {
        ++number;
        // The fish's table grade indexes the gold table as it stands (a grade 7 fish is outside it).
        const int gold = R::ScaledGold(R::FishGold(fish.grade), g->StageIndex);
        // The result fish are paid into the stage's gold before that joins the run below.
        // StageIndex still names the stage just cleared, and ScaledGold depends on it.
        Add(StageGold, gold);
        g->BonusGold += gold;
        // A key already there keeps its first fish (the run's first stage fills keys 1-10).
        g->RunCatch.emplace(number, fish);
    }
    g->RecordHoldFish += g->RunCatchCount;
    Add(RunScoreCell, Value(StageScore));
    Add(RunGoldCell, Value(StageGold));
    g->Encrypt->SetValue(&g->RunGold, Value(RunGoldCell));
    g->Encrypt->SetValue(&g->RunScore, Value(RunScoreCell));
    // From here on StageIndex is the number of stages cleared: after the first stage it goes from
    // 0 to 1.
    g->StageIndex += 1;
    g->QuestProcess(38, g->PlayMode, g->StageIndex);
    // The whole run is cleared. The prize is added after RunGold was first written, so RunGold has
    // to be written once more. The last result is opened by OnResultJobEnd and not from here.
    if (g->StageIndex == g->StageCount) {
        const int prize = R::BoxPrize(g->PlayMode);
        Add(RunGoldCell, prize);
        g->BonusGold += prize;
        g->Encrypt->SetValue(&g->RunGold, Value(RunGoldCell));
        g->QuestProcess(44, 0, 1);
        g->QuestProcess(41, g->PlayMode + 1, 1);
        g->QuestProcess(41, 0, 1);
        CallNetwork(kResultRequest);
        return;
    }
    Pop_GameResult();
}

// Makes the reward fish of the cleared stage. The first of them becomes CatchFish when TutoKind is
// 0, with the test for an empty set because there would be no first fish to read.
void CGamePlayPull::FishMakeAndExp() {
    CGlobalData* g = G_Data();
    g->ResultFish = R::MakeResultFish(GradeFish, g->StageIndex, g->RunCatchCount, *g->Encrypt);
    if (g->TutoKind == 0 && !g->ResultFish.empty()) g->CatchFish = g->ResultFish.begin()->second;
}

// The labels show run and stage together, as the two are counted apart: 1200 from earlier stages
// and 300 from this one read 1500. The boss label counts down the chest hits still needed: a goal
// of 3 with 1 hit shows 2.
void CGamePlayPull::UpdateScore() {
    if (LabelScore) LabelScore->setInputString(std::to_string(Value(RunScoreCell) + Value(StageScore)));
    if (LabelGold) LabelGold->setInputString(std::to_string(Value(RunGoldCell) + Value(StageGold)));
    if (ALabelReset) ALabelReset->setText(std::to_string(BombsLeft));
    if (LabelBCount) LabelBCount->setInputString(std::to_string(TentacleGoal - TentacleHits));
}

// ---- Answers ------------------------------------------------------------------------------------

void CGamePlayPull::OnNotiCode(int code) {
    // Code 4 only reopens play and is not passed on; other codes go to the base class.
    if (code == 4) {
        Busy = 0;
        return;
    }
    CPlayScene::OnNotiCode(code);
}

void CGamePlayPull::OnNextStage() {
    NextWave();
}

void CGamePlayPull::OnContinue() {
    Busy = 0;
    GameAgain();
}

void CGamePlayPull::OnResultJobEnd() {
    Pop_GameLastResult();
}

// No pause while an item's strike holds the lock.
bool CGamePlayPull::PauseAllowed(bool) {
    return EffectLock == 0;
}

// Items work only while a bomb hangs. Their effects on blast size, score and gold are meant for
// that bomb and are taken back once its explosions are over.
void CGamePlayPull::OnButton(engine::RefCounted* sender) {
    if (Busy != 0 || EffectLock != 0) return;
    if (sender == BtnCatch) {
        if (BombState == kHanging) DropTarget();
        return;
    }
    for (int i = 0; i < 3; ++i) {
        if (sender == BtnItem[i]) {
            if (BombState == kHanging && ItemSlots[i] > 0) UseItem(i);
            return;
        }
        if (sender == BtnExtra[i]) {
            if (BombState == kHanging && G_Data()->RunItems[i] > 0) UseExtraItem(i);
            return;
        }
    }
}

// ---- The update ---------------------------------------------------------------------------------

void CGamePlayPull::update(float dt) {
    // After Poseidon's strike the stage waits until no fish is alive or dying. State 2 counts as
    // well, so the panel does not open over fish that are still fading.
    if (PoseidonPhase == kPoseidonStruck) {
        bool anyFish = false;
        for (const BombSlot& fish : Fish) anyFish = anyFish || fish.state == 1 || fish.state == 2;
        if (!anyFish) {
            // The reward panel, then the stage is cleared.
            PoseidonPhase = kPoseidonReward;
            if (PanelGold) {
                PanelGold->stopActions();
                PanelGold->setScale(0);
                PanelGold->setVisible(true);
                // The panel grows for half a second, stays for three with its particles, and only
                // then is the stage ended as cleared.
                PanelGold->run(engine::Sequence::create({
                    engine::ScaleTo::create(0.5f, 1.0f),
                    engine::Call::create([this] {
                        if (ParticleJack) {
                            ParticleJack->setVisible(true);
                            ParticleJack->restart();
                        }
                    }),
                    engine::DelayTime::create(3.0f),
                    engine::Call::create([this] {
                        if (PanelGold) PanelGold->setVisible(false);
                        if (ParticleJack) {
                            ParticleJack->stop();
                            ParticleJack->setVisible(false);
                        }
                        if (Poseidon) Poseidon->setVisible(false);
                        EndRun(kCleared);
                    }),
                }));
            }
        }
    }
    CPlayScene::update(dt);
}

// Knob and crane follow the stick even when the stage is not running. The stages of the bomb, the
// strikes and the timers need Running to be 1.
void CGamePlayPull::PlayUpdate(float) {
    if (ImageMove) ImageMove->setPosition(KnobPos);
    if (StickHeld && Crane) {
        // CraneStep works out the new x from the knob's distance to the centre. Only x changes, so
        // steering leaves the crane's height alone.
        const Vec2 at = Crane->position();
        Crane->setPosition(R::CraneStep(at.x, KnobPos.x, StickCentre.x, CraneSpeed), at.y);
    }
    if (Running == 1) {
        BombStep();
        StrikeKills();
        FreeExplosions();
        // Neither new boxes nor attackers come while Poseidon is at work or in a bonus stage.
        if (PoseidonPhase == kPoseidonOff && !BonusStage) {
            DropTimer();
            AttackerTimer();
        }
    }
    UpdateScore();
}

// Advances the bomb by one update. A hanging bomb is tested against shots, a falling one against
// targets, and an exploding one waits for its chain to finish.
void CGamePlayPull::BombStep() {
    switch (BombState) {
        case kHanging: {
            // Only a bomb that hangs under the crane can be shot at.
            if (BonusStage || HangingBomb == nullptr || !HangingBomb->isShown()) break;
            const Rect bomb = R::BombHitBox(HangingBombWorld());
            for (Shot& shot : ShotPool) {
                if (shot.state != 1 || shot.picture == nullptr || !shot.picture->bounds().intersects(bomb))
                    continue;
                // The crane plays the same opening animation as for a release, and kShotDown is
                // what stops CraneAniEnd from dropping a bomb after it.
                CraneAnim = kShotDown;
                if (CraneTimeline) CraneTimeline->playAnimation("ani2", false);
                const Vec2 at = HangingBombWorld();
                HangingBomb->setVisible(false);
                BombState = kExploding;
                SetBomb(at.x, at.y, BlastScale);
                shot.state = 0;
                StopAndHide(shot.picture);
                AttackerGate = 0;
                // The stick is let go by hand, because PlayTouchesEnded ignores the finger once
                // the bomb is no longer hanging.
                KnobPos = StickCentre;
                StickHeld = false;
                StickFinger = -1;
                break;
            }
            break;
        }
        case kFalling: {
            // This test starts as soon as the button is pressed, while the bomb still waits for
            // the claws to open, because DropTarget has already put the falling copy in place.
            const int target = GetTargetCheck();
            if (target == R::kNothing || FallingBomb == nullptr) break;
            BombState = kExploding;
            // Stops the fall as well, so DropTargetAniEnd cannot set off the same bomb a second
            // time at the bottom.
            StopAndHide(FallingBomb);
            const Vec2 at = FallingBomb->position();
            SetBomb(at.x, at.y, BlastScale);
            // The two tentacles are hurt only by touching the bomb itself. The blast that was just
            // set tests fish, mines and boxes but not them.
            if (target == R::kTreasure) TentacleCrash();
            if (target == R::kAttacker) DieTentacle2();
            break;
        }
        case kExploding: {
            if (!BonusStage) {
                // The mines primed before this update go off now; the ones their blasts prime go
                // off on a later update, not further down this same walk.
                std::vector<BombSlot*> primed;
                for (BombSlot& mine : Mines)
                    if (mine.state == 2 && mine.picture != nullptr) primed.push_back(&mine);
                for (BombSlot* mine : primed) {
                    // Each primed mine is freed before its own blast starts. With three mines in a
                    // row, the first primes the second, which goes off on a later update and
                    // primes the third in turn.
                    mine->state = 0;
                    mine->picture->setVisible(false);
                    const Vec2 at = WorldOf(mine->picture);
                    SetBomb(at.x, at.y, BlastScale);
                }
            }
            // A blast stays busy for half a second, far longer than one update. A mine it primed
            // therefore goes off while it is still busy, and the chain is not cut short here.
            if (AnyBlastBusy()) break;
            // Taken back only now, so every blast of the chain has the bomb's item effects.
            BlastScale = R::kBlastScale;
            TripleScore = 0;
            DoubleGold = 0;
            BombState = kHanging;
            // The count drops when a bomb is loaded, not when it is released. With one left,
            // loading it gives 0, it can still be dropped, and the stage is over after its
            // explosions.
            if (BombsLeft < 1) {
                StageOver();
            } else {
                SetMissile();
            }
            break;
        }
        default:
            break;
    }
}

// Runs on each update while a strike is active, so fish that swim into it also die. SetFishDie2
// moves a fish to state 2, which keeps it from being paid twice.
void CGamePlayPull::StrikeKills() {
    if (LightningOn == 1 && Lightning) {
        // A column 200 wide over the full height: lightning at x 300 covers 200 to 400.
        const Rect column(Lightning->position().x - 100, 0, 200, 480);
        for (int i = 0; i < R::kFishSlots; ++i)
            if (Fish[i].state == 1 && Fish[i].picture && Fish[i].picture->bounds().intersects(column))
                SetFishDie2(i);
    }
    if (SharkOn == 1 && ImageShark) {
        Rect jaws = ImageShark->bounds();
        // On the slanted lanes the box is cut to two thirds around the shark's position, as the
        // box of a turned picture is larger than the shark: 300 by 150 becomes 200 by 100.
        if (SharkLane != 0) {
            const float w = jaws.size.width * 2 / 3;
            const float h = jaws.size.height * 2 / 3;
            const Vec2 at = ImageShark->position();
            jaws = Rect(at.x - w / 2, at.y - h / 2, w, h);
        }
        for (int i = 0; i < R::kFishSlots; ++i)
            if (Fish[i].state == 1 && Fish[i].picture && Fish[i].picture->bounds().intersects(jaws))
                SetFishDie2(i);
    }
}

// Explosions have no end callback, so each update looks for those whose timeline has reached its
// last frame and gives their slots back.
void CGamePlayPull::FreeExplosions() {
    for (Effect& e : ExplosionPool) {
        if (e.state != 1 || !e.timeline) continue;
        if (e.timeline->currentFrame() != e.timeline->endFrame()) continue;
        e.node->stopActions();
        e.state = 0;
        e.node->setVisible(false);
    }
}

void CGamePlayPull::DropTimer() {
    const int played = Now() - RunStart;
    if (!R::DropDue(played, LastDropSecond)) return;
    // Updates come many times a second. Remembering the time just served lets DropDue tell it from
    // a new one.
    LastDropSecond = played;
    SetItem();
}

// AttackerKills counts over the stage while AttackerCount starts again with each bomb, so the two
// limits that AttackerDue weighs have different spans.
void CGamePlayPull::AttackerTimer() {
    if (!R::AttackerDue(AttackerGate, AttackerKills, TentacleGoal, AttackerCount, Now() - AttackerWaitStart))
        return;
    // Holds back a second attacker until HideTentacle2 or the next loaded bomb sets the gate to 1
    // again.
    AttackerGate = 2;
    AttackerCount += 1;
    StartTentacle2();
}

// ---- The stick ----------------------------------------------------------------------------------

void CGamePlayPull::PlayTouchesBegan(const std::vector<engine::Touch*>& touches) {
    // The stick can be taken only under a hanging bomb and not during Poseidon's strike.
    if (BombState != kHanging || PoseidonPhase != kPoseidonOff) return;
    for (engine::Touch* touch : touches) {
        if (!R::IsTouchCircle(touch->location(), StickCentre, StickRadius())) continue;
        StickHeld = true;
        StickFinger = touch->id();
        // The knob keeps the height of the centre, since only its sideways offset steers.
        KnobPos = Vec2(touch->location().x, StickCentre.y);
    }
}

void CGamePlayPull::PlayTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (BombState != kHanging || !StickHeld) return;
    for (engine::Touch* touch : touches) {
        // Only the finger that took the stick moves it, so another one pressing the catch button
        // does not disturb the steering.
        if (touch->id() != StickFinger) continue;
        bool outside = false;
        KnobPos = R::KnobFor(StickCentre, StickRadius(), touch->location(), &outside);
        if (outside) Play(kStickSound);
    }
}

void CGamePlayPull::PlayTouchesEnded(const std::vector<engine::Touch*>& touches) {
    // Once the bomb has left the crane there is nothing to let go here: DropTarget and the shot in
    // BombStep have already centred the stick.
    if (BombState != kHanging || !StickHeld) return;
    for (engine::Touch* touch : touches) {
        if (touch->id() != StickFinger) continue;
        KnobPos = StickCentre;
        StickHeld = false;
        StickFinger = -1;
    }
}

// ---- Loading and dropping a bomb ----------------------------------------------------------------

void CGamePlayPull::SetMissile() {
    // First step of loading a bomb, followed by MissileAniEnd, BombBarAniEnd, SetTarget and
    // TargetAniEnd, each called by the one before. A missing icon skips its half-second lift but
    // not the chain, without which no bomb would come.
    engine::ImageView* icon = ImageB[4];
    if (icon == nullptr) {
        MissileAniEnd();
        return;
    }
    icon->stopActions();
    icon->run(engine::Sequence::create({
        engine::MoveTo::create(0.5f, Vec2(icon->position().x, 50)),
        engine::Call::create([this] { MissileAniEnd(); }),
    }));
}

// Takes the loaded bomb off the count and moves the icons up to close the gap.
void CGamePlayPull::MissileAniEnd() {
    if (ImageBombR) ImageBombR->stopActions();
    for (int n = 1; n <= 5; ++n) {
        engine::ImageView* icon = ImageB[n - 1];
        if (icon == nullptr) continue;
        icon->stopActions();
        icon->setVisible(false);
        icon->setScale(0.5f);
        // Icons are first set one step to the left: at 9, 9, 27, 45 and 63. The slide below moves
        // the last four 18 to the right, to 27, 45, 63 and 81, while the first grows in at 9.
        icon->setPosition(n == 1 ? 9.0f : 18.0f * static_cast<float>(n - 1) - 9.0f, 6.5f);
    }
    BombsLeft -= 1;
    if (ALabelReset) ALabelReset->setText(std::to_string(BombsLeft));
    // Five icons at most, filled from the right: with 2 bombs left ImageB[4] and ImageB[3] are
    // shown, and with 0 the loop shows none.
    const int shown = std::min(BombsLeft, 5);
    for (int i = 0; i < shown; ++i) {
        engine::ImageView* icon = ImageB[4 - i];
        if (icon == nullptr) continue;
        icon->setVisible(true);
        // The fifth icon is shown when five or more bombs remain. It grows in place as there is
        // nothing to its left to slide from.
        if (i == 4) {
            icon->setScale(0);
            icon->run(engine::ScaleTo::create(0.1f, 0.5f));
        } else {
            icon->run(engine::MoveTo::create(0.1f, icon->position() + Vec2(18, 0)));
        }
    }
    if (ImageBombR == nullptr) {
        BombBarAniEnd();
        return;
    }
    ImageBombR->run(engine::Sequence::create({
        engine::DelayTime::create(0.1f),
        engine::Call::create([this] { BombBarAniEnd(); }),
    }));
}

// Puts the icons exactly on their places whether or not their short moves have finished, then
// sends down the crane.
void CGamePlayPull::BombBarAniEnd() {
    if (ImageBombR) ImageBombR->stopActions();
    for (int i = 0; i < 5; ++i) {
        if (ImageB[i] == nullptr) continue;
        ImageB[i]->stopActions();
        ImageB[i]->setScale(0.5f);
        ImageB[i]->setPosition(9 + 18 * static_cast<float>(i), 6.5f);
    }
    SetTarget();
}

// Brings the crane back from the top, in the middle, wherever it was when the last bomb left it.
// It was hidden after that drop, so it is made visible again.
void CGamePlayPull::SetTarget() {
    if (Crane == nullptr) return;
    Crane->stopActions();
    Crane->setVisible(true);
    Crane->setPosition(kCraneTop);
    CraneAnim = kLowering;
    if (CraneTimeline) CraneTimeline->playAnimation("ani1", false);
    Crane->run(engine::Sequence::create({
        engine::MoveTo::create(kCraneMove, kCraneRest),
        engine::Call::create([this] { TargetAniEnd(); }),
    }));
    if (HangingBomb) HangingBomb->setVisible(true);
    if (FallingBomb) FallingBomb->setVisible(false);
}

// The player gets the controls only here, with the crane at rest. The wait for an attacker also
// starts now, and its count begins anew for this bomb.
void CGamePlayPull::TargetAniEnd() {
    for (Node* n :
         {static_cast<Node*>(ImageMoveBar), static_cast<Node*>(ImageMove), static_cast<Node*>(BtnCatch)})
        if (n) n->setVisible(true);
    BombState = kHanging;
    AttackerGate = 1;
    AttackerCount = 0;
    AttackerWaitStart = Now();
}

Vec2 CGamePlayPull::HangingBombWorld() const {
    return WorldOf(HangingBomb);
}

// Hands the bomb from the crane to the falling copy. The copy is placed but stays hidden and does
// not move until the claws are open; CraneAniEnd starts the fall.
void CGamePlayPull::DropTarget() {
    BombState = kFalling;
    if (FallingBomb) {
        FallingBomb->stopActions();
        FallingBomb->setPosition(HangingBombWorld());
    }
    CraneAnim = kReleasing;
    if (CraneTimeline) CraneTimeline->playAnimation("ani2", false);
    // No new attacker while this bomb is on its way. The stick is centred and forgotten because
    // the end of its touch will be ignored from now on.
    AttackerGate = 0;
    KnobPos = StickCentre;
    StickHeld = false;
    StickFinger = -1;
    for (Node* n :
         {static_cast<Node*>(ImageMoveBar), static_cast<Node*>(ImageMove), static_cast<Node*>(BtnCatch)})
        if (n) n->setVisible(false);
}

// Called at the end of each crane animation. The end of lowering needs nothing, as the move in
// SetTarget reports that through TargetAniEnd.
void CGamePlayPull::CraneAniEnd() {
    if (CraneAnim == kReleasing) {
        if (Crane) Crane->setVisible(false);
        // A bomb that met something while the claws opened has gone off already.
        if (BombState != kFalling || FallingBomb == nullptr) return;
        FallingBomb->setPosition(HangingBombWorld());
        FallingBomb->setVisible(true);
        FallingBomb->run(engine::Sequence::create({
            engine::MoveTo::create(kBombFall, Vec2(FallingBomb->position().x, 0)),
            engine::Call::create([this] { DropTargetAniEnd(); }),
        }));
    } else if (CraneAnim == kShotDown) {
        if (Crane) Crane->setVisible(false);
    }
}

// The bomb reached the bottom without meeting anything. It still explodes there and hurts what
// lies inside the blast.
void CGamePlayPull::DropTargetAniEnd() {
    if (FallingBomb == nullptr) return;
    FallingBomb->setVisible(false);
    BombState = kExploding;
    const Vec2 at = FallingBomb->position();
    SetBomb(at.x, at.y, BlastScale);
}

Rect CGamePlayPull::GetBombRect() const {
    return R::BombHitBox(FallingBomb ? FallingBomb->position() : Vec2());
}

// Gathers what can be hit at this moment and lets FirstTarget choose. Fish are tested by their own
// hit box, mines and shots by their whole picture, and records that are free or dying are left
// out.
int CGamePlayPull::GetTargetCheck() {
    R::TargetField field;
    for (const BombSlot& fish : Fish)
        if (fish.state == 1 && fish.picture)
            field.fish.push_back(R::FishHitBox(fish.picture->position(), fish.picture->size()));
    for (const BombSlot& mine : Mines)
        if (mine.state == 1 && mine.picture) field.mines.push_back(mine.picture->bounds());
    field.treasure = R::TreasureBox(Treasure ? Treasure->position() : kTentacleBelow);
    for (const ItemBox& box : ItemBoxPool)
        if (box.state == 1 && box.box) field.boxes.push_back(BoxBounds(box));
    field.attacker = R::AttackerBox(Attacker ? Attacker->position() : kTentacleBelow);
    for (const Shot& shot : ShotPool)
        if (shot.state == 1 && shot.picture) field.shots.push_back(shot.picture->bounds());
    const Rect bomb = GetBombRect();
    const int target = R::FirstTarget(bomb, field);
    // Shots that touch the bomb are removed here, as the blast does not look for them. Fish, mines
    // and boxes are left to the blast that follows.
    if (target == R::kShot) {
        for (Shot& shot : ShotPool) {
            if (shot.state != 1 || shot.picture == nullptr || !shot.picture->bounds().intersects(bomb))
                continue;
            shot.state = 0;
            StopAndHide(shot.picture);
        }
    }
    return target;
}

Rect CGamePlayPull::BoxBounds(const ItemBox& box) const {
    return box.box ? box.box->bounds() : Rect();
}

// ---- Blasts -------------------------------------------------------------------------------------

bool CGamePlayPull::AnyBlastBusy() const {
    for (const Effect& blast : BlastPool)
        if (blast.state == 1) return true;
    return false;
}

// Takes the first free slot and does its damage at once, not when the animation ends. The node is
// loaded the first time a slot is used and kept after that.
void CGamePlayPull::SetBomb(float x, float y, float scale) {
    int slot = -1;
    for (int i = 0; i < R::kBlastSlots; ++i)
        if (BlastPool[i].state == 0) {
            slot = i;
            break;
        }
    // All ten blasts on screen: this one is dropped, with no damage.
    if (slot < 0) return;
    Effect& blast = BlastPool[slot];
    blast.state = 1;
    if (blast.node == nullptr)
        blast.node = LoadEffect(kBlastLayout, kBlastZ, Vec2(0.5f, 0.5f), blast.timeline, nullptr);
    if (blast.node == nullptr) {
        // The slot is given back, since no delay would ever free it and BombStep would wait for it
        // for good.
        blast.state = 0;
        return;
    }
    blast.node->stopActions();
    blast.node->setScale(scale);
    blast.node->setVisible(true);
    blast.node->setPosition(x, y);
    if (blast.timeline) blast.timeline->playFrom(0, false);
    // This delay holds the slot at state 1. AnyBlastBusy sees it, so the next bomb waits at least
    // this long.
    blast.node->run(engine::Sequence::create({
        engine::DelayTime::create(kBlastWait),
        engine::Call::create([this, slot] { BombAniEnd(slot); }),
    }));
    // A bonus stage holds only prize boxes, so its blasts pay for those and look for nothing else.
    if (BonusStage) {
        CheckBonusBomb(slot);
    } else {
        CheckFishBomb(slot);
        CheckMineBomb(slot);
        CheckItemBomb(slot);
    }
}

void CGamePlayPull::BombAniEnd(int slot) {
    if (slot < 0 || slot >= R::kBlastSlots) return;
    Effect& blast = BlastPool[slot];
    blast.state = 0;
    StopAndHide(blast.node);
}

void CGamePlayPull::CheckFishBomb(int slot) {
    // The square is sized by BlastScale, not by the node as drawn. The calls of SetBomb pass the
    // same value as its scale, which keeps picture and damage in step.
    const Rect square = R::BlastSquare(BlastPool[slot].node->position(), BlastScale);
    for (int i = 0; i < R::kFishSlots; ++i) {
        const BombSlot& fish = Fish[i];
        if (fish.state != 1 || fish.picture == nullptr) continue;
        if (R::FishHitBox(fish.picture->position(), fish.picture->size()).intersects(square)) SetFishDie2(i);
    }
}

// Only primes the mines. BombStep sets them off on a later update, so that a long chain does not
// nest one blast inside another.
int CGamePlayPull::CheckMineBomb(int slot) {
    const Rect square = R::BlastSquare(BlastPool[slot].node->position(), BlastScale);
    int primed = 0;
    for (BombSlot& mine : Mines) {
        if (mine.state != 1 || mine.picture == nullptr || !mine.picture->bounds().intersects(square))
            continue;
        mine.state = 2;
        ++primed;
    }
    return primed;
}

// ---- Fish ---------------------------------------------------------------------------------------

void CGamePlayPull::InitFish() {
    for (int i = 0; i < R::kFishSlots; ++i) {
        Fish[i].id = i + 1;
        Fish[i].state = 0;
    }
    for (int i = 0; i < R::kScoreTexts; ++i) ScoreTextPool[i].state = 0;
    for (int i = 0; i < R::kExplosions; ++i) ExplosionPool[i].state = 0;
}

void CGamePlayPull::InitMine() {
    for (int i = 0; i < R::kMineSlots; ++i) {
        Mines[i].id = i + 1;
        Mines[i].state = 0;
    }
    for (int i = 0; i < R::kShotSlots; ++i) {
        ShotPool[i].id = i + 1;
        ShotPool[i].state = 0;
    }
}

// Clears the sea between stages. Stopping the actions also cancels pending turns and fades, whose
// callbacks know only a slot number and would act on the next stage's fish.
void CGamePlayPull::InitGameFish() {
    for (BombSlot& fish : Fish) {
        fish.state = 0;
        StopAndHide(fish.picture);
        StopAndHide(fish.death);
        StopAndHide(fish.spare);
    }
    for (ScoreText& text : ScoreTextPool) {
        text.state = 0;
        StopAndHide(text.label);
    }
    for (Effect& e : ExplosionPool) {
        e.state = 0;
        StopAndHide(e.node);
    }
}

void CGamePlayPull::InitGameMine() {
    for (BombSlot& mine : Mines) {
        mine.state = 0;
        StopAndHide(mine.picture);
    }
    // Blasts are freed by hand, since stopping their nodes also cancels the delay that would have
    // called BombAniEnd.
    for (Effect& blast : BlastPool) {
        blast.state = 0;
        StopAndHide(blast.node);
    }
    for (Shot& shot : ShotPool) {
        shot.state = 0;
        StopAndHide(shot.picture);
    }
}

// Fills the slots with new fish. Each slot makes its picture, puff and spare effect once and later
// only changes the picture, so a stage after the first mostly reuses nodes.
void CGamePlayPull::SetFish(int n) {
    const int count = std::min(n, R::kFishSlots);
    for (int i = 0; i < count; ++i) {
        BombSlot& slot = Fish[i];
        const int band = R::BandOf(i, count);
        slot.state = 1;
        slot.grade = R::DrawGrade(band);
        const std::map<int, tagFishData>& grade = GradeFish[slot.grade];
        const tagFishData* row = nullptr;
        // Draws one row of the grade with equal chances: with 5 rows the step is 0 to 4. An empty
        // grade would give an upper end of -1, so it is skipped and the fish shows picture 1 with
        // no eye marks.
        if (!grade.empty()) {
            auto it = grade.begin();
            std::advance(it, engine::randomInt(0, static_cast<int>(grade.size()) - 1));
            row = &it->second;
        }
        char frame[64];
        std::snprintf(frame, sizeof frame, kFishFrame, row ? row->imageNum : 1);
        if (slot.picture == nullptr) {
            slot.picture = engine::ImageView::create(frame, engine::PictureSource::Frame);
            if (slot.picture == nullptr) {
                // Without a picture the slot cannot swim or be hit, so it is freed again.
                slot.state = 0;
                continue;
            }
            slot.picture->setTouchable(false);
            if (Grid) Grid->addChild(slot.picture, kFishZ);
            engine::Retained<engine::Timeline> unused;
            slot.death = LoadEffect(kDeathLayout, kBlastZ, Vec2(0.5f, 0.5f), slot.deathTimeline, nullptr);
            slot.spare = LoadEffect(kSpareLayout, kBlastZ, Vec2(0.5f, 0.5f), unused, nullptr);
            for (Node* effect : {slot.death, slot.spare})
                if (effect) effect->setScale(kFishEffectScale);
        } else {
            slot.picture->setPicture(frame, engine::PictureSource::Frame);
        }
        slot.picture->stopActions();
        slot.picture->setScale(kFishScale);
        slot.picture->setVisible(true);
        slot.picture->setColor(engine::Rgb(255, 255, 255));
        // The eye marks of the fish it now shows: the slot's marks are reused, one made only
        // where the fish has more eyes than any fish it showed before.
        const engine::Size size = slot.picture->fixedSize();
        const std::size_t eyes = row ? row->eyes.size() : 0;
        while (slot.eyes.size() > eyes) {
            slot.eyes.back()->removeFromParent(true);
            slot.eyes.pop_back();
        }
        slot.eyePoints.clear();
        for (std::size_t k = 0; k < eyes; ++k) {
            if (k == slot.eyes.size()) {
                engine::ImageView* eye = engine::ImageView::create(kEyePicture, engine::PictureSource::File);
                // Stopping here leaves eyes and eyePoints the same length, which SetFishEye needs
                // because it walks both with one index.
                if (eye == nullptr) break;
                eye->setScale(kEyeScale);
                eye->setTouchable(false);
                slot.picture->addChild(eye);
                slot.eyes.push_back(eye);
            }
            // Eye points are stored from the middle of the picture, while the mark needs them from
            // its corner: in a picture 400 wide an offset of -50 becomes 150.
            const Vec2 at(row->eyes[k].first + size.width / 2, row->eyes[k].second + size.height / 2);
            slot.eyes[k]->setPosition(at);
            slot.eyes[k]->setVisible(false);
            slot.eyePoints.push_back(at);
        }
        StopAndHide(slot.death);
        StopAndHide(slot.spare);
        const R::Swim swim = R::DrawSwim(band);
        slot.direction = swim.direction;
        // Direction 1 swims towards x 0 with the picture flipped, and direction 0 swims towards
        // 800.
        slot.picture->setFlipX(swim.direction == 1);
        slot.picture->setPosition(swim.x, swim.y);
        slot.picture->run(engine::Sequence::create({
            engine::MoveTo::create(static_cast<float>(swim.seconds), Vec2(swim.targetX(), swim.y)),
            engine::Call::create([this, i] { FishMoveEnd(i); }),
        }));
        slot.score = R::FishScore(slot.grade);
    }
}

// Turns the fish at the edge and sends it back at the same height. The new move ends in this
// method again, so a fish goes to and fro until its actions are stopped by its death or by the end
// of the stage.
void CGamePlayPull::FishMoveEnd(int slot) {
    BombSlot& fish = Fish[slot];
    if (fish.picture == nullptr) return;
    fish.picture->stopActions();
    SetFishEye(slot, false);
    fish.direction = fish.direction == 0 ? 1 : 0;
    fish.picture->setFlipX(fish.direction == 1);
    const float target = fish.direction == 0 ? 800.0f : 0.0f;
    const float y = fish.picture->position().y;
    fish.picture->run(engine::Sequence::create({
        engine::MoveTo::create(R::DrawTurnSeconds(fish.grade), Vec2(target, y)),
        engine::Call::create([this, slot] { FishMoveEnd(slot); }),
    }));
}

void CGamePlayPull::SetFishEye(int slot, bool shown) {
    BombSlot& fish = Fish[slot];
    const float width = fish.picture ? fish.picture->fixedSize().width : 0;
    for (std::size_t k = 0; k < fish.eyes.size(); ++k) {
        // The marks sit on the eyes of the way the fish faces.
        Vec2 at = fish.eyePoints[k];
        // Mirrors a mark for a flipped fish: in a picture 400 wide the mark at 150 goes to 250.
        // The stored point is left as it is, so turning again does not add up.
        if (fish.direction == 1) at.x = width - at.x;
        fish.eyes[k]->setPosition(at);
        fish.eyes[k]->setVisible(shown);
    }
}

// Kills one fish and pays for it at once, whatever hit it. The callers check for state 1 first;
// this method checks only that there is a picture.
void CGamePlayPull::SetFishDie2(int slot) {
    BombSlot& fish = Fish[slot];
    if (fish.picture == nullptr) return;
    SetFishEye(slot, true);
    Play(kHitSound);
    fish.picture->stopActions();
    SetFishDie(slot, 1);
    const Vec2 at = fish.picture->position();
    // The active item counts at the moment of death: a fish worth 100 gives 300 under TripleScore,
    // and 20 gold becomes 40 under DoubleGold.
    const int score = fish.score * (TripleScore ? 3 : 1);
    SetScore(0, at, score);
    Add(StageScore, score);
    LastFishScore = score;
    const int gold = R::FishGold(fish.grade) * (DoubleGold ? 2 : 1);
    Add(StageGold, gold);
    G_Data()->CatchGold += gold;
    SetExplosionEffect(static_cast<int>(at.x), static_cast<int>(at.y));
}

void CGamePlayPull::SetFishDie(int slot, int) {
    BombSlot& fish = Fish[slot];
    // State 2 keeps the slot taken but out of the hit tests, which look for state 1.
    fish.state = 2;
    fish.picture->stopActions();
    fish.picture->setColor(engine::Rgb(255, 255, 255));
    fish.picture->run(engine::TintTo::create(0.3f, 51, 51, 51));
    // With no puff to wait for, the slot is freed straight away. Otherwise it would stay at state
    // 2, and the wait after Poseidon's strike would not end.
    if (fish.death == nullptr) {
        FadeOut_Barrier(slot);
        return;
    }
    fish.death->stopActions();
    // The puff is a child of the scene and the fish a child of Grid, hence the conversion.
    fish.death->setPosition(WorldOf(fish.picture));
    fish.death->setVisible(true);
    if (fish.deathTimeline) fish.deathTimeline->playFrom(0, false);
    fish.death->run(engine::Sequence::create({
        engine::DelayTime::create(kBlastWait),
        engine::Call::create([this, slot] { FadeOut_Barrier(slot); }),
    }));
}

// Ends a death and frees the slot. The update after Poseidon's strike waits for this state 0 on
// each fish.
void CGamePlayPull::FadeOut_Barrier(int slot) {
    BombSlot& fish = Fish[slot];
    SetFishEye(slot, false);
    StopAndHide(fish.picture);
    fish.state = 0;
    StopAndHide(fish.death);
}

void CGamePlayPull::SetScore(int kind, Vec2 position, int value) {
    int entry = -1;
    for (int i = 0; i < R::kScoreTexts; ++i)
        if (ScoreTextPool[i].state == 0) {
            entry = i;
            break;
        }
    // With no free text the number is just not shown. The callers add the score or gold
    // themselves, so nothing is lost.
    if (entry < 0) return;
    ScoreText& text = ScoreTextPool[entry];
    if (text.label == nullptr) {
        if (TextGoldTemplate == nullptr) return;
        // The label is copied from the frame's template when the entry is first used. Until then
        // the entry stays at state 0, so a failed copy does not block it.
        text.label = dynamic_cast<engine::Label*>(TextGoldTemplate->clone());
        if (text.label == nullptr) return;
        addChild(text.label, kScoreTextZ);
    }
    text.state = 1;
    text.label->setVisible(true);
    text.label->setOpacity(255);
    text.label->setPosition(position);
    text.label->stopActions();
    text.label->setInputString(R::ScoreText(kind, value));
    // Rises 40 units and fades at the same time, over one second, and then frees its entry.
    text.label->run(engine::Sequence::create({
        engine::Spawn::create({engine::MoveBy::create(1.0f, Vec2(0, 40)), engine::FadeOut::create(1.0f)}),
        engine::Call::create([this, entry] { ScoreAniEnd(entry); }),
    }));
}

void CGamePlayPull::ScoreAniEnd(int entry) {
    ScoreTextPool[entry].state = 0;
    if (ScoreTextPool[entry].label) ScoreTextPool[entry].label->setVisible(false);
}

// Starts the first free explosion and shows none when the pool is used up. FreeExplosions gives
// the slot back at the last frame.
void CGamePlayPull::SetExplosionEffect(int x, int y) {
    for (Effect& e : ExplosionPool) {
        if (e.state != 0) continue;
        if (e.node == nullptr) {
            e.node = LoadEffect(kExplosionLayout, kBlastZ, Vec2(0.5f, 0.5f), e.timeline, nullptr);
            if (e.node == nullptr) return;
            e.node->setScale(kFishEffectScale);
        }
        e.state = 1;
        e.node->setVisible(true);
        e.node->setPosition(static_cast<float>(x), static_cast<float>(y));
        if (e.timeline) e.timeline->playFrom(0, false);
        return;
    }
}

// ---- Mines --------------------------------------------------------------------------------------

void CGamePlayPull::SetMine() {
    const std::vector<Vec2> places = R::DrawMines();
    // Bounded by both the places drawn and the slots, so neither is read past its end if the two
    // numbers differ.
    for (std::size_t i = 0; i < places.size() && i < static_cast<std::size_t>(R::kMineSlots); ++i) {
        BombSlot& mine = Mines[i];
        if (mine.picture == nullptr) {
            mine.picture = engine::ImageView::create(kMinePicture, engine::PictureSource::Frame);
            if (mine.picture == nullptr) continue;
            mine.picture->setTouchable(false);
            if (Grid) Grid->addChild(mine.picture, kFishZ);
        } else {
            mine.picture->setPicture(kMinePicture, engine::PictureSource::Frame);
        }
        mine.state = 1;
        mine.picture->stopActions();
        mine.picture->setVisible(true);
        mine.picture->setColor(engine::Rgb(255, 255, 255));
        mine.picture->setPosition(places[i]);
    }
}

// ---- The treasure tentacle ----------------------------------------------------------------------

void CGamePlayPull::StartTentacle() {
    // Sends the tentacle up with a new chest. It starts from where it stands, so the caller must
    // have put it below the screen first, as EqualInit and TentacleAniEnd do.
    if (Treasure == nullptr) return;
    ChestKind = R::DrawChestKind();
    if (ChestImage)
        ChestImage->setPicture(ChestKind == 0 ? kChestPicture : kGoldenChestPicture,
                               engine::PictureSource::File);
    Treasure->stopActions();
    Treasure->run(engine::Sequence::create({
        engine::Call::create([this] {
            // Value 0 marks the rising animation, whose end TentacleAniEnd ignores; 1 marks the
            // hit.
            TentacleAni = 0;
            if (TreasureTimeline) TreasureTimeline->playAnimation("ani1", false);
        }),
        engine::DelayTime::create(0.5f),
        engine::MoveTo::create(0.1f, Vec2(400, 0)),
        engine::Call::create([this] { StartTentacleAniEnd(); }),
    }));
    Treasure->setVisible(true);
}

// From the middle it first goes left, which is direction 1. TenMoveAniEnd then keeps it moving
// between 0 and 800, with a new random time for each crossing.
void CGamePlayPull::StartTentacleAniEnd() {
    Treasure->stopActions();
    TentacleDirection = 1;
    Treasure->run(engine::Sequence::create({
        engine::MoveTo::create(3.0f, Vec2(0, 0)),
        engine::Call::create([this] { TenMoveAniEnd(); }),
    }));
}

void CGamePlayPull::TenMoveAniEnd() {
    TentacleDirection = TentacleDirection == 0 ? 1 : 0;
    const float target = TentacleDirection == 1 ? 0.0f : 800.0f;
    Treasure->run(engine::Sequence::create({
        engine::MoveTo::create(R::DrawRoamSeconds(), Vec2(target, 0)),
        engine::Call::create([this] { TenMoveAniEnd(); }),
    }));
}

// The chest is paid at the moment of the hit, but the hit is counted later, when the animation it
// starts has ended and TentacleAniEnd is called.
void CGamePlayPull::TentacleCrash() {
    if (Treasure == nullptr) return;
    Play(kHitSound);
    const int gold = R::ChestGold(ChestKind);
    Add(StageGold, gold);
    G_Data()->BonusGold += gold;
    LastChestGold = gold;
    Treasure->stopActions();
    Treasure->run(engine::Sequence::create({
        engine::Call::create([this] {
            TentacleAni = 1;
            if (TreasureTimeline) TreasureTimeline->playAnimation("ani2", false);
        }),
        engine::DelayTime::create(0.5f),
        // It roams again while its hit still shows.
        engine::Call::create([this] { StartTentacleAniEnd(); }),
    }));
}

void CGamePlayPull::TentacleAniEnd() {
    if (TentacleAni != 1 || Treasure == nullptr) return;
    Treasure->stopActions();
    // Poseidon's strike pays the chest but is no hit.
    if (PoseidonPhase != kPoseidonOff) return;
    TentacleHits += 1;
    // With a goal of 3 the first two hits send the tentacle below and up again with a new chest,
    // and the third clears the stage.
    if (TentacleHits < TentacleGoal) {
        Treasure->setPosition(kTentacleBelow);
        StartTentacle();
    } else {
        EndRun(kCleared);
    }
}

// ---- The attacking tentacle ---------------------------------------------------------------------

void CGamePlayPull::StartTentacle2() {
    // Brings the attacker up at a random place, away from the edges. It waits two seconds there
    // before it shoots, and a falling bomb can still hit it in that time.
    if (Attacker == nullptr) return;
    Attacker->stopActions();
    const float x = static_cast<float>(engine::randomInt(100, 700));
    Attacker->run(engine::Sequence::create({
        engine::Call::create([this] {
            AttackerAni = 0;
            if (AttackerTimeline) AttackerTimeline->playAnimation("ani1", false);
        }),
        engine::DelayTime::create(0.5f),
        engine::MoveTo::create(0.1f, Vec2(x, 0)),
        engine::Call::create([this] { StartTentacle2AniEnd(); }),
    }));
    Attacker->setVisible(true);
}

void CGamePlayPull::StartTentacle2AniEnd() {
    Attacker->stopActions();
    Attacker->run(engine::Sequence::create({
        engine::DelayTime::create(2.0f),
        engine::Call::create([this] {
            AttackerAni = 1;
            if (AttackerTimeline) AttackerTimeline->playAnimation("ani2", false);
        }),
    }));
}

// The one timeline callback serves three animations, told apart by AttackerAni: 0 is rising and
// needs nothing, 1 has just attacked, 2 has just died.
void CGamePlayPull::TentacleAniEnd2() {
    if (Attacker == nullptr) return;
    Attacker->stopTimeline();
    if (AttackerAni == 1) {
        // The shot must start before the tentacle sinks, because it leaves from the muzzle's
        // present place.
        SetTentacleWeapon();
        HideTentacle2();
    } else if (AttackerAni == 2) {
        // A death counts for the rest of the stage. The gate is not opened here as it is after an
        // attack; the next bomb does that in TargetAniEnd.
        AttackerKills += 1;
        Attacker->setPosition(kTentacleBelow);
        Attacker->setVisible(false);
    }
}

void CGamePlayPull::HideTentacle2() {
    Attacker->stopActions();
    Attacker->run(engine::Sequence::create({
        engine::MoveTo::create(0.1f, Vec2(Attacker->position().x, -150)),
        engine::Call::create([this] {
            Attacker->setVisible(false);
            // The wait for the next attacker starts when this one is out of sight, not when it
            // fires.
            AttackerGate = 1;
            AttackerWaitStart = Now();
        }),
    }));
}

void CGamePlayPull::DieTentacle2() {
    if (Attacker == nullptr) return;
    Play(kHitSound);
    // Also drops an attack that is still waiting out its delay.
    Attacker->stopActions();
    Attacker->run(engine::Sequence::create({
        engine::DelayTime::create(5.0f),
        engine::Call::create([this] {
            AttackerAni = 2;
            if (AttackerTimeline) AttackerTimeline->playAnimation("ani3", false);
        }),
    }));
}

void CGamePlayPull::SetTentacleWeapon() {
    int entry = -1;
    for (int i = 0; i < R::kShotSlots; ++i)
        if (ShotPool[i].state == 0) {
            entry = i;
            break;
        }
    if (entry < 0) return;
    Shot& shot = ShotPool[entry];
    if (shot.picture == nullptr) {
        shot.picture = engine::ImageView::create(kShotPicture, engine::PictureSource::Frame);
        if (shot.picture == nullptr) return;
        shot.picture->setTouchable(false);
        addChild(shot.picture, kShotZ);
    }
    shot.state = 1;
    const Vec2 start = WorldOf(Muzzle);
    shot.picture->stopActions();
    shot.picture->setPosition(start);
    shot.picture->setVisible(true);
    // The aim is taken once, at the bomb's place when the shot leaves: under the crane, or at the
    // falling copy after a release. Moving the crane afterwards can avoid it.
    if (CraneAnim == kLowering) {
        shot.target = HangingBombWorld();
    } else if (CraneAnim == kReleasing && FallingBomb) {
        shot.target = FallingBomb->position();
    }
    // The shot flies for two seconds whatever the distance. On its way BombStep and GetTargetCheck
    // test it against the bomb; if it meets nothing, TentacleWeaponEnd frees it.
    shot.picture->run(engine::Sequence::create({
        engine::MoveTo::create(2.0f, R::ShotAim(start, shot.target)),
        engine::Call::create([this, entry] { TentacleWeaponEnd(entry); }),
    }));
}

void CGamePlayPull::TentacleWeaponEnd(int entry) {
    ShotPool[entry].state = 0;
    StopAndHide(ShotPool[entry].picture);
}

// ---- Boxes and items ----------------------------------------------------------------------------

bool CGamePlayPull::MakeBoxNodes(ItemBox& record) {
    // Each record gets its nodes once and keeps them for later boxes, normal or bonus. The
    // particle is a child of the item picture, set at its centre, and may be missing.
    if (record.box != nullptr) return true;
    if (ImageBoxTemplate == nullptr || ImageRitemTemplate == nullptr) return false;
    record.box = dynamic_cast<engine::ImageView*>(ImageBoxTemplate->clone());
    record.picture = dynamic_cast<engine::ImageView*>(ImageRitemTemplate->clone());
    if (record.box == nullptr || record.picture == nullptr) return false;
    addChild(record.box, kBoxZ);
    addChild(record.picture, kItemPictureZ);
    record.particle = engine::ParticleSystem::load(kItemParticle);
    if (record.particle) {
        const engine::Size size = record.picture->size();
        record.particle->setPosition(size.width / 2, size.height / 2);
        record.picture->addChild(record.particle);
    }
    return true;
}

void CGamePlayPull::SetItem() {
    const int kind = R::DrawItemKind(LastStage());
    // Kept for the bonus stage, whose boxes take the kind of the last item dropped.
    LastItemKind = kind;
    for (int i = 0; i < R::kItemBoxes; ++i) {
        ItemBox& record = ItemBoxPool[i];
        if (record.state != 0) continue;
        if (!MakeBoxNodes(record)) return;
        record.state = 1;
        record.kind = kind;
        record.created = Now();
        record.picture->setPicture(R::BoxPicture(kind), engine::PictureSource::File);
        record.box->stopActions();
        record.picture->stopActions();
        record.box->setVisible(true);
        record.box->setFlipX(false);
        record.picture->setVisible(false);
        if (record.particle) {
            record.particle->stop();
            record.particle->setVisible(false);
        }
        record.box->setPosition(R::DrawBoxPlace());
        // A box lies for five seconds and blinks for one more before ItemAniEnd frees it. A blast
        // that opens it stops this sequence.
        record.box->run(engine::Sequence::create({
            engine::DelayTime::create(5.0f),
            engine::Blink::create(1.0f, 5),
            engine::Hide::create(),
            engine::Call::create([this, i] { ItemAniEnd(i); }),
        }));
        return;
    }
}

void CGamePlayPull::ItemAniEnd(int entry) {
    ItemBox& record = ItemBoxPool[entry];
    record.state = 0;
    StopAndHide(record.picture);
    if (record.particle) {
        record.particle->stop();
        record.particle->setVisible(false);
    }
}

// Opens the boxes a blast reaches. State 2 means the item is on its way to its panel: it cannot be
// hit again, and its record cannot be taken for a new box until it arrives.
void CGamePlayPull::CheckItemBomb(int slot) {
    const Rect square = R::BlastSquare(BlastPool[slot].node->position(), BlastScale);
    for (int i = 0; i < R::kItemBoxes; ++i) {
        ItemBox& record = ItemBoxPool[i];
        if (record.state != 1 || record.box == nullptr || !BoxBounds(record).intersects(square)) continue;
        record.state = 2;
        record.box->stopActions();
        record.picture->stopActions();
        record.box->setVisible(false);
        // The picture was hidden and may still be where an earlier item flew to, so it is moved to
        // the box before it is shown.
        record.picture->setPosition(record.box->position());
        record.picture->setVisible(true);
        if (record.particle) record.particle->setVisible(false);
        record.picture->setScale(1.0f);
        record.picture->run(engine::Sequence::create({
            engine::ScaleTo::create(0.1f, 0),
            engine::MoveTo::create(0.1f, R::IsStar(record.kind) ? kStarSlots : kItemSlotsAt),
            engine::Call::create([this, i] { ItemMoveAniEnd(i); }),
        }));
    }
}

// The item counts only on arrival. A star lights its place, and three lit stars make EqualInit
// turn the next stage into the bonus stage.
void CGamePlayPull::ItemMoveAniEnd(int entry) {
    ItemBox& record = ItemBoxPool[entry];
    record.state = 0;
    StopAndHide(record.picture);
    if (record.particle) {
        record.particle->stop();
        record.particle->setVisible(false);
    }
    if (R::IsStar(record.kind)) {
        // The three star kinds follow one another, so the first gives index 0 and the third index
        // 2.
        if (engine::ImageView* star = ImageStar[record.kind - R::kStar1]) star->setVisible(true);
    } else {
        ItemAddSlot(record.kind);
    }
}

void CGamePlayPull::ItemAddSlot(int kind) {
    // Full slots: the item is lost for 500 points.
    if (!R::AddToSlots(ItemSlots, kind)) Add(StageScore, 500);
    ItemArray();
}

// Redraws the three slots from ItemSlots, needed after each change because taking an item may move
// the others. A slot with 0 is empty.
void CGamePlayPull::ItemArray() {
    for (int i = 0; i < 3; ++i) {
        if (ImageItem[i] == nullptr) continue;
        if (ItemSlots[i] > 0) {
            ImageItem[i]->setPicture(R::SlotPicture(ItemSlots[i]), engine::PictureSource::Frame);
            ImageItem[i]->setVisible(true);
        } else {
            ImageItem[i]->setVisible(false);
        }
    }
}

void CGamePlayPull::UseItem(int slot) {
    if (BonusStage || slot < 0 || slot >= 3 || ItemSlots[slot] <= 0) return;
    // Slots hold the kind plus one so that 0 can mean empty: a stored 3 is kind 2.
    const int kind = ItemSlots[slot] - 1;
    // Poseidon clears a stage: on the last one it stays in its slot.
    if (!R::ItemUsable(kind, LastStage())) return;
    SetItemEffect(kind);
    R::TakeFromSlots(ItemSlots, slot);
    ItemArray();
}

void CGamePlayPull::UseExtraItem(int index) {
    CGlobalData* g = G_Data();
    if (BonusStage || index < 0 || index >= 3 || g->RunItems[index] <= 0) return;
    const int kind = g->RunItems[index] - 1;
    // Tested before the quest counts and the record, so an item that may not be used now costs
    // nothing and stays in its place.
    if (!R::ItemUsable(kind, LastStage())) return;
    g->QuestProcess(37, 2, 1);
    g->QuestProcess(37, 0, 1);
    g->RecordFishery1 += 1;
    SetItemEffect(kind);
    g->RunItems[index] = 0;
    if (ImageExtra[index]) ImageExtra[index]->setVisible(false);
}

// Copies the fields an item may change into one struct, lets ApplyItem work on that, and copies
// them back. A strike is the part that needs the scene and is started below.
void CGamePlayPull::SetItemEffect(int kind) {
    CGlobalData* g = G_Data();
    R::ItemEffects effects;
    effects.bombsLeft = BombsLeft;
    effects.blastScale = BlastScale;
    effects.tripleScore = TripleScore;
    effects.doubleGold = DoubleGold;
    effects.stageGold = Value(StageGold);
    effects.catchGold = g->CatchGold;
    const R::Strike strike = R::ApplyItem(kind, effects);
    const int bombsBefore = BombsLeft;
    BombsLeft = effects.bombsLeft;
    BlastScale = effects.blastScale;
    TripleScore = effects.tripleScore;
    DoubleGold = effects.doubleGold;
    Code.SetValue(&StageGold, effects.stageGold);
    g->CatchGold = effects.catchGold;
    if (BombsLeft != bombsBefore) {
        if (ALabelReset) ALabelReset->setText(std::to_string(BombsLeft));
        // Shows the icon of an added bomb. Icons fill from the right, so going from 2 to 3 shows
        // ImageB[2], next to ImageB[3] and ImageB[4].
        if (BombsLeft <= 5 && ImageB[5 - BombsLeft]) ImageB[5 - BombsLeft]->setVisible(true);
    }
    switch (strike) {
        case R::Strike::Lightning:
            // The lock blocks the buttons and pausing during a strike. Lightning and the shark
            // release it in their end callbacks; after Poseidon it holds until EqualInit prepares
            // the next stage.
            EffectLock = 1;
            LightningOn = 1;
            if (Lightning) {
                Lightning->stopActions();
                // Between 200 and 600 the column that kills, 100 to each side, stays well inside
                // the screen. StrikeKills reads this position.
                Lightning->setPosition(static_cast<float>(engine::randomInt(200, 600)), 0);
                Lightning->setVisible(true);
                if (LightningTimeline) LightningTimeline->playFrom(0, false);
            }
            Play(kLightningSound);
            break;
        case R::Strike::Shark:
            EffectLock = 1;
            SetShark();
            Play(kSharkSound);
            break;
        case R::Strike::Poseidon:
            // This phase also stops new boxes and attackers and keeps the stick from being taken.
            PoseidonPhase = kPoseidonStrikes;
            EffectLock = 1;
            if (Poseidon) {
                Poseidon->stopActions();
                if (PoseidonTimeline) PoseidonTimeline->playFrom(0, false);
                Poseidon->setVisible(true);
            }
            FishPause();
            break;
        case R::Strike::None:
            break;
    }
    Play(kItemSound);
}

void CGamePlayPull::SetShark() {
    SharkOn = 1;
    // One lane of three, which sets the path, the warning sprite and the size of the box that
    // kills.
    SharkLane = engine::randomInt(0, 2);
    if (ImageShark == nullptr) return;
    ImageShark->stopActions();
    ImageShark->setVisible(true);
    for (int i = 0; i < 3; ++i)
        if (SharkSprites[i]) SharkSprites[i]->setVisible(i == SharkLane);
    struct Lane {
        float rotation;
        Vec2 from;
        Vec2 to;
    };
    // Each lane starts and ends outside the 800 wide screen, crossing from right to left in two
    // seconds. The slanted ones cover 1090 across and 654 up or down, about 31 degrees, which the
    // 30 degree turn of the picture matches closely.
    static const Lane kLanes[3] = {
        {0, {950, 240}, {-150, 240}},
        {30, {945, -88}, {-145, 566}},
        {-30, {945, 566}, {-145, -88}},
    };
    const Lane& lane = kLanes[SharkLane];
    ImageShark->setRotation(lane.rotation);
    ImageShark->setPosition(lane.from);
    ImageShark->run(engine::Sequence::create({
        engine::MoveTo::create(2.0f, lane.to),
        engine::Call::create([this] { SharkAniEnd(); }),
    }));
    if (SharkLine) {
        if (SharkLineTimeline) SharkLineTimeline->playFrom(0, false);
        SharkLine->setVisible(true);
    }
}

// The end of the swim, not of the line effect, releases the lock. The line ends by itself in
// SharkLineAniEnd.
void CGamePlayPull::SharkAniEnd() {
    EffectLock = 0;
    SharkOn = 0;
    StopAndHide(ImageShark);
}

void CGamePlayPull::SharkLineAniEnd() {
    StopAndHide(SharkLine);
    if (SharkLine) SharkLine->stopTimeline();
}

void CGamePlayPull::LigthningAniEnd() {
    EffectLock = 0;
    LightningOn = 0;
    if (Lightning) Lightning->setVisible(false);
}

// Holds the fish and the treasure tentacle still while Poseidon rises, so that his strike finds
// them where the player last saw them.
void CGamePlayPull::FishPause() {
    engine::ActionManager& actions = engine::Runtime::instance().actions();
    for (BombSlot& fish : Fish)
        if (fish.state == 1 && fish.picture) actions.pauseNode(fish.picture);
    if (Treasure) actions.pauseNode(Treasure);
}

void CGamePlayPull::PoseidonAniEnd() {
    // A timeline end that comes in another phase is ignored, so the strike happens once.
    if (PoseidonPhase != kPoseidonStrikes) return;
    if (Poseidon) Poseidon->stopActions();
    if (EndKind != kPlaying) {
        // The stage ended while he rose (its last bomb was spent): no strike after the end.
        PoseidonPhase = kPoseidonOff;
        if (Poseidon) Poseidon->setVisible(false);
        return;
    }
    PoseidonPhase = kPoseidonStruck;
    // With no fish alive the panel then shows 0 and not the score of some earlier fish.
    LastFishScore = 0;
    for (int i = 0; i < R::kFishSlots; ++i)
        if (Fish[i].state == 1) SetFishDie2(i);
    // Must come before the labels are set, as it draws the chest's gold and stores it in
    // LastChestGold.
    TentacleCrash();
    // The panel shows the chest's gold as it was paid.
    if (LabelGoldF) LabelGoldF->setInputString(std::to_string(LastChestGold));
    if (LabelScoreF) LabelScoreF->setInputString(std::to_string(LastFishScore));
}

// ---- Stars and the bonus stage ------------------------------------------------------------------

void CGamePlayPull::SetStarComplete() {
    // Turns the prepared stage into a bonus stage: the sea is emptied, the tentacles and panels
    // are put away and the banner comes in.
    InitGameFish();
    InitGameMine();
    for (Node* tentacle : {Treasure, Attacker}) StopAndHide(tentacle);
    Busy = 1;
    // Holds BombStep back until StarCompleteAniEnd2. The crane is loaded meanwhile, since that
    // runs on actions and not on the update.
    Running = 0;
    PauseStart = Now() - RunStart;
    SetBackground(kBonusPicture);
    if (Particle1) Particle1->stop();
    for (Node* n : {static_cast<Node*>(Particle1), PanelStar, PanelItem, PanelExtra, ImageBossC})
        if (n) n->setVisible(false);
    // The three stars are used up. Left visible, they would make EqualInit choose a bonus stage
    // again.
    for (engine::ImageView* star : ImageStar)
        if (star) star->setVisible(false);
    if (ImageStarC == nullptr) {
        StarCompleteAniEnd2();
        return;
    }
    ImageStarC->stopActions();
    ImageStarC->setVisible(true);
    ImageStarC->setPosition(kStarBannerRight);
    if (StarCTextScore) StarCTextScore->setVisible(false);
    ImageStarC->run(engine::Sequence::create({
        engine::MoveTo::create(0.5f, kStarBannerCentre),
        engine::Call::create([this] { StarCompleteAniEnd(); }),
    }));
}

void CGamePlayPull::StarCompleteAniEnd() {
    ImageStarC->stopActions();
    if (StarCTextScore) StarCTextScore->setVisible(false);
    if (StarCParticle) StarCParticle->restart();
    ImageStarC->run(engine::Sequence::create({
        engine::DelayTime::create(2.0f),
        engine::Call::create([this] { StarCompleteAniEnd2(); }),
    }));
}

// Play opens here, with the boxes set out only after the banner has gone. It is called directly
// when there is no banner.
void CGamePlayPull::StarCompleteAniEnd2() {
    StopAndHide(ImageStarC);
    if (StarCParticle) StarCParticle->stop();
    Busy = 0;
    Running = 1;
    SetBonusItem(R::kItemBoxes);
}

// Sets out the prize boxes. They swim like fish, in the same bands, and unlike dropped boxes they
// have no time limit: they stay until they are hit or the stage is over.
void CGamePlayPull::SetBonusItem(int n) {
    const int count = std::min(n, R::kItemBoxes);
    for (int i = 0; i < count; ++i) {
        ItemBox& record = ItemBoxPool[i];
        record.band = R::BandOf(i, count);
        record.state = 1;
        record.kind = LastItemKind;
        record.created = Now();
        if (!MakeBoxNodes(record)) return;
        record.picture->setPicture(R::BoxPicture(record.kind), engine::PictureSource::File);
        record.box->stopActions();
        record.picture->stopActions();
        record.box->setVisible(true);
        record.picture->setVisible(false);
        if (record.particle) {
            record.particle->stop();
            record.particle->setVisible(false);
        }
        record.rewardType = engine::randomInt(0, 1);
        // The prize is drawn now and paid on the hit: type 0 is 100 points and type 1 is 50 gold.
        record.reward = record.rewardType == 0 ? 100 : 50;
        const R::Swim swim = R::DrawSwim(record.band);
        record.direction = swim.direction;
        record.box->setFlipX(swim.direction == 1);
        record.box->setPosition(swim.x, swim.y);
        record.box->run(engine::Sequence::create({
            engine::MoveTo::create(static_cast<float>(swim.seconds), Vec2(swim.targetX(), swim.y)),
            engine::Call::create([this, i] { BonusItemMoveEnd(i); }),
        }));
    }
}

// Turns a box at the edge in the same way as FishMoveEnd turns a fish, with its own random times,
// and repeats until the box is hit.
void CGamePlayPull::BonusItemMoveEnd(int entry) {
    ItemBox& record = ItemBoxPool[entry];
    record.box->stopActions();
    record.direction = record.direction == 0 ? 1 : 0;
    record.box->setFlipX(record.direction == 1);
    const float target = record.direction == 0 ? 800.0f : 0.0f;
    const float y = record.box->position().y;
    record.box->run(engine::Sequence::create({
        engine::MoveTo::create(R::DrawBonusTurnSeconds(), Vec2(target, y)),
        engine::Call::create([this, entry] { BonusItemMoveEnd(entry); }),
    }));
}

void CGamePlayPull::CheckBonusBomb(int slot) {
    const Rect square = R::BlastSquare(BlastPool[slot].node->position(), BlastScale);
    for (ItemBox& record : ItemBoxPool) {
        if (record.state != 1 || record.box == nullptr || !BoxBounds(record).intersects(square)) continue;
        // The prize is paid at once and nothing flies to a slot, so the record goes straight to 0.
        // That also keeps the next blast of the same bomb from paying for it again.
        record.state = 0;
        record.box->stopActions();
        record.picture->stopActions();
        record.box->setVisible(false);
        // The prize stays where its box was until the next stage starts.
        record.picture->setPosition(record.box->position());
        record.picture->setScale(1.0f);
        record.picture->setVisible(true);
        if (record.particle) record.particle->setVisible(false);
        Play(kHitSound);
        const Vec2 at = record.box->position();
        SetScore(record.rewardType, at, record.reward);
        if (record.rewardType == 0) {
            Add(StageScore, record.reward);
        } else {
            Add(StageGold, record.reward);
            G_Data()->CatchGold += record.reward;
        }
        SetExplosionEffect(static_cast<int>(at.x), static_cast<int>(at.y));
    }
}
