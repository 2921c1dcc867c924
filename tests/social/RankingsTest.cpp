// The rankings against the local server: a board of more players than the request's rows, the
// player's own row missing (made by the request, or shown as none in the last period) and present,
// the switch between this week and the last, the two tabs of the ranking board; and what a row and
// the own bar show of an entry (medals by the row, places with thousands commas).

#include "engine/ui/ImageView.h"
#include "social/CPopupGiftRank.h"
#include "social/CPopupRank.h"
#include "social/CPopupTouchOldRank.h"
#include "social/CPopupTouchRank.h"
#include "tests/social/SocialFixture.h"

namespace social_test {
namespace {

constexpr int kRivals = 12;

std::string RivalId(int i) {
    char id[32];
    std::snprintf(id, sizeof id, "g8%010d", i);
    return id;
}

class Rankings : public SocialFixture {
protected:
    // Twelve rivals with this week's points (rival i: 1000 x i) and prize-fish scores; the even
    // ones also ranked last week. Bob ranks in both periods, Alice in neither.
    std::string Accounts() const override {
        std::string all = Account(kAlice) + ", " +
                          Account(kBob, R"("ranks": [{"category": 2, "score": 1500}, {"category": 2, "score": 777, "previous": true}])");
        for (int i = 1; i <= kRivals; ++i) {
            std::string ranks = "{\"category\": 2, \"score\": " + std::to_string(1000 * i) + "}, {\"category\": 3, \"score\": " +
                                std::to_string(10 * i) + "}";
            if (i % 2 == 0) ranks += ", {\"category\": 2, \"score\": " + std::to_string(100 * i) + ", \"previous\": true}";
            all += ", {\"loginId\": \"" + RivalId(i) + "\", \"nickname\": \"Rival" + std::to_string(i) +
                   "\", \"ranks\": [" + ranks + "]}";
        }
        return all;
    }
    static std::vector<std::string> Names(CShopPopup* popup) {
        std::vector<std::string> out;
        for (int i = 0; i < popup->GetCellCount(); ++i) out.push_back(Text(popup->GetCell(i), "Label_Nickname"));
        return out;
    }
    static std::string Medal(engine::Node* row) {
        auto* medal = dynamic_cast<engine::ImageView*>(find(row, "Image_1st"));
        return medal && medal->isVisible() ? medal->picture().name : "";
    }
    // What a row or the own bar shows: medal or place, nickname, score.
    static std::string Shown(engine::Node* row) {
        std::string place = Medal(row);
        engine::Node* count = find(row, "Label_Rcount");
        if (count != nullptr && count->isVisible()) place += "#" + Text(row, "Label_Rcount");
        return place + " " + Text(row, "Label_Nickname") + " " + Text(row, "Label_Rnumber");
    }
};

TEST_F(Rankings, TheTouchRankingShowsTheTopTenAndSwitchesPeriods) {
    Become(kAlice);
    G()->TouchRankPage = 0;
    auto* rank = Open<CPopupTouchRank>();
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->IsBusy(), 0);
    // Fourteen ranked players (Alice's own row made at 0): the request's ten rows.
    ASSERT_EQ(rank->GetCellCount(), 10);
    EXPECT_EQ(rank->GetScrollView()->requestedInnerSize(), engine::Size(710, 530));
    EXPECT_EQ(Shown(rank->GetCell(0)), "MainIcon/R1.png Rival12 12000");
    EXPECT_EQ(Shown(rank->GetCell(1)), "MainIcon/R2.png Rival11 11000");
    EXPECT_EQ(Shown(rank->GetCell(2)), "MainIcon/R3.png Rival10 10000");
    EXPECT_EQ(Shown(rank->GetCell(3)), "#4 Rival9 9000");
    EXPECT_EQ(rank->GetCell(0)->position().y, 530 - 26);
    EXPECT_EQ(rank->GetCell(9)->position().y, 530 - 26 - 53 * 9);
    EXPECT_EQ(G()->MyRank[1].score, 0);
    EXPECT_EQ(Shown(rank->GetOwnBar()), "#14 Alice 0");
    EXPECT_EQ(Text(rank->GetRankButton(), "Label_text"), CBasicUtil::GetLangText(2232));

    // Last week: six rivals and Bob; Alice has no row there.
    Tap(rank->GetRankButton());
    ASSERT_TRUE(Settle(rank));
    run(0.2);
    EXPECT_EQ(G()->TouchRankPage, 1);
    EXPECT_EQ(Text(rank->GetRankButton(), "Label_text"), CBasicUtil::GetLangText(2233));
    ASSERT_EQ(rank->GetCellCount(), 7);
    EXPECT_EQ(rank->GetScrollView()->requestedInnerSize(), engine::Size(710, 371));
    EXPECT_EQ(Shown(rank->GetCell(0)), "MainIcon/R1.png Rival12 1200");
    EXPECT_EQ(Shown(rank->GetCell(6)), "#7 Rival2 200");
    EXPECT_EQ(Shown(rank->GetCell(3)), "#4 Bobby 777");
    EXPECT_EQ(Shown(rank->GetOwnBar()), " Alice 0");

    Tap(rank->GetRankButton());
    ASSERT_TRUE(Settle(rank));
    run(0.2);
    EXPECT_EQ(G()->TouchRankPage, 0);
    EXPECT_EQ(rank->GetCellCount(), 10);

    // Bob's own rows, this week and last (his first login set this week's to 0).
    Become(kBob);
    PostScore(2, 1500);
    G()->TouchRankPage = 0;
    rank = Open<CPopupTouchRank>();
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(Shown(rank->GetOwnBar()), "#12 Bobby 1500");
    Tap(rank->GetRankButton());
    ASSERT_TRUE(Settle(rank));
    run(0.2);
    EXPECT_EQ(Shown(rank->GetOwnBar()), "#4 Bobby 777");
    // The back key closes it once it is free; "1" goes to the opener.
    key(engine::KeyCode::Back);
    run(0.5);
    EXPECT_EQ(opener->childByTag(CPopupTouchRank::kTag), nullptr);
    EXPECT_EQ(opener->posts.back(), "1");
}

TEST_F(Rankings, TheRankingBoardHasATabPerList) {
    Become(kBob);
    PostScore(2, 1500);
    auto* rank = Open<CPopupRank>();
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->IsBusy(), 0);
    EXPECT_EQ(rank->GetTab(), 0);
    // Thirteen players this week, all within the twenty asked for.
    ASSERT_EQ(rank->GetCellCount(), 13);
    EXPECT_EQ(rank->GetScrollView()->requestedInnerSize(), engine::Size(430, 689));
    EXPECT_EQ(Shown(rank->GetOwnBar()), "#12 Bobby 1500");
    EXPECT_TRUE(find(rank->GetBase(), "Image_tabsel1")->isVisible());
    EXPECT_FALSE(find(rank->GetBase(), "Image_tabunsel1")->isVisible());

    Tap(find(rank->GetBase(), "Image_tabunsel2"));
    run(0.2);
    EXPECT_EQ(rank->GetTab(), 1);
    EXPECT_TRUE(find(rank->GetBase(), "Image_tabsel2")->isVisible());
    ASSERT_EQ(rank->GetCellCount(), 13);
    EXPECT_EQ(Shown(rank->GetCell(0)), "MainIcon/R1.png Rival12 120");
    EXPECT_EQ(Shown(rank->GetOwnBar()), "#13 Bobby 0");

    Tap(rank->GetExitButton());
    run(0.5);
    EXPECT_EQ(opener->childByTag(CPopupRank::kTag), nullptr);
}

TEST_F(Rankings, AShortBoardKeepsItsLeastHeightAndTheFixedRowsHideWhatIsMissing) {
    Become(kAlice);
    CGlobalData* g = G();
    g->RankList[0].clear();
    for (int i = 0; i < 4; ++i) {
        tagRank r;
        r.place = i + 1;
        r.score = 40 - i;
        r.nickname = "Gift" + std::to_string(i);
        g->RankList[0].push_back(r);
        g->RankOldList[5].push_back(r);
    }
    g->MyRank[0].place = 4;
    g->MyRank[0].score = 37;
    g->MyRank[0].nickname = "Alice";
    auto* gift = Open<CPopupGiftRank>();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->GetCellCount(), 4);
    EXPECT_EQ(gift->GetScrollView()->requestedInnerSize(), engine::Size(720, 270));
    EXPECT_EQ(Shown(gift->GetOwnBar()), "#4 Alice 37");
    EXPECT_FALSE(find(gift->GetBase(), "Btn_Rank")->isVisible());
    // It stays busy: the back key does nothing, its cross closes it.
    key(engine::KeyCode::Back);
    run(0.5);
    ASSERT_NE(opener->childByTag(CPopupGiftRank::kTag), nullptr);
    Tap(gift->GetExitButton());
    run(0.5);
    EXPECT_EQ(opener->childByTag(CPopupGiftRank::kTag), nullptr);

    g->MyOldRank[5].score = -1;
    auto* old = Open<CPopupTouchOldRank>();
    ASSERT_NE(old, nullptr);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(old->GetFixedRow(k)->isVisible(), k <= 4) << k;
    EXPECT_EQ(Text(old->GetFixedRow(2), "Label_Nickname"), "Gift1");
    EXPECT_EQ(Text(old->GetFixedRow(2), "Label_Tnumber"), "39");
    EXPECT_EQ(Shown(old->GetOwnBar()), " Alice 0");
    key(engine::KeyCode::Back);
    run(0.5);
    EXPECT_EQ(opener->childByTag(CPopupTouchOldRank::kTag), nullptr);
}

TEST_F(Rankings, ARowsMedalGoesByTheRowAndTheOwnBarsByThePlace) {
    Become(kAlice);
    auto* gift = Open<CPopupGiftRank>();
    ASSERT_NE(gift, nullptr);
    engine::Widget* templ = dynamic_cast<engine::Widget*>(gift->GetRoot()->childByName("Image_Rbar"));
    ASSERT_NE(templ, nullptr);
    struct Row {
        int index;
        int place;
        std::string shown;
    } rows[] = {{0, 7, "MainIcon/R1.png A 5"}, {1, 1, "MainIcon/R2.png A 5"}, {2, 2, "MainIcon/R3.png A 5"},
                {3, 1234, "#1,234 A 5"}, {49, 3, "#3 A 5"}};
    for (const Row& r : rows) {
        engine::Retained<engine::Widget> row(templ->clone());
        tagRank entry;
        entry.place = r.place;
        entry.score = 5;
        entry.nickname = "A";
        CRankPopup::ShowRow(row.get(), r.index, entry);
        EXPECT_EQ(Shown(row.get()), r.shown) << r.index;
    }
    struct Own {
        int place;
        int score;
        std::string shown;
    } bars[] = {{1, 9, "MainIcon/R1.png A 9"}, {0, 9, "MainIcon/R1.png A 9"}, {2, 9, "MainIcon/R2.png A 9"},
                {3, 9, "MainIcon/R3.png A 9"}, {4, 9, "#4 A 9"}, {5678, -1, "#5,678 A -1"}, {1, 9, "MainIcon/R1.png A 9"}};
    for (const Own& b : bars) {
        tagRank entry;
        entry.place = b.place;
        entry.score = b.score;
        entry.nickname = "A";
        gift->ShowOwnBar(entry);
        EXPECT_EQ(Shown(gift->GetOwnBar()), b.shown) << b.place;
    }
}

}  // namespace
}  // namespace social_test
