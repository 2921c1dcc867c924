#pragma once

#include "core/CPopupFrame.h"
#include "core/Records.h"
#include "shop/CTutorialOverlay.h"

namespace engine {
class Button;
class CheckBox;
class Label;
class Node;
class ParticleSystem;
class ProgressBar;
}  // namespace engine

// One kept fish of the aquarium in detail: its name, picture (larger the better fed), grade, size,
// sale value, exp, food gauge and bonus item, and three buttons: feed (one unit of fish food, or
// with the ten-box ticked up to full: request 35), sell (request 32, then the popup closes with
// "2") and the cross ("1"). Fed values count up to their new figures. The fish is read again from
// its tank every update, except while a request runs (the sale takes it out of the tank), and
// only while its row is still there.
class CPopupFishSell : public CPopupFrame {
public:
    static constexpr int kTag = 10018;
    static constexpr const char* kLayout = "MainIcon/Aquarium/FishSellLayer.csb";
    static constexpr const char* kNotiName = "FishSellNoti";
    static constexpr int kOpenerId = 34;
    static constexpr int kFullText = 1125;
    static constexpr int kNoFoodText = 1124;
    static constexpr const char* kFedSound = "snd/s10.wav";
    static constexpr const char* kSoldSound = "snd/s09.wav";
    static constexpr int kTutoChapter = 7;
    static constexpr int kTutoPhase = 2;

    static CPopupFishSell* createScene() { return create(); }
    static CPopupFishSell* create() { return CreatePopup<CPopupFishSell>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupFishSell"; }
    // Fills the popup from the fish at that row (0-based, list order) of that tank.
    void SetInit(int tank, int row);
    void update(float dt) override;
    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void OnBackKey() override;
    void CloseEndAction(engine::Node* node) override;
    // "FishSellNoti": "1" clears busy.
    void OnNotiCode(int code) override;
    // The end of request 35 (fed) or 32 (sold).
    void CloseNetEnd() override;

    // What the popup shows now and counts up to.
    struct Figures {
        int gauge = 0;  // per cent
        int sale = 0;
        int exp = 0;
        float size = 0;
    };
    const Figures& GetShown() const { return Shown; }
    const Figures& GetTarget() const { return Target; }
    const tagFishData& GetFish() const { return Fish; }
    int GetTank() const { return Tank; }
    int GetRow() const { return Row; }
    int InProgress() const { return Working; }
    int IsSold() const { return Sold; }
    engine::Button* GetFeedButton() const { return BtnSend; }
    engine::Button* GetSellButton() const { return BtnCancel; }
    engine::Button* GetExitButton() const { return BtnExit; }
    engine::CheckBox* GetTenBox() const { return CheckTen; }
    engine::Node* GetFishPicture() const { return SprFish; }
    engine::Node* GetBonusPanel() const { return PanelBonus; }
    const CTutorialOverlay& GetTutorial() const { return Tutorial; }

private:
    void Feed();
    void Sell();
    void Pop_Noti(int textId, int closeKind);
    // The fish of the tank's list at the popup's row; null when the row is gone.
    tagFishData* FishInTank();
    void ShowBonus();
    void ShowFigures();

    engine::Button* BtnSend = nullptr;
    engine::Button* BtnCancel = nullptr;
    engine::Button* BtnExit = nullptr;
    engine::CheckBox* CheckTen = nullptr;
    engine::Label* LabelFood = nullptr;  // "Btn_send/Label_count"
    engine::ProgressBar* Gauge = nullptr;
    engine::Label* GaugeText = nullptr;
    engine::Node* SprFish = nullptr;
    engine::Node* SprRank = nullptr;
    engine::ParticleSystem* Particles = nullptr;
    engine::Node* PanelBonus = nullptr;
    CTutorialOverlay Tutorial;

    int Tank = 0;
    int Row = 0;
    tagFishData Fish;
    Figures Shown;
    Figures Target;
    int SaleStep = 1;
    int ExpStep = 1;
    float SizeStep = 0.1f;
    int Working = 0;  // a feed or a sale is under way
    int Sold = 0;
};
