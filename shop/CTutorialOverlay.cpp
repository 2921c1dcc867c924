/*
 * Shows a tutorial phase's pages and turns them, keeping the position in the global TutoStep and
 * TutoStepMax. Show must succeed before Next has a button to match, and EndPhase moves on to the
 * next phase and clears the pointers.
 */
#include "shop/CTutorialOverlay.h"

#include <cstdio>

#include "core/CGlobalData.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

std::string CTutorialOverlay::File(int chapter, int phase) {
    char name[64];
    // Only the chapter is padded: chapter 3, phase 1 gives "Tutorial/Tutorial03/TutoLayer1.csb".
    std::snprintf(name, sizeof name, "Tutorial/Tutorial%02d/TutoLayer%d.csb", chapter, phase);
    return name;
}

bool CTutorialOverlay::Show(engine::Node* parent, CBasicUtil& util, const CBasicUtil::TouchListener& listener) {
    CGlobalData* g = CBasicUtil::G_Data();
    const std::string file = File(g->TutoKind, g->TutoPhase);
    // The old overlay goes before the new one loads, so a failed load leaves IsUp false.
    if (m_overlay != nullptr) m_overlay->removeFromParent(true);
    m_overlay = nullptr;
    m_timeline = nullptr;
    m_next = nullptr;
    engine::Node* overlay = util.GetSCB(parent, file);
    if (overlay == nullptr) return false;
    m_overlay = overlay;
    g->TutoStep = 0;
    g->TutoStepMax = 0;
    m_timeline = util.GetSCBTimeline(file);
    if (m_timeline != nullptr) {
        overlay->runTimeline(m_timeline);
        m_timeline->playAnimation("tuto1", false);
        g->TutoStepMax = m_timeline->animationCount();
    }
    m_next = util.KvButton(overlay, "Btn_Next", listener);
    return true;
}

bool CTutorialOverlay::Next(engine::RefCounted* sender) {
    if (m_next == nullptr || sender != m_next) return false;
    CGlobalData* g = CBasicUtil::G_Data();
    // Steps count from 0 but animations from "tuto1": step 0 becomes 1 and plays "tuto2". With
    // three pages it stops at step 2. Without a timeline the maximum is 0 and no page turns.
    if (g->TutoStep < g->TutoStepMax && !OnLastPage()) {
        ++g->TutoStep;
        if (m_timeline != nullptr) m_timeline->playAnimation("tuto" + std::to_string(g->TutoStep + 1), false);
    }
    // True on the last page as well: it means the button was recognised, not that a page turned.
    return true;
}

bool CTutorialOverlay::OnLastPage() {
    const CGlobalData* g = CBasicUtil::G_Data();
    return g->TutoStep + 1 == g->TutoStepMax;
}

void CTutorialOverlay::EndPhase() {
    CGlobalData* g = CBasicUtil::G_Data();
    g->TutoOn = 0;
    ++g->TutoPhase;
    if (m_overlay != nullptr) {
        m_overlay->stopActionsAndTimeline();
        m_overlay->removeFromParent(true);
    }
    m_overlay = nullptr;
    m_timeline = nullptr;
    m_next = nullptr;
}
