#pragma once

#include "core/CPopupFrame.h"
#include "core/Records.h"
#include "shop/CTutorialOverlay.h"

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

// What the single catch result (CPopupResultGame) and the fish-net detail
// (CPopupResultFishnetDetail) share: the card "GamePlay/Result/popupFISH.csb" (base "ResultPopup")
// that shows CGlobalData::CatchFish (its name, picture, grade, size, exp, sale value, the catch's
// points and GP, its new-record mark), the result layer of its fish's effect played over it, and
// three actions: keep it in the first owned tank with room (request 29, or message 1126 when every
// tank is full), sell it (request 30) and take a special prize; the GP chance opens over it.
class CCatchCard : public CPopupFrame {
public:
    static constexpr const char* kLayout = "GamePlay/Result/popupFISH.csb";
    static constexpr const char* kBase = "ResultPopup";
    static constexpr int kNoRoomText = 1126;
    static constexpr int kNoRoomClose = 5;  // the box posts nothing back
    static constexpr int kTakeText = 1017;
    static constexpr const char* kKeptSound = "snd/s11.wav";
    static constexpr const char* kSoldSound = "snd/s09.wav";
    static constexpr float kGpRefresh = 0.1f;

    void update(float dt) override;

    // The result layer and sound of a fish-table effect (1 normal, 2 high, 3 jackpot); null for
    // any other.
    static const char* ResultLayout(int effect);
    static const char* ResultSound(int effect);

    engine::Button* GetKeepButton() const { return Btn1; }
    engine::Button* GetSellButton() const { return Btn2; }
    engine::Button* GetTakeButton() const { return Btn3; }
    engine::Button* GetChanceButton() const { return BtnChance; }
    engine::Node* GetResultLayer() const { return ResultLayer; }
    engine::Node* Find(const char* name) const;
    int InProgress() const { return Working; }
    const CTutorialOverlay& GetTutorial() const { return Tutorial; }

protected:
    // Loads the card (played once), finds its widgets and wires its buttons; false when the layout
    // does not load.
    bool InitCard();
    // Steps every card does to show CatchFish: labels, pictures, the chance button, and the grades
    // 8 and 9 (no keeping; 9 only taken).
    void FillCard();
    // The result layer of the catch over the card, once.
    void PlayResult(const char* layout, const char* sound);
    void ShowChance();
    void RefreshGp();
    // Keep: the first owned tank with room becomes the catch's, request 29; else message 1126.
    void Keep(int ownId);
    // Sell: gold, exp and quests credited here, request 30.
    void Sell(int ownId);
    void OpenChance();
    // The end of a keep (the catch's copy into its tank, its sound) or a sale (its sound).
    static void KeptOrSold(int netKind);
    void Pop_Noti(int textId, int closeKind, int ownId);
    // True while the catch may be shown its chance button.
    static bool ChanceOffered();

    engine::Button* Btn1 = nullptr;  // keep
    engine::Button* Btn2 = nullptr;  // sell
    engine::Button* Btn3 = nullptr;  // take
    engine::Button* BtnChance = nullptr;
    engine::Node* ImageNewscore = nullptr;
    engine::Node* ImageFace = nullptr;
    engine::Node* PanelBonus = nullptr;
    engine::Node* ResultLayer = nullptr;  // held by the popup
    CTutorialOverlay Tutorial;
    int ChanceOpenerId = 0;  // the card's own opener id, given to its children
    float GpClock = 0;
    int Working = 0;  // a request of the card runs
};
