#pragma once

#include "shop/CShopPopup.h"

namespace engine {
class Button;
class DigitLabel;
}  // namespace engine

// The shop paid in points (item 1061): the records of store kind 8 as a scrolling row of cells, a
// chosen one confirmed through the purchase question. Opened by the store chooser; closing posts
// "1" to it.
class CPopupPointShop : public CShopPopup {
public:
    static constexpr int kTag = 10025;
    static constexpr const char* kLayout = "Store/CPStoreLayer.csb";
    static constexpr const char* kNotiName = "PointShopNoti";
    static constexpr int kOpenerId = 14;
    static constexpr int kKind = 8;
    static constexpr int kMaxCells = 20;
    static constexpr int kPoints = 1061;

    static CPopupPointShop* createScene() { return create(); }
    static CPopupPointShop* create() { return CreatePopup<CPopupPointShop>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupPointShop"; }
    void update(float dt) override;
    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;
    // "PointShopNoti": "1" frees the shop.
    void OnNotiCode(int code) override;

    // The grid of a store kind.
    void SetScroll(int kind);
    // The points held.
    void UpdateScore();
    void Pop_StoreQuestion();
    void Pop_Noti(int textId, int closeKind) { CShopPopup::Pop_Noti(textId, closeKind, kOpenerId); }
    void CallNetwork(int code);

    engine::Button* GetExitButton() const { return BtnExit; }

private:
    void TutorialTouch(engine::RefCounted* sender);

    engine::Button* BtnExit = nullptr;
    engine::DigitLabel* LabelPoints = nullptr;
};
