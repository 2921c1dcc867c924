#pragma once

#include "shop/CShopPopup.h"

namespace engine {
class Button;
}

// The store chooser of the lobby's store button: three doors, the basic store (store kind 0), the
// cash store (kind 2) and the point shop (kind 8). The store or the shop opens over it; it closes
// by its cross or the back key and posts "1" to its opener.
class CPopupSelStore : public CShopPopup {
public:
    static constexpr int kTag = 10021;
    static constexpr const char* kLayout = "Store/SelectLayer.csb";
    static constexpr const char* kNotiName = "SelStoreNoti";
    static constexpr int kOpenerId = 11;
    // The tutorial chapter of the stores.
    static constexpr int kStoreChapter = 9;

    static CPopupSelStore* createScene() { return create(); }
    static CPopupSelStore* create() { return CreatePopup<CPopupSelStore>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupSelStore"; }
    void update(float dt) override { (void)dt; }
    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;
    // "SelStoreNoti": "1" clears busy; "50" clears busy and, after request 36, opens the chapter's
    // result.
    void OnNotiCode(int code) override;

    // ---- Children ----------------------------------------------------------------------------
    void Pop_BasicStore();
    void Pop_PointStore();
    void Pop_TutoResult();
    void Pop_TutoSkip(int chapter);
    void CallNetwork(int code);

    engine::Button* GetBasicButton() const { return BtnBasic; }
    engine::Button* GetCashButton() const { return BtnCash; }
    engine::Button* GetPointButton() const { return BtnPoint; }
    engine::Button* GetExitButton() const { return BtnExit; }

private:
    // The overlay of the phases the chooser owns, when one is due.
    void TutorialCheck();
    // During the store chapter: the overlay's own touches.
    void TutorialTouch(engine::RefCounted* sender);

    engine::Button* BtnBasic = nullptr;  // "Btn_money" of "Image_Sle1"
    engine::Button* BtnCash = nullptr;   // of "Image_Sle3"
    engine::Button* BtnPoint = nullptr;  // of "Image_Sle2"
    engine::Button* BtnExit = nullptr;
};
