#pragma once

#include <map>
#include <vector>

#include "core/CEncryption.h"
#include "core/Records.h"
#include "engine/layout/Timeline.h"
#include "play/catch/CatchRules.h"
#include "play/entry/CPopupSelFCItem.h"
#include "play/frame/CPlayScene.h"

namespace engine {
class Button;
class DigitLabel;
class ImageView;
class Label;
class Node;
class ProgressBar;
class Sprite;
}  // namespace engine

// The Catch play scene: one to four lanes (the mode's row + 1) on one of the four fishing places.
// Fish swim along the lanes; a tap on a lane's button while the leading fish's catch point is in
// the lane's zone catches it (Perfect in its narrow centre). Catches fill the power gauge and
// score; misses drain it; ten hits on a full gauge start a fever of doubled scores. The run is
// cleared by surviving 90 s of play and lost when the gauge empties. The rules are CatchRules';
// this scene draws the random numbers, reads the clock and shows the lanes.
class CGamePlay : public CPlayScene {
public:
    static constexpr int kNameText = 1700;
    static constexpr int kStageText = 1422;  // + the mode's row
    static constexpr int kTicket = 1141;
    static constexpr int kPearl = 1002;
    static constexpr int kFishZ = 50;
    static constexpr int kScoreZ = 22;
    static constexpr int kParticleZ = 60;
    static constexpr const char* kGaugeLayout = "GamePlay/Gauge1.8.csb";
    static constexpr const char* kButtonLayout = "GamePlay/GamePlayBtn.csb";
    static constexpr const char* kJudgeLayout = "GamePlay/MissTNode.csb";
    static constexpr const char* kCatFireLayout = "GamePlay/Cat_FvNode.csb";
    static constexpr const char* kGaugeFireLayout = "GamePlay/GauFvNode.csb";
    static constexpr const char* kCrackLayout = "GamePlay/CBcrack_Node.csb";
    static constexpr const char* kStarParticle = "Particle/star/particle_texture.plist";
    static constexpr const char* kPointPicture = "GamePlay/BGbb/point_bb.png";
    static constexpr const char* kEyePicture = "GamePlay/Reefstorm/Xeye.png";
    static constexpr const char* kEffect8 = "GamePlay/Reefstorm/Effect8_Node.csb";
    static constexpr const char* kEffect13 = "GamePlay/Reefstorm/Effect13_Node.csb";
    static constexpr const char* kCatchSound = "snd/s09.wav";
    static constexpr const char* kShieldSound = "snd/s07.wav";
    static constexpr const char* kFeverSound = "snd/s43.wav";
    static constexpr const char* kFeverEndSound = "snd/s55.wav";

    // Creates the layer and adds it to the scene (CGlobalData::SceneChange only).
    static CGamePlay* createScene(engine::Scene* scene) { return CreateOn<CGamePlay>(scene); }
    CGamePlay();

    // One fish on screen: 50 slots, made once and used again.
    struct LaneFish {
        int id = 0;  // slot number + 1
        int state = CatchRules::kFree;
        int lane = 0;
        int reversed = 0;
        int grade = 0;
        int code = 0;
        int offsetX = 0;
        int offsetY = 0;
        engine::ImageView* image = nullptr;
        engine::ImageView* point = nullptr;
        std::vector<engine::ImageView*> eyes;
        engine::Node* effect8 = nullptr;
        engine::Node* effect13 = nullptr;
        tagFishData record;
    };
    struct ScoreText {
        bool inUse = false;
        engine::Label* text = nullptr;
    };

    void GamePlayNotification(engine::Object* value) { PlayNotification(value); }

    // ---- Lanes and fish ---------------------------------------------------------------------
    void GetGradeByFish();
    void InitFish();
    void InitGameFish();
    void InitGame();
    void Setfish(int lane);
    void SetFishState(int slot, int state);
    // A lane button's tap (its user number is the lane + 1).
    void touchImage(engine::RefCounted* sender);
    void TapLane(int lane);
    void SetText(int judge, int lane);
    void SetParticle(int x, int y);

    // ---- Score, power and the run -----------------------------------------------------------
    void AddScore(int slot, int grade, int judge);
    void SetAddCombo();
    void ComboEnd();
    void SetScore(engine::Vec2 position, int score);
    void ScoreAniEnd(int entry);
    void SetCatFace(int face);
    void UpdateScore();
    void EqualInit();
    void ItemInit();
    void GameAgain();
    void CrackAniEnd();
    // The run item picker: its "6" starts the attempt.
    void Pop_ExtraItem() { OpenPopup<CPopupSelFCItem>(CPopupSelFCItem::kTag); }
    void Pop_GameResult();
    void StartAniEnd() override;
    void OutClearEnd() override;

    // ---- What tests and the benchmark read --------------------------------------------------
    const LaneFish& Slot(int slot) const { return FishSlots[slot]; }
    // The world point of the fish's catch point, and of a lane's zone.
    engine::Vec2 PointOf(int slot) const;
    engine::Vec2 ZoneOf(int lane) const;
    // The bounding box of the fish's catch point, as a tap judges it.
    CatchRules::Box PointBox(int slot) const;
    engine::ImageView* LaneButton(int lane) const { return lane >= 0 && lane < 4 ? Lanes[lane].touch : nullptr; }
    engine::Node* LanePanel(int lane) const { return lane >= 0 && lane < 4 ? Lanes[lane].panel : nullptr; }
    engine::Node* JudgeNode(int lane) const { return lane >= 0 && lane < 4 ? Lanes[lane].text : nullptr; }
    int RawScore() const;
    int RawGold() const;
    engine::ProgressBar* GetPowerBar() const { return LoadingBarPower; }
    engine::Node* GetShieldImage() const { return ImageCB; }
    engine::Button* GetTicketButton() const { return BtnTicket; }
    engine::Button* GetPearlButton() const { return BtnPearl; }
    engine::Node* GetCatFire() const { return NodeCatFire; }
    engine::ImageView* GetCatFace() const { return ImageCatFace; }
    engine::Node* GetComboPanel() const { return PanelCombo; }
    engine::Label* GetScoreLabel() const { return LabelScore; }
    engine::Label* GetTimeLabel() const { return LabelTimeCount; }
    int ScoreTextsInUse() const;

    int LaneCount = 0;
    float SpawnElapsed[CatchRules::kLanes] = {};
    float SpawnInterval[CatchRules::kLanes] = {1, 1, 1, 1};
    int TimeLimit = CatchRules::kTimeLimit;
    std::map<int, tagFishData> GradeFish[CatchRules::kGrades];
    LaneFish FishSlots[CatchRules::kSlots];
    ScoreText ScoreTexts[CatchRules::kSlots];
    // Power, fever, shields, the power item and the combo (the game state's CatchCombo).
    CatchRules::CatchRun Rules;
    _ENUMBER CatchScore;
    _ENUMBER CatchGoldCell;

protected:
    bool BuildScreen() override;
    void StartRun() override;
    void PlayUpdate(float dt) override;
    void OnButton(engine::RefCounted* sender) override;
    void FreezePlay() override;
    void OnContinue() override { GameAgain(); }
    void OnRunItemsChosen() override;
    void OnResultJobEnd() override { Pop_GameResult(); }

private:
    struct LaneWidgets {
        engine::Node* panel = nullptr;
        engine::Node* bar = nullptr;
        engine::Node* area = nullptr;
        engine::ImageView* touch = nullptr;
        engine::Node* text = nullptr;
        engine::ImageView* stamp = nullptr;
        engine::Retained<engine::Timeline> timeline;
    };
    static const CEncryption& Code();
    void BuildPlace();
    void BuildGauge();
    void BuildButtons();
    void MakeSlotNodes(LaneFish& fish);
    void PlacePoint(LaneFish& fish);
    void FishCreateAniEnd(int slot);
    void FishMoveAniEnd(int slot);
    void ShowShields();
    void ShieldUsed();
    void ShowPower();
    engine::Vec2 EndOf(const LaneFish& fish) const;

    LaneWidgets Lanes[CatchRules::kLanes];
    engine::Node* Gauge = nullptr;
    engine::Node* Buttons = nullptr;
    engine::Sprite* Bite = nullptr;
    engine::Sprite* UnderFish[3] = {};
    engine::Sprite* Rod = nullptr;
    engine::Node* PanelCombo = nullptr;
    engine::Label* LabelCombo = nullptr;
    engine::ProgressBar* LoadingBarPower = nullptr;
    engine::ImageView* ImageCatFace = nullptr;
    engine::Node* NodeCatFire = nullptr;
    engine::Node* NodeFvGauge = nullptr;
    engine::Button* BtnTicket = nullptr;
    engine::Button* BtnPearl = nullptr;
    engine::DigitLabel* TicketCount = nullptr;
    engine::DigitLabel* PearlCount = nullptr;
    engine::Label* LabelScore = nullptr;
    engine::Node* ImageTime = nullptr;
    engine::Label* LabelTimeCount = nullptr;
    engine::Label* LabelStage = nullptr;
    engine::Node* ImageCB = nullptr;
    engine::Label* LabelShields = nullptr;
    engine::Node* Crack = nullptr;
    engine::Retained<engine::Timeline> CrackTimeline;
    engine::Label* ScoreTemplate = nullptr;
    bool EyesExist = false;
    bool EffectsExist = false;
    // What the counters show, so that an unchanged figure is not set again every frame.
    int ShownTickets = -1;
    int ShownPearls = -1;
    int ShownScore = -1;
    int ShownTime = -1;
};
