#include <gtest/gtest.h>

#include <string>

#include "core/CGlobalData.h"
#include "network/CNetworkLayer.h"
#include "scenes/CLobby.h"
#include "tests/scenes/ScreenRender.h"

namespace {

using engine::Color4B;

// The lobby drawn offscreen once its data came, then with the first tutorial page over it. The
// frames are kept as build/test/lobby.png and build/test/lobby-tutorial.png.
class LobbyRender : public game::testing::ScreenRender {
protected:
    void SetUp() override {
        ScreenRender::SetUp();
        if (HasFatalFailure()) return;
        UseEnglish();
        saved = CNetworkLayer::Job(5);
        CNetworkLayer::SetJob(5, [](CNetworkLayer&) {
            CNetworkLayer::G_Data()->LobbyLoaded = 1;
            return true;
        });
    }
    void TearDown() override {
        CNetworkLayer::SetJob(5, saved);
        ScreenRender::TearDown();
    }
    static int Sum(Color4B c) { return c.r + c.g + c.b; }

    NetworkJob saved = nullptr;
};

TEST_F(LobbyRender, TheHarbourItsButtonsAndATutorialPage) {
    g->SetHoldItem(1001, 4200);
    g->SetHoldItem(1141, 12);
    CLobby* lobby = CLobby::createScene(scene);
    ASSERT_NE(lobby, nullptr);
    advance(2.0);
    ASSERT_EQ(lobby->IsWired(), 1);

    // The sky above, the sea beside the cards, a blue first card, a coral bomb card.
    Color4B sky = at(400, 470 - 40);
    EXPECT_GT(sky.b, 200);
    Color4B sea = at(720, 200);
    EXPECT_GT(sea.b, sea.r + 80);
    Color4B first = at(160, 352);
    EXPECT_GT(first.b, first.r + 60);
    Color4B bomb = at(540, 246);
    EXPECT_GT(bomb.r, bomb.b + 60);
    // The gold bar: dark behind its digits.
    Color4B bar = at(345 + 40, 448 + 10);
    EXPECT_LT(Sum(bar), Sum(sky));
    EXPECT_TRUE(renderer->savePng(Out("lobby.png")));

    g->TutoKind = 1;
    advance(0.1);
    ASSERT_NE(lobby->GetTutorial(), nullptr);
    // The dim over the sky and the light speech box of the page.
    Color4B dimmed = at(400, 470 - 40);
    EXPECT_LT(dimmed.b, sky.b - 80);
    Color4B box = at(300, 110);
    EXPECT_GT(Sum(box), 600);
    EXPECT_TRUE(renderer->savePng(Out("lobby-tutorial.png")));
}

}  // namespace
