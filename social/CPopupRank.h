#pragma once

#include "engine/base/Object.h"
#include "social/CRankPopup.h"

namespace engine {
class ImageView;
class Node;
class Sprite;
class Widget;
}  // namespace engine

// The ranking of rank categories 2 and 3 on two tabs (request 41), with a notice panel that shows
// the picture of the server's "RankUrl" page and opens its link when touched.
class CPopupRank : public CRankPopup {
public:
    static constexpr int kTag = 10038;
    static constexpr const char* kLayout = "MainIcon/Rank/RankLayer.csb";
    static constexpr const char* kNotiName = "RankNoti";
    static constexpr int kOpenerId = 36;
    static constexpr const char* kEventTitle = "RankUrl";
    static constexpr float kWidth = 430;
    static constexpr float kMinHeight = 240;
    static constexpr float kRowX = 215;

    static CPopupRank* createScene() { return create(); }
    static CPopupRank* create() { return CreatePopup<CPopupRank>(); }

    ~CPopupRank() override;
    bool init() override;
    const char* typeName() const override { return "CPopupRank"; }
    void update(float dt) override;
    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    // "RankNoti": "1" frees it.
    void OnNotiCode(int code) override;
    // The end of request 41: the shown tab's rows.
    void CloseNetEnd() override;

    void SelectTab(int tab);
    void SetScroll();
    void CallNetwork(int code);

    int GetTab() const { return Tab; }
    engine::Node* GetNoticePanel() const { return Notice; }
    engine::Sprite* GetNoticePicture() const { return NoticePicture; }

private:
    int Tab = 0;
    engine::Node* TabSel[2] = {};
    engine::Widget* TabUnsel[2] = {};
    engine::Widget* Notice = nullptr;
    engine::Sprite* NoticePicture = nullptr;  // held by the panel
};
