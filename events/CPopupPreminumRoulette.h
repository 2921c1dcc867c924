#pragma once

#include "events/CRoulettePopup.h"

namespace engine {
class ImageView;
class Label;
class Node;
}  // namespace engine

// The lobby's premium roulette: a wheel of the slots the server's wheel load sent (request 21, run
// by the lobby before it opens), turned once or ten times for premium-roulette tickets (item 1039)
// by request 22; the wheel stops on the slot of the first prize drawn, and a prize display shows
// what was won. Its layout's own timeline is its entrance, and it closes at once.
class CPopupPreminumRoulette : public CRoulettePopup {
public:
    static constexpr int kTag = 10009;
    static constexpr const char* kLayout = "MainIcon/Roulette/PRouletteLayer.csb";
    static constexpr const char* kNotiName = "PremiumRouletteNoti";
    static constexpr int kOpenerId = 10;
    static constexpr int kTicket = 1039;
    // Slots the wheel has widgets for.
    static constexpr int kSlots = 21;

    // The wheel's angle for a winning slot: 2880 - slot x 17.14 - 8.5, truncated toward zero.
    static int SlotAngle(int slot);

    static CPopupPreminumRoulette* createScene() { return create(); }
    static CPopupPreminumRoulette* create() { return CreatePopup<CPopupPreminumRoulette>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupPreminumRoulette"; }
    void update(float dt) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void OnBackKey() override;
    // "PremiumRouletteNoti": "1" frees it; "50" after request 22 turns the wheel.
    void OnNotiCode(int code) override;

    // The slots of the wheel load on the wheel.
    void First();
    void CSBEndAction() override;
    // The wheel has stopped: the prize display.
    void RouletteEndAction() override;
    void Pop_Store();

    engine::Node* GetWheel() const { return Pan; }
    engine::Button* GetTenButton() const { return BtnX10; }
    engine::ImageView* GetSlotImage(int slot) const;
    engine::Label* GetSlotLabel(int slot) const;

protected:
    void ShowButtons(bool on) override;

private:
    // A spin of n draws, when the tickets are there.
    void Spin(int n);

    engine::Node* Pan = nullptr;
    engine::Button* BtnX10 = nullptr;
    engine::ImageView* SlotImages[kSlots] = {};
    engine::Label* SlotLabels[kSlots] = {};
    // A spin's request is out.
    bool Spinning = false;
};
