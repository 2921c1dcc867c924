// The players the player referred, ten to a page on the friends' fifth tab, their statement
// (per tier, figures whose shares times 100 pass the int range) and the credit exchange against
// the local server: the amount's steps within the credits held, too few credits, the typed address
// checked, and an exchange that takes the credits.

#include <cstdio>

#include "engine/ui/TextField.h"
#include "social/CPopupCreditShop.h"
#include "social/CPopupFriendMain.h"
#include "social/CPopupInvenList2.h"
#include "tests/social/SocialFixture.h"

namespace social_test {
namespace {

// Each test walks the same chain of screens, every one opened from the one before: the friends hub
// on its referral tab, the statement over the hub, the exchange over the statement. The helpers
// follow that order and return null when a screen did not open. All figures come from one text
// record stored with Alice's account, in which amounts are held times 100, as is the count of item
// 4000, the credits. The screens show them divided by 100, so 2,500,000 held reads as 25,000.
constexpr int kReferred = 23;

// Only Alice has referrals and credits; Bob is a plain account beside her. The helpers check
// softly where they can, so callers must test the returned pointer before using it.
class Referral : public SocialFixture {
protected:
    std::string Accounts() const override {
        // 23 referred players; the first brought 1,000 in cash and 500 in gifts (shares 100 and
        // 50); the second tier's share times 100 does not fit an int.
        std::string data = "{";
        char key[64];
        for (int i = 1; i <= kReferred; ++i) {
            // The player's number padded to five digits starts each of his keys, so player 1 has
            // 00001_Cash, 00001_NickName and so on. The totals below use the two-digit prefix 00_
            // instead.
            std::snprintf(key, sizeof key, "%05d_", i);
            const std::string k = key;
            const bool first = i == 1;
            char id[32];
            std::snprintf(id, sizeof id, "g9%010d", i);
            data += k + "Cash=" + (first ? "100000" : "0") + ", " + k + "CashPer=" + (first ? "10000" : "0") + ", " + k +
                    "Gift=" + (first ? "50000" : "0") + ", " + k + "GiftPer=" + (first ? "5000" : "0") + ", " + k +
                    "NickName=Pal" + std::to_string(i) + ", " + k + "UserId=" + id + ", ";
        }
        // The loop leaves a trailing comma and space, which this part continues, so it has to come
        // last; it also closes the brace.
        data +=
            "00_1TierCash=100000, 00_1TierCashPer=10000, 00_1TierGift=50000, 00_1TierGiftPer=5000, "
            "00_2TierCash=50000000, 00_2TierCashPer=30000000, 00_2TierCount=2, 00_2TierGift=10000000, "
            "00_2TierGiftPer=0, 00_Count=23, 00_NickName=, 00_UserID=}";
        // The record is not JSON itself but goes in as one JSON string, which works unescaped
        // because it holds no quotes or backslashes.
        return Account(kAlice, R"("items": [{"id": 4000, "count": 2500000}], "objects": [{"type": 54, "name": "recommend", "data": ")" +
                                   data + "\"}]") +
               ", " + Account(kBob);
    }

    CPopupFriendMain* ReferralPage() {
        CPopupFriendMain* hub = Open<CPopupFriendMain>();
        if (hub == nullptr) return nullptr;
        // The unselected picture of the tab is the one to touch, since Tap() fails on a node that
        // is not shown.
        Tap(hub->GetTabPicture(CPopupFriendMain::kReferTab, false));
        EXPECT_TRUE(Settle(hub));
        run(0.2);
        return hub;
    }
    // The hub has a fixed set of row nodes and hides those a page does not fill, so only visible
    // ones count as players.
    std::vector<std::string> PageRows(CPopupFriendMain* hub) {
        std::vector<std::string> out;
        for (int k = 0; k < CPopupFriendMain::kReferRows; ++k)
            if (hub->GetReferRow(k)->isVisible()) out.push_back(Text(hub->GetReferRow(k), "Image_Fbar/Label_Nick"));
        return out;
    }
    // Needs the hub on its referral tab, because the button is hidden on the lists. The half
    // second lets the statement appear before it is looked up; only then can its own request be
    // waited for.
    CPopupInvenList2* Statement(CPopupFriendMain* hub) {
        Tap(hub->GetButton("Btn_find"));
        run(0.5);
        auto* statement = dynamic_cast<CPopupInvenList2*>(hub->childByTag(CPopupInvenList2::kTag));
        if (statement == nullptr) return nullptr;
        EXPECT_TRUE(Settle(statement));
        run(0.2);
        return statement;
    }
    CPopupCreditShop* Exchange(CPopupInvenList2* statement) {
        Tap(statement->GetChangeButton());
        run(0.5);
        return dynamic_cast<CPopupCreditShop*>(statement->childByTag(CPopupCreditShop::kTag));
    }
    // A failed ASSERT here leaves only this helper, not the calling test. Typing a second time
    // replaces the earlier address, which the exchange test relies on.
    void TypeEmail(CPopupCreditShop* shop, const std::string& text) {
        Tap(shop->GetEmailField());
        ASSERT_TRUE(shop->GetEmailField()->hasKeyboard());
        if (!text.empty()) shop->GetEmailField()->typeText(text);
        shop->GetEmailField()->closeKeyboard();
        frame();
    }
    // The two amounts agree while the credits suffice. With less than the least step, the first
    // shows the credits held and the second 0.
    static std::vector<std::string> Amounts(CPopupCreditShop* shop) {
        return {Text(shop->GetBase(), "Image_chCP/Label_CpNum"), Text(shop->GetBase(), "Image_chCP_0/Label_CpNum")};
    }
};

// 23 players make pages of 10, 10 and 3. From page 1, three taps to the right go 2, 3, 3, and two
// to the left then return to 1.
TEST_F(Referral, TheReferredPlayersComeTenToAPage) {
    Become(kAlice);
    CPopupFriendMain* hub = ReferralPage();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->GetTab(), CPopupFriendMain::kReferTab);
    EXPECT_EQ(hub->GetPage(), 1);
    EXPECT_EQ(hub->GetPageCount(), 3);
    EXPECT_EQ(Text(hub->GetBase(), "Image_page/Label_Page3"), "3");
    EXPECT_EQ(PageRows(hub).size(), 10u);
    EXPECT_EQ(Text(hub->GetButton("Btn_find"), "Label_name"), CBasicUtil::GetLangText(2017));
    Tap(hub->GetButton("Btn_l"));  // no page before the first
    EXPECT_EQ(hub->GetPage(), 1);
    Tap(hub->GetButton("Btn_r"));
    Tap(hub->GetButton("Btn_r"));
    Tap(hub->GetButton("Btn_r"));  // none after the last
    run(0.2);
    EXPECT_EQ(hub->GetPage(), 3);
    EXPECT_EQ(Text(hub->GetBase(), "Image_page/Label_Page1"), "3");
    EXPECT_EQ(PageRows(hub).size(), 3u);

    // The figures of a referred player (held x 100).
    Tap(hub->GetButton("Btn_l"));
    Tap(hub->GetButton("Btn_l"));
    const std::vector<std::string> first = PageRows(hub);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0], "Pal1");
    EXPECT_EQ(Text(hub->GetReferRow(0), "Image_Mbar/Label_money"), "1000");
    EXPECT_EQ(Text(hub->GetReferRow(0), "Image_Cbar/Label_coupon"), "500");

    // Back to a list: the pages and the statement button go.
    Tap(hub->GetTabPicture(0, false));
    run(0.2);
    EXPECT_FALSE(hub->GetButton("Btn_find")->isVisible());
    EXPECT_FALSE(hub->GetButton("Btn_r")->isVisible());
    EXPECT_TRUE(PageRows(hub).empty());
}

// The first tier's share is 10,000 + 5,000 = 15,000, shown as 150, which is 10% of its 150,000.
// The second tier's 30,000,000 x 100 is 3,000,000,000, above the int limit of 2,147,483,647, and
// must still give 50% of 60,000,000.
TEST_F(Referral, TheStatementAddsUpEachTierInSixtyFourBits) {
    Become(kAlice);
    CPopupFriendMain* hub = ReferralPage();
    ASSERT_NE(hub, nullptr);
    CPopupInvenList2* statement = Statement(hub);
    ASSERT_NE(statement, nullptr);
    engine::Node* base = statement->GetBase();
    EXPECT_EQ(Text(base, "Label_Ftotal"), "2");
    EXPECT_EQ(Text(base, "Label_1Frend"), "23");
    EXPECT_EQ(Text(base, "Label_2Friend"), "2");
    EXPECT_EQ(Text(base, "Label_Cash1"), "1000");
    EXPECT_EQ(Text(base, "Label_Gift1"), "500");
    EXPECT_EQ(Text(base, "Label_Per1"), "10%");
    EXPECT_EQ(Text(base, "Label_Total1"), "150");
    EXPECT_EQ(Text(base, "Label_Per2"), "50%");
    EXPECT_EQ(Text(base, "Label_Total2"), "300000");
    EXPECT_EQ(Text(base, "Label_CashTotal"), "501000");
    EXPECT_EQ(Text(base, "Label_GiftTotal"), "100500");
    // The exact value is about 49.9, so the percentage is cut off, not rounded.
    EXPECT_EQ(Text(base, "Label_PerTotal"), "49%");  // 30,015,000 x 100 / 60,150,000
    EXPECT_EQ(Text(base, "Label_Total"), "300150");
    EXPECT_EQ(Text(base, "Label_Remaind"), "25000");
    // The total share less the credits still held: 300,150 - 25,000.
    EXPECT_EQ(Text(base, "Label_UseCount"), "275150");

    // An empty tier has nothing to divide by and must give 0%.
    EXPECT_EQ(CPopupInvenList2::Percent(0, 0), "0%");
    EXPECT_EQ(CPopupInvenList2::Percent(15000, 150000), "10%");
}

TEST_F(Referral, AnExchangeTakesTheCreditsAndNeedsEnoughOfThemAndAnAddress) {
    Become(kAlice);
    CPopupFriendMain* hub = ReferralPage();
    ASSERT_NE(hub, nullptr);
    CPopupInvenList2* statement = Statement(hub);
    ASSERT_NE(statement, nullptr);
    CPopupCreditShop* shop = Exchange(statement);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(G()->StoreTab, 8);
    EXPECT_EQ(Text(shop->GetBase(), "Image_Credit/Label_Credit_0"), "25,000");
    EXPECT_EQ(Text(shop->GetBase(), "Nick_bar/Label_Nick2"), "Alice");
    // 25,000 held: 10,000 and 20,000 can be chosen, 30,000 cannot.
    EXPECT_EQ(Amounts(shop), (std::vector<std::string>{"10000", "10000"}));
    Tap(shop->GetButton("Btn_up"));
    run(0.2);
    EXPECT_EQ(Amounts(shop), (std::vector<std::string>{"20000", "20000"}));
    Tap(shop->GetButton("Btn_up"));
    run(0.2);
    EXPECT_EQ(Amounts(shop), (std::vector<std::string>{"20000", "20000"}));
    Tap(shop->GetButton("Btn_down"));
    Tap(shop->GetButton("Btn_down"));
    run(0.2);
    EXPECT_EQ(Amounts(shop), (std::vector<std::string>{"10000", "10000"}));

    // The typed address is what is checked: none, then one without a dot.
    const std::size_t from = mark();
    Tap(shop->GetButton("Btn_money"));
    EXPECT_EQ(BoxText(shop), CBasicUtil::GetLangText(1032));
    CloseBox(shop);
    TypeEmail(shop, "angler@sea");
    Tap(shop->GetButton("Btn_money"));
    EXPECT_EQ(BoxText(shop), CBasicUtil::GetLangText(1270));
    CloseBox(shop);
    EXPECT_TRUE(calls(from).empty());

    TypeEmail(shop, "angler@sea.example");
    Tap(shop->GetButton("Btn_up"));
    Tap(shop->GetButton("Btn_money"));
    // The wait is on the statement, not the shop: the shop closes during the exchange, so its
    // pointer must not be used from here on.
    ASSERT_TRUE(Settle(statement));
    run(0.5);
    EXPECT_EQ(statement->childByTag(CPopupCreditShop::kTag), nullptr);
    EXPECT_EQ(BoxText(statement), CBasicUtil::GetLangText(2026));
    // 20,000 credits are 2,000,000 as held, and 2,500,000 less that leaves 500,000, on the server
    // and in the game's own count alike.
    EXPECT_EQ(Held(kAlice, 4000), 500000);
    EXPECT_EQ(G()->GetHoldItem(4000), 500000);
    EXPECT_EQ(G()->CSContent, "20000 Credit Change!");
    EXPECT_EQ(G()->CSEmail, "angler@sea.example");
}

TEST_F(Referral, TooFewCreditsAreNotExchanged) {
    Become(kAlice);
    CPopupFriendMain* hub = ReferralPage();
    ASSERT_NE(hub, nullptr);
    CPopupInvenList2* statement = Statement(hub);
    ASSERT_NE(statement, nullptr);
    // Changes the game's count only, and before the exchange opens, since the amounts are worked
    // out from it then. The server keeps its 2,500,000, which the last check uses to show that
    // nothing was taken.
    G()->SetHoldItem(4000, 850000);  // 8,500 credits when the exchange opens
    CPopupCreditShop* shop = Exchange(statement);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Amounts(shop), (std::vector<std::string>{"8500", "0"}));
    Tap(shop->GetButton("Btn_up"));
    EXPECT_EQ(Amounts(shop), (std::vector<std::string>{"8500", "0"}));
    // A valid address, so that the refusal can only be about the credits.
    TypeEmail(shop, "angler@sea.example");
    const std::size_t from = mark();
    Tap(shop->GetButton("Btn_money"));
    EXPECT_EQ(BoxText(shop), CBasicUtil::GetLangText(2011));
    CloseBox(shop);
    EXPECT_TRUE(calls(from).empty());
    EXPECT_EQ(Held(kAlice, 4000), 2500000);
}

}  // namespace
}  // namespace social_test
