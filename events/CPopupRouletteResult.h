#pragma once

#include "shop/CShopPopup.h"

namespace engine {
class Button;
class DigitLabel;
class Label;
class Node;
class Sprite;
}  // namespace engine

// The prize display: one prize (its name, icon and count) with the overlay and sound of its prize
// grade (the item's effect: 1 normal, 2 high, 3 jackpot). The opener fills it with one of its fill
// operations before adding it; closing it tells the opener by the opener's id: the roulettes and the
// quest list (9, 10, 29) get their ResultData() called, the fish book and the video rewards (43, 45,
// 48) "1", any other opener (the bonus wheel after a run) "61".
class CPopupRouletteResult : public CShopPopup {
public:
    static constexpr int kTag = 10010;
    static constexpr const char* kLayout = "MainIcon/Roulette/RulResultLayer.csb";
    static constexpr const char* kNotiName = "RResultNoti";
    static constexpr int kOpenerId = 47;
    // Opener ids that get their ResultData() called.
    static constexpr int kTicketRoulette = 9;
    static constexpr int kPremiumRoulette = 10;
    static constexpr int kQuestList = 29;

    // The overlay layout and the sound of a prize grade; empty outside 1..3.
    static const char* GradeLayout(int grade);
    static const char* GradeSound(int grade);

    static CPopupRouletteResult* createScene() { return create(); }
    static CPopupRouletteResult* create() { return CreatePopup<CPopupRouletteResult>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupRouletteResult"; }
    // As every popup's, and "Label_name3" is hidden.
    bool SetCreate(const std::string& name, int openerId, int tag);

    // ---- Fills ---------------------------------------------------------------------------------
    // The slot the last spin stopped on.
    void SetRouletteInit();
    void SetQuestInit(int itemId, int count);
    void SetFishbookInit(int itemId, int count);
    // The rewarded video's reward.
    void SetUnityAdsinit();
    // Premium-roulette tickets.
    void SetMixInit(int count);
    // The row of the last winning slot of the premium roulette's own table, one of it.
    void SetPremiumRouletteInit();

    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;
    void OnNotiCode(int code) override;
    // The end of request 68 (nothing starts it): the face hidden, and the display closes.
    void CloseNetEnd() override;
    void CallNetwork(int code);
    void Pop_Noti(int textId) { CShopPopup::Pop_Noti(textId, 0, kOpenerId); }

    int GetItem() const { return Item; }
    int GetCount() const { return Count; }
    // The grade overlay shown, or null.
    engine::Node* GetOverlay() const { return Overlay; }
    engine::Button* GetOkButton() const { return BtnOk; }
    engine::Button* GetExitButton() const { return BtnExit; }

private:
    void Show(int itemId, int count);

    engine::Button* BtnOk = nullptr;
    engine::Button* BtnExit = nullptr;
    engine::Label* LabelName2 = nullptr;
    engine::Sprite* SprItme = nullptr;
    engine::DigitLabel* LabelCount = nullptr;
    engine::Node* LabelName3 = nullptr;
    engine::Node* ImageFace = nullptr;
    engine::Button* BtnFace = nullptr;
    engine::Node* Overlay = nullptr;  // held by the display
    int Item = 0;
    int Count = 0;
};
