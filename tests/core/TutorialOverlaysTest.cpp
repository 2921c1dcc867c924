// The tutorial's page sets, one for each chapter and phase a screen's hook opens: each loads
// through the shared overlay, pages with "Btn_Next" to its last page and stays there, and every
// page a player reads is a text of the table.
#include <gtest/gtest.h>

#include <string>

#include "core/CBasicUtil.h"
#include "core/CGlobalData.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "shop/CTutorialOverlay.h"
#include "tests/support/GameHarness.h"

namespace {

// How "Btn_Next" stands: none (a single page, or the hook wires none); it turns the pages and is gone on the last one
// (another button ends the phase there); it turns them and stays, doing nothing, on the last one;
// it also ends the phase on the last page.
enum class Next { None, Pages, PagesStaying, PagesAndLast };

struct Hook {
    int chapter;
    int phase;
    int pages;
    Next next;
    bool hand;  // the pointer shows on the last page
};

// Every (chapter, phase) a screen opens "Tutorial/Tutorial%02d/TutoLayer%d.csb" for.
const Hook kHooks[] = {
    // the single catch: Keep, Sell, Sell, Take, Take
    {2, 10, 2, Next::Pages, true},
    {2, 17, 2, Next::Pages, true},
    {2, 19, 1, Next::None, true},
    {4, 2, 2, Next::Pages, true},
    {5, 2, 2, Next::Pages, true},
    // the fish-net result (a tile, Sell All, the chapter's reward on Next), its detail (Take)
    {3, 6, 2, Next::Pages, true},
    {3, 8, 2, Next::Pages, true},
    {11, 5, 2, Next::PagesAndLast, true},
    {3, 7, 2, Next::Pages, true},
    // the keep confirmation (OK)
    {10, 5, 2, Next::Pages, true},
    // the ticket roulette (Spin, back) and its prizes (OK; none wired on the first)
    {8, 2, 2, Next::Pages, true},
    {8, 4, 2, Next::Pages, true},
    {8, 3, 1, Next::None, true},
    {8, 9, 2, Next::Pages, true},
    {8, 11, 1, Next::None, true},
    // the bag, its lists and the new-player gift
    {1, 2, 2, Next::PagesStaying, true},
    {1, 3, 2, Next::PagesAndLast, true},
    {2, 4, 2, Next::PagesStaying, true},
    {3, 2, 2, Next::PagesStaying, true},
    {8, 13, 2, Next::PagesAndLast, true},
    // the pause popup
    {2, 21, 3, Next::Pages, true},
    // the aquarium and its fish card
    {7, 1, 2, Next::PagesStaying, true},
    {7, 2, 2, Next::PagesStaying, true},
    {7, 3, 2, Next::PagesStaying, true},
    // the store chooser, the store, the point shop
    {9, 1, 1, Next::PagesStaying, true},
    {9, 2, 1, Next::PagesStaying, true},
    {9, 3, 1, Next::PagesStaying, true},
    {9, 4, 1, Next::PagesStaying, true},
    // the golf items
    {12, 2, 3, Next::Pages, false},
};

class TutorialOverlays : public game::testing::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        scene = startScene();
        g = CBasicUtil::G_Data();
        g->LanguageCode = "en";
        g->LanguageIdx = 1;
        g->Load_Language();
    }

    static engine::Node* Named(engine::Node* root, const std::string& name) {
        if (root == nullptr || root->name() == name) return root;
        for (engine::Node* child : root->children())
            if (engine::Node* hit = Named(child, name)) return hit;
        return nullptr;
    }

    // Each label's text id is a text of the table, and exactly one page label shows.
    void ExpectOnePageShown(engine::Node* overlay, int page) {
        int shown = 0;
        for (int i = 1; i <= 3; ++i) {
            auto* label = dynamic_cast<engine::Label*>(Named(overlay, "Label_page" + std::to_string(i)));
            if (label == nullptr) continue;
            EXPECT_GE(label->tag(), 1000) << label->name();
            EXPECT_FALSE(CBasicUtil::GetLangText(label->tag()).empty()) << label->name();
            if (label->isShown()) {
                ++shown;
                EXPECT_EQ(i, page + 1) << label->name();
            }
        }
        EXPECT_EQ(shown, 1);
    }

    engine::Scene* scene = nullptr;
    CGlobalData* g = nullptr;
    CBasicUtil util;
};

TEST_F(TutorialOverlays, EveryHooksPagesLoadAndTurnToTheLastOne) {
    for (const Hook& h : kHooks) {
        SCOPED_TRACE(CTutorialOverlay::File(h.chapter, h.phase));
        g->TutoKind = h.chapter;
        g->TutoPhase = h.phase;
        g->TutoOn = 0;
        CTutorialOverlay overlay;
        int taps = 0;
        ASSERT_TRUE(overlay.Show(scene, util, [&](engine::RefCounted*, engine::TouchStage) { ++taps; }));
        ASSERT_NE(overlay.Overlay(), nullptr);
        EXPECT_EQ(g->TutoStep, 0);
        EXPECT_EQ(g->TutoStepMax, h.pages);
        engine::Timeline* pages = overlay.Overlay()->timeline();
        ASSERT_NE(pages, nullptr);
        for (int page = 1; page <= h.pages; ++page) EXPECT_TRUE(pages->hasAnimation("tuto" + std::to_string(page)));
        EXPECT_FALSE(pages->hasAnimation("tuto" + std::to_string(h.pages + 1)));
        pages->playAnimation("tuto1", true);
        tick();
        ExpectOnePageShown(overlay.Overlay(), 0);
        engine::Button* next = overlay.NextButton();
        if (h.next == Next::None) {
            EXPECT_EQ(next, nullptr);
        } else {
            ASSERT_NE(next, nullptr);
        }
        for (int page = 1; page < h.pages; ++page) {
            ASSERT_NE(next, nullptr);
            EXPECT_TRUE(next->isShown());
            EXPECT_TRUE(overlay.Next(next));
            EXPECT_EQ(g->TutoStep, page);
            advance(0.2);
            ExpectOnePageShown(overlay.Overlay(), page);
        }
        EXPECT_TRUE(CTutorialOverlay::OnLastPage());
        advance(0.6);
        if (next != nullptr) {
            // "Btn_Next" shows on the last page unless another button ends the phase there.
            EXPECT_EQ(next->isShown(), h.next != Next::Pages);
            overlay.Next(next);
            EXPECT_EQ(g->TutoStep, h.pages - 1);  // the last page stays
        }
        if (h.hand) {
            engine::Node* hand = Named(overlay.Overlay(), "Spr_hand");
            ASSERT_NE(hand, nullptr);
            EXPECT_TRUE(hand->isShown());
        }
        overlay.EndPhase();
        EXPECT_EQ(g->TutoPhase, h.phase + 1);
        EXPECT_FALSE(overlay.IsUp());
    }
}

}  // namespace
