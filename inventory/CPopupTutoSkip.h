#pragma once

#include <string>

#include "shop/CShopPopup.h"

namespace engine {
class Button;
}

// The question that opens a tutorial chapter (CGlobalData::TutoKind): take it now (some chapters
// save the tutorial first, chapter 8 also credits its reward), not now (any key does the same), or
// leave the tutorial through its confirmation. It stays busy until a child answers "1", and posts
// "1" to its opener when it closes.
class CPopupTutoSkip : public CShopPopup {
public:
    static constexpr int kTag = 10033;
    static constexpr const char* kNotiName = "TutoSkipNoti";
    static constexpr int kOpenerId = 38;
    // The result of the leave confirmation that left the tutorial.
    static constexpr int kLeft = 99;

    static CPopupTutoSkip* createScene() { return create(); }
    static CPopupTutoSkip* create() { return CreatePopup<CPopupTutoSkip>(); }

    // The chapter's question: chapters 1 and 2 have pages of their own.
    static std::string Layout(int chapter);
    // The request that "Btn_ok" runs for a chapter, 0 for none.
    static int RequestFor(int chapter);

    bool init() override;
    const char* typeName() const override { return "CPopupTutoSkip"; }
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void onKeyReleased(engine::KeyCode key, engine::InputEvent* event) override;
    void CloseEndAction(engine::Node* node) override;
    // "TutoSkipNoti": "1" clears busy; "50" after request 36 or 37 starts the chapter; "99" closes.
    void OnNotiCode(int code) override;

    void Pop_TutoExit();
    void CallNetwork(int code);

    engine::Button* GetOkButton() const { return BtnOk; }
    engine::Button* GetSkipButton() const { return BtnSkip; }
    engine::Button* GetCancelButton() const { return BtnCancel; }

private:
    // The chapter is taken now: the screen that owns its phase 0 starts it.
    void Take();
    // Not now: the chapter marked declined and no chapter running.
    void Decline();

    engine::Button* BtnOk = nullptr;
    engine::Button* BtnSkip = nullptr;
    engine::Button* BtnCancel = nullptr;
};
