// The friends against the local server with three players: a friendship asked, seen on both
// sides, accepted and removed; a request refused and one withdrawn; gifts once a day, one by one
// and to all; what the lists show (rows, their places, the badge of new requests); the referred
// players' pages.

#include <set>

#include "social/CPopupFriendAqua.h"
#include "social/CPopupFriendMain.h"
#include "tests/social/SocialFixture.h"

namespace social_test {
namespace {

class Friends : public SocialFixture {
protected:
    CPopupFriendMain* OpenHub() { return Open<CPopupFriendMain>(); }

    // The nicknames a tab's rows show, in order.
    std::vector<std::string> Rows(CPopupFriendMain* hub) {
        std::vector<std::string> out;
        for (int i = 0; i < hub->GetCellCount(); ++i) out.push_back(Text(hub->GetCell(i), "Image_Fbar/Label_Nick"));
        return out;
    }
    int RowOf(CPopupFriendMain* hub, const std::string& nick) {
        for (int i = 0; i < hub->GetCellCount(); ++i)
            if (Text(hub->GetCell(i), "Image_Fbar/Label_Nick") == nick) return i;
        return -1;
    }
    void ShowTab(CPopupFriendMain* hub, int tab) {
        if (hub->GetTab() == tab) return;
        Tap(hub->GetTabPicture(tab, false));
        run(0.2);
        ASSERT_EQ(hub->GetTab(), tab);
    }
    // Touches a row's button and waits for its job.
    void RowTap(CPopupFriendMain* hub, int column, const std::string& nick) {
        const int row = RowOf(hub, nick);
        ASSERT_GE(row, 0) << nick << " is not on tab " << hub->GetTab();
        Tap(hub->GetRowButton(column, row));
        ASSERT_TRUE(Settle(hub));
        run(0.2);
    }
    // What `who` sees on a tab after opening the friends afresh.
    std::vector<std::string> Seen(const Player& who, int tab) {
        Become(who);
        CPopupFriendMain* hub = OpenHub();
        if (hub == nullptr) return {"<no hub>"};
        ShowTab(hub, tab);
        return Rows(hub);
    }
    static std::vector<std::string> Names(std::initializer_list<const char*> names) {
        return std::vector<std::string>(names.begin(), names.end());
    }
};

TEST_F(Friends, AskedAcceptedAndRemovedSeenFromBothSides) {
    Become(kAlice);
    CPopupFriendMain* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->IsBusy(), 0);
    // No friends yet: an empty list of the least height, nothing to gift.
    EXPECT_EQ(hub->GetCellCount(), 0);
    EXPECT_EQ(hub->GetScrollView()->requestedInnerSize(), engine::Size(700, 230));
    EXPECT_FALSE(hub->GetButton("Btn_Allgift")->isVisible());
    EXPECT_EQ(Text(hub->GetBase(), "Image_Fbar/Label_AFriend"), "50");
    EXPECT_EQ(Text(hub->GetBase(), "Image_Fbar/Label_Friend"), "0");

    ShowTab(hub, 3);
    const std::vector<std::string> suggested = Rows(hub);
    EXPECT_EQ(std::set<std::string>(suggested.begin(), suggested.end()), (std::set<std::string>{"Bobby", "Carla"}));
    RowTap(hub, 2, "Bobby");
    EXPECT_EQ(Rows(hub), Names({"Carla"}));
    ShowTab(hub, 2);
    EXPECT_EQ(Rows(hub), Names({"Bobby"}));

    // Bob sees the request with its badge, and accepts it.
    Become(kBob);
    hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(find(hub->GetBase(), "Image_new2")->isVisible());
    ShowTab(hub, 1);
    EXPECT_EQ(Rows(hub), Names({"Alice"}));
    RowTap(hub, 2, "Alice");
    EXPECT_TRUE(Rows(hub).empty());
    run(0.2);
    EXPECT_FALSE(find(hub->GetBase(), "Image_new2")->isVisible());
    ShowTab(hub, 0);
    EXPECT_EQ(Rows(hub), Names({"Alice"}));
    EXPECT_EQ(Text(hub->GetCell(0), "Image_Fbar/Label_Lv2"), "1");

    // Alice has a friend and no request left; she removes him and both lists are empty.
    EXPECT_EQ(Seen(kAlice, 0), Names({"Bobby"}));
    EXPECT_TRUE(Seen(kAlice, 2).empty());
    hub = dynamic_cast<CPopupFriendMain*>(opener->childByTag(CPopupFriendMain::kTag));
    ASSERT_NE(hub, nullptr);
    ShowTab(hub, 0);
    RowTap(hub, 3, "Bobby");
    EXPECT_TRUE(Rows(hub).empty());
    EXPECT_TRUE(Seen(kBob, 0).empty());
    EXPECT_TRUE(Seen(kAlice, 0).empty());
}

TEST_F(Friends, ARefusedAndAWithdrawnRequestLeaveBothSidesEmpty) {
    struct Case {
        const char* what;
        const Player* actor;  // who ends the request
        int tab;              // on the actor's hub
        int column;
    } cases[] = {{"refused", &kCara, 1, 3}, {"withdrawn", &kAlice, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Become(kAlice);
        CPopupFriendMain* hub = OpenHub();
        ASSERT_NE(hub, nullptr);
        ShowTab(hub, 3);
        RowTap(hub, 2, "Carla");
        ASSERT_EQ(Seen(kCara, 1), Names({"Alice"}));

        Become(*c.actor);
        hub = OpenHub();
        ASSERT_NE(hub, nullptr);
        ShowTab(hub, c.tab);
        RowTap(hub, c.column, c.actor == &kCara ? "Alice" : "Carla");
        EXPECT_TRUE(Rows(hub).empty());

        EXPECT_TRUE(Seen(kCara, 1).empty());
        EXPECT_TRUE(Seen(kCara, 0).empty());
        EXPECT_TRUE(Seen(kAlice, 2).empty());
        EXPECT_TRUE(Seen(kAlice, 0).empty());
    }
}

// Alice and Bob are friends, and so are Alice and Cara.
class FriendGifts : public Friends {
protected:
    std::string Accounts() const override {
        return Account(kAlice, R"("items": [{"id": 1001, "count": 500}], "friends": [{"loginId": ")" +
                                   std::string(kBob.id) + R"(", "name": "Bobby"}, {"loginId": ")" + kCara.id +
                                   R"(", "name": "Carla"}])") +
               ", " + Account(kBob, R"("friends": [{"loginId": ")" + std::string(kAlice.id) + R"(", "name": "Alice"}])") +
               ", " + Account(kCara, R"("friends": [{"loginId": ")" + std::string(kAlice.id) + R"(", "name": "Alice"}])");
    }
    void Gift(CPopupFriendMain* hub, const std::string& nick) {
        const int row = RowOf(hub, nick);
        ASSERT_GE(row, 0) << nick;
        Tap(hub->GetRowButton(2, row));
        ASSERT_TRUE(Settle(hub));
        run(0.2);
    }
    static int GiftMails(const std::vector<std::string>& mails) {
        return static_cast<int>(std::count(mails.begin(), mails.end(), "9000Alice"));
    }
};

TEST_F(FriendGifts, AGiftGoesOnceADayAndGiftAllSkipsWhoHadOne) {
    Become(kAlice);
    CPopupFriendMain* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    ASSERT_EQ(hub->GetCellCount(), 2);
    // Two rows in a list of the least height, the first at its top.
    EXPECT_EQ(hub->GetScrollView()->requestedInnerSize(), engine::Size(700, 230));
    EXPECT_EQ(hub->GetCell(0)->position().y, 230 - 38);
    EXPECT_EQ(hub->GetCell(1)->position().y, 230 - 38 - 77);
    EXPECT_TRUE(hub->GetRowButton(2, RowOf(hub, "Bobby"))->isEnabled());
    EXPECT_TRUE(hub->GetButton("Btn_Allgift")->isVisible());

    Gift(hub, "Bobby");
    EXPECT_FALSE(hub->GetRowButton(2, RowOf(hub, "Bobby"))->isEnabled());
    EXPECT_TRUE(hub->GetRowButton(2, RowOf(hub, "Carla"))->isEnabled());
    EXPECT_EQ(GiftMails(Mails(kBob)), 1);
    // A friend without gift dates is not counted: gift all waits for a friend who had one.
    EXPECT_FALSE(hub->GetButton("Btn_Allgift")->isVisible());

    // The same day, opened again: the dates came back from the server.
    Become(kAlice);
    hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_FALSE(hub->GetRowButton(2, RowOf(hub, "Bobby"))->isEnabled());

    // The next day: gifts to all reach both.
    setServerTime("2024-05-21 08:00:00");
    Become(kAlice);
    hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->GetRowButton(2, RowOf(hub, "Bobby"))->isEnabled());
    Tap(hub->GetButton("Btn_Allgift"));
    ASSERT_TRUE(Settle(hub));
    run(0.2);
    EXPECT_EQ(GiftMails(Mails(kBob)), 2);
    EXPECT_EQ(GiftMails(Mails(kCara)), 1);
    EXPECT_FALSE(hub->GetRowButton(2, RowOf(hub, "Bobby"))->isEnabled());
    EXPECT_FALSE(hub->GetRowButton(2, RowOf(hub, "Carla"))->isEnabled());
    EXPECT_FALSE(hub->GetButton("Btn_Allgift")->isVisible());

    // The day after, Cara has had hers when gifts go to all: only Bob gets one.
    setServerTime("2024-05-22 08:00:00");
    Become(kAlice);
    hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    Gift(hub, "Carla");
    EXPECT_TRUE(hub->GetButton("Btn_Allgift")->isVisible());
    Tap(hub->GetButton("Btn_Allgift"));
    ASSERT_TRUE(Settle(hub));
    EXPECT_EQ(GiftMails(Mails(kBob)), 3);
    EXPECT_EQ(GiftMails(Mails(kCara)), 2);

    // Each mail carries 100 gold.
    Json::Value account;
    ASSERT_TRUE(control().inspect(control().accountOf(kBob.id), account));
    int gold = 0;
    for (const Json::Value& mail : account["mails"])
        if (mail["text"].asString() == "9000Alice" && mail["itemId"].asInt() == 1001) gold += mail["itemCount"].asInt();
    EXPECT_EQ(gold, 300);
}

TEST_F(FriendGifts, AcceptingStopsAtTheFriendLimit) {
    Become(kAlice);
    CPopupFriendMain* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    // Fifty friends and one more request: accepting it does nothing.
    CGlobalData* g = G();
    for (int k = 3; k <= CPopupFriendMain::kFriendLimit; ++k) {
        tagFriendInfo other;
        other.NickName = "Angler" + std::to_string(k);
        g->FriendList[k] = other;
    }
    tagFriendInfo asker;
    asker.NickName = "Carla";
    g->FriendAccept[1] = asker;
    ShowTab(hub, 1);
    control().requestLog().clear();
    Tap(hub->GetRowButton(2, 0));
    run(0.3);
    EXPECT_EQ(hub->IsBusy(), 0);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(Rows(hub), Names({"Carla"}));
}

TEST_F(Friends, ReferredPlayersComeTenToAPage) {
    EXPECT_EQ(CPopupFriendMain::ReferRowsOnPage(23, 1, 3), 10);
    EXPECT_EQ(CPopupFriendMain::ReferRowsOnPage(23, 3, 3), 3);
    EXPECT_EQ(CPopupFriendMain::ReferRowsOnPage(20, 2, 2), 10);
    EXPECT_EQ(CPopupFriendMain::ReferRowsOnPage(0, 1, 1), 0);
}

}  // namespace
}  // namespace social_test

namespace social_test {
namespace {

// Alice and Bob are friends with aquariums: Bob three tanks (five fish, four fish, none), Alice one
// tank of one fish.
class FriendVisits : public Friends {
protected:
    std::string Accounts() const override {
        const std::string bob = Aquarium(3, {{0, 1001}, {0, 1002}, {0, 2001}, {0, 3001}, {0, 5001}, {1, 1001}, {1, 1002}, {1, 2001}, {1, 3001}});
        const std::string alice = Aquarium(1, {{0, 2001}});
        return Account(kAlice, R"("friends": [{"loginId": ")" + std::string(kBob.id) + R"(", "name": "Bobby"}], "objects": [)" + alice + "]") +
               ", " + Account(kBob, R"("friends": [{"loginId": ")" + std::string(kAlice.id) + R"(", "name": "Alice"}], "objects": [)" + bob + "]") +
               ", " + Account(kCara, R"("ranks": [{"category": 35, "score": 0}], "objects": [)" + Aquarium(2, {{1, 1001}}) + "]");
    }
    // The friend's aquarium of a visit from the friends' list; null when it did not open.
    CPopupFriendAqua* Visit(CPopupFriendMain* hub, const std::string& nick) {
        const int row = RowOf(hub, nick);
        if (row < 0) return nullptr;
        Tap(hub->GetRowButton(1, row));
        EXPECT_TRUE(Settle(hub));
        run(0.5);
        return dynamic_cast<CPopupFriendAqua*>(hub->childByTag(CPopupFriendAqua::kTag));
    }
    static std::vector<float> RowHeights(const CPopupFriendAqua* aqua) {
        std::vector<float> out;
        for (int i = 0; i < aqua->GetView().GetRowCount(); ++i) out.push_back(aqua->GetView().GetRow(i)->position().y);
        return out;
    }
};

TEST_F(FriendVisits, AVisitShowsTheFriendsTanksAndPaysOnceADay) {
    Become(kAlice);
    const int gp = Held(kAlice, 4001);
    CPopupFriendMain* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    CPopupFriendAqua* aqua = Visit(hub, "Bobby");
    ASSERT_NE(aqua, nullptr);
    EXPECT_EQ(hub->IsBusy(), 1);
    // The day's reward: its message once, 3 GP on the server.
    EXPECT_EQ(BoxText(aqua), CBasicUtil::GetLangText(CPopupFriendAqua::kRewardText));
    CloseBox(aqua);
    EXPECT_EQ(G()->VisitRewardFlag, 0);
    EXPECT_EQ(Held(kAlice, 4001), gp + 3);
    run(0.3);
    EXPECT_EQ(Box(aqua), nullptr);

    // Bob's three tanks and nothing more; his level and nickname.
    EXPECT_EQ(aqua->GetOwned(), 3);
    for (int k = 0; k < CAquaTankView::kTanks; ++k)
        EXPECT_EQ(aqua->GetView().GetTankButton(k)->isVisible(), k < 3) << k;
    EXPECT_EQ(Text(aqua->GetView().GetTankButton(0), "Label_count"), "05/10");
    EXPECT_EQ(Text(aqua->GetView().GetLayerRoot(), "Image_Title/Label_name_0"), "Bobby");
    EXPECT_FALSE(find(aqua->GetView().GetLayerRoot(), "Btn_Allsell")->isVisible());
    EXPECT_FALSE(find(aqua->GetView().GetLayerRoot(), "Image_goldbar")->isVisible());
    // Five fish: the list is 520 high, rows from the top; each swims, none can be chosen.
    EXPECT_EQ(RowHeights(aqua), (std::vector<float>{468, 364, 260, 156, 52}));
    EXPECT_EQ(aqua->GetView().GetFish().size(), 5u);
    EXPECT_FALSE(aqua->GetView().GetRowButton(0)->isVisible());
    EXPECT_EQ(Text(aqua->GetView().GetRow(0), "Label_count"), "11.81");
    EXPECT_EQ(Text(aqua->GetView().GetRow(0), "Label_cm"), "in");
    EXPECT_EQ(Text(aqua->GetView().GetRow(0), "Label_gauge"), "40%");

    Tap(aqua->GetView().GetTankButton(1));
    run(0.2);
    EXPECT_EQ(aqua->GetView().GetShownTank(), 1);
    EXPECT_EQ(RowHeights(aqua), (std::vector<float>{428, 324, 220, 116}));
    EXPECT_TRUE(aqua->GetView().GetRing(1)->isVisible());
    EXPECT_FALSE(aqua->GetView().GetRing(0)->isVisible());
    Tap(aqua->GetView().GetTankButton(2));
    run(0.2);
    EXPECT_EQ(aqua->GetView().GetRowCount(), 0);

    Tap(aqua->GetBackButton());
    run(0.2);
    EXPECT_EQ(hub->childByTag(CPopupFriendAqua::kTag), nullptr);
    EXPECT_EQ(hub->IsBusy(), 0);

    // A second visit the same day pays nothing, also after the friends are opened again.
    Become(kAlice);
    hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    aqua = Visit(hub, "Bobby");
    ASSERT_NE(aqua, nullptr);
    EXPECT_EQ(Box(aqua), nullptr);
    EXPECT_EQ(Held(kAlice, 4001), gp + 3);
    EXPECT_EQ(aqua->GetView().GetRowCount(), 5);  // the tanks read afresh, not twice
    key(engine::KeyCode::Back);
    run(0.2);
    EXPECT_EQ(hub->childByTag(CPopupFriendAqua::kTag), nullptr);

    // Bob visits Alice's aquarium.
    Become(kBob);
    hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    aqua = Visit(hub, "Alice");
    ASSERT_NE(aqua, nullptr);
    EXPECT_EQ(aqua->GetOwned(), 1);
    EXPECT_EQ(aqua->GetView().GetRowCount(), 1);
    EXPECT_EQ(Text(aqua->GetView().GetLayerRoot(), "Image_Title/Label_name_0"), "Alice");

    // The next day Alice's visit pays again.
    setServerTime("2024-05-21 08:00:00");
    Become(kAlice);
    hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    aqua = Visit(hub, "Bobby");
    ASSERT_NE(aqua, nullptr);
    EXPECT_EQ(BoxText(aqua), CBasicUtil::GetLangText(CPopupFriendAqua::kRewardText));
    EXPECT_EQ(Held(kAlice, 4001), gp + 6);
}

TEST_F(FriendVisits, OnlyAFriendsVisitPays) {
    // Cara is no friend of Alice's: a visit from the suggested players shows her tanks, no reward.
    Become(kAlice);
    const int gp = Held(kAlice, 4001);
    CPopupFriendMain* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    Tap(hub->GetTabPicture(3, false));
    run(0.2);
    ASSERT_GE(RowOf(hub, "Carla"), 0);
    CPopupFriendAqua* aqua = Visit(hub, "Carla");
    ASSERT_NE(aqua, nullptr);
    EXPECT_EQ(G()->FriendVisitKind, 3);
    EXPECT_EQ(Box(aqua), nullptr);
    EXPECT_EQ(Held(kAlice, 4001), gp);
}

}  // namespace
}  // namespace social_test
