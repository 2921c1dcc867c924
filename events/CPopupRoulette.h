#pragma once

#include "events/CRoulettePopup.h"

namespace engine {
class DigitLabel;
class Node;
class Sprite;
}  // namespace engine

// The ticket roulette: an eight-slot wheel paid with roulette tickets (item 1004). Nothing in the
// game opens it. At the end of its entrance it loads its wheel (request 21); a spin runs request
// 22, the wheel turns to the slot of the first prize and the prize display shows it.
class CPopupRoulette : public CRoulettePopup {
public:
    static constexpr int kTag = 10011;
    static constexpr const char* kLayout = "MainIcon/Roulette/RouletteLayer.csb";
    static constexpr const char* kNotiName = "RouletteNoti";
    static constexpr int kOpenerId = 9;
    static constexpr int kTicket = 1004;
    static constexpr int kSlots = 8;

    static CPopupRoulette* createScene() { return create(); }
    static CPopupRoulette* create() { return CreatePopup<CPopupRoulette>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupRoulette"; }
    void update(float dt) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void OnBackKey() override;
    void OnNotiCode(int code) override;

    // The entrance is over: the wheel's load.
    void CSBEndAction() override;
    // The wheel's slots drawn (after the load).
    void CloseRouletteList();
    void First();
    // The wheel turned to the winning slot (after the draw).
    void CloseRoulettNetwork();
    void RouletteEndAction() override;
    void Pop_Steam() {}

    engine::Node* GetWheel() const { return Wheel; }

protected:
    void ShowButtons(bool on) override;

private:
    engine::Node* Wheel = nullptr;
    engine::Sprite* SlotSprites[kSlots] = {};
    engine::DigitLabel* SlotLabels[kSlots] = {};
};
