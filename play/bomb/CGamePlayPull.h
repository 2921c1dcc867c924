#pragma once

#include <string>
#include <vector>

#include "core/CEncryption.h"
#include "engine/layout/Timeline.h"
#include "play/bomb/BombRules.h"
#include "play/entry/CPopupSlotItems.h"
#include "play/frame/CPlayScene.h"

namespace engine {
class Button;
class DigitLabel;
class GridSurface;
class ImageView;
class Label;
class ParticleSystem;
}  // namespace engine

// The Bomb play scene (game state 6): stages in which the player steers a crane along the top of
// the sea with the stick, drops its bombs (ten a stage) with the drop button, and blasts fish,
// mines, item boxes and two tentacles. Hitting the treasure tentacle often enough (or Poseidon)
// clears a stage; a stage whose bombs run out first is lost. Three stars earn a bonus stage before
// the next one. After the run's last stage the result request (113) leads to the final result.
//
// One update every 0.03 s drives it all, in this order: the end of Poseidon's strike (even while
// busy), then, unless busy, the knob and the crane, and while play runs the bomb by its state, the
// shark's and the lightning's kills, the explosions' end, the box every ten seconds and the
// attacking tentacle's timer; last the four labels. The rules apart from the nodes are BombRules.
class CGamePlayPull : public CPlayScene {
public:
    static constexpr const char* kMainLayout = "GamePlay/BGbb/GamePlay1.csb";
    static constexpr const char* kButtonLayout = "GamePlay/GamePlayBBBtn.csb";
    static constexpr const char* kCraneLayout = "GamePlay/BGbb/LureSULayer.csb";
    static constexpr const char* kCraneTimeline = "GamePlay/BGbb/CraneNode.csb";
    static constexpr const char* kTreasureLayout = "GamePlay/BGbb/Tacle_TNode.csb";
    static constexpr const char* kAttackerLayout = "GamePlay/BGbb/Tacle_BNode.csb";
    static constexpr const char* kLightningLayout = "GamePlay/BGbb/Effect3_Node.csb";
    static constexpr const char* kSharkLineLayout = "GamePlay/BGbb/Effect4_Node.csb";
    static constexpr const char* kPoseidonLayout = "GamePlay/BGbb/Effect5_Node.csb";
    static constexpr const char* kBlastLayout = "GamePlay/BGbb/Effect1_Node.csb";
    static constexpr const char* kDeathLayout = "GamePlay/Reefstorm/Effect8_Node.csb";
    static constexpr const char* kSpareLayout = "GamePlay/Reefstorm/Effect13_Node.csb";
    static constexpr const char* kExplosionLayout = "GamePlay/Reefstorm/Effect3Node.csb";
    static constexpr const char* kItemParticle = "Particle/Ads4/ads4.plist";
    static constexpr const char* kSeaPicture = "GamePlay/BGbb/BG.png";
    static constexpr const char* kBonusPicture = "GamePlay/BounsST.png";
    static constexpr const char* kBonusMusic = "snd/s57.mp3";
    static constexpr int kResultRequest = 113;

    enum BombStates { kHanging = 0, kFalling = 1, kExploding = 2 };
    enum CraneAnims { kLowering = 1, kReleasing = 2, kShotDown = 3 };
    enum PoseidonPhases { kPoseidonOff = 0, kPoseidonStrikes = 1, kPoseidonStruck = 2, kPoseidonReward = 3 };

    // A fish (slots 0..99) or a mine (0..9 of its own pool).
    struct BombSlot {
        int id = 0;
        int state = 0;      // 0 free, 1 live, 2 dying (a fish) or primed (a mine)
        int direction = 0;  // a fish: 0 swims right, 1 left (flipped)
        int grade = 0;      // a fish: 0..6 of its band's draw
        int score = 0;
        engine::ImageView* picture = nullptr;
        std::vector<engine::ImageView*> eyes;
        std::vector<engine::Vec2> eyePoints;  // where the marks sit on the picture facing right
        engine::Node* death = nullptr;
        engine::Retained<engine::Timeline> deathTimeline;
        engine::Node* spare = nullptr;  // made with the death effect, always hidden
    };
    // A blast or an explosion on screen.
    struct Effect {
        int state = 0;
        engine::Node* node = nullptr;
        engine::Retained<engine::Timeline> timeline;
    };
    struct ScoreText {
        int state = 0;
        engine::Label* label = nullptr;
    };
    struct Shot {
        int id = 0;
        int state = 0;
        engine::Vec2 target;
        engine::ImageView* picture = nullptr;
    };
    struct ItemBox {
        int state = 0;  // 0 free, 1 in the sea, 2 flying to its slot
        int kind = 0;
        int direction = 0;
        int band = 0;
        int rewardType = 0;  // a bonus box: 0 score, 1 gold
        int reward = 0;
        int created = 0;
        engine::ImageView* box = nullptr;
        engine::ImageView* picture = nullptr;
        engine::ParticleSystem* particle = nullptr;
    };

    static CGamePlayPull* createScene(engine::Scene* scene) { return CreateOn<CGamePlayPull>(scene); }
    CGamePlayPull() : CPlayScene(kBombPlay) {}

    void update(float dt) override;
    void GamePlayPullNotification(engine::Object* value) { PlayNotification(value); }

    // ---- The run and its stages (popups, set-up, banners, the end) --------------------------
    void Pop_SelFBItem();
    void Pop_GameResult();
    void Pop_GameLastResult();
    void GetGradeByFish();
    void GameInit();
    void EqualInit();
    void SetStart();
    void StartAniEnd() override;
    void NextWave();
    void GameAgain();
    void OutClearEnd() override;
    void FishMakeAndExp();
    void UpdateScore();

    // ---- Stick, crane and bombs ---------------------------------------------------------------
    void SetMissile();
    void MissileAniEnd();
    void BombBarAniEnd();
    void SetTarget();
    void TargetAniEnd();
    void DropTarget();
    void CraneAniEnd();
    void DropTargetAniEnd();
    engine::Rect GetBombRect() const;
    int GetTargetCheck();
    void SetBomb(float x, float y, float scale);
    void BombAniEnd(int slot);
    void CheckFishBomb(int slot);
    int CheckMineBomb(int slot);

    // ---- Fish, mines and tentacles ------------------------------------------------------------
    void SetFish(int n);
    void FishMoveEnd(int slot);
    void SetFishEye(int slot, bool shown);
    void SetFishDie2(int slot);
    void SetFishDie(int slot, int kind);
    void FadeOut_Barrier(int slot);
    void SetScore(int kind, engine::Vec2 position, int value);
    void ScoreAniEnd(int entry);
    void SetExplosionEffect(int x, int y);
    void SetMine();
    void StartTentacle();
    void StartTentacleAniEnd();
    void TenMoveAniEnd();
    void TentacleCrash();
    void TentacleAniEnd();
    void StartTentacle2();
    void StartTentacle2AniEnd();
    void TentacleAniEnd2();
    void HideTentacle2();
    void DieTentacle2();
    void SetTentacleWeapon();
    void TentacleWeaponEnd(int entry);
    void InitFish();
    void InitMine();
    void InitGameFish();
    void InitGameMine();

    // ---- Items, strikes, stars and the bonus stage --------------------------------------------
    void SetItem();
    void ItemAniEnd(int entry);
    void CheckItemBomb(int slot);
    void ItemMoveAniEnd(int entry);
    void ItemAddSlot(int kind);
    void ItemArray();
    void UseItem(int slot);
    void UseExtraItem(int index);
    void SetItemEffect(int kind);
    void SetShark();
    void SharkAniEnd();
    void SharkLineAniEnd();
    void LigthningAniEnd();
    void PoseidonAniEnd();
    void FishPause();
    void SetStarComplete();
    void StarCompleteAniEnd();
    void StarCompleteAniEnd2();
    void SetBonusItem(int n);
    void BonusItemMoveEnd(int entry);
    void CheckBonusBomb(int slot);

    // ---- State ----------------------------------------------------------------------------------
    _ENUMBER StageScore;
    _ENUMBER StageGold;
    _ENUMBER RunScoreCell;
    _ENUMBER RunGoldCell;
    BombRules::GradeMaps GradeFish;
    int TentacleGoal = 1;
    bool BonusStage = false;

    engine::Vec2 StickCentre{BombRules::kStickX, BombRules::kStickY};
    engine::Vec2 KnobPos{BombRules::kStickX, BombRules::kStickY};
    bool StickHeld = false;
    float CraneSpeed = BombRules::kCraneSpeed;
    int BombState = kHanging;
    int CraneAnim = kLowering;
    int BombsLeft = BombRules::kStageBombs;
    float BlastScale = BombRules::kBlastScale;
    Effect BlastPool[BombRules::kBlastSlots];

    BombSlot Fish[BombRules::kFishSlots];
    BombSlot Mines[BombRules::kMineSlots];
    ScoreText ScoreTextPool[BombRules::kScoreTexts];
    Effect ExplosionPool[BombRules::kExplosions];
    int ChestKind = 0;
    int TentacleDirection = 0;
    int TentacleAni = 0;
    int TentacleHits = 0;
    int AttackerAni = 0;
    int AttackerKills = 0;
    int AttackerGate = 0;  // 0 off, 1 waiting for its next time, 2 out
    int AttackerCount = 0;
    int AttackerWaitStart = 0;
    Shot ShotPool[BombRules::kShotSlots];

    int ItemSlots[BombRules::kItemSlots] = {};
    ItemBox ItemBoxPool[BombRules::kItemBoxes];
    int LastDropSecond = 0;
    int LastItemKind = 0;
    int EffectLock = 0;
    int TripleScore = 0;
    int DoubleGold = 0;
    int LightningOn = 0;
    int SharkOn = 0;
    int SharkLane = 0;
    int PoseidonPhase = kPoseidonOff;
    int LastChestGold = 0;  // what the last chest paid, shown on Poseidon's panel
    int LastFishScore = 0;  // the score credited for the last fish killed

    // ---- Nodes (for the tests and the screenshots) ------------------------------------------
    int Value(const _ENUMBER& cell) const { return Code.GetValue(&cell); }
    engine::Node* GetCrane() const { return Crane; }
    engine::ImageView* GetHangingBomb() const { return HangingBomb; }
    engine::ImageView* GetFallingBomb() const { return FallingBomb; }
    engine::Vec2 HangingBombWorld() const;
    engine::Button* GetDropButton() const { return BtnCatch; }
    engine::ImageView* GetStickBar() const { return ImageMoveBar; }
    engine::ImageView* GetKnob() const { return ImageMove; }
    engine::Node* GetTreasureTentacle() const { return Treasure; }
    engine::Node* GetAttacker() const { return Attacker; }
    engine::Node* GetLightning() const { return Lightning; }
    engine::Node* GetPoseidon() const { return Poseidon; }
    engine::Node* GetPoseidonPanel() const { return PanelGold; }
    engine::ImageView* GetShark() const { return ImageShark; }
    engine::ImageView* GetBackground() const { return ImageBg; }
    engine::GridSurface* GetGrid() const { return Grid; }
    engine::Button* GetItemButton(int slot) const { return slot >= 0 && slot < 3 ? BtnItem[slot] : nullptr; }
    engine::ImageView* GetItemImage(int slot) const {
        return slot >= 0 && slot < 3 ? ImageItem[slot] : nullptr;
    }
    engine::Button* GetExtraButton(int i) const { return i >= 0 && i < 3 ? BtnExtra[i] : nullptr; }
    engine::ImageView* GetExtraImage(int i) const { return i >= 0 && i < 3 ? ImageExtra[i] : nullptr; }
    engine::ImageView* GetStarImage(int i) const { return i >= 0 && i < 3 ? ImageStar[i] : nullptr; }
    engine::ImageView* GetBombIcon(int n) const { return n >= 1 && n <= 5 ? ImageB[n - 1] : nullptr; }
    engine::ImageView* GetStarBanner() const { return ImageStarC; }
    engine::Label* GetScoreLabel() const { return LabelScore; }
    engine::Label* GetGoldLabel() const { return LabelGold; }
    engine::Label* GetHitsLabel() const { return LabelBCount; }
    engine::DigitLabel* GetBombsLabel() const { return ALabelReset; }
    engine::Label* GetPoseidonGoldLabel() const { return LabelGoldF; }
    engine::Label* GetPoseidonScoreLabel() const { return LabelScoreF; }
    float StickRadius() const;
    bool LastStage() const;

protected:
    bool BuildScreen() override;
    void StartRun() override;
    void PlayUpdate(float dt) override;
    void OnNotiCode(int code) override;
    void OnButton(engine::RefCounted* sender) override;
    bool PauseAllowed(bool fromBackKey) override;
    void FreezePlay() override;
    void OnNextStage() override;
    void OnContinue() override;
    void OnRunItemsChosen() override;
    void OnResultJobEnd() override;
    void PlayTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void PlayTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void PlayTouchesEnded(const std::vector<engine::Touch*>& touches) override;

private:
    // A layout of an effect: loaded onto the scene at its z, anchored, hidden, its timeline kept
    // and, when given, its last frame calling back.
    engine::Node* LoadEffect(const char* file, int z, engine::Vec2 anchor,
                             engine::Retained<engine::Timeline>& timeline, std::function<void()> onLastFrame);
    void BombStep();
    void StrikeKills();
    void FreeExplosions();
    void DropTimer();
    void AttackerTimer();
    void StageOver();
    void ResetStrikes();
    void ShowRunItems();
    void Add(_ENUMBER& cell, int amount) { Code.SetValue(&cell, Code.GetValue(&cell) + amount); }
    int Now() { return NowSeconds(); }
    void Play(const char* sound);
    void SetBackground(const char* file);
    engine::Rect BoxBounds(const ItemBox& box) const;
    // A box record's box, item picture and sparkle, made on its first use.
    bool MakeBoxNodes(ItemBox& record);
    bool AnyBlastBusy() const;

    CEncryption Code;

    engine::Node* MainLayout = nullptr;
    engine::ImageView* ImageBg = nullptr;
    engine::ParticleSystem* Particle1 = nullptr;
    engine::Node* ButtonLayout = nullptr;
    engine::Button* BtnCatch = nullptr;
    engine::Label* LabelStage1 = nullptr;
    engine::Label* LabelScore = nullptr;
    engine::Label* LabelGold = nullptr;
    engine::DigitLabel* ALabelReset = nullptr;
    engine::ImageView* ImageBombR = nullptr;
    engine::ImageView* ImageB[5] = {};
    engine::ImageView* ImageMoveBar = nullptr;
    engine::ImageView* ImageMove = nullptr;
    engine::Node* PanelStar = nullptr;
    engine::ImageView* ImageStar[3] = {};
    engine::Node* PanelItem = nullptr;
    engine::Button* BtnItem[3] = {};
    engine::ImageView* ImageItem[3] = {};
    engine::Node* PanelExtra = nullptr;
    engine::Button* BtnExtra[3] = {};
    engine::ImageView* ImageExtra[3] = {};
    engine::Node* ImageBossC = nullptr;
    engine::Label* LabelBCount = nullptr;
    engine::ImageView* ImageShark = nullptr;
    engine::ImageView* ImageBoxTemplate = nullptr;
    engine::ImageView* ImageRitemTemplate = nullptr;
    engine::Label* TextGoldTemplate = nullptr;

    engine::GridSurface* Grid = nullptr;
    engine::Node* Crane = nullptr;
    engine::Retained<engine::Timeline> CraneTimeline;
    engine::ImageView* HangingBomb = nullptr;
    engine::ImageView* FallingBomb = nullptr;

    engine::Node* Treasure = nullptr;
    engine::Retained<engine::Timeline> TreasureTimeline;
    engine::ImageView* ChestImage = nullptr;
    engine::Node* Attacker = nullptr;
    engine::Retained<engine::Timeline> AttackerTimeline;
    engine::Node* Muzzle = nullptr;

    engine::Node* Lightning = nullptr;
    engine::Retained<engine::Timeline> LightningTimeline;
    engine::Node* SharkLine = nullptr;
    engine::Retained<engine::Timeline> SharkLineTimeline;
    engine::Node* SharkSprites[3] = {};  // "Sprite_Front", "Sprite_Down", "Sprite_Top" by lane
    engine::Node* Poseidon = nullptr;
    engine::Retained<engine::Timeline> PoseidonTimeline;
    engine::Node* PanelGold = nullptr;
    engine::Label* LabelGoldF = nullptr;
    engine::Label* LabelScoreF = nullptr;
    engine::ParticleSystem* ParticleJack = nullptr;

    engine::ImageView* ImageStarC = nullptr;
    engine::Label* StarCTextScore = nullptr;
    engine::ParticleSystem* StarCParticle = nullptr;

    int StickFinger = -1;  // the finger that holds the stick
};
