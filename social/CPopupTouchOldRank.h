#pragma once

#include "social/CRankPopup.h"

// The previous period's ranking of rank category 6 in ten fixed rows, from the game's data.
// Nothing in the lobby calls its opener.
class CPopupTouchOldRank : public CRankPopup {
public:
    static constexpr int kTag = 10088;
    static constexpr const char* kLayout = "MainIcon/Rank/OldRankLayer.csb";
    static constexpr const char* kNotiName = "PopupTouchOldRankNoti";
    static constexpr int kOpenerId = 80;
    static constexpr int kCategory = 6;
    static constexpr int kFixedRows = 10;

    static CPopupTouchOldRank* createScene() { return create(); }
    static CPopupTouchOldRank* create() { return CreatePopup<CPopupTouchOldRank>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupTouchOldRank"; }
    void update(float dt) override {}
    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void OnNotiCode(int code) override;

    void SetScroll();
    void CallNetwork(int code);
    // Fixed row k (1..10).
    engine::Node* GetFixedRow(int k) const;
};
