#pragma once

#include "shop/CShopPopup.h"

namespace engine {
class Button;
class DigitLabel;
class Label;
}  // namespace engine

// The chance offers on a catch: pay pearls (item 1131) or GP for a chance to multiply the catch's
// GP by 10 or 100; the price is taken win or lose (request 100). A win closes the panel with "10"
// and its message on the opener; a loss leaves the panel with its message. The catch results that
// would open it are not reached in the game.
class CPopupGPChance : public CShopPopup {
public:
    static constexpr int kTag = 10081;
    static constexpr const char* kLayout = "GamePlay/BGbb/ChanceLayer.csb";
    static constexpr const char* kNotiName = "PopupGPChanceNoti";
    static constexpr int kOpenerId = 73;
    static constexpr int kChancePearls = 1131;
    static constexpr int kGp = 4001;

    // The four offers, in the order of their marks on a win (1 pearls x10 .. 4 GP x100).
    enum Offer { kPearl10 = 0, kPearl100 = 1, kGp10 = 2, kGp100 = 3 };

    // One draw of an offer's chance: k wins in n (the chance settings); r in 0..n-1 wins when it
    // is at least n - k. No draw and no win while n is below 1.
    static bool Draw(int k, int n);

    static CPopupGPChance* createScene() { return create(); }
    static CPopupGPChance* create() { return CreatePopup<CPopupGPChance>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupGPChance"; }
    void update(float dt) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;
    // "PopupGPChanceNoti": "1" frees it; "50" after request 100 shows the outcome.
    void OnNotiCode(int code) override;

    void UpdateScore();
    void CallNetwork(int code);
    // A message box over the panel with a close kind.
    void Pop_Noti(int textId, int closeKind) { CShopPopup::Pop_Noti(textId, closeKind, kOpenerId); }
    // A message box on the opener, which stays after the panel has gone.
    void Pop_Noti2(int textId);
    void Pop_Store(int kind);
    // Takes an offer: the price checked, the draw, the payment and request 100.
    void Chance(int offer);

    engine::Button* GetOfferButton(int offer) const {
        return offer >= 0 && offer < 4 ? Offers[offer] : nullptr;
    }
    engine::Button* GetPearlButton() const { return BtnPearl; }
    engine::Button* GetExitButton() const { return BtnExit; }

private:
    int PearlPrice() const;
    int GpPrice() const;
    int GpValue() const;

    engine::Button* Offers[4] = {};
    engine::Button* BtnPearl = nullptr;
    engine::Button* BtnExit = nullptr;
    engine::Label* LabelGp = nullptr;
    engine::DigitLabel* LabelPearls = nullptr;
};
