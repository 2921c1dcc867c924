#pragma once

#include <string>

#include "core/CBasicUtil.h"

namespace engine {
class Button;
class Node;
class RefCounted;
class Timeline;
}  // namespace engine

// The page set of the running tutorial chapter's phase over a store or prize screen
// ("Tutorial/Tutorial%02d/TutoLayer%d.csb" with CGlobalData::TutoKind and TutoPhase): its timeline
// runs, "tuto1" plays, "Btn_Next" turns the pages, and the phase's own button ends it. The screen
// that shows it owns the overlay as a child; this keeps only where it is.
class CTutorialOverlay {
public:
    static std::string File(int chapter, int phase);

    // Shows the overlay on the parent (TutoStep 0, TutoStepMax the overlay's page count) with
    // "Btn_Next" wired to the listener. False, with nothing shown, when the chapter and phase have
    // no pages.
    bool Show(engine::Node* parent, CBasicUtil& util, const CBasicUtil::TouchListener& listener);
    bool IsUp() const { return m_overlay != nullptr; }
    engine::Node* Overlay() const { return m_overlay; }
    engine::Button* NextButton() const { return m_next; }

    // The sender was "Btn_Next": the next page, unless this is the last one (the last page stays
    // until the phase's own button ends it). False for any other sender.
    bool Next(engine::RefCounted* sender);
    // TutoStep + 1 is TutoStepMax.
    static bool OnLastPage();
    // The phase is over: TutoOn 0, TutoPhase + 1, the overlay stopped and removed.
    void EndPhase();

private:
    engine::Node* m_overlay = nullptr;  // held by the screen as its child
    engine::Timeline* m_timeline = nullptr;
    engine::Button* m_next = nullptr;
};
