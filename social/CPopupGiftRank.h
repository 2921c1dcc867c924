#pragma once

#include "social/CRankPopup.h"

// The current ranking of rank category 1, shown as it stands in the game's data (it asks the
// server for nothing). Nothing in the lobby calls its opener.
class CPopupGiftRank : public CRankPopup {
public:
    static constexpr int kTag = 10070;
    static constexpr const char* kLayout = "MainIcon/Rank/MRankLayer.csb";
    static constexpr const char* kNotiName = "PopupGiftRankNoti";
    static constexpr int kOpenerId = 37;
    static constexpr int kCategory = 1;
    static constexpr float kWidth = 720;
    static constexpr float kMinHeight = 270;
    static constexpr float kRowX = 360;

    static CPopupGiftRank* createScene() { return create(); }
    static CPopupGiftRank* create() { return CreatePopup<CPopupGiftRank>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupGiftRank"; }
    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void OnNotiCode(int code) override;
    void CloseNetEnd() override;

    void SetScroll();
    void SelectTab(int tab) { (void)tab; }
    void CallNetwork(int code);
};
