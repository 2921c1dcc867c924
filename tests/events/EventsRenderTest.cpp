/*
 * Draws event popups and the mailbox offscreen and saves each as a picture to look at. Each test
 * writes the game state straight into the global data, opens a popup through Show, lets time pass
 * so it can settle, and calls Save. Little is checked by code: that the popups are created, the
 * pictures are written, the roulette's title leaves ink and the mailbox has its four cells.
 * Network job 10 is replaced while a test runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/CGlobalData.h"
#include "engine/scene/ColorLayer.h"
#include "events/CPopupPreminumRoulette.h"
#include "events/CPopupQuest.h"
#include "events/CPopupQuestResult.h"
#include "events/CPopupRouletteResult.h"
#include "events/CPopupRouletteResult2.h"
#include "network/CNetworkLayer.h"
#include "platform/WallClock.h"
#include "social/CPopupPost.h"
#include "tests/scenes/ScreenRender.h"

namespace {

using engine::Color4B;

// The premium roulette, the prize displays, the quest list with its reward list and the mailbox
// drawn offscreen over a sea-blue screen, with the game state filled as their requests leave it.
// The frames are kept as build/test/events-*.png.
class EventsRender : public game::testing::ScreenRender {
protected:
    void SetUp() override {
        ScreenRender::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // tested here before g and scene are used.
        if (HasFatalFailure()) return;
        UseEnglish();
        g->Load_ItemName();
        g->Load_QuestDataString();
        screen = engine::ColorLayer::create(Color4B(38, 112, 190, 255));
        scene->addChild(screen);
        // The job table is static and outlasts the fixture, so the present handler is kept for
        // TearDown to put back.
        saved = CNetworkLayer::Job(10);
        CNetworkLayer::SetJob(10, &EndsAtOnce);
    }
    void TearDown() override {
        CNetworkLayer::SetJob(10, saved);
        ScreenRender::TearDown();
    }
    // Reports true without touching the layer, so the job sends nothing.
    static bool EndsAtOnce(CNetworkLayer&) { return true; }
    template <class P>
    P* Show(int openerId = 2) {
        // Gives null when the popup cannot be created, which callers must check. The popup gets
        // its dim colour and its opener before it joins the screen, and P::kTag serves both as its
        // own tag and as its tag among the children.
        P* popup = P::createScene();
        if (popup == nullptr) return nullptr;
        popup->SetBKColor(CPopupFrame::Dim());
        popup->SetCreate("", openerId, P::kTag);
        screen->addChild(popup, CPopupFrame::kPopupZ, P::kTag);
        return popup;
    }
    void Save(const char* name) {
        // Draws again first, so the picture shows the state at this moment and not an earlier
        // frame.
        renderer->drawScene(*scene);
        EXPECT_TRUE(renderer->savePng(Out(name)));
    }

    engine::ColorLayer* screen = nullptr;
    NetworkJob saved = nullptr;
};

TEST_F(EventsRender, TheRouletteAndThePrizeDisplays) {
    // Pairs of item and count. The loop below and both slot counts rely on there being exactly 21.
    const int items[][2] = {{1001, 500}, {1002, 1}, {1141, 1}, {1004, 1}, {1001, 1000}, {1010, 10}, {2002, 10},
                            {1001, 2000}, {1002, 3}, {1141, 3}, {2005, 10}, {1150, 1}, {1001, 5000}, {1039, 1},
                            {1152, 1}, {1002, 10}, {1141, 10}, {2008, 1}, {1001, 20000}, {1002, 30}, {1002, 100}};
    for (int i = 0; i < 21; ++i) {
        g->WheelSlots[i][0] = items[i][0];
        g->WheelSlots[i][1] = items[i][1];
    }
    g->WheelSlotCount = g->BoxReplyCount = 21;
    g->SetHoldItem(1039, 12);
    auto* roulette = Show<CPopupPreminumRoulette>();
    ASSERT_NE(roulette, nullptr);
    advance(0.5);
    EXPECT_GT(ink(560, 420, 680, 445), 20);  // the title beside the wheel
    Save("events-roulette.png");

    // WheelSlots[13] holds item 1039 with count 1. The slot is set before SetRouletteInit is
    // called.
    g->WheelWinSlot = 13;
    auto* prize = Show<CPopupRouletteResult>(10);
    ASSERT_NE(prize, nullptr);
    prize->SetRouletteInit();
    advance(0.4);
    Save("events-prize.png");
    // Only the prize display goes. The roulette stays open, so it also lies under the next
    // display.
    prize->removeFromParent(true);

    // Takes every third pair, from index 0 to 18, so the list starts with 500 of item 1001, 1 of
    // 1004 and 10 of 2002.
    for (int i = 0; i < 7; ++i) {
        tagRandomBox box;
        box.itemid = items[i * 3][0];
        box.itemcount = items[i * 3][1];
        g->DrawnPrizes.push_back(box);
    }
    auto* prizes = Show<CPopupRouletteResult2>(10);
    ASSERT_NE(prizes, nullptr);
    prizes->SetRouletteInit();
    advance(0.4);
    Save("events-prizes.png");
}

TEST_F(EventsRender, TheQuestsAndTheMailbox) {
    int n = 0;
    // Changes at most nine quests, as the loop breaks once n reaches 9: two get done 1, four get 0
    // and three get 2, with progress 0, 3, 6 and so on up to 24. Later quests keep their loaded
    // state.
    for (auto& [idx, q] : g->QuestData[0]) {
        q.done = n < 2 ? 1 : n < 6 ? 0 : 2;
        q.progress = n * 3;
        if (++n > 8) break;
    }
    auto* quests = Show<CPopupQuest>();
    ASSERT_NE(quests, nullptr);
    advance(0.5);
    Save("events-quests.png");
    quests->removeFromParent(true);

    g->QuestRewardList = {{1, {1001, 2000}}, {2, {1141, 3}}, {3, {1039, 1}}};
    auto* rewards = Show<CPopupQuestResult>();
    ASSERT_NE(rewards, nullptr);
    advance(0.5);
    Save("events-rewards.png");
    rewards->removeFromParent(true);

    // Pairs a fixed server moment with the device's clock as it is now. The mails below were sent
    // between an hour and a half and just over five days before that moment.
    g->ServerTimeMs = CBasicUtil::GetConvertTime("2024-05-20 09:30:00.000");
    g->DeviceTimeMs = platform::WallClock::nowMs();
    auto mail = [](int item, int count, const std::string& text, const std::string& sent) {
        tagMESSAGE m;
        m.itemid = item;
        m.itemcount = count;
        m.text = text;
        m.sendtime = sent;
        // This is the word null as text, not an empty string.
        m.endtime = "null";
        return m;
    };
    g->MailRecent = {mail(1001, 1000, "1068", "2024-05-19 08:00:00.000"),
                     mail(1002, 10, "9001", "2024-05-15 08:00:00.000"),
                     mail(0, 0, "0000Welcome to Marlowind!", "2024-05-18 08:00:00.000"),
                     mail(1001, 100, "9000Marlo77", "2024-05-20 08:00:00.000")};
    auto* post = Show<CPopupPost>();
    ASSERT_NE(post, nullptr);
    advance(2.0);
    // Each mail gets a cell, even the one with item 0 and count 0.
    EXPECT_EQ(post->GetCellCount(), 4);
    Save("events-mailbox.png");
}

}  // namespace
