// The day's cards against the local server, day by day on the server's clock: the attendance count
// and its reward mails over a month, the new player's seven gifts, the two cards' stamps, their
// cross and back key, and the first tutorial chapter's pages on the gift card.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "events/CPopupAttend.h"
#include "events/CPopupFirstGift.h"
#include "server/Clock.h"
#include "tests/shop/StoreFixture.h"

namespace shop_test {
namespace {

constexpr std::int64_t kDayMs = 86400000;

class DailyCards : public StoreFixture {
protected:
    // The start of another day of the month: the title's start-up load on the server's clock.
    bool StartDay(int day) {
        std::int64_t first = 0;
        EXPECT_TRUE(server::parseTimestamp("2024-05-20 09:30:00", first));
        serverClock().set(first + kDayMs * (day - 1));
        return startUp();
    }
    // The server's mails to the player carrying an attendance reward, as "item x count".
    std::vector<std::string> AttendMails() {
        Json::Value account;
        std::vector<std::string> out;
        if (!control().inspect(control().accountOf(network_test::kPlayerId), account)) return out;
        for (const Json::Value& mail : account["mails"])
            if (mail["text"].asString() == "1068")
                out.push_back(std::to_string(mail["itemId"].asInt()) + " x" +
                              std::to_string(mail["itemCount"].asInt()));
        return out;
    }
    static std::vector<std::string> Rewards(const tagAttendReward& row) {
        std::vector<std::string> out;
        for (int pair = 0; pair < row.paircount; ++pair)
            out.push_back(std::to_string(row.codes[pair]) + " x" + std::to_string(row.counts[pair]));
        return out;
    }
    void Close(CPopupFrame* card) {
        run(0.3);
        auto* cross = dynamic_cast<CAttendCard*>(card)->GetExitButton();
        Tap(cross);
        run(0.3);
    }
};

TEST_F(DailyCards, AMonthOfAttendanceRunsTo28AndStartsAgainAndTheFirstGiftsStopAfterSeven) {
    // The fixture's start-up was the account's first day.
    int attended = 0;
    for (int day = 1; day <= 30; ++day) {
        SCOPED_TRACE(day);
        if (day > 1) {
            ASSERT_TRUE(StartDay(day));
        }
        const int expected = (day - 1) % 28 + 1;
        ASSERT_EQ(G()->AttendCount, expected);
        ASSERT_EQ(G()->AttendState, 1);

        // The attendance reward goes out as mails, one per reward of the day's row.
        const std::vector<std::string> before = AttendMails();
        ASSERT_TRUE(runJob(6));
        EXPECT_EQ(G()->AttendState, 2);
        EXPECT_EQ(G()->NewMail, 1);
        std::vector<std::string> mailed = AttendMails();
        mailed.erase(mailed.begin(), mailed.begin() + static_cast<long>(before.size()));
        // Mails sent in the same moment come in any order.
        std::vector<std::string> rewards = Rewards(G()->AttendRewards.at(expected));
        std::sort(mailed.begin(), mailed.end());
        std::sort(rewards.begin(), rewards.end());
        EXPECT_EQ(mailed, rewards);
        ++attended;

        // The first gifts: one a day for seven days, credited on the server.
        if (day <= 7) {
            ASSERT_EQ(G()->FirstGiftState, 1);
            EXPECT_EQ(G()->FirstGiftCount, day);
            const tagAttendReward& gift = G()->FirstGiftRewards.at(day);
            std::vector<int> ids(gift.codes, gift.codes + gift.paircount);
            const std::vector<int> held = HeldAll(ids);
            ASSERT_TRUE(runJob(7));
            EXPECT_EQ(G()->FirstGiftState, 2);
            for (int pair = 0; pair < gift.paircount; ++pair)
                EXPECT_EQ(Held(gift.codes[pair]), held[static_cast<std::size_t>(pair)] + gift.counts[pair]);
        } else {
            EXPECT_EQ(G()->FirstGiftState, 0);
            EXPECT_EQ(G()->FirstGiftCount, 7);
        }

        // The card stamps the days counted; the first and the last days of the card, and the day
        // it starts again.
        if (day == 1 || day == 9 || day == 28 || day == 29) {
            auto* card = Open<CPopupAttend>(0);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->StampsShown(), expected);
            EXPECT_NE(card->GetStamp(expected), nullptr);
            card->removeFromParent(true);
        }
    }
    EXPECT_EQ(attended, 30);

    // The same day again: counted once.
    ASSERT_TRUE(startUp());
    EXPECT_EQ(G()->AttendState, 0);
    EXPECT_EQ(G()->AttendCount, 2);
    EXPECT_EQ(G()->FirstGiftState, 0);
}

TEST_F(DailyCards, TheAttendanceCardClosesByItsCrossOnly) {
    G()->AttendCount = 5;
    G()->AttendState = 3;
    auto* card = Open<CPopupAttend>(0);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->StampsShown(), 5);
    for (int day = 1; day <= CPopupAttend::kDays; ++day) ASSERT_NE(card->GetStamp(day), nullptr) << day;
    // Nothing posts to its channel: it stays busy, and the back key does nothing.
    EXPECT_EQ(card->IsBusy(), 1);
    key(engine::KeyCode::Back);
    run(0.3);
    EXPECT_EQ(opener->childByTag(CPopupAttend::kTag), card);
    EXPECT_EQ(G()->AttendState, 3);
    Close(card);
    EXPECT_EQ(opener->childByTag(CPopupAttend::kTag), nullptr);
    EXPECT_EQ(G()->AttendState, 4);
    EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});

    // No day counted yet: no stamp.
    G()->AttendCount = 0;
    card = Open<CPopupAttend>(0);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->StampsShown(), 0);
}

TEST_F(DailyCards, TheGiftCardsBackKeyAndItsTutorialPages) {
    struct Case {
        const char* what;
        int kind, phase;
        bool pages;  // the chapter's pages come over the card
        bool crossCloses;
    } cases[] = {
        {"no tutorial", 0, 0, false, true},
        {"another phase of the chapter", 1, 2, false, false},
        {"the chapter's gift phase", 1, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        G()->TutoKind = c.kind;
        G()->TutoPhase = c.phase;
        G()->TutoOn = 0;
        G()->AttendState = 3;
        G()->FirstGiftCount = 4;
        opener->posts.clear();
        auto* card = Open<CPopupFirstGift>(0);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->StampsShown(), 4);
        EXPECT_EQ(card->GetTutorial().IsUp(), c.pages);
        EXPECT_EQ(G()->TutoOn, c.pages ? 1 : 0);

        // The cross acts only outside a tutorial chapter.
        Tap(card->GetExitButton());
        run(0.3);
        EXPECT_EQ(opener->childByTag(CPopupFirstGift::kTag) == nullptr, c.crossCloses);
        if (c.crossCloses) {
            EXPECT_EQ(G()->AttendState, 4);
            EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
            continue;
        }
        if (!c.pages) {
            // The back key closes it at once and leaves the card step as it was.
            key(engine::KeyCode::Back);
            run(0.3);
            EXPECT_EQ(opener->childByTag(CPopupFirstGift::kTag), nullptr);
            EXPECT_EQ(G()->AttendState, 3);
            EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
            continue;
        }
        // While the pages show the back key does nothing; Next through the last page takes the
        // gift: the phase moves on and the card closes.
        key(engine::KeyCode::Back);
        run(0.3);
        ASSERT_EQ(opener->childByTag(CPopupFirstGift::kTag), card);
        ASSERT_GE(G()->TutoStepMax, 2);
        for (int page = 1; page < G()->TutoStepMax; ++page) {
            Tap(card->GetTutorial().NextButton());
            EXPECT_EQ(G()->TutoStep, page);
            EXPECT_EQ(G()->TutoPhase, 3);
        }
        Tap(card->GetTutorial().NextButton());
        EXPECT_EQ(G()->TutoPhase, 4);
        EXPECT_EQ(G()->TutoOn, 0);
        run(0.3);
        EXPECT_EQ(opener->childByTag(CPopupFirstGift::kTag), nullptr);
        EXPECT_EQ(G()->AttendState, 3);
        EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
    }
}

}  // namespace
}  // namespace shop_test
