#pragma once

#include "core/CPopupFrame.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

// The purchase of the aquarium's next tank for pearls: the price of the tank, Buy, Cancel and the
// cross. A purchase takes the pearls, opens the tank and runs request 31; its end, or pearls too
// few, close the popup and leave a message box on the opener instead of posting to it (too few
// pearls: closing the box opens the pearl store). A plain close posts "1".
class CPopupAquaBuy : public CPopupFrame {
public:
    static constexpr int kTag = 10020;
    static constexpr const char* kLayout = "MainIcon/Aquarium/AquaBuyLayer.csb";
    static constexpr const char* kNotiName = "AquaBuyNoti";
    static constexpr int kOpenerId = 32;
    static constexpr int kNotEnoughText = 1085;
    static constexpr int kBoughtText = 1090;

    // How the popup closed.
    enum Result { kClosed = 0, kNotEnough = 1, kBought = 2 };

    static CPopupAquaBuy* createScene() { return create(); }
    static CPopupAquaBuy* create() { return CreatePopup<CPopupAquaBuy>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupAquaBuy"; }
    // The tank to buy (0..9); the price shown is that of CGlobalData::AquaSel.
    void SetInit(int tank);
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;
    // "AquaBuyNoti": "1" clears busy.
    void OnNotiCode(int code) override;
    // The end of request 31: bought.
    void CloseNetEnd() override;
    // The back key closes as the cross does, unless a tutorial chapter runs.
    void OnBackKey() override;

    int GetTank() const { return Tank; }
    int GetResult() const { return CloseResult; }
    engine::Button* GetBuyButton() const { return BtnSend; }
    engine::Button* GetCancelButton() const { return BtnCancel; }
    engine::Button* GetExitButton() const { return BtnExit; }
    engine::Label* GetPriceLabel() const { return LabelPrice; }

private:
    void Buy();

    engine::Button* BtnSend = nullptr;
    engine::Button* BtnCancel = nullptr;
    engine::Button* BtnExit = nullptr;
    engine::Label* LabelPrice = nullptr;  // "Bar_Pay/Label_count"
    int Tank = 0;
    int CloseResult = kClosed;
    int MessageId = 0;
};
