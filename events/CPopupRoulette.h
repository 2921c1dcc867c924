#pragma once

#include "shop/CShopPopup.h"

namespace engine {
class Button;
class DigitLabel;
class Node;
class Sprite;
}  // namespace engine

// The ticket roulette: an eight-slot wheel paid with roulette tickets (item 1004). Nothing in the
// game opens it. At the end of its entrance it loads its wheel (request 21); a spin runs request
// 22, the wheel turns to the slot of the first prize and the prize display shows it.
class CPopupRoulette : public CShopPopup {
public:
    static constexpr int kTag = 10011;
    static constexpr const char* kLayout = "MainIcon/Roulette/RouletteLayer.csb";
    static constexpr const char* kNotiName = "RouletteNoti";
    static constexpr int kOpenerId = 9;
    static constexpr int kTicket = 1004;
    static constexpr int kSlots = 8;

    enum State { kOpening = 0, kReady = 1, kTurning = 2, kTurned = 3 };

    static CPopupRoulette* createScene() { return create(); }
    static CPopupRoulette* create() { return CreatePopup<CPopupRoulette>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupRoulette"; }
    void update(float dt) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void OnBackKey() override;
    void CloseEndAction(engine::Node* node) override;
    void OnNotiCode(int code) override;

    // The entrance is over: the wheel's load.
    void CSBEndAction();
    // The wheel's slots drawn (after the load).
    void CloseRouletteList();
    void First();
    // The wheel turned to the winning slot (after the draw).
    void CloseRoulettNetwork();
    void RouletteEndAction();
    void ResultData();
    void CallNetwork(int code);
    void Pop_Inven();
    void Pop_Steam() {}

    int GetState() const { return State; }
    engine::Button* GetStartButton() const { return BtnStart; }
    engine::Button* GetBackButton() const { return BtnBack; }
    engine::Node* GetWheel() const { return Wheel; }

private:
    void ShowButtons(bool on);

    engine::Button* BtnStart = nullptr;
    engine::Button* BtnBack = nullptr;
    engine::Button* BtnLV = nullptr;
    engine::Button* BtnRoullet = nullptr;
    engine::Node* Wheel = nullptr;
    engine::Sprite* SlotSprites[kSlots] = {};
    engine::DigitLabel* SlotLabels[kSlots] = {};
    engine::DigitLabel* LabelTickets = nullptr;
    int State = kOpening;
};
