// Two players on one local server meet through the screens, touched where they stand: Alice asks
// Bob, Bob accepts and sends her a gift, Alice visits his aquarium, and both find each other on
// the rankings. Each screen is drawn offscreen on the way and kept as build/test/friends-*.png
// and rank-*.png.

#include <fstream>
#include <iterator>

#include "engine/graphics/Image.h"
#include "engine/graphics/Texture.h"
#include "social/CPopupCreditShop.h"
#include "social/CPopupFriendAqua.h"
#include "social/CPopupFriendMain.h"
#include "social/CPopupGiftRank.h"
#include "social/CPopupInvenList2.h"
#include "social/CPopupRank.h"
#include "social/CPopupTouchOldRank.h"
#include "social/CPopupTouchRank.h"
#include "tests/social/SocialFixture.h"

namespace social_test {
namespace {

// Drives the social screens in one long scenario, where each step works on what the previous ones
// left on the server. Become changes the player, after which the hub is opened afresh and its
// pointer taken again. Rows are found by the nickname they show, touched, and waited for with
// Settle, then a short run lets the frames catch up before the next shot or lookup. The later
// ranking screens are fed from the global rank lists instead, which outlive the popups that are
// removed. Most shots are only saved, so the expectations between them carry the checks.
class FriendsScreens : public SocialFixture {
protected:
    std::string Accounts() const override {
        // Neither Alice nor Bob starts with a friend, so the friendship has to come from the
        // screens. Three more players hold fixed scores in category 2 (8800, 6400 and 1234),
        // leaving gaps for the scores the test posts; the entries marked previous belong to an
        // earlier period.
        return Account(kAlice, R"("items": [{"id": 4000, "count": 3000000}], "ranks": [{"category": 35, "score": 0}], "objects": [{"type": 54, "name": "recommend", "data": "{00001_Cash=20000000, 00001_CashPer=2000000, 00001_Gift=5000000, 00001_GiftPer=500000, 00001_NickName=Marlo77, 00001_UserId=g7000000001, 00002_Cash=10000000, 00002_CashPer=1000000, 00002_Gift=0, 00002_GiftPer=0, 00002_NickName=Reelin, 00002_UserId=g7000000002, 00_1TierCash=30000000, 00_1TierCashPer=3000000, 00_1TierGift=5000000, 00_1TierGiftPer=500000, 00_2TierCash=10000000, 00_2TierCashPer=500000, 00_2TierCount=1, 00_2TierGift=0, 00_2TierGiftPer=0, 00_Count=2, 00_NickName=, 00_UserID=}"}])") +
               ", " + Account(kBob, R"("ranks": [{"category": 35, "score": 0}], "objects": [)" + Aquarium(2, {{0, 1001}, {0, 2001}, {0, 3001}, {0, 5001}, {1, 1002}}) + "]") +
               ", " + Account(kCara) + ", " +
               R"({"loginId": "g7100000001", "nickname": "SeaBream", "ranks": [{"category": 2, "score": 8800}, {"category": 2, "score": 5100, "previous": true}, {"category": 3, "score": 40}]}, )" +
               R"({"loginId": "g7100000002", "nickname": "Tuna Tom", "ranks": [{"category": 2, "score": 6400}, {"category": 2, "score": 6900, "previous": true}, {"category": 3, "score": 20}]}, )" +
               R"({"loginId": "g7100000003", "nickname": "Koi", "ranks": [{"category": 2, "score": 1234}, {"category": 3, "score": 10}]})";
    }
    // Gives the first row with that nickname, or -1 when the current tab shows none, so a caller
    // must have the right tab open.
    int RowOf(CPopupFriendMain* hub, const std::string& nick) {
        for (int i = 0; i < hub->GetCellCount(); ++i)
            if (Text(hub->GetCell(i), "Image_Fbar/Label_Nick") == nick) return i;
        return -1;
    }
    // The same column does different work on each tab: column 2 asks on tab 3, accepts on tab 1
    // and sends a gift on tab 0. A failed assertion leaves only this helper, and the test goes on.
    void Act(CPopupFriendMain* hub, int column, const std::string& nick) {
        const int row = RowOf(hub, nick);
        ASSERT_GE(row, 0) << nick;
        Tap(hub->GetRowButton(column, row));
        ASSERT_TRUE(Settle(hub));
        run(0.3);
    }
    void ShowTab(CPopupFriendMain* hub, int tab) {
        Tap(hub->GetTabPicture(tab, false));
        ASSERT_TRUE(Settle(hub));
        run(0.3);
    }
    // Keeps the order of the cells, so comparing the result checks the places as well as the
    // names.
    std::vector<std::string> Board(CShopPopup* rank) {
        std::vector<std::string> out;
        for (int i = 0; i < rank->GetCellCount(); ++i) out.push_back(Text(rank->GetCell(i), "Label_Nickname"));
        return out;
    }
};

TEST_F(FriendsScreens, TwoPlayersBecomeFriendsGiftAndMeetOnTheRankings) {
    Become(kAlice);
    CPopupFriendMain* hub = Open<CPopupFriendMain>();
    ASSERT_NE(hub, nullptr);
    ShowTab(hub, 3);
    Shot("friends-suggested.png");
    Act(hub, 2, "Bobby");
    ShowTab(hub, 2);
    Shot("friends-sent.png");
    // Posted before Bob's turn, so that his ranking already has Alice on it.
    PostScore(2, 5200);

    Become(kBob);
    hub = Open<CPopupFriendMain>();
    ASSERT_NE(hub, nullptr);
    ShowTab(hub, 1);
    Shot("friends-requests.png");
    Act(hub, 2, "Alice");
    ShowTab(hub, 0);
    ASSERT_GE(RowOf(hub, "Alice"), 0);
    Act(hub, 2, "Alice");  // a gift of 100 gold
    // One gift a day for each friend: the row stays, but its button is off once the gift went out.
    EXPECT_FALSE(hub->GetRowButton(2, RowOf(hub, "Alice"))->isEnabled());
    Shot("friends-list.png");
    PostScore(2, 7300);
    G()->TouchRankPage = 0;
    auto* rank = Open<CPopupTouchRank>();
    ASSERT_NE(rank, nullptr);
    // By score: 8800, Bob's 7300, 6400, Alice's 5200, 1234.
    EXPECT_EQ(Board(rank), (std::vector<std::string>{"SeaBream", "Bobby", "Tuna Tom", "Alice", "Koi"}));
    Shot("rank-touch.png");
    Tap(rank->GetRankButton());
    ASSERT_TRUE(Settle(rank));
    run(0.3);
    Shot("rank-touch-last-week.png");

    // Alice finds Bob among her friends, with his gift in her mail, and both on the ranking.
    Become(kAlice);
    hub = Open<CPopupFriendMain>();
    ASSERT_NE(hub, nullptr);
    EXPECT_GE(RowOf(hub, "Bobby"), 0);
    const std::vector<std::string> mails = Mails(kAlice);
    // The mail's text is 9000 followed by the sender's nickname; exactly one shows that the single
    // touch sent a single gift.
    EXPECT_EQ(std::count(mails.begin(), mails.end(), "9000Bobby"), 1);
    Tap(hub->GetRowButton(1, RowOf(hub, "Bobby")));
    ASSERT_TRUE(Settle(hub));
    run(0.5);
    auto* aqua = dynamic_cast<CPopupFriendAqua*>(hub->childByTag(CPopupFriendAqua::kTag));
    ASSERT_NE(aqua, nullptr);
    // Bob's first tank holds four fish and his second one, so four rows mean the first tank is
    // shown.
    EXPECT_EQ(aqua->GetView().GetRowCount(), 4);
    Shot("friends-aquarium-reward.png");
    // The reward message lies over the aquarium and has to go before the plain shot and the touch
    // on the back button.
    CloseBox(aqua);
    run(2.0);
    Shot("friends-aquarium.png");
    Tap(aqua->GetBackButton());
    run(0.3);
    ShowTab(hub, CPopupFriendMain::kReferTab);
    Shot("friends-referrals.png");
    Tap(hub->GetButton("Btn_find"));
    run(0.5);
    auto* statement = dynamic_cast<CPopupInvenList2*>(hub->childByTag(CPopupInvenList2::kTag));
    ASSERT_NE(statement, nullptr);
    ASSERT_TRUE(Settle(statement));
    run(0.3);
    Shot("friends-statement.png");
    Tap(statement->GetChangeButton());
    run(0.5);
    Shot("friends-credit-exchange.png");
    // Takes down the hub together with the popups opened on it, so hub, aqua and statement must
    // not be used after this.
    opener->removeAllChildren(true);
    run(0.1);

    auto* board = Open<CPopupRank>();
    ASSERT_NE(board, nullptr);
    run(0.5);
    EXPECT_EQ(Board(board)[1], "Bobby");
    // The ranking's picture as the server's page names it (this server keeps no web folder).
    std::ifstream in(sourceDir() + "/server/fixtures/web/rank.png", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A file that
    // can't be opened gives an empty string, and the decode below then fails the test.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Image image;
    ASSERT_TRUE(image.decode(bytes.data(), bytes.size()));
    G()->HttpTexture = engine::Texture::fromImage(image);
    G()->HttpTexture->retain();  // held as a fetch leaves it
    // Plays the part of a finished fetch: the board finds state 2 during the next frames, puts up
    // the picture and moves the state on to 3.
    G()->HttpState = 2;
    run(0.2);
    ASSERT_NE(board->GetNoticePicture(), nullptr);
    EXPECT_EQ(G()->HttpState, 3);
    Shot("rank-board.png");
    opener->removeAllChildren(true);
    run(0.1);

    // Fills slot 0 from the lists already loaded in slot 1, so the gift ranking has rows to draw.
    G()->RankList[0] = G()->RankList[1];
    G()->MyRank[0] = G()->MyRank[1];
    auto* gift = Open<CPopupGiftRank>();
    ASSERT_NE(gift, nullptr);
    Shot("rank-gift.png");
    opener->removeAllChildren(true);
    run(0.1);

    G()->RankOldList[5] = G()->RankList[1];
    // Pads the list to ten rows; i serves only the names. From a list of five it adds Angler1 to
    // Angler5, each 100 points below the row before. It needs at least one row to copy.
    for (int i = 0; static_cast<int>(G()->RankOldList[5].size()) < 10; ++i) {
        // A copy, not a reference: push_back may move the list's storage.
        tagRank more = G()->RankOldList[5].back();
        more.nickname = "Angler" + std::to_string(i + 1);
        more.score -= 100;
        G()->RankOldList[5].push_back(more);
    }
    G()->MyOldRank[5] = G()->MyRank[1];
    auto* old = Open<CPopupTouchOldRank>();
    ASSERT_NE(old, nullptr);
    Shot("rank-last-week.png");
}

}  // namespace
}  // namespace social_test
