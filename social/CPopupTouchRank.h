#pragma once

#include "social/CRankPopup.h"

namespace engine {
class Button;
}

// The ranking of the lobby's rank button: rank category 2, now (request 108) or the previous
// period (request 109), switched by "Btn_Rank".
class CPopupTouchRank : public CRankPopup {
public:
    static constexpr int kTag = 10087;
    static constexpr const char* kLayout = "MainIcon/Rank/MRankLayer.csb";
    static constexpr const char* kNotiName = "PopupTouchRankNoti";
    static constexpr int kOpenerId = 79;
    static constexpr int kCategory = 2;
    static constexpr float kWidth = 710;
    static constexpr float kMinHeight = 270;
    static constexpr float kRowX = 355;

    static CPopupTouchRank* createScene() { return create(); }
    static CPopupTouchRank* create() { return CreatePopup<CPopupTouchRank>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupTouchRank"; }
    void update(float dt) override;
    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    // "PopupTouchRankNoti": "1" frees it; "50" (a ranking loaded) frees it and shows the rows.
    void OnNotiCode(int code) override;

    void SetScroll();
    void CallNetwork(int code);

    engine::Button* GetRankButton() const { return BtnRank; }

private:
    engine::Button* BtnRank = nullptr;
};
