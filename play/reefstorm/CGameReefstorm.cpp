/*
 * Runs a game of stages on screen. BuildScreen finds the nodes, StartRun collects templates, and
 * GameInit zeroes the run and opens the item popup. Once items are chosen the target slides in,
 * StartStage shows the banner and StartAniEnd calls for the first fish. While Running is 1,
 * PlayUpdate steps spawning, shots, fish and the stage clock: the rule functions decide, the
 * methods here act. OutClearEnd adds a cleared stage to the run and leads to a result; NextWave or
 * GameAgain then resets the stage through EqualInit and InitGameFish before StartStage.
 */
#include "play/reefstorm/CGameReefstorm.h"

#include <string>

#include "core/CGlobalData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PropertyActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/graphics/GridSurface.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Widget.h"
#include "play/result/CPopupLastResult.h"
#include "play/result/CPopupStageResult.h"

using namespace Reefstorm;

namespace {

// Z orders of the scene's children. With the reef at 0 they stack as target 10, rippling grid 20,
// markers 30 and interface 100, so a new layer needs a value that keeps this order.
constexpr int kTargetZ = 10;
constexpr int kGridZ = 20;
constexpr int kBaseZ = 100;
constexpr int kMarkerZ = 30;
const engine::Vec2 kCentre(kTargetX, kTargetY);
const engine::Vec2 kTargetIn(400, 240);
constexpr float kTargetMove = 1.0f;
constexpr int kResultQuestRun = 44;
constexpr int kResultQuestMode = 42;
constexpr int kResultQuestRow = 39;

// Gives null when the root is null, the name is not found or the node has another type. Because a
// null root is accepted, lookups can be nested and a missing parent simply makes its children null
// too.
template <class T>
T* Find(engine::Node* root, const char* name) {
    return root ? dynamic_cast<T*>(root->findDescendant(name)) : nullptr;
}

void Show(engine::Node* node, bool on) {
    if (node != nullptr) node->setVisible(on);
}

}  // namespace

CGameReefstorm::~CGameReefstorm() = default;

const CEncryption& CGameReefstorm::Code() const {
    return *G_Data()->Encrypt;
}

// The four score and gold cells hold encoded values, so they are read with GetValue and changed
// with SetValue or _ADD through Code(), not with plain arithmetic.
int CGameReefstorm::StageScoreValue() const {
    return Code().GetValue(&StageScore);
}
int CGameReefstorm::StageGoldValue() const {
    return Code().GetValue(&StageGold);
}
int CGameReefstorm::RunScoreValue() const {
    return Code().GetValue(&RunScoreCell);
}
int CGameReefstorm::RunGoldValue() const {
    return Code().GetValue(&RunGoldCell);
}

int CGameReefstorm::RandomInt(int lo, int hi) {
    return engine::randomInt(lo, hi);
}

void CGameReefstorm::Sound(const char* file) {
    if (file != nullptr) G_Data()->SetEffectSound(file, false);
}

// ---- The screen ---------------------------------------------------------------------------------

bool CGameReefstorm::BuildScreen() {
    // The reef.
    SceneLayer = BasicUtil.SCBAction(this, kSceneLayout, true);
    if (SceneLayer != nullptr) SceneLayer->setZOrder(0);
    ImageBg = Find<engine::ImageView>(SceneLayer, "Image_bg");

    // The target, moved in at the start of the run.
    TargetLayer = BasicUtil.GetSCB(this, kTargetLayout);
    if (TargetLayer != nullptr) TargetLayer->setZOrder(kTargetZ);
    PanelTarget = Find<engine::Node>(TargetLayer, "Panel_Target");
    ImageTarget = Find<engine::ImageView>(TargetLayer, "Image_Target");
    ImageBarrier = Find<engine::ImageView>(TargetLayer, "Image_Barrier");
    GaugeTarget = Find<engine::ProgressBar>(TargetLayer, "Gauge_Target");
    GaugeTargetW = Find<engine::ProgressBar>(TargetLayer, "Gauge_TargetW");
    LabelItemText = Find<engine::Label>(TargetLayer, "Label_score");
    ParticleSmoke = Find<engine::ParticleSystem>(TargetLayer, "Particle_smoke");
    Show(LabelItemText, false);
    if (ParticleSmoke != nullptr) {
        ParticleSmoke->stop();
        ParticleSmoke->setVisible(false);
    }
    // The end callback is set before the timeline is attached and played, so the first run of
    // "ani1" already reports to TargetAniEnd2.
    TargetTimeline = BasicUtil.GetSCBTimeline(kTargetLayout);
    if (TargetTimeline && TargetLayer != nullptr) {
        TargetTimeline->onLastFrame([this] { TargetAniEnd2(); });
        TargetLayer->runTimeline(TargetTimeline.get());
        TargetTimeline->playAnimation("ani1", false);
    }

    // The water the fish and the boss swim in.
    Grid = engine::GridSurface::create(engine::Rect(0, 0, 800, 480));
    addChild(Grid, kGridZ);
    // The ripple lasts 5 seconds and is repeated without end, so the water keeps moving for as
    // long as the grid exists.
    Grid->run(engine::RepeatForever::create(
        engine::RippleEffect::create(5.0f, engine::GridSize{30, 20}, kCentre, 800, 5, 5)));

    // The interface.
    BaseLayer = BasicUtil.GetSCB(this, kBaseLayout);
    if (BaseLayer != nullptr) BaseLayer->setZOrder(kBaseZ);
    // The target layer has a Label_score of its own, so this one is looked up below Image_count in
    // the base layer.
    LabelRunScore = Find<engine::Label>(Find<engine::Node>(BaseLayer, "Image_count"), "Label_score");
    WirePauseButton(BaseLayer, "Btn_Exit");
    ImageTime = Find<engine::ImageView>(BaseLayer, "Image_Time");
    LabelTimeCount = Find<engine::Label>(ImageTime, "Label_TimeCount");
    Show(ImageTime, false);
    // The stage and mode panels both call their label Label_stage. Starting each search at its own
    // parent keeps the two apart.
    LabelStage = Find<engine::Label>(Find<engine::Node>(BaseLayer, "Image_stage"), "Label_stage");
    LabelMode = Find<engine::Label>(Find<engine::Node>(BaseLayer, "Image_stage_0"), "Label_stage");
    if (LabelMode != nullptr) LabelMode->setInputString(CBasicUtil::GetLangText(ModeTextId(G_Data()->PlayMode)));
    PanelCombo = Find<engine::Node>(BaseLayer, "Panel_Combo");
    ImageCombo = Find<engine::ImageView>(PanelCombo, "Image_combo");
    LabelCombo = Find<engine::Label>(PanelCombo, "Label_combo");
    Show(PanelCombo, false);
    PanelStar = Find<engine::Node>(BaseLayer, "Panel_Star");
    PanelItem = Find<engine::Node>(BaseLayer, "Panel_Item");
    PanelExI = Find<engine::Node>(BaseLayer, "Panel_ExI");
    // Array index i goes with the layout name i + 1: index 0 is Image_Star1 and Btn_Item1, index 2
    // is Image_Star3 and Btn_Item3. The item and extra panels use the same button names, so each
    // button is taken from its own panel.
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        Stars[i] = Find<engine::ImageView>(PanelStar, ("Image_Star" + n).c_str());
        Show(Stars[i], false);
        if (PanelStar != nullptr) BasicUtil.KvButton(PanelStar, "Btn_Star" + n, Listener());
        ItemButtons[i] = PanelItem ? BasicUtil.KvButton(PanelItem, "Btn_Item" + n, Listener()) : nullptr;
        ItemPictures[i] = Find<engine::ImageView>(ItemButtons[i], "Image_Item");
        Show(ItemPictures[i], false);
        ExtraButtons[i] = PanelExI ? BasicUtil.KvButton(PanelExI, "Btn_Item" + n, Listener()) : nullptr;
        ExtraPictures[i] = Find<engine::ImageView>(ExtraButtons[i], "Image_Item");
        Show(ExtraPictures[i], false);
    }
    ImageBoss = Find<engine::ImageView>(BaseLayer, "Image_Boss");
    PanelGaugeB = Find<engine::Node>(BaseLayer, "Panel_GaugeB");
    GaugeBoss = Find<engine::ProgressBar>(PanelGaugeB, "Gauge_TargetB");
    ImageShark = Find<engine::ImageView>(BaseLayer, "Image_Shark");
    BoxTemplate = Find<engine::ImageView>(BaseLayer, "Image_Box");
    ItemTemplate = Find<engine::ImageView>(BaseLayer, "Image_Ritem_1");
    // The box and item pictures are templates and stay hidden themselves; the boss picture and
    // gauge are shown by EqualInit on a boss stage.
    for (engine::Node* hidden : std::initializer_list<engine::Node*>{ImageBoss, PanelGaugeB, ImageShark, BoxTemplate, ItemTemplate})
        Show(hidden, false);

    // The effects must be built before the check below, which counts several of their nodes as
    // required.
    BuildEffects();
    // True when the required nodes were found. Some are covered indirectly: LabelTimeCount is
    // searched below ImageTime and GaugeBoss below PanelGaugeB, so a missing parent fails the
    // check as well. Nodes left out of the list, such as the stars, the smoke and LabelMode, may
    // be null and need a test before use.
    return SceneLayer && ImageBg && TargetLayer && PanelTarget && ImageTarget && ImageBarrier && GaugeTarget &&
           GaugeTargetW && LabelItemText && BaseLayer && LabelRunScore && GetPauseButton() && LabelTimeCount &&
           LabelStage && PanelCombo && LabelCombo && PanelStar && PanelItem && PanelExI && ImageShark && BoxTemplate &&
           ItemTemplate && GaugeBoss && SharkLine && BombNode && LightningNode && BarrageNode && BreakNode &&
           PoseidonNode && WhiteLayer && WeakMark;
}

// Loads an effect hidden, with its timeline attached but not started; whoever uses the effect
// shows it and plays it. The timeline goes into the caller's member, which keeps it for later
// plays. A missing layout returns null and leaves that member untouched. onEnd is hung on the
// timeline's last frame, so without a timeline it is not called.
engine::Node* CGameReefstorm::LoadEffect(const char* file, engine::Vec2 place, bool centred, int z,
                                          engine::Retained<engine::Timeline>& timeline, std::function<void()> onEnd) {
    engine::Node* root = BasicUtil.GetSCB(this, file);
    if (root == nullptr) return nullptr;
    if (centred) root->setAnchor(engine::Vec2(0.5f, 0.5f));
    root->setPosition(place);
    root->setZOrder(z);
    timeline = BasicUtil.GetSCBTimeline(file);
    if (timeline) {
        if (onEnd) timeline->onLastFrame(std::move(onEnd));
        root->runTimeline(timeline.get());
    }
    root->setVisible(false);
    return root;
}

void CGameReefstorm::BuildEffects() {
    SharkLine = LoadEffect("GamePlay/Reefstorm/Effect10_Node.csb", kCentre, true, 90, SharkTimeline,
                           [this] { SharkLineAniEnd(); });
    WeakMark = LoadEffect("GamePlay/TouchLayer.csb", kCentre, true, kMarkerZ, WeakTimeline, nullptr);
    // The tap hint marks the boss's weak point; its words are golf's.
    if (WeakMark != nullptr) {
        WeakMark->setScale(0.5f);
        if (engine::Node* words = Find<engine::Node>(WeakMark, "Label_tap")) words->setVisible(false);
    }
    BombNode = LoadEffect("GamePlay/Effect/BombLayer.csb", kCentre, true, 40, BombTimeline, [this] { BombAniEnd(); });
    LightningNode = LoadEffect("GamePlay/Reefstorm/Effect6_Node.csb", kCentre, false, 90, LightningTimeline,
                               [this] { LigthningAniEnd(); });
    BarrageNode = LoadEffect("GamePlay/Reefstorm/Effect7_Node.csb", kCentre, true, 100, BarrageTimeline,
                             [this] { AllBombEffectAniEnd(); });
    BreakNode = LoadEffect("GamePlay/Reefstorm/Effect12_Node.csb", kCentre, true, 100, BreakTimeline, nullptr);
    PoseidonNode = LoadEffect("GamePlay/Reefstorm/Effect9_Node.csb", kCentre, true, 90, PoseidonTimeline,
                              [this] { PoseidonAniEnd(); });
    // These searches need no test of PoseidonNode, since Find passes a null root on as null.
    PoseidonGold = Find<engine::Node>(PoseidonNode, "Panel_gold");
    PoseidonGoldLabel = Find<engine::Label>(PoseidonGold, "Label_GoldF");
    PoseidonScoreLabel = Find<engine::Label>(PoseidonGold, "Label_ScoreF");
    PoseidonJack = Find<engine::ParticleSystem>(PoseidonNode, "Particle_Jack");
    Show(PoseidonGold, false);
    if (PoseidonJack != nullptr) {
        PoseidonJack->stop();
        PoseidonJack->setVisible(false);
    }
    WhiteLayer = BasicUtil.GetSCB(this, "Popup/WfillLayer.csb");
    if (WhiteLayer != nullptr) {
        WhiteLayer->setZOrder(100);
        // Starts fully transparent as well as hidden, so making it visible does not by itself
        // flash the screen.
        WhiteLayer->setOpacity(0);
        WhiteLayer->setVisible(false);
    }
}

// ---- The run ------------------------------------------------------------------------------------

void CGameReefstorm::StartRun() {
    // The frame's banners and templates stand now.
    engine::Node* start = GetStartLayer();
    ImageBigWave = Find<engine::ImageView>(start, "Image_BigWave");
    ImageWarning = Find<engine::ImageView>(start, "Image_Warning");
    ImageStarC = Find<engine::ImageView>(start, "Image_STARC");
    StarCTextScore = Find<engine::Label>(ImageStarC, "Text_Score");
    StarCParticle = Find<engine::ParticleSystem>(ImageStarC, "Particle_clear");
    if (StarCParticle != nullptr) StarCParticle->stop();
    engine::Node* effects = GetEffectLayer();
    engine::Node* gauge = Find<engine::Node>(effects, "Panel_Gauge");
    const char* bars[4] = {"Image_GaugeBG", "Gauge_TargetBL", "Gauge_Target", "Image_Line"};
    // The order is that of FishSlot::bars: back, lower bar, health bar, frame line. Changing it
    // here would mix up the parts of a fish's gauge.
    for (int k = 0; k < 4; ++k) GaugeTemplates[k] = Find<engine::Node>(gauge, bars[k]);
    ScoreTemplate = Find<engine::Label>(Find<engine::Node>(effects, "Panel_Score"), "Text_Gold");
    X20Template = Find<engine::Label>(Find<engine::Node>(effects, "Panel_Pose"), "Label_x20");
    RepairTemplate = Find<engine::Label>(Find<engine::Node>(effects, "Panel_H"), "Label_H");
    ShotTemplate = Find<engine::ImageView>(effects, "Image_star");
    // The boss's marker floats over the reef, above the ripple.
    if (auto* marker = Find<engine::ImageView>(effects, "Image_Boss_2")) {
        // A copy is added to this scene because the original belongs to the effect layer; as a
        // direct child it can take a z order between the grid and the interface.
        BossMarker = dynamic_cast<engine::ImageView*>(marker->clone());
        if (BossMarker != nullptr) {
            BossMarker->setVisible(false);
            addChild(BossMarker, kMarkerZ);
        }
    }
    for (engine::Node* n : std::initializer_list<engine::Node*>{ImageBigWave, ImageWarning, ImageStarC}) Show(n, false);
    // A missing piece is logged and the run still starts, so these pointers can be null during
    // play.
    if (!(ImageBigWave && ImageWarning && ImageStarC && GaugeTemplates[0] && GaugeTemplates[1] && GaugeTemplates[2] &&
          GaugeTemplates[3] && ScoreTemplate && X20Template && RepairTemplate && ShotTemplate && BossMarker))
        engine::writeLog("CGameReefstorm: a banner or template of the effect layer is missing");

    // With Busy set and Running at 0, OnButton ignores presses and PlayUpdate stops after the
    // stage label.
    Busy = 1;
    Running = 0;
    GetGradeByFish();
    GameInit();
}

// Sorts the fish data into the grade lists that FishMakeAndExp draws results from, then checks the
// tables. Problems are gathered in TableProblems and logged, but do not stop the run. The list is
// cleared first so that a second call does not report the old ones again.
void CGameReefstorm::GetGradeByFish() {
    GradeLists = Reefstorm::GetGradeByFish(G_Data()->FishData);
    TableProblems.clear();
    for (auto problems : {CheckStages(kStageTable, kBossTable), CheckBosses(kBossTable), CheckItems(kItemTable),
                          CheckBonus(kBonusTable), CheckGradeLists(GradeLists, kStageTable)})
        TableProblems.insert(TableProblems.end(), problems.begin(), problems.end());
    for (const std::string& problem : TableProblems) engine::writeLog("CGameReefstorm: %s", problem.c_str());
}

// More than a query: it stores BossStage and BigWavePeriod for the current StageIndex. It has to
// run after the index changes and before anything reads those two, which is why EqualInit calls it
// ahead of choosing the panels.
bool CGameReefstorm::GetBossStage() {
    BossStage = IsBossStage(G_Data()->StageIndex) ? 1 : 0;
    BigWavePeriod = Reefstorm::BigWavePeriod(BossStage != 0);
    return BossStage != 0;
}

// Resets what belongs to the whole run, then the first stage through EqualInit. The run cells are
// zeroed here and not in EqualInit, so they survive from stage to stage. The popup opened at the
// end pauses the flow until OnRunItemsChosen.
void CGameReefstorm::GameInit() {
    CGlobalData* data = G_Data();
    if (ImageTarget != nullptr) ImageTarget->setPicture(TargetPicture(data->PlayMode), engine::PictureSource::File);
    Code().SetValue(&RunScoreCell, 0);
    Code().SetValue(&RunGoldCell, 0);
    // The result shows this run's figures only: nothing of the run before it.
    for (_ENUMBER* cell : {&data->RunScore, &data->RunExp, &data->RunGold, &data->RunGp}) Code().SetValue(cell, 0);
    for (engine::ImageView* star : Stars) Show(star, false);
    InitFish();
    EqualInit();
    if (LabelRunScore != nullptr) LabelRunScore->setInputString("0");
    Spawn = SpawnState{};
    StageTime = GetStageTime(data->StageIndex);
    TargetAni = 0;
    if (TargetTimeline) TargetTimeline->playAnimation("ani1", false);
    PopupExtraItem();
}

// Numbers are one-based: slot 0 has Number 1. They are set once per run and kept by the stage
// resets, which touch only the state; State 0 marks a slot as free.
void CGameReefstorm::InitFish() {
    for (int i = 0; i < kFishSlots; ++i) {
        Fish[i].Number = i + 1;
        Fish[i].State = 0;
    }
    for (int i = 0; i < kShots; ++i) {
        Shots[i].Number = i + 1;
        Shots[i].State = 0;
    }
}

// Puts a stage back to its beginning, for a new run, the next stage or a retry alike. StageIndex
// must already be the stage to play. Run totals stay as they are, while the stage's own score and
// gold go to zero, so a failed try leaves nothing behind in the run.
void CGameReefstorm::EqualInit() {
    CGlobalData* data = G_Data();
    Show(PanelCombo, false);
    for (int b = 0; b < kItemBoxes; ++b) {
        ItemBox& box = Boxes[b];
        box.State = 0;
        box.Targeted = 0;
        for (engine::Node* n : std::initializer_list<engine::Node*>{box.box, box.item}) {
            if (n == nullptr) continue;
            n->stopActions();
            n->setVisible(false);
        }
        if (box.particle != nullptr) box.particle->stop();
    }
    if (ParticleSmoke != nullptr) {
        ParticleSmoke->stop();
        ParticleSmoke->setVisible(false);
    }
    ResetRunFlags();
    Show(BossMarker, false);
    Show(WeakMark, false);

    Busy = 1;
    Running = 0;
    Combo = {};
    Target.defenceOn = 0;
    StarWeaponOn = 0;
    PoseidonPhase = 0;
    BarrierLevel = 0;
    // The fresh ClockState would wipe the allowance, so the number of big waves is filled in after
    // it.
    Clock = ClockState{};
    Clock.bigWavesAllowed = GetBigWaveCount(data->StageIndex);
    Target.shieldUp = 1;
    BossShown = 0;
    DoubleGold = 0;
    BonusMode = 0;

    // Sets BossStage for the new index; the panels below and StartAniEnd rely on it.
    if (GetBossStage()) {
        Show(ImageBoss, true);
        Show(PanelGaugeB, true);
        Show(PanelStar, false);
        Show(ImageTime, false);
        // StageIndex counts from 0 and the boss number from 1, so index 4 asks for boss number 5.
        InitBoss(data->StageIndex + 1);
        // Multiplying before dividing keeps the whole-number percentage: 150 of 400 gives 37,
        // where dividing first would give 0. A maximum of 0 shows an empty gauge instead of
        // dividing by zero.
        if (GaugeBoss != nullptr) GaugeBoss->setProgress(BossMaxHP > 0 ? BossHP * 100 / BossMaxHP : 0);
    } else {
        Show(ImageBoss, false);
        Show(PanelGaugeB, false);
        // The clock stays hidden on a normal stage too, until the start banner is over and
        // StartAniEnd shows it.
        Show(ImageTime, false);
        Show(PanelStar, true);
    }

    Show(ImageStarC, false);
    TargetAni = 0;
    if (TargetTimeline) TargetTimeline->playAnimation("ani1", false);
    Target.hp = kTargetStartHP;
    Target.maxHP = kTargetMaxHP;
    // The gauges read Target, so hp and maxHP must be set before this call.
    ShowGauges();
    Target.shieldUp = 1;
    Show(ImageTarget, true);
    if (ImageBarrier != nullptr) {
        ImageBarrier->stopActions();
        ImageBarrier->setOpacity(255);
        ImageBarrier->setVisible(true);
    }
    DefenceState();

    Code().SetValue(&StageScore, 0);
    Code().SetValue(&StageGold, 0);
    data->CatchGold = 0;
    data->BonusGold = 0;
    if (LabelRunScore != nullptr) LabelRunScore->setInputString("0");
    Spawn = SpawnState{};
    InitGameFish();
    Show(PanelItem, true);
    Show(PanelExI, true);
    Show(PanelStar, BossStage == 0);
}

// Returns the pools to their free state and hides their nodes. The nodes themselves are kept for
// reuse, and a null one is a slot that has not been used yet. Hiding alone would not do: an action
// left running could still fire its callback into the new stage.
void CGameReefstorm::InitGameFish() {
    for (int i = 0; i < kFishSlots; ++i) HideFishSlot(i);
    for (RewardText& t : Texts) {
        t.Busy = 0;
        for (engine::Label* l : {t.x20, t.text}) {
            if (l == nullptr) continue;
            l->stopActions();
            l->setVisible(false);
        }
    }
    for (EffectSlot* pool : {TouchEffects, TargetEffects}) {
        for (int i = 0; i < kEffects; ++i) {
            pool[i].Busy = 0;
            if (pool[i].node != nullptr) {
                pool[i].node->stopActionsAndTimeline();
                pool[i].node->setVisible(false);
            }
        }
    }
    for (EffectSlot& e : Explosions) {
        e.Busy = 0;
        if (e.node != nullptr) {
            e.node->stopActionsAndTimeline();
            e.node->setVisible(false);
        }
    }
    for (ItemBox& box : Boxes) {
        box.State = 0;
        box.Targeted = 0;
        for (engine::Node* n : std::initializer_list<engine::Node*>{box.box, box.item}) {
            if (n == nullptr) continue;
            n->stopActions();
            n->setVisible(false);
        }
        if (box.particle != nullptr) box.particle->stop();
    }
    for (StarShot& shot : Shots) {
        shot.State = 0;
        if (shot.image != nullptr) {
            shot.image->stopActions();
            shot.image->setVisible(false);
        }
    }
    // EqualInit calls InitBoss before coming here, so the boss begins the stage hidden and in
    // state 0 whatever InitBoss set. The resume undoes a pause left on the node, which stopping
    // its actions would not.
    if (BossNode != nullptr) {
        BossNode->stopActions();
        BossNode->resume();
        BossNode->setVisible(false);
    }
    for (EffectSlot* e : {&BossExplosion, &BigExplosion}) {
        if (e->node == nullptr) continue;
        e->node->stopActionsAndTimeline();
        e->node->setVisible(false);
    }
    for (EffectSlot& e : Blasts) {
        if (e.node == nullptr) continue;
        e.node->stopActionsAndTimeline();
        e.node->setVisible(false);
    }
    // The destroyed boss's blasts may still be on their way.
    stopActions();
    BossState = 0;
}

void CGameReefstorm::StartStage() {
    SetStart();
    engine::Label* wave = GetWaveCount();
    if (wave == nullptr) return;
    CGlobalData* data = G_Data();
    wave->setInputString(BannerText(LabelOf(data->StageIndex, data->PlayMode, data->StageCount)));
    wave->stopActions();
    wave->setOpacity(0);
    wave->setVisible(true);
    wave->run(engine::Sequence::create({engine::FadeIn::create(0.5f), engine::DelayTime::create(1.5f),
                                        engine::FadeOut::create(0.5f)}));
}

// The first fish is requested here directly, without waiting for the spawn timer in PlayUpdate.
// The clock picture appears on normal stages; a boss stage has no countdown to show.
void CGameReefstorm::StartAniEnd() {
    CPlayScene::StartAniEnd();
    Show(ImageTime, BossStage == 0);
    SetFish();
}

void CGameReefstorm::OnRunItemsChosen() {
    ShowRunItems();
    // Without the panel there is no move to wait for, so the stage is started at once; otherwise
    // the run would stay at the picker.
    if (PanelTarget == nullptr) {
        TargetAniEnd();
        return;
    }
    PanelTarget->stopActions();
    PanelTarget->run(engine::Sequence::create(
        {engine::MoveTo::create(kTargetMove, kTargetIn), engine::Call::create([this] { TargetAniEnd(); })}));
}

void CGameReefstorm::TargetAniEnd() {
    StartStage();
}

// OutClearEnd has already raised StageIndex, so the background, stage time and boss choice here
// are those of the new stage.
void CGameReefstorm::NextWave() {
    CGlobalData* data = G_Data();
    if (ImageBg != nullptr)
        ImageBg->setPicture(BackgroundPicture(NextStageBackground(data->StageIndex)), engine::PictureSource::File);
    EqualInit();
    InitGameFish();
    StageTime = GetStageTime(data->StageIndex);
    StartStage();
}

// Replays the same stage: StageIndex is unchanged and the run keeps what earlier stages earned.
void CGameReefstorm::GameAgain() {
    Busy = 0;
    EqualInit();
    InitGameFish();
    StageTime = GetStageTime(G_Data()->StageIndex);
    StartStage();
}

// The spawn and clock states change before the banner is looked at, so the wave comes even when
// its picture is missing. The banner takes 0.5 + 1.0 + 0.5 = 2 seconds and does not hold the wave
// back.
void CGameReefstorm::SetBigWave() {
    StartBigWave(Spawn, Clock);
    if (ImageBigWave == nullptr) return;
    ImageBigWave->stopActions();
    ImageBigWave->setOpacity(0);
    ImageBigWave->setVisible(true);
    ImageBigWave->run(engine::Sequence::create({engine::FadeIn::create(0.5f), engine::DelayTime::create(1.0f),
                                                engine::FadeOut::create(0.5f),
                                                engine::Call::create([this] { BigWaveAniEnd(); })}));
}

void CGameReefstorm::BigWaveAniEnd() {
    if (ImageBigWave == nullptr) return;
    ImageBigWave->stopActions();
    ImageBigWave->setVisible(false);
}

// ---- The update ---------------------------------------------------------------------------------

void CGameReefstorm::update(float dt) {
    if (Target.shieldUp) DefenceState();
    // Phase 2 waits for the reef to empty. Dying and knocked back fish have a State above 0 as
    // well, so the ending starts only when the last slot is free.
    if (PoseidonPhase == 2) {
        bool inUse = false;
        for (const FishSlot& f : Fish) inUse = inUse || f.State > 0;
        if (!inUse) PoseidonEnding();
    }
    CPlayScene::update(dt);
}

void CGameReefstorm::PlayUpdate(float dt) {
    CGlobalData* data = G_Data();
    if (LabelStage != nullptr)
        LabelStage->setInputString(LabelText(LabelOf(data->StageIndex, data->PlayMode, data->StageCount)));
    // The label above is refreshed even when play is stopped; the rest needs a running stage.
    if (Running != 1) return;

    // StepSpawn advances the two states and answers what is due; the fish or box is made here. It
    // is also told about the Poseidon effect, the bonus mode and a boss in state 5 or above.
    const SpawnStep spawn = StepSpawn(Spawn, Clock, dt, PoseidonPhase != 0, BonusMode != 0, BossStage && BossState >= 5);
    if (spawn.fish) SetFish();
    if (spawn.bonusBox) SetBonusItem();
    ShotLoop();

    FishLoop();
    // Done after the shots and fish, which may have started effects, so that finished slots are
    // free again for the next update.
    FreeEndedEffects(TouchEffects, kEffects);
    FreeEndedEffects(TargetEffects, kEffects);
    FreeEndedEffects(Explosions, kExplosions);
    // A destroyed target ends the stage: its clock must not clear it meanwhile.
    if (Running != 1) return;

    ShowGauges();
    // The run cell does not hold the current stage until it is cleared, so both are added: 1200
    // from earlier stages and 300 now show 1500.
    if (LabelRunScore != nullptr)
        LabelRunScore->setInputString(std::to_string(RunScoreValue() + StageScoreValue()));

    StageClock();
    // The clock may have cleared the stage; the barrier and the timed items are then left alone.
    if (Running != 1) return;

    if (Target.shieldUp) DefenceState();
    const int now = NowSeconds();
    // Whole seconds with a strict comparison: the defence still holds when exactly kDefenceSeconds
    // have passed and ends on the second after. The star weapon below is timed the same way.
    if (Target.defenceOn && now - DefenceStart > kDefenceSeconds) {
        Target.defenceOn = 0;
        if (ParticleSmoke != nullptr) {
            ParticleSmoke->stop();
            ParticleSmoke->setVisible(false);
        }
    }
    if (StarWeaponOn && now - StarWeaponStart > kStarWeaponSeconds) StarWeaponOn = 0;
}

// Hands the stage's situation to StepClock and carries out what it reports. Clock keeps the
// progress between calls, so this should run once per update. Clearing comes before waves, drops
// and the star check and returns at once, so that nothing new starts on a finished stage.
void CGameReefstorm::StageClock() {
    ClockInput in;
    in.elapsed = NowSeconds() - RunStart;
    in.bossStage = BossStage != 0;
    in.bonusMode = BonusMode != 0;
    in.poseidon = PoseidonPhase > 0;
    in.stageTime = StageTime;
    in.period = BigWavePeriod;
    const ClockStep step = StepClock(Clock, in);
    if (step.bossPoc) BossPoc(in.elapsed);
    if (step.cleared) {
        if (BonusMode) G_Data()->SetBGSound();
        EndRun(kCleared);
        return;
    }
    // A negative time means there is nothing to show, and the label keeps its text.
    if (step.timeLeft >= 0 && LabelTimeCount != nullptr) LabelTimeCount->setInputString(std::to_string(step.timeLeft));
    if (step.bigWave) SetBigWave();
    if (step.drop) SetItem();
    if (step.starCheck && AllStarsShown()) {
        // Set before the celebration starts, so the next spawn and clock steps already see the
        // bonus mode.
        BonusMode = 1;
        SetStarComplete();
    }
}

// The visible flags are the star count itself; there is no separate counter. Showing or hiding a
// star therefore changes the rule, and a missing star picture keeps the bonus mode from starting.
bool CGameReefstorm::AllStarsShown() const {
    for (engine::ImageView* star : Stars)
        if (star == nullptr || !star->isVisible()) return false;
    return true;
}

void CGameReefstorm::ShowGauges() {
    const int percent = TargetPercent(Target);
    if (GaugeTarget != nullptr) GaugeTarget->setProgress(static_cast<float>(percent));
    if (GaugeTargetW != nullptr) {
        GaugeTargetW->setProgress(static_cast<float>(percent));
        // The second bar follows the same percentage but disappears below 26, so at 25 just
        // GaugeTarget remains.
        GaugeTargetW->setVisible(percent >= 26);
    }
}

// Uses the first free slot and loads its node on first use. The file is read only then, so a pool
// must be used with one layout throughout. When loading fails the slot stays free and is tried
// again next time; when the pool is full the effect is skipped.
void CGameReefstorm::StartEffect(EffectSlot* pool, int count, const char* file, float x, float y) {
    for (int i = 0; i < count; ++i) {
        EffectSlot& e = pool[i];
        if (e.Busy) continue;
        if (e.node == nullptr) {
            e.node = BasicUtil.GetSCB(this, file);
            if (e.node == nullptr) return;
            e.node->setZOrder(50);
            e.timeline = BasicUtil.GetSCBTimeline(file);
            if (e.timeline) e.node->runTimeline(e.timeline.get());
        }
        e.Busy = 1;
        e.node->stopActions();
        e.node->setPosition(x, y);
        e.node->setVisible(true);
        if (e.timeline) e.timeline->playFrom(0, false);
        return;
    }
}

void CGameReefstorm::FreeEndedEffects(EffectSlot* pool, int count) {
    for (int i = 0; i < count; ++i) {
        EffectSlot& e = pool[i];
        if (!e.Busy) continue;
        // A slot without a timeline has no end to wait for and is freed on the next pass.
        if (e.timeline && e.timeline->currentFrame() < e.timeline->endFrame()) continue;
        e.Busy = 0;
        if (e.node != nullptr) {
            e.node->stopActionsAndTimeline();
            e.node->setVisible(false);
        }
    }
}

// ---- Answers ------------------------------------------------------------------------------------

void CGameReefstorm::OnNotiCode(int code) {
    // Code 5 replays the stage through OnContinue. Code 50 opens the last result only if the
    // answered request is the one OutClearEnd sent, but Busy is released either way; otherwise the
    // buttons would stay dead.
    switch (code) {
        case 4:
            Busy = 0;
            break;
        case 5:
            Busy = 0;
            OnContinue();
            break;
        case 50:
            Busy = 0;
            if (G_Data()->NetKind == CPopupLastResult::kResultRequest) PopupGameLastResult();
            break;
        default:
            CPlayScene::OnNotiCode(code);
            break;
    }
}

void CGameReefstorm::PopupExtraItem() {
    OpenPopup<CPopupReefstormItem>(CPopupReefstormItem::kTag);
}

void CGameReefstorm::PopupGameResult() {
    CPopupStageResult::OpenOn(*this, kReefstormResult);
}

void CGameReefstorm::PopupGameLastResult() {
    CPopupLastResult::OpenOn(*this, kReefstormLastResult);
}

// Presses count only in a running stage with nothing in the way. A slot value of 0 is an empty
// slot, so its button does nothing.
void CGameReefstorm::OnButton(engine::RefCounted* sender) {
    if (Running != 1 || Busy != 0) return;
    for (int i = 0; i < 3; ++i) {
        if (sender == ItemButtons[i] && ItemSlots.v[i] > 0) UseItem(i);
        if (sender == ExtraButtons[i] && G_Data()->RunItems[i] > 0) UseExtraItem(i);
    }
}

void CGameReefstorm::onKeyReleased(engine::KeyCode key, engine::InputEvent* event) {
    if (key == engine::KeyCode::Digit1) {
        // The three stars at once (the bonus mode on the next update of a normal stage).
        if (Busy == 0 && G_Data()->TutoKind <= 0)
            for (engine::ImageView* star : Stars) Show(star, true);
        return;
    }
    CPlayScene::onKeyReleased(key, event);
}

// ---- The end of a stage -------------------------------------------------------------------------

void CGameReefstorm::FreezePlay() {
    for (FishSlot& f : Fish)
        if (f.State > 0 && f.image != nullptr) f.image->stopActions();
}

std::string CGameReefstorm::LoseFace() {
    return BossStage ? BossFacePicture(G_Data()->StageIndex + 1) : CPlayScene::LoseFace();
}

// RunCatchCount goes in as the number of fish wanted and comes out as the number made. ResultFish
// is keyed from 1, so three fish get keys 1, 2 and 3. The loop leaves the last fish in CatchFish;
// with TutoKind 0 the first one replaces it, if there is one.
void CGameReefstorm::FishMakeAndExp() {
    CGlobalData* data = G_Data();
    data->ResultFish.clear();
    const DrawInt draw = [](int lo, int hi) { return engine::randomInt(lo, hi); };
    const std::vector<tagFishData> made =
        Reefstorm::FishMakeAndExp(GradeLists, Stage(data->StageIndex).resultHigh, data->RunCatchCount, draw);
    int key = 1;
    for (const tagFishData& fish : made) {
        data->CatchFish = fish;
        data->ResultFish[key++] = fish;
    }
    // Only the fish there are (none when the table has none for the stage).
    data->RunCatchCount = static_cast<int>(made.size());
    data->ResultFishCursor = 0;
    if (data->TutoKind == 0 && data->ResultFish.count(1)) data->CatchFish = data->ResultFish[1];
}

// Other endings are left to the base class. For a clear, the order matters: the result fish are
// valued with the old StageIndex and their gold goes into StageGold before that is added to the
// run. With run gold 500, stage gold 80 and fish worth 20, the run ends at 600. EqualInit later
// zeroes the stage cells, so they are not counted twice.
void CGameReefstorm::OutClearEnd() {
    CPlayScene::OutClearEnd();
    if (EndKind != kCleared) return;
    CGlobalData* data = G_Data();
    data->RunCatchCount = kResultFish;
    FishMakeAndExp();
    int key = 1;
    for (const auto& [n, fish] : data->ResultFish) {
        const int gold = ResultFishGold(GetFishGold(fish.grade), data->StageIndex);
        Code()._ADD(&StageGold, gold);
        data->BonusGold += gold;
        data->RunCatch.emplace(key++, fish);
    }
    data->RecordHoldFish += data->RunCatchCount;
    Code()._ADD(&RunScoreCell, StageScoreValue());
    Code()._ADD(&RunGoldCell, StageGoldValue());
    Code().SetValue(&data->RunGold, RunGoldValue());
    Code().SetValue(&data->RunScore, RunScoreValue());
    // Raised after the fish were drawn and valued, since both use the index of the stage just
    // cleared.
    data->StageIndex += 1;
    // The index is now the number of stages cleared: with five stages, clearing index 4 makes it 5
    // and the run is complete.
    if (data->StageIndex == data->StageCount) {
        const int box = BoxPrize(data->PlayMode);
        Code()._ADD(&RunGoldCell, box);
        data->BonusGold += box;
        // The box came after the first copy of the run gold, so the copy is written again. The
        // score has not changed and needs no second write.
        Code().SetValue(&data->RunGold, RunGoldValue());
        data->QuestProcess(kResultQuestRun, 0, 1);
        data->QuestProcess(kResultQuestMode, data->PlayMode + 1, 1);
        data->QuestProcess(kResultQuestMode, 0, 1);
        data->QuestProcess(kResultQuestRow, data->PlayMode, 1);
        // The last result waits for the answer, which comes back as code 50 in OnNotiCode.
        CallNetwork(CPopupLastResult::kResultRequest);
    } else {
        PopupGameResult();
    }
}
