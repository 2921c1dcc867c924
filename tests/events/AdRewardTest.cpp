// The rewarded-video ladder against the local server, with the video plug-in's test stand-in: the
// rows by the day's count, a video watched to its end and credited (request 67, the prize display,
// the next step), one that fails and one that never gets ready, a second press while one plays, the
// day's seven taken, and the lobby's ad button after the ladder.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "events/CPopupAdReward.h"
#include "events/CPopupRouletteResult.h"
#include "tests/shop/StoreFixture.h"

namespace shop_test {
namespace {

class AdReward : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        if (HasFatalFailure()) return;
        // The seven steps of the day.
        const int steps[][2] = {{1001, 500}, {1141, 1}, {1004, 1}, {1001, 1000},
                                {1002, 2},   {1039, 1}, {1002, 5}};
        G()->AdRewardData.clear();
        for (int i = 0; i < 7; ++i) G()->AdRewardData[i + 1] = tagAdReward{steps[i][0], steps[i][1]};
        Video().ready = true;
        Video().finishState = platform::plugins::VideoAdsListener::kCompleted;
    }
    platform::plugins::FakeVideoAds& Video() { return plugins().video(); }
    int Shows() const {
        int n = 0;
        for (const std::string& call : const_cast<AdReward*>(this)->Video().calls)
            n += call == "show rewardedVideo";
        return n;
    }
    CPopupAdReward* OpenLadder(int watched) {
        G()->AdRewardToday = watched;
        return Open<CPopupAdReward>(0);
    }
    // A value of the player's "basicdata" object on the server.
    std::string BasicValue(int n) {
        Json::Value account;
        if (!control().inspect(control().accountOf(network_test::kPlayerId), account)) return "";
        char key[16];
        std::snprintf(key, sizeof key, "value%02d=", n);
        for (const Json::Value& object : account["objects"]) {
            if (object["name"].asString() != "basicdata") continue;
            const std::string data = object["data"].asString();
            const std::size_t at = data.find(key);
            if (at == std::string::npos) return "";
            const std::size_t from = at + std::strlen(key);
            return data.substr(from, data.find_first_of(",}", from) - from);
        }
        return "";
    }
    bool MusicPlays() { return audio().musicState == engine::MusicState::Playing; }
    static std::string Caption(engine::Button* button) {
        auto* label = dynamic_cast<engine::Label*>(button ? button->childByName("Label_name") : nullptr);
        return label ? label->text() : "<none>";
    }
    // A step's look: "received", "current" or "locked", from what its button and row show.
    static std::string Look(CPopupAdReward* ladder, int row) {
        engine::Button* button = ladder->GetStepButton(row);
        engine::Node* bar = ladder->GetCell(row)->childByName("Image_Coubar");
        const bool marked =
            bar->childByName("Label_name")->isVisible() && bar->childByName("Label_data")->isVisible();
        const std::string& picture = button->normalPicture().name;
        if (picture == "Popup/btn_30x2.png" && !button->isTouchable() && !marked &&
            Caption(button) == CBasicUtil::GetLangText(1186))
            return "received";
        if (picture == "Popup/btn_30.png" && button->isTouchable() && marked &&
            Caption(button) == CBasicUtil::GetLangText(1361))
            return "current";
        if (picture == "Popup/popup_btn_B_off.png" && !button->isTouchable() && !marked &&
            Caption(button) == CBasicUtil::GetLangText(1361))
            return "locked";
        return "?";
    }
    // A watched video's reward shown and closed.
    void CloseDisplay(CPopupAdReward* ladder) {
        auto* display = dynamic_cast<CPopupRouletteResult*>(ladder->childByTag(CPopupRouletteResult::kTag));
        ASSERT_NE(display, nullptr);
        run(0.5);
        Tap(display->GetOkButton());
        run(0.3);
        ASSERT_EQ(ladder->childByTag(CPopupRouletteResult::kTag), nullptr);
    }
};

TEST_F(AdReward, RowsShowTheStepsTakenTheOneToWatchAndTheLockedOnes) {
    auto* ladder = OpenLadder(2);
    ASSERT_NE(ladder, nullptr);
    ASSERT_EQ(ladder->GetCellCount(), 7);
    EXPECT_EQ(ladder->GetScrollView()->requestedInnerSize(), engine::Size(512, 539));
    EXPECT_EQ(ladder->GetCell(0)->position(), engine::Vec2(256, 539 - 38));
    EXPECT_EQ(ladder->GetCell(6)->position(), engine::Vec2(256, 539 - 38 - 77 * 6));
    const std::vector<std::string> looks = {"received", "received", "current", "locked",
                                            "locked",   "locked",   "locked"};
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(Look(ladder, row), looks[static_cast<std::size_t>(row)]) << row;
    // Each row names its reward.
    auto* title = dynamic_cast<engine::Label*>(find(ladder->GetCell(4), "Image_Coubar/Label_title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), G()->ItemInfo.at(1002).name);
    auto* count = dynamic_cast<engine::Label*>(find(ladder->GetCell(4), "Image_Coubar/Label_count"));
    EXPECT_EQ(count->text(), "2");
    ladder->removeFromParent(true);

    // A short ladder keeps the list's least height; one longer than the row table is cut to it.
    struct Case {
        int steps, rows;
        float height;
    } cases[] = {{3, 3, 260}, {60, 50, 77 * 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        G()->AdRewardData.clear();
        for (int i = 1; i <= c.steps; ++i) G()->AdRewardData[i] = tagAdReward{1001, 100 * i};
        ladder = OpenLadder(0);
        ASSERT_NE(ladder, nullptr);
        EXPECT_EQ(ladder->GetCellCount(), c.rows);
        EXPECT_EQ(ladder->GetScrollView()->requestedInnerSize().height, c.height);
        ladder->removeFromParent(true);
    }
}

TEST_F(AdReward, AVideoWatchedToItsEndIsCreditedAndTheNextStepComesUp) {
    G()->SetBGSound();
    auto* ladder = OpenLadder(0);
    ASSERT_NE(ladder, nullptr);
    const int gold = Held(1001);
    // A second press while the video plays starts no second one.
    Tap(ladder->GetStepButton(0));
    Tap(ladder->GetStepButton(0));
    EXPECT_EQ(Shows(), 1);
    EXPECT_EQ(G()->AdRewardItem, 1001);
    EXPECT_EQ(G()->AdRewardCount, 500);
    EXPECT_FALSE(MusicPlays());
    ASSERT_TRUE(runUntil([&] { return ladder->childByTag(CNetworkLayer::kTag) != nullptr; }, 2));
    ASSERT_TRUE(Settle(ladder));
    EXPECT_EQ(ladder->IsVideoPending(), 0);
    CloseDisplay(ladder);

    EXPECT_EQ(G()->AdRewardToday, 1);
    EXPECT_EQ(Held(1001), gold + 500);
    ExpectInStep({1001});
    // The day's count and when the video was watched are saved.
    EXPECT_EQ(BasicValue(7), "1");
    EXPECT_EQ(BasicValue(5), "20240520");
    EXPECT_EQ(BasicValue(6).substr(0, 2), "93");
    EXPECT_EQ(Look(ladder, 0), "received");
    EXPECT_EQ(Look(ladder, 1), "current");
    EXPECT_EQ(ladder->IsBusy(), 0);

    // The next step, then the ladder closes with "3".
    const int tickets = Held(1141);
    Tap(ladder->GetStepButton(1));
    ASSERT_TRUE(runUntil([&] { return ladder->childByTag(CNetworkLayer::kTag) != nullptr; }, 2));
    ASSERT_TRUE(Settle(ladder));
    CloseDisplay(ladder);
    EXPECT_EQ(Held(1141), tickets + 1);
    EXPECT_EQ(G()->AdRewardToday, 2);
    Tap(ladder->GetExitButton());
    run(0.3);
    EXPECT_EQ(opener->childByTag(CPopupAdReward::kTag), nullptr);
    EXPECT_EQ(opener->posts, std::vector<std::string>{"3"});
}

TEST_F(AdReward, AFailedVideoCreditsNothingAndANeverReadyOneWaitsUntilTheLadderCloses) {
    struct Case {
        const char* what;
        bool ready;
        int finish;
    } cases[] = {{"skipped", true, 1},
                 {"never ready", false, platform::plugins::VideoAdsListener::kCompleted}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Video().ready = c.ready;
        Video().finishState = c.finish;
        Video().calls.clear();
        G()->SetBGSound();
        ASSERT_TRUE(MusicPlays());
        auto* ladder = OpenLadder(1);
        ASSERT_NE(ladder, nullptr);
        const std::vector<int> held = HeldAll({1001, 1141, 1004});
        const std::size_t from = mark();
        Tap(ladder->GetStepButton(1));
        run(1);
        EXPECT_EQ(Shows(), c.ready ? 1 : 0);
        EXPECT_EQ(ladder->childByTag(CNetworkLayer::kTag), nullptr);
        EXPECT_TRUE(calls(from).empty());
        EXPECT_EQ(HeldAll({1001, 1141, 1004}), held);
        EXPECT_EQ(G()->AdRewardToday, 1);
        EXPECT_EQ(Look(ladder, 1), "current");
        // A failed video gives the music back and the step can be tried again; a video that never
        // got ready keeps the step waiting.
        EXPECT_EQ(ladder->IsVideoPending(), c.ready ? 0 : 1);
        EXPECT_EQ(MusicPlays(), c.ready);
        Tap(ladder->GetStepButton(1));
        run(0.5);
        EXPECT_EQ(Shows(), c.ready ? 2 : 0);
        key(engine::KeyCode::Back);
        run(0.3);
        EXPECT_EQ(opener->childByTag(CPopupAdReward::kTag), nullptr);
    }
}

TEST_F(AdReward, WithTheDaysSevenTakenNoStepActs) {
    auto* ladder = OpenLadder(7);
    ASSERT_NE(ladder, nullptr);
    for (int row = 0; row < 7; ++row) EXPECT_EQ(Look(ladder, row), "received") << row;
    // Even a button that a player cannot press: nothing plays.
    ladder->touch_Message(ladder->GetStepButton(6), engine::TouchStage::Ended);
    run(0.5);
    EXPECT_EQ(Shows(), 0);
    EXPECT_EQ(ladder->IsVideoPending(), 0);
}

}  // namespace
}  // namespace shop_test
