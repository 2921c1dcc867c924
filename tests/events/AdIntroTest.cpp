// The video intro panel, which nothing in the game opens: the page of the event "FBIntroURL" fetched
// and its picture address kept, the capture flags cleared, the share button without effect, and its
// closes.

#include <gtest/gtest.h>

#include <string>

#include "core/CGlobalData.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "events/CPopupAdIntro.h"
#include "tests/support/GameHarness.h"

namespace {

class AdIntro : public game::testing::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        scene = startScene();
        g = G_Data();
        tick();
    }
    CPopupAdIntro* Open() {
        CPopupAdIntro* panel = CPopupAdIntro::createScene();
        if (panel == nullptr) return nullptr;
        panel->SetBKColor(CPopupFrame::Dim());
        panel->SetCreate("", 45, CPopupAdIntro::kTag);
        scene->addChild(panel, CPopupFrame::kPopupZ, CPopupAdIntro::kTag);
        return panel;
    }

    engine::Scene* scene = nullptr;
    CGlobalData* g = nullptr;
};

TEST_F(AdIntro, ThePanelKeepsThePictureAddressOfItsPage) {
    g->EventMap["FBIntroURL"].url = "http://web.example/friends.html";
    for (int& flag : g->CaptureFlags) flag = 1;
    auto* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(g->CaptureFlags[0] + g->CaptureFlags[1] + g->CaptureFlags[2], 0);
    EXPECT_EQ(g->CaptureFlags[3], 1);
    ASSERT_EQ(http().pending(), 1u);
    EXPECT_EQ(http().request(0).url, "http://web.example/friends.html");
    http().complete(0, 200, R"(<img src="http://web.example/friends.png" style="width:100%">)");
    advance(0.5);
    EXPECT_EQ(panel->GetPictureAddress(), "http://web.example/friends.png");
    EXPECT_EQ(g->HttpState, 3);
    // Nothing shows it, and the share button does nothing.
    EXPECT_EQ(http().pending(), 0u);
    tapOn(panel->GetShareButton());
    advance(0.3);
    EXPECT_EQ(scene->childByTag(CPopupAdIntro::kTag), panel);
    key(engine::KeyCode::Back);
    advance(0.3);
    EXPECT_EQ(scene->childByTag(CPopupAdIntro::kTag), panel);
    tapOn(panel->GetExitButton());
    advance(0.3);
    EXPECT_EQ(scene->childByTag(CPopupAdIntro::kTag), nullptr);
}

TEST_F(AdIntro, WithoutItsEventNothingIsFetched) {
    g->HttpState = 0;
    auto* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(g->HttpState, 3);
    EXPECT_EQ(http().pending(), 0u);
    advance(0.5);
    EXPECT_EQ(panel->GetPictureAddress(), "");
}

}  // namespace
