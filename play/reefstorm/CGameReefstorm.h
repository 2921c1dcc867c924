#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/CEncryption.h"
#include "engine/base/Geometry.h"
#include "engine/layout/Timeline.h"
#include "play/entry/CPopupSlotItems.h"
#include "play/frame/CPlayScene.h"
#include "play/reefstorm/ReefstormFish.h"
#include "play/reefstorm/ReefstormItems.h"
#include "play/reefstorm/ReefstormStages.h"
#include "play/reefstorm/ReefstormTarget.h"

namespace engine {
class Button;
class GridSurface;
class ImageView;
class Label;
class ParticleSystem;
class ProgressBar;
}  // namespace engine

// The Reefstorm play scene (game state 8): a target stands in the middle of the reef, fish swim
// at it from the four edges, and the player taps them to fire star shots from the target. A run
// is the stages of its mode row: a normal stage is won by holding out for its time, a boss stage by
// destroying its boss; a fish or the boss reaching a broken barrier loses the stage. Falling item
// boxes, shot open, give items for three slots; three run items come from the picker; every 50th
// combo lights a star, and three stars start thirty seconds of bonus boxes.
//
// The rules (tables, the stage clock, shots, the target, drops, slots, combos, result fish) are
// in ReefstormStages, ReefstormFish, ReefstormTarget and ReefstormItems; this class is what moves
// on the screen. Its parts: CGameReefstorm.cpp (the screen and the run), CGameReefstormFish.cpp
// (fish and boss), CGameReefstormTarget.cpp (touches, shots, the target) and
// CGameReefstormItems.cpp (items, combos, the bonus mode).
class CGameReefstorm : public CPlayScene {
public:
    static constexpr int kNameText = 1702;
    static constexpr const char* kSceneLayout = "GamePlay/Reefstorm/GameAttackScene.csb";
    static constexpr const char* kTargetLayout = "GamePlay/Reefstorm/TargetLayer.csb";
    static constexpr const char* kBaseLayout = "GamePlay/Reefstorm/BaseLayer.csb";
    static constexpr const char* kBossLayout = "GamePlay/Reefstorm/BOSS/3F_BOSS_Node.csb";
    static constexpr const char* kExplosionLayout = "GamePlay/Reefstorm/Effect3Node.csb";
    static constexpr const char* kBonusBackground = "GamePlay/BounsST.png";
    static constexpr const char* kBonusMusic = "snd/s57.mp3";
    static constexpr int kRewardTexts = 50;
    static constexpr int kEffects = 50;
    static constexpr int kExplosions = 100;
    static constexpr int kResultFish = 10;

    // Creates the layer and adds it to the scene (CGlobalData::SceneChange only).
    static CGameReefstorm* createScene(engine::Scene* scene) { return CreateOn<CGameReefstorm>(scene); }
    CGameReefstorm() : CPlayScene(kReefstormPlay) {}
    ~CGameReefstorm() override;

    // Every 0.03 s: the barrier and the Poseidon ending even while busy, then the play (the frame).
    void update(float dt) override;
    void GameReefstormNotification(engine::Object* value) { PlayNotification(value); }

    // ---- Popups and jobs ------------------------------------------------------------------------
    void PopupExtraItem();
    void PopupGameOver() { Pop_GameOver(); }
    void PopupGameResult();
    void PopupGameLastResult();

    // ---- The run --------------------------------------------------------------------------------
    void GameInit();
    void EqualInit();
    void InitFish();
    void InitGameFish();
    void GetGradeByFish();
    bool GetBossStage();
    // The start banner with the stage's label.
    void StartStage();
    void StartAniEnd() override;
    void TargetAniEnd();
    void NextWave();
    void GameAgain();
    void SetBigWave();
    void BigWaveAniEnd();
    void FishMakeAndExp();

    // ---- Fish -----------------------------------------------------------------------------------
    void SetFish();
    void SetFishEye(int slot, bool on);
    void SetFishDie(int slot, int mode);
    void SetFishAway(int slot);
    void AwayAniEnd(int slot);
    void FadeOut_Barrier(int slot);
    void FishPause();
    // A shot reached a swimming fish.
    void HitFish(int slot, int power, int dieMode);
    // Score, gold and the explosion of a fish killed by a shot, the shark or the lightning.
    void KillReward(int slot);
    void SetScore(engine::Vec2 pos, int value, int kind);
    void ScoreAniEnd(int slot);
    void SetParticle(float x, float y);
    void SetExplosionEffect(float x, float y);
    // The fish's rectangle as shown (its picture × 0.3, centred).
    engine::Rect FishRect(int slot) const;

    // ---- The boss -------------------------------------------------------------------------------
    void InitBoss(int n);
    void InitBoss2(int n);
    void BossPoc(int elapsed);
    void BossStay();
    void BossStayAniEnd();
    void BossReadyAniEnd();
    void BossAttackAniEnd();
    void BossAttackAniEnd2();
    void SetBossExplosionEffect(float x, float y);
    void BossExplosionAniEnd();
    void BossStiffenAniEnd();
    void SetBossHPZero();
    void SetBossEffectAni();
    void BossEndEffectAniEnd();
    void BossLastEffectAniEnd();
    void FadeIn_Finish();
    void FadeOut_Finish();
    void BossAniEnd();
    void SetWarning();
    // A shot reached the vulnerable boss.
    void HitBoss(int power);
    // The boss's rectangle (its body as shown by the boss's scale, halved, centred).
    engine::Rect BossRect() const;

    // ---- The target and the shots ---------------------------------------------------------------
    void SetStarWeapon(int target, float x, float y, int dieMode, int power);
    void StarWeaponEnd(int slot);
    void SetTouchEffect(float x, float y);
    void SetTargetEffect(float x, float y);
    void DefenceState();
    void DefenceBomb();
    void TargetAniEnd2();
    void BombAniEnd();
    // A swimming fish reached the target; the boss's dash reached it.
    void FishHitTarget(int slot);
    // True when the dash destroyed the target.
    bool BossHitTarget();
    void TargetDestroyed();
    // What a hit on the target shows: the barrier's break, the stage score and combo's end.
    void ApplyHit(const Reefstorm::TargetHit& hit);
    // One hit point back by a tap on the target.
    void RepairByTap(float x, float y);

    // ---- Items, combo, bonus --------------------------------------------------------------------
    void SetItem();
    void ItemMoveAniEnd(int box);
    void ItemAniEnd(int box);
    void OpenBox(int box);
    void PickUpItem(int box);
    void ShootBonusBox(int box);
    void ItemAddSlot(int kind);
    void ItemArray();
    void UseItem(int slot);
    void UseExtraItem(int i);
    void ShowRunItems();
    void SetItemEffect(int kind);
    void SetShark();
    void SharkAniEnd();
    void SharkLineAniEnd();
    void LigthningAniEnd();
    void AllBombEffectAniEnd();
    void PoseidonAniEnd();
    void SetCombo();
    void SetComboCancle();
    void SetStarComplete();
    void StarCompleteAniEnd();
    void StarCompleteAniEnd2();
    void SetBonusItem();

    // ---- State (the names the game's other parts and the tests read) ----------------------------
    struct FishSlot {
        int State = 0;  // 0 free, 1 swimming, 2 dying, 3 knocked back
        int HP = 0;
        int BarMax = Reefstorm::kFishBarMax;
        int Side = 0;
        int Grade = 0;
        int Damage = Reefstorm::kFishDamage;
        int Gold = 0;
        int Score = 0;
        int Targeted = 0;
        int Number = 0;
        engine::ImageView* image = nullptr;
        engine::Node* bars[4] = {};  // the back, the lower bar, the health bar, the frame line
        engine::ProgressBar* health = nullptr;
        std::vector<engine::ImageView*> eyes;
        engine::Node* dieEffect = nullptr;
        engine::Retained<engine::Timeline> dieTimeline;
        engine::Node* secondEffect = nullptr;
        engine::Retained<engine::Timeline> secondTimeline;
    };
    struct StarShot {
        int State = 0;
        int Target = 0;
        int Power = 0;
        int DieMode = 0;
        int Number = 0;
        engine::ImageView* image = nullptr;
    };
    struct ItemBox {
        int State = 0;  // 0 free, 1 falling, 2 opened
        int Kind = 0;
        int RewardType = 0;
        int RewardValue = 0;
        int Targeted = 0;
        int Chest = 0;  // a bonus chest: aimed at by its whole size
        engine::ImageView* box = nullptr;
        engine::ImageView* item = nullptr;
        engine::ParticleSystem* particle = nullptr;
    };
    struct RewardText {
        int Busy = 0;
        engine::Label* x20 = nullptr;
        engine::Label* text = nullptr;
    };
    struct EffectSlot {
        int Busy = 0;
        engine::Node* node = nullptr;
        engine::Retained<engine::Timeline> timeline;
    };

    FishSlot Fish[Reefstorm::kFishSlots];
    StarShot Shots[Reefstorm::kShots];
    ItemBox Boxes[Reefstorm::kItemBoxes];
    RewardText Texts[kRewardTexts];
    EffectSlot TouchEffects[kEffects];
    EffectSlot TargetEffects[kEffects];
    EffectSlot Explosions[kExplosions];
    Reefstorm::GradeLists GradeLists;
    // The grade lists a stage draws from were found empty at load.
    std::vector<std::string> TableProblems;

    int StageTime = 0;
    Reefstorm::SpawnState Spawn;
    Reefstorm::ClockState Clock;
    int BigWavePeriod = 15;
    int BossStage = 0;
    int BonusMode = 0;
    int PoseidonPhase = 0;
    _ENUMBER StageScore;
    _ENUMBER StageGold;
    _ENUMBER RunScoreCell;
    _ENUMBER RunGoldCell;

    Reefstorm::TargetState Target;
    int BarrierLevel = 0;
    int TargetAni = 0;
    int DefenceStart = 0;
    int StarWeaponOn = 0;
    int StarWeaponStart = 0;
    int LightningOn = 0;
    int LightningX = 0;
    int SharkOn = 0;
    int SharkLane = 0;
    int DoubleGold = 0;
    Reefstorm::Combo Combo;
    Reefstorm::ItemSlots ItemSlots;

    int BossShown = 0;
    int BossState = 0;
    int BossHP = 0;
    int BossMaxHP = 0;
    int BossGuard = 0;
    int BossWindow = 0;
    int BossDamage = 0;
    int BossKind = 0;
    int BossSide = 0;
    int BossHits = 0;
    int BossAni = 0;
    int BlastCount = 0;
    engine::Vec2 BossExit;

    int StageScoreValue() const;
    int StageGoldValue() const;
    int RunScoreValue() const;
    int RunGoldValue() const;

    // ---- Nodes the tests look at ----------------------------------------------------------------
    engine::GridSurface* GetGrid() const { return Grid; }
    engine::Node* GetBoss() const { return BossNode; }
    engine::ImageView* GetTargetImage() const { return ImageTarget; }
    engine::ImageView* GetBarrier() const { return ImageBarrier; }
    engine::Button* GetItemButton(int slot) const { return slot >= 0 && slot < 3 ? ItemButtons[slot] : nullptr; }
    engine::Button* GetExtraButton(int i) const { return i >= 0 && i < 3 ? ExtraButtons[i] : nullptr; }
    engine::ImageView* GetItemPicture(int slot) const { return slot >= 0 && slot < 3 ? ItemPictures[slot] : nullptr; }
    engine::ImageView* GetExtraPicture(int i) const { return i >= 0 && i < 3 ? ExtraPictures[i] : nullptr; }
    engine::ImageView* GetStar(int i) const { return i >= 0 && i < 3 ? Stars[i] : nullptr; }
    engine::Node* GetCombo() const { return PanelCombo; }
    engine::Label* GetTimeLabel() const { return LabelTimeCount; }
    engine::Label* GetScoreLabel() const { return LabelRunScore; }
    engine::Label* GetStageLabel() const { return LabelStage; }
    engine::Label* GetItemText() const { return LabelItemText; }
    engine::ImageView* GetBackground() const { return ImageBg; }
    engine::Node* GetPoseidon() const { return PoseidonNode; }
    engine::Node* GetWhiteFlash() const { return WhiteLayer; }
    engine::ProgressBar* GetBossGauge() const { return GaugeBoss; }

protected:
    bool BuildScreen() override;
    void StartRun() override;
    void PlayUpdate(float dt) override;
    void OnNotiCode(int code) override;
    void OnButton(engine::RefCounted* sender) override;
    void FreezePlay() override;
    void OutClearEnd() override;
    void OnNextStage() override { NextWave(); }
    void OnContinue() override { GameAgain(); }
    void OnRunItemsChosen() override;
    void OnResultJobEnd() override { PopupGameLastResult(); }
    void PlayTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    std::string LoseFace() override;

public:
    void onKeyReleased(engine::KeyCode key, engine::InputEvent* event) override;

private:
    // Screen parts.
    void BuildEffects();
    engine::Node* LoadEffect(const char* file, engine::Vec2 place, bool centred, int z,
                             engine::Retained<engine::Timeline>& timeline, std::function<void()> onEnd);
    void StartEffect(EffectSlot* pool, int count, const char* file, float x, float y);
    void FreeEndedEffects(EffectSlot* pool, int count);
    void ShowItemText(int kind);
    // A box's pictures, made on its first use; false when the templates are missing.
    bool MakeBox(int b);
    // The box falls from above the screen.
    void DropBox(int b, float fall);
    void FishLoop();
    void ShotLoop();
    void StageClock();
    void PoseidonEnding();
    void SwimToTarget(int slot);
    void PlaceBars(int slot);
    void HideBars(int slot);
    void HideFishSlot(int slot);
    void SetBossMirror(bool mirrored);
    void PlaceBossAtSide();
    void KillMarked(int slot, bool lightning);
    void ShowGauges();
    bool AllStarsShown() const;
    int RandomInt(int lo, int hi);
    void Sound(const char* file);
    const CEncryption& Code() const;

    engine::Node* SceneLayer = nullptr;
    engine::ImageView* ImageBg = nullptr;
    engine::Node* TargetLayer = nullptr;
    engine::Retained<engine::Timeline> TargetTimeline;
    engine::Node* PanelTarget = nullptr;
    engine::ImageView* ImageTarget = nullptr;
    engine::ImageView* ImageBarrier = nullptr;
    engine::ProgressBar* GaugeTarget = nullptr;
    engine::ProgressBar* GaugeTargetW = nullptr;
    engine::Label* LabelItemText = nullptr;
    engine::ParticleSystem* ParticleSmoke = nullptr;
    engine::GridSurface* Grid = nullptr;

    engine::ImageView* ImageBigWave = nullptr;
    engine::ImageView* ImageWarning = nullptr;
    engine::ImageView* ImageStarC = nullptr;
    engine::Label* StarCTextScore = nullptr;
    engine::ParticleSystem* StarCParticle = nullptr;

    // Templates of the effect layer.
    engine::Node* GaugeTemplates[4] = {};
    engine::Label* ScoreTemplate = nullptr;
    engine::Label* X20Template = nullptr;
    engine::Label* RepairTemplate = nullptr;
    engine::ImageView* ShotTemplate = nullptr;
    engine::ImageView* BossMarker = nullptr;

    // The base layer.
    engine::Node* BaseLayer = nullptr;
    engine::Label* LabelRunScore = nullptr;
    engine::ImageView* ImageTime = nullptr;
    engine::Label* LabelTimeCount = nullptr;
    engine::Label* LabelStage = nullptr;
    engine::Label* LabelMode = nullptr;
    engine::Node* PanelCombo = nullptr;
    engine::ImageView* ImageCombo = nullptr;
    engine::Label* LabelCombo = nullptr;
    engine::Node* PanelStar = nullptr;
    engine::ImageView* Stars[3] = {};
    engine::Node* PanelItem = nullptr;
    engine::Button* ItemButtons[3] = {};
    engine::ImageView* ItemPictures[3] = {};
    engine::Node* PanelExI = nullptr;
    engine::Button* ExtraButtons[3] = {};
    engine::ImageView* ExtraPictures[3] = {};
    engine::ImageView* ImageBoss = nullptr;
    engine::Node* PanelGaugeB = nullptr;
    engine::ProgressBar* GaugeBoss = nullptr;
    engine::ImageView* ImageShark = nullptr;
    engine::ImageView* BoxTemplate = nullptr;
    engine::ImageView* ItemTemplate = nullptr;

    // Effect nodes.
    engine::Node* SharkLine = nullptr;
    engine::Retained<engine::Timeline> SharkTimeline;
    engine::Node* WeakMark = nullptr;
    engine::Retained<engine::Timeline> WeakTimeline;
    engine::Node* BombNode = nullptr;
    engine::Retained<engine::Timeline> BombTimeline;
    engine::Node* LightningNode = nullptr;
    engine::Retained<engine::Timeline> LightningTimeline;
    engine::Node* BarrageNode = nullptr;
    engine::Retained<engine::Timeline> BarrageTimeline;
    engine::Node* BreakNode = nullptr;
    engine::Retained<engine::Timeline> BreakTimeline;
    engine::Node* PoseidonNode = nullptr;
    engine::Retained<engine::Timeline> PoseidonTimeline;
    engine::Node* PoseidonGold = nullptr;
    engine::Label* PoseidonGoldLabel = nullptr;
    engine::Label* PoseidonScoreLabel = nullptr;
    engine::ParticleSystem* PoseidonJack = nullptr;
    engine::Node* WhiteLayer = nullptr;

    // The boss.
    engine::Node* BossNode = nullptr;
    engine::Retained<engine::Timeline> BossTimeline;
    engine::ImageView* BossBody = nullptr;
    engine::ImageView* BossAttack = nullptr;
    EffectSlot BossExplosion;
    EffectSlot Blasts[Reefstorm::kBossBlasts];
    EffectSlot BigExplosion;

    int PoseidonGoldTotal = 0;
    int PoseidonScoreTotal = 0;
};
