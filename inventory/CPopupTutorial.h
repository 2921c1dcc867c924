#pragma once

#include <string>

#include "core/CPopupFrame.h"

namespace engine {
class Button;
class Node;
class Timeline;
}  // namespace engine

// The small pager of two pages ("Tutorial/TutoLayer1.csb" or "TutoLayer2.csb" by the pager's
// progress): "Btn_Next" turns to the second page, and past it the pager adds 1 to its progress,
// posts "1" and goes at once. The back key closes it at once. It has no panel and no bounce.
// Nothing in the game opens it.
class CPopupTutorial : public CPopupFrame {
public:
    static constexpr int kTag = 10034;
    static constexpr int kPages = 2;

    static CPopupTutorial* createScene() { return create(); }
    static CPopupTutorial* create() { return CreatePopup<CPopupTutorial>(); }

    // The layout for a progress of the pager (CGlobalData::TutoCheck2).
    static std::string Layout(int progress);

    bool init() override;
    const char* typeName() const override { return "CPopupTutorial"; }
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;

    int GetPage() const { return Page; }
    engine::Button* GetNextButton() const { return BtnNext; }

private:
    engine::Timeline* Timeline = nullptr;  // held by the overlay it runs on
    engine::Button* BtnNext = nullptr;
    int Page = 0;
};
