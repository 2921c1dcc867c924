// The mailbox against the local server: the list and what a row says of its mail, gifts taken one
// by one and all at once with the server's counts exact (pearls counted once), a text mail read and
// deleted, expired mails, and more mails than the mailbox has rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/CPopupQuestResult.h"
#include "social/CPopupPost.h"
#include "social/CPopupPostView.h"
#include "tests/shop/StoreFixture.h"

namespace shop_test {
namespace {

// Opens the mailbox popup on a server holding two gifts and one text mail, and follows mails from
// the request through G()->MailRecent into the rows. The tests take, read or delete mails by
// tapping a row's button, wait for the answer with Settle, and then compare the rows, the holdings
// and the counters in G(). A row has the index of its mail in MailRecent, so a mail is found by
// the start of its text and its row has to be looked up again after each removal. OldMail reuses
// all this with mails past their week.
class Mailbox : public StoreFixture {
protected:
    // Each text starts with a four-digit code. After "0000" the rest is the message itself, and
    // that mail carries no item.
    std::string Mails() const override {
        return R"([{"text": "1068", "itemId": 1001, "count": 1000},
                   {"text": "1080", "itemId": 1002, "count": 10},
                   {"text": "0000Welcome aboard, angler!", "itemId": 0, "count": 0}])";
    }
    // Returns null when the popup doesn't open, which the caller must assert. The helper can't do
    // so itself, as gtest's ASSERT macros need a function returning void.
    CPopupPost* OpenMailbox() {
        auto* post = Open<CPopupPost>(0);
        if (post == nullptr) return nullptr;
        EXPECT_TRUE(Settle(post));
        run(0.2);
        return post;
    }
    static std::string Text(engine::Node* node, const std::string& path) {
        auto* label = dynamic_cast<engine::Label*>(find(node, path));
        return label ? label->text() : "<none>";
    }
    // The row of the mail whose text begins so.
    int Row(const std::string& text) const {
        // rfind with position 0 looks only at the start of the text, so this is a prefix test.
        // With no such mail the result is -1, which must not be used as a row index.
        for (std::size_t i = 0; i < G()->MailRecent.size(); ++i)
            if (G()->MailRecent[i].text.rfind(text, 0) == 0) return static_cast<int>(i);
        return -1;
    }
    // The end time is the string "null", meaning none, so the days left are counted from the
    // sending time unless a test sets an end.
    static tagMESSAGE Mail(int item, int count, const std::string& text) {
        tagMESSAGE m;
        m.itemid = item;
        m.itemcount = count;
        m.text = text;
        m.endtime = "null";
        return m;
    }
};

TEST_F(Mailbox, WhatARowSaysOfItsMail) {
    struct Case {
        tagMESSAGE mail;
        std::string title;
        std::string body;
    } cases[] = {
        {Mail(1001, 1000, "1068"), CBasicUtil::GetLangText(1067), CBasicUtil::GetLangText(1068)},
        {Mail(1002, 10, "1080"), CBasicUtil::GetLangText(1280), CBasicUtil::GetLangText(1080)},
        {Mail(1001, 100, "9000Marlo77"), CBasicUtil::GetLangText(1486),
         CBasicUtil::FillText(CBasicUtil::GetLangText(1487), "Marlo77")},
        {Mail(1002, 10, "9001"), CBasicUtil::GetLangText(1080), CBasicUtil::GetLangText(1880)},
        {Mail(1141, 3, "9002"), CBasicUtil::GetLangText(1817), G()->ItemInfo[1141].name},
        // A text mail, whatever its code; a short text without a code's text.
        {Mail(0, 0, "1068"), CBasicUtil::GetLangText(1239), CBasicUtil::GetLangText(1240)},
        {Mail(1001, 5, "0000"), CBasicUtil::GetLangText(1239), CBasicUtil::GetLangText(1240)},
        {Mail(1001, 5, "0500"), CBasicUtil::GetLangText(1280), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mail.text);
        std::string title, body;
        // MailTexts is called directly, without a popup, so the texts are tested apart from the
        // rows that show them.
        CPopupPost::MailTexts(c.mail, title, body);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(body, c.body);
    }
    // The four characters of the code are cut off: "0000" leaves nothing, "0000Hi" leaves "Hi".
    EXPECT_EQ(CPopupPost::MailBody(Mail(0, 0, "0000")), "");
    EXPECT_EQ(CPopupPost::MailBody(Mail(0, 0, "0000Hi")), "Hi");

    // Days left: to the end time when there is one, else a week from its sending; 0 reads 1.
    const std::int64_t now = CBasicUtil::GetConvertTime("2024-05-20 09:30:00.000");
    tagMESSAGE m = Mail(1001, 1, "1068");
    m.sendtime = "2024-05-13 10:30:00.000";  // 6 days and 23 hours ago
    EXPECT_EQ(CPopupPost::DaysLeft(m, now), 1);
    m.sendtime = "2024-05-18 09:30:00.000";
    // Sent exactly two days ago, so 7 - 2 = 5 days are left.
    EXPECT_EQ(CPopupPost::DaysLeft(m, now), 5);
    // The end time wins over the week, which would still give 5. From 20 May 09:30 to 23 May 12:00
    // is 3 days and 2.5 hours, and the part day is dropped.
    m.endtime = "2024-05-23 12:00:00.000";
    EXPECT_EQ(CPopupPost::DaysLeft(m, now), 3);
}

TEST_F(Mailbox, GiftsTakenOneByOneAreCreditedOnceAndLeaveTheList) {
    auto* post = OpenMailbox();
    ASSERT_NE(post, nullptr);
    ASSERT_EQ(post->GetCellCount(), 3);
    EXPECT_EQ(post->IsBusy(), 0);
    // Three rows of 73 would need 219, so the height of 230 is the list's least.
    EXPECT_EQ(post->GetScrollView()->requestedInnerSize(), engine::Size(500, 230));
    // y is counted from the bottom, so the first row lies 36 below the top edge, at 194.
    EXPECT_EQ(post->GetCell(0)->position().y, 230 - 36);
    const int gift = Row("1068");
    // Stops here on -1, since the index goes straight into GetCell and GetGridButton.
    ASSERT_GE(gift, 0);
    EXPECT_EQ(Text(post->GetCell(gift), "Label_title"), CBasicUtil::GetLangText(1067));
    EXPECT_EQ(Text(post->GetCell(gift), "Btn_ok/Label_name"), CBasicUtil::GetLangText(1082));
    EXPECT_EQ(Text(post->GetCell(Row("0000")), "Btn_ok/Label_name"), CBasicUtil::GetLangText(1238));
    EXPECT_FALSE(find(post->GetCell(Row("0000")), "Img_Item")->isVisible());

    const std::vector<int> before = HeldAll({1001, 1002});
    const int gold = G()->RecordGold;
    const int pearls = G()->RecordPearl;
    Tap(post->GetGridButton(gift));
    ASSERT_TRUE(Settle(post));
    run(0.2);
    EXPECT_EQ(post->GetCellCount(), 2);
    // Looked up again because taking the first gift removed a mail, and the rows after it moved
    // up.
    Tap(post->GetGridButton(Row("1080")));
    ASSERT_TRUE(Settle(post));
    run(0.2);
    EXPECT_EQ(post->GetCellCount(), 1);
    // Each gift must raise both the holding and its running record by the same count, 1000 for
    // item 1001 and 10 for item 1002.
    EXPECT_EQ(HeldAll({1001, 1002}), (std::vector<int>{before[0] + 1000, before[1] + 10}));
    ExpectInStep({1001, 1002});
    EXPECT_EQ(G()->RecordGold, gold + 1000);
    EXPECT_EQ(G()->RecordPearl, pearls + 10);
    EXPECT_EQ(G()->NewMail, 1);  // the text mail is still there
}

TEST_F(Mailbox, TakeAllCreditsEveryGiftOnceAndShowsWhatCameIn) {
    auto* post = OpenMailbox();
    ASSERT_NE(post, nullptr);
    const std::vector<int> before = HeldAll({1001, 1002});
    const int pearls = G()->RecordPearl;
    // The result is dropped on purpose: the call clears what opening the mailbox logged, so the
    // later count covers only the take-all.
    Requests();
    Tap(post->GetTakeAllButton());
    ASSERT_TRUE(Settle(post));
    auto* rewards = dynamic_cast<CPopupQuestResult*>(post->childByTag(CPopupQuestResult::kTag));
    ASSERT_NE(rewards, nullptr);
    run(0.3);
    // One cell for each gift; the text mail brings nothing and has none.
    EXPECT_EQ(rewards->GetCellCount(), 2);
    Tap(rewards->GetOkButton());
    run(0.3);
    // The text mail stays; the gifts are gone, credited once, the pearls counted once.
    ASSERT_EQ(post->GetCellCount(), 1);
    EXPECT_EQ(G()->MailRecent[0].itemcount, 0);
    EXPECT_EQ(HeldAll({1001, 1002}), (std::vector<int>{before[0] + 1000, before[1] + 10}));
    ExpectInStep({1001, 1002});
    EXPECT_EQ(G()->RecordPearl, pearls + 10);
    // Both gifts are answered in a single "messageresults" request; a mail deleted on its own goes
    // out as "messageresult".
    EXPECT_EQ(Count(Requests(), "messageresults"), 1);
}

TEST_F(Mailbox, ATextMailIsReadAndDeleted) {
    auto* post = OpenMailbox();
    ASSERT_NE(post, nullptr);
    Tap(post->GetGridButton(Row("0000")));
    auto* view = dynamic_cast<CPopupPostView*>(post->childByTag(CPopupPostView::kTag));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetText()->text(), "Welcome aboard, angler!");
    // The mailbox counts as busy while the view lies over it.
    EXPECT_EQ(post->IsBusy(), 1);
    run(0.3);
    // OK only closes it.
    Tap(view->GetOkButton());
    run(0.3);
    EXPECT_EQ(post->childByTag(CPopupPostView::kTag), nullptr);
    EXPECT_EQ(post->GetCellCount(), 3);
    Tap(post->GetGridButton(Row("0000")));
    // Fetched again, because the first view was removed on OK and the old pointer must not be
    // used.
    view = dynamic_cast<CPopupPostView*>(post->childByTag(CPopupPostView::kTag));
    ASSERT_NE(view, nullptr);
    run(0.3);
    Requests();
    Tap(view->GetDeleteButton());
    ASSERT_TRUE(Settle(view));
    run(0.4);
    EXPECT_EQ(post->childByTag(CPopupPostView::kTag), nullptr);
    EXPECT_EQ(Count(Requests(), "messageresult"), 1);
    EXPECT_EQ(post->GetCellCount(), 2);
    EXPECT_EQ(Row("0000"), -1);
}

TEST_F(Mailbox, MoreMailsThanRowsShowTheFirstFifty) {
    auto* post = OpenMailbox();
    ASSERT_NE(post, nullptr);
    // Fills the local list only, with seven mails more than there are rows; SetScroll then builds
    // the rows from it.
    G()->MailRecent.assign(57, Mail(1001, 5, "1068"));
    for (auto& m : G()->MailRecent) m.sendtime = "2024-05-20 08:00:00.000";
    post->SetScroll();
    EXPECT_EQ(post->GetCellCount(), CPopupPost::kRows);
    EXPECT_EQ(post->GetScrollView()->requestedInnerSize().height, 73.0f * 50);
    // The last row has index 49 and tag 3049, that is 3000 plus the index.
    EXPECT_EQ(post->GetGridButton(49)->tag(), 3049);
}

// Mails that the server still delivers but the mailbox treats as expired, because the week since
// their sending is over.
class OldMail : public Mailbox {
protected:
    // Sent eight days ago, still on the server for a month.
    std::string Mails() const override {
        return R"([{"text": "1068", "itemId": 1001, "count": 1000, "days": 30},
                   {"text": "0000Old news", "itemId": 0, "count": 0, "days": 30}])";
    }
    std::string MailTime() const override { return "2024-05-12 09:00:00"; }
};

TEST_F(OldMail, MailsOlderThanAWeekAreAnsweredAndNotListed) {
    const int gold = Held(1001);
    // Set by hand so that the 0 expected after closing shows a real change.
    G()->NewMail = 1;
    Requests();
    auto* post = OpenMailbox();
    ASSERT_NE(post, nullptr);
    // The exact list also fixes the order: the mails are fetched first, then both expired ones are
    // answered in one request, with no tap needed.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"messageinfos", "messageresults"}));
    EXPECT_TRUE(G()->MailRecent.empty());
    EXPECT_EQ(G()->MailOld.size(), 2u);
    EXPECT_EQ(post->GetCellCount(), 0);
    EXPECT_TRUE(find(post->GetBase(), "Label_name2")->isVisible());
    // Expired, not taken: nothing credited; the server holds them answered.
    EXPECT_EQ(Held(1001), gold);
    Json::Value account;
    ASSERT_TRUE(control().inspect(control().accountOf(network_test::kPlayerId), account));
    // Reads the server's own account, as the empty local list alone wouldn't show that the mails
    // were answered there; a state of 0 would mean still open.
    for (const Json::Value& mail : account["mails"]) EXPECT_NE(mail["state"].asInt(), 0) << mail["$text"];
    // Closing an empty mailbox takes the lobby's mail badge away.
    run(0.3);
    Tap(post->GetExitButton());
    run(0.3);
    EXPECT_EQ(G()->NewMail, 0);
    EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
}

}  // namespace
}  // namespace shop_test
