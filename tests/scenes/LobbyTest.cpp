/*
 * Takes a lobby through whole visits without a server: each test picks the functions that stand
 * for network jobs, sets fields of the shared global data, opens a lobby, lets game time pass and
 * then reads buttons, popups, request layers and ad calls. The lobby is steered through that data,
 * through taps and through short text messages posted under its notification name. The fixture's
 * Open and Loaded put a new lobby in place of the last one while the global data stays, so a state
 * left by one visit is seen by the next. Jobs and data have to be set before the frame that uses
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "engine/base/StringValue.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/scene/Notifications.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitLabel.h"
#include "platform/plugins/Ads.h"
#include "scenes/CLobby.h"
#include "events/CPopupAttend.h"
#include "events/CPopupFirstGift.h"
#include "social/CPopupReview.h"
#include "social/CPopupWebview.h"
#include "scenes/lobby/IMListener.h"
#include "tests/scenes/LobbyFixture.h"

namespace lobby_test {
namespace {

using Lobby = LobbyFixture;

// A missing node and a node of another type both give "(none)", because the cast of a null pointer
// is null. A wrong path then fails as a readable mismatch instead of a crash.
std::string Digits(engine::Node* node) {
    auto* label = dynamic_cast<engine::DigitLabel*>(node);
    return label ? label->text() : "(none)";
}

// ---- The visit ----------------------------------------------------------------------------------

TEST_F(Lobby, EveryVisitAsksForTheLobbyDataThenWiresTheRestOfTheButtons) {
    // This job never reports an end, so the request stands for as long as the test needs to look
    // at the half-wired lobby.
    CNetworkLayer::SetJob(5, &Running);
    g->LobbyLoaded = 1;  // an earlier visit's
    ASSERT_NE(Open(), nullptr);
    // Cleared by opening alone, before any update; otherwise the 1 of the earlier visit would pass
    // for data of this one.
    EXPECT_EQ(g->LobbyLoaded, 0);
    EXPECT_EQ(g->RankLoadState, 2);
    // The places answer at once, the rest only once the data is there.
    EXPECT_NE(lobby->GetButton(0), nullptr);
    EXPECT_NE(lobby->GetButton(8), nullptr);
    EXPECT_EQ(lobby->GetButton(CLobby::kLV), nullptr);
    for (const char* closed : {"Image_Close1", "Image_Close3", "Image_Close4"})
        EXPECT_FALSE(Btn(closed)->isVisible());

    tick();
    ASSERT_NE(Layer(), nullptr);
    EXPECT_EQ(g->NetKind, 5);
    EXPECT_EQ(lobby->IsBusy(), 1);
    advance(2.0);  // still running: one request only
    int layers = 0;
    // Counted child by child, since a lookup by tag would find one layer and hide a second.
    for (engine::Node* child : lobby->children()) layers += child->tag() == CNetworkLayer::kTag;
    EXPECT_EQ(layers, 1);
    EXPECT_EQ(lobby->IsWired(), 0);

    // The job ends with the data: the next idle update wires the rest.
    g->SetHoldItem(1001, 1250);
    // Each bar gets a number of its own, so a bar that reads the wrong item shows up below.
    g->SetHoldItem(1141, 7);
    g->SetHoldItem(1002, 33);
    g->SetHoldItem(2001, 4);
    g->MyCats->SetLv(12);
    g->MyCats->shrimpMax = 21;
    // The request that already stands takes up the new job, writes LobbyLoaded and ends; no second
    // visit is needed.
    CNetworkLayer::SetJob(5, &LobbyData);
    advance(1.6);
    EXPECT_EQ(Layer(), nullptr);
    EXPECT_EQ(lobby->IsWired(), 1);
    for (int i = 0; i < CLobby::kButtonCount; ++i)
        EXPECT_NE(lobby->GetButton(i), nullptr) << CLobby::kButtonNames[i];
    EXPECT_EQ(Digits(Btn("Btn_LV/ALabel_count")), "12");
    // The shrimp bar shows two numbers: the held count of item 2001 and, beside it, shrimpMax.
    EXPECT_EQ(Digits(Btn("Image_shrimpbar/ALabel_count2")), "4");
    EXPECT_EQ(Digits(Btn("Image_shrimpbar/ALabel_count3")), "21");
    EXPECT_EQ(Digits(Btn("Image_goldbar/ALabel_count")), "1250");
    EXPECT_EQ(Digits(Btn("Image_ticketbar/ALabel_count")), "7");
    EXPECT_EQ(Digits(Btn("Image_Pearlbar/ALabel_count")), "33");
    EXPECT_FALSE(Btn("Image_timebar")->isVisible());
    EXPECT_FALSE(Btn("Image_timebar2")->isVisible());
    for (const char* place : {"Btn_Stfishing", "Btn_myfishing", "Btn_prfishing", "Btn_elfishing"})
        EXPECT_FALSE(Btn(std::string(place) + "/Image_event")->isVisible()) << place;

    // The counters follow what is held.
    g->SetHoldItem(1001, 99);
    // No message is posted here: a few frames are enough, because the idle update reads the held
    // counts again.
    advance(0.05);
    EXPECT_EQ(Digits(Btn("Image_goldbar/ALabel_count")), "99");

    // The next visit asks again.
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(g->LobbyLoaded, 0);
    // Has to be set before the tick, or the request would run with LobbyData, which is still in
    // place from above.
    CNetworkLayer::SetJob(5, &Running);
    tick();
    ASSERT_NE(Layer(), nullptr);
    EXPECT_EQ(g->NetKind, 5);
}

// "Touch to start" changes the scene on the touch's start; a second tap a frame later lands on the
// new lobby before its first update, and must not reach the place under it.
TEST_F(Lobby, ATapBeforeTheFirstUpdateReachesNoButton) {
    CNetworkLayer::SetJob(5, &Running);
    // A value that is no place, so that a choice made by the tap would be seen.
    g->FishingKind = -1;
    ASSERT_NE(Open(), nullptr);
    TapOn(Btn("Btn_trapfishing"));
    EXPECT_EQ(Layer(), nullptr);
    EXPECT_EQ(g->FishingKind, -1);
    EXPECT_EQ(lobby->IsBusy(), 0);

    tick();  // the first update asks for the lobby data
    ASSERT_NE(Layer(), nullptr);
    EXPECT_EQ(g->NetKind, 5);
    // The early tap is not kept for later either: the first update sends the data request and
    // still no place is chosen.
    EXPECT_EQ(g->FishingKind, -1);
}

TEST_F(Lobby, AFailedLobbyRequestIsAskedAgain) {
    // A job that returns true has only ended. Whether it succeeded is told by LobbyLoaded, which
    // Open cleared and this job leaves at 0.
    CNetworkLayer::SetJob(5, &EndsAtOnce);  // ends without the data
    Open();
    tick();
    ASSERT_NE(Layer(), nullptr);
    advance(1.5);
    EXPECT_EQ(lobby->IsWired(), 0);
    // The same lobby stays open, so the wiring below can only come from a request it repeated by
    // itself.
    CNetworkLayer::SetJob(5, &LobbyData);
    advance(0.2);
    EXPECT_NE(Layer(), nullptr);  // the next idle update asked again
    advance(2.5);
    EXPECT_EQ(lobby->IsWired(), 1);
}

TEST_F(Lobby, PanelsStartWhereTheSavedChoiceHasThem) {
    struct Case {
        int panel;
        bool firstShown;
        float x1, x2;
    } cases[] = {{0, true, 0, -80}, {1, false, -80, 0}};
    // The chosen panel stands at x 0 and the other at -80, out to the left. With choice 1, Panel_1
    // is at -80 with its button hidden, and Panel_2 is at 0 with its button shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        g->LobbyPanel = c.panel;
        Loaded();
        EXPECT_EQ(Btn("Btn_panel1")->isVisible(), c.firstShown);
        EXPECT_EQ(Btn("Btn_panel2")->isVisible(), !c.firstShown);
        EXPECT_EQ(Btn("Panel_1")->position().x, c.x1);
        EXPECT_EQ(Btn("Panel_2")->position().x, c.x2);
        EXPECT_EQ(Btn("Panel_1")->position().y, 67);
    }
}

// ---- The day's sequence -------------------------------------------------------------------------

TEST_F(Lobby, ANewDayPaysAndShowsTheAttendanceCardThenTheFirstGiftOnce) {
    // What the start-up load sets on the first start of a day.
    g->AttendState = 1;
    // Both states take the same course: 1 is due, the job writes 2, and the opened card makes it
    // 3. Closing the attendance card moves its state on to 4, and the gift request follows after
    // that.
    g->FirstGiftState = 1;
    Open();
    advance(1.6);  // the lobby data, then the attendance request
    EXPECT_EQ(g->NetKind, 6);
    advance(1.5);
    EXPECT_EQ(g->NewMail, 1);
    ASSERT_NE(lobby->childByTag(CPopupAttend::kTag), nullptr);
    EXPECT_EQ(g->AttendState, 3);
    EXPECT_EQ(g->AttendFromButton, 0);
    EXPECT_EQ(lobby->IsBusy(), 1);
    advance(1.0);  // the card stays; nothing else opens over it
    // The whole list is compared, so a gift card opened too early would fail here, although the
    // gift is already due.
    EXPECT_EQ(PopupTags(), std::vector<int>{CPopupAttend::kTag});

    CloseByCross(CPopupAttend::kTag);
    EXPECT_EQ(g->AttendState, 4);
    advance(0.05);
    EXPECT_EQ(g->NetKind, 7);
    advance(1.5);
    ASSERT_NE(lobby->childByTag(CPopupFirstGift::kTag), nullptr);
    EXPECT_EQ(g->FirstGiftState, 3);
    CloseByCross(CPopupFirstGift::kTag);

    // The mail badge, and nothing more today.
    advance(2.0);
    EXPECT_TRUE(PopupTags().empty());
    EXPECT_EQ(Layer(), nullptr);
    EXPECT_TRUE(Btn("Panel_2/Btn_Mail/Image_new")->isVisible());
    g->NewMail = 0;
    advance(0.05);
    EXPECT_FALSE(Btn("Panel_2/Btn_Mail/Image_new")->isVisible());

    // A later visit the same day: the states stand where the cards left them.
    Open();
    advance(3.0);
    EXPECT_TRUE(PopupTags().empty());
    // NetKind keeps the code of the last request. This visit's load left 5 there, and a second
    // attendance or gift request would have replaced it.
    EXPECT_NE(g->NetKind, 6);
    EXPECT_NE(g->NetKind, 7);
}

TEST_F(Lobby, EventNoticesOpenOneAfterTheOther) {
    g->NoticeShow = 1;
    g->NoticeIndex = 0;
    // Indexing the queue creates the entries, so these two lines make a queue of two notices.
    g->NoticeQueue["a"].title = "a";
    g->NoticeQueue["b"].title = "b";
    Loaded();
    advance(0.05);
    ASSERT_NE(lobby->childByTag(CPopupWebview::kTag), nullptr);
    CloseByCross(CPopupWebview::kTag);
    EXPECT_EQ(g->NoticeIndex, 1);
    advance(0.05);
    // Both notices have the same tag; the index of 1 checked above tells that this is the second.
    ASSERT_NE(lobby->childByTag(CPopupWebview::kTag), nullptr);
    CloseByCross(CPopupWebview::kTag);
    advance(0.05);
    // Each close moves the index on by one. At 2 it has passed both entries, and NoticeShow is
    // cleared.
    EXPECT_EQ(g->NoticeIndex, 2);
    EXPECT_EQ(g->NoticeShow, 0);
    EXPECT_TRUE(PopupTags().empty());
}

TEST_F(Lobby, TheReviewPromptComesAfterMoreThanFivePlays) {
    struct Case {
        int plays, done;
        bool opens;
    } cases[] = {{6, 0, true}, {5, 0, false}, {40, 1, false}};
    // Six plays are the first count that opens the prompt, five are not enough, and a review
    // already done outweighs even 40 plays.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plays);
        g->PlaysSinceReview = c.plays;
        g->ReviewDone = c.done;
        Loaded();
        advance(0.05);
        EXPECT_EQ(lobby->childByTag(CPopupReview::kTag) != nullptr, c.opens);
        if (c.opens) {
            CloseByCross(CPopupReview::kTag);
            // The close puts the count back below the limit, so the prompt does not return at
            // once.
            EXPECT_EQ(g->PlaysSinceReview, 0);
        }
    }
}

TEST_F(Lobby, BadgesFollowQuestsMailFriendsAndTheCalendar) {
    Loaded();
    // Loading has already run idle updates that opened the places. Clearing them here lets the
    // last check see what a later update writes by itself.
    for (int& open : g->MapOpen) open = 0;
    // A quest done and not yet received is a badge; a received one is not.
    struct Case {
        int questDone, flag;
        bool shown;
    } cases[] = {{1, 1, true}, {2, 0, false}};
    // Both cases run on one lobby, so the second also shows that badges which were on go off
    // again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.questDone);
        g->QuestData[1][5].done = c.questDone;
        g->NewMail = c.flag;
        g->FriendBadge = c.flag * 2;
        g->AttendBadge = c.flag;
        advance(0.05);
        // The test never sets QuestComplete; the update derives it from the quest entries. A done
        // value of 1 gives 1, and a value of 2 gives 0.
        EXPECT_EQ(g->QuestComplete, c.flag);
        for (const char* badge : {"Panel_1/Btn_Quest/Image_new", "Panel_2/Btn_Mail/Image_new",
                                  "Panel_1/Btn_Friend/Image_new", "Panel_2/Btn_Cal/Image_new"})
            EXPECT_EQ(Btn(badge)->isVisible(), c.shown) << badge;
    }
    // The fishing places are opened on every idle update; the second keeps its saved value.
    EXPECT_EQ(std::vector<int>(g->MapOpen, g->MapOpen + 6), (std::vector<int>{1, 0, 1, 1, 1, 0}));
}

// ---- Ads ----------------------------------------------------------------------------------------

TEST_F(Lobby, AfterARunTheFullScreenAdOnceThenTheBanner) {
    g->ShowFullAd = 1;
    Loaded();
    // Reading the calls also empties the record, so they are kept for the several checks below,
    // and the later look sees only new ones.
    std::vector<std::string> calls = AdCalls();
    EXPECT_TRUE(Has(calls, "cache fullad"));
    EXPECT_TRUE(Has(calls, "show fullad"));
    EXPECT_EQ(g->ShowFullAd, 0);
    EXPECT_EQ(lobby->BannerShown(), 1);  // asked for on the update after
    EXPECT_TRUE(Has(calls, "show bannerad"));
    advance(1.0);
    EXPECT_TRUE(AdCalls().empty());  // once a visit
}

TEST_F(Lobby, NoAdsWhileAdFreeOrDuringATutorialChapter) {
    g->AdFree = 1;
    g->ShowFullAd = 1;
    Loaded();
    // While ad-free, the due ad is dropped: the flag goes to 0 without a call to the plug-in.
    EXPECT_EQ(g->ShowFullAd, 0);
    EXPECT_TRUE(AdCalls().empty());
    // A popup's "1" would show the banner, but not while ads are off.
    engine::Notifications::instance().post(CLobby::kNotiName, engine::StringValue::create("1"));
    EXPECT_TRUE(AdCalls().empty());

    g->AdFree = 0;
    g->ShowFullAd = 1;
    g->TutoKind = 5;  // a chapter that other screens drive
    // Enough to light the calendar badge on an ordinary visit, but a running chapter keeps it
    // hidden.
    g->AttendBadge = 1;
    Loaded();
    advance(0.5);
    std::vector<std::string> calls = AdCalls();
    EXPECT_FALSE(Has(calls, "show fullad"));
    EXPECT_FALSE(Has(calls, "show bannerad"));
    // Unlike in the ad-free case, the ad stays due through the chapter.
    EXPECT_EQ(g->ShowFullAd, 1);
    EXPECT_FALSE(Btn("Panel_2/Btn_Cal/Image_new")->isVisible());
}

TEST_F(Lobby, TheVideoButtonIsOnWhileVideosAreLeftToday) {
    struct Case {
        int watched;
        bool on;
    } cases[] = {{0, true}, {6, true}, {7, false}};
    // The limit is seven a day: after six one is left and the button works, after seven it is off
    // and its sparks stop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.watched);
        g->AdRewardToday = c.watched;
        Loaded();
        auto* add = dynamic_cast<engine::Button*>(Btn("Btn_add"));
        auto* sparks = dynamic_cast<engine::ParticleSystem*>(Btn("Btn_add/Particle_ads"));
        ASSERT_NE(add, nullptr);
        ASSERT_NE(sparks, nullptr);
        EXPECT_EQ(add->isEnabled(), c.on);
        EXPECT_EQ(sparks->isVisible(), c.on);
        EXPECT_EQ(sparks->isActive(), c.on);
    }
    // The video popup's "3" sets the button from today's count.
    g->AdRewardToday = 7;
    // Drops the calls made during loading, so the banner call found below belongs to the message.
    AdCalls();
    engine::Notifications::instance().post(CLobby::kNotiName, engine::StringValue::create("3"));
    EXPECT_FALSE(dynamic_cast<engine::Button*>(Btn("Btn_add"))->isEnabled());
    EXPECT_TRUE(Has(AdCalls(), "show bannerad"));
    g->AdRewardToday = 3;
    engine::Notifications::instance().post(CLobby::kNotiName, engine::StringValue::create("3"));
    EXPECT_TRUE(dynamic_cast<engine::Button*>(Btn("Btn_add"))->isEnabled());
}

TEST_F(Lobby, ItsAdListenerLogsAndCachesTheDismissedUnitAgain) {
    Open();
    platform::plugins::Ads& ads = platform::plugins::Ads::instance();
    // The listener is in place as soon as the lobby is created, before its first update.
    ASSERT_EQ(ads.listener(), lobby->GetAdListener());
    AdCalls();
    struct Case {
        std::string unit;
        const char* cached;  // null: nothing
    } cases[] = {{"bannerad", "cache bannerad"}, {"fullad", "cache fullad"}, {"video", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        clearLog();
        plugins().ads().fire([&](platform::plugins::AdsListener& l) { l.adViewWillDismissScreen(c.unit); });
        // Fired callbacks wait in a queue until the next frame, so nothing is logged or cached
        // before this tick.
        tick();
        EXPECT_TRUE(logContains("adViewWillDismissScreen = " + c.unit));
        std::vector<std::string> calls = AdCalls();
        if (c.cached) {
            EXPECT_EQ(calls, std::vector<std::string>{c.cached});
        } else {
            // The video's dismissal is logged like the others, but leads to no caching.
            EXPECT_TRUE(calls.empty());
        }
    }
    plugins().ads().fire([](platform::plugins::AdsListener& l) {
        l.adViewDidFailToReceiveAdWithError("bannerad", "no fill");
    });
    tick();
    EXPECT_TRUE(logContains("adViewDidFailToReceiveAdWithError name = bannerad, msg = no fill"));

    // The next visit's lobby has its own; the old one went with its lobby, and a callback queued
    // for it is dropped.
    IMListener* first = lobby->GetAdListener();
    plugins().ads().fire([](platform::plugins::AdsListener& l) { l.adViewDidReceiveAd("bannerad"); });
    scene->removeAllChildren(true);
    // The scene has just removed the lobby, and Open would otherwise call into the old pointer.
    lobby = nullptr;
    tick();
    EXPECT_EQ(ads.listener(), nullptr);
    Open();
    EXPECT_NE(ads.listener(), nullptr);
    EXPECT_EQ(ads.listener(), lobby->GetAdListener());
    (void)first;
}

// ---- Results of the lobby's jobs ----------------------------------------------------------------

TEST_F(Lobby, TheEndOfEachJobIsActedOnByItsCode) {
    Loaded();
    struct Case {
        int code;
        int rankState;
        int popup;  // 0 none
        int rankAfter;
        int rewarded;
    } cases[] = {
        {21, 2, 10009, 2, 0}, {36, 2, 10032, 2, 0}, {42, 2, 10038, 2, 0},
        {42, 0, 0, 1, 0},     {109, 2, 0, 2, 1},    {5, 2, 0, 2, 0},
    };
    // Code 42 depends on RankLoadState: at 2 it opens popup 10038, while at 0 it opens nothing and
    // moves the state to 1. Code 109 opens no popup and only marks the reward.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        g->RankLoadState = c.rankState;
        // Reset each time, because the case of code 109 sets it and the case after it expects 0.
        g->TouchRankRewarded = 0;
        g->TutoKind = c.code == 36 ? 1 : 0;  // the reward ends a chapter
        lobby->CallNetwork(c.code);
        // The message "50" says only that a job ended; which one is read from NetKind.
        g->NetKind = c.code;
        lobby->removeChildByTag(CNetworkLayer::kTag, true);
        engine::Notifications::instance().post(CLobby::kNotiName, engine::StringValue::create("50"));
        EXPECT_EQ(g->RankLoadState, c.rankAfter);
        EXPECT_EQ(g->TouchRankRewarded, c.rewarded);
        if (c.popup) {
            ASSERT_NE(lobby->childByTag(c.popup), nullptr);
            EXPECT_EQ(lobby->IsBusy(), 1);
            // The popup is taken away directly, so the test itself posts the "1" that frees the
            // lobby again.
            lobby->removeChildByTag(c.popup, true);
            engine::Notifications::instance().post(CLobby::kNotiName, engine::StringValue::create("1"));
        }
        // Has to be back at 0 before frames run, or the update would open a tutorial page over the
        // lobby.
        g->TutoKind = 0;
        EXPECT_EQ(lobby->IsBusy(), 0);
        EXPECT_TRUE(lobby->Paused().Empty());
        advance(0.05);
    }
}

TEST_F(Lobby, TwoMeansPauseAndTheNextResultResumes) {
    Loaded();
    engine::Notifications::instance().post(CLobby::kNotiName, engine::StringValue::create("2"));
    // Paused holds what the "2" stopped. It must be empty again after the "1", or part of the
    // lobby would stay frozen.
    EXPECT_FALSE(lobby->Paused().Empty());
    engine::Notifications::instance().post(CLobby::kNotiName, engine::StringValue::create("1"));
    EXPECT_TRUE(lobby->Paused().Empty());
}

}  // namespace
}  // namespace lobby_test
