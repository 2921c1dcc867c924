// The GP exchange against the local server: the amount's steps between 10,000 and the GP held, the
// address typed and checked (never the label's placeholder), an exchange that takes the GP and logs
// it, and the two logs' rows by kind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "social/CPopupGPGetList.h"
#include "social/CPopupGPShop.h"
#include "social/CPopupGPUseList.h"
#include "tests/shop/StoreFixture.h"

namespace shop_test {
namespace {

// Drives the GP exchange popup and the two log popups by taps, on a fixture whose item 4001 is the
// GP. SetUp adds the nickname, which the filed exchange request must carry. The tests compare
// label texts, message boxes and the server's requests with the shared data behind G(), which both
// the popups and the tests work on. Holdings and logs are therefore set before the popup that
// shows them is opened. The helpers turn label paths into strings and type an address through the
// on-screen keyboard.
class GPExchange : public StoreFixture {
protected:
    // 25,000 of item 4001 allows one step up from 10,000 to 20,000 but not a second to 30,000.
    std::string Items() const override {
        return R"([{"id": 1001, "count": 20000}, {"id": 1002, "count": 200}, {"id": 4001, "count": 25000}])";
    }
    void SetUp() override {
        StoreFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the lines after it would run on a half-made fixture.
        if (HasFatalFailure()) return;
        G()->NickName = "Marlowe";
    }
    static std::string Text(engine::Node* node, const std::string& path) {
        auto* label = dynamic_cast<engine::Label*>(find(node, path));
        return label ? label->text() : "<none>";
    }
    void TypeEmail(CPopupGPShop* shop, const std::string& text) {
        Tap(shop->GetEmailField());
        ASSERT_TRUE(shop->GetEmailField()->hasKeyboard());
        // With empty text the keyboard opens and closes and nothing is typed, which is how a field
        // left empty differs from one never touched.
        if (!text.empty()) shop->GetEmailField()->typeText(text);
        shop->GetEmailField()->closeKeyboard();
        frame();
    }
    // What the two amounts show.
    static std::vector<std::string> Amounts(CPopupGPShop* shop) {
        // The first is the GP to spend, the second its value. They agree at 10,000 and 20,000 and
        // part below that, as 9500 against 0.
        return {Text(shop->GetBase(), "Image_chCP/Label_CpNum"),
                Text(shop->GetBase(), "Image_chCP_0/Label_CpNum")};
    }
};

TEST_F(GPExchange, TheAmountStepsBetweenTenThousandAndTheGPHeld) {
    auto* shop = Open<CPopupGPShop>(0);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Text(shop->GetBase(), "Image_Credit/Label_Credit_0"), "25,000");
    EXPECT_EQ(Text(shop->GetBase(), "Nick_bar/Label_Nick2"), "Marlowe");
    EXPECT_EQ(Amounts(shop), (std::vector<std::string>{"10000", "10000"}));
    Tap(shop->GetButton("Btn_down"));  // 10,000 is the least
    EXPECT_EQ(Amounts(shop), (std::vector<std::string>{"10000", "10000"}));
    Tap(shop->GetButton("Btn_up"));
    EXPECT_EQ(Amounts(shop), (std::vector<std::string>{"20000", "20000"}));
    Tap(shop->GetButton("Btn_up"));  // 30,000 is more than is held
    EXPECT_EQ(Amounts(shop), (std::vector<std::string>{"20000", "20000"}));
    Tap(shop->GetButton("Btn_down"));
    EXPECT_EQ(Amounts(shop), (std::vector<std::string>{"10000", "10000"}));
    shop->removeFromParent(true);

    // Below 10,000 held: the amount is what is held, its value 0, and the exchange refuses it.
    G()->SetHoldItem(4001, 9500);
    // Opened anew after the holding changed, because the starting amount depends on the GP held:
    // 10,000 when 25,000 are held, 9,500 when only 9,500 are.
    shop = Open<CPopupGPShop>(0);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Amounts(shop), (std::vector<std::string>{"9500", "0"}));
    // A well-formed address, so that the refusal below can only be about the amount.
    TypeEmail(shop, "angler@sea.example");
    // Marked after the typing, so the calls checked at the end are those since the tap on the
    // exchange button.
    const std::size_t from = mark();
    Tap(shop->GetButton("Btn_Gpchange"));
    EXPECT_EQ(BoxText(shop), CBasicUtil::GetLangText(2040));
    CloseBox(shop);
    EXPECT_TRUE(calls(from).empty());
}

TEST_F(GPExchange, TheTypedAddressIsChecked) {
    struct Case {
        const char* what;
        bool type;
        std::string email;
        int text;
    } cases[] = {
        {"nothing typed: the placeholder is no address", false, "", 1032},
        {"left empty", true, "", 1032},
        {"an at sign but no full stop", true, "angler@sea", 1270},
        {"a full stop but no at sign", true, "angler.sea.example", 1270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new popup for each case: once a field has been typed in, it no longer counts as
        // untouched.
        auto* shop = Open<CPopupGPShop>(0);
        ASSERT_NE(shop, nullptr);
        if (c.type) TypeEmail(shop, c.email);
        // Untouched, the field's hint shows over an empty label; typed, the label shows the text, or
        // the hint when it was left empty.
        EXPECT_EQ(shop->GetEmailLabel()->text(),
                  !c.type ? "" : c.email.empty() ? CBasicUtil::GetLangText(1032) : c.email);
        const std::size_t from = mark();
        Tap(shop->GetButton("Btn_Gpchange"));
        EXPECT_EQ(BoxText(shop), CBasicUtil::GetLangText(c.text));
        CloseBox(shop);
        EXPECT_TRUE(calls(from).empty());
        // A refused exchange must not leave the popup counted as busy once its message box is
        // closed.
        EXPECT_EQ(shop->IsBusy(), 0);
        shop->removeFromParent(true);
    }
}

TEST_F(GPExchange, AnExchangeTakesTheGPLogsItAndLeavesItsMessageOnTheOpener) {
    auto* shop = Open<CPopupGPShop>(0);
    ASSERT_NE(shop, nullptr);
    // One step up gives 20,000, so 25,000 - 20,000 = 5,000 GP must remain afterwards.
    Tap(shop->GetButton("Btn_up"));
    TypeEmail(shop, "angler@sea.example");
    Tap(shop->GetButton("Btn_Gpchange"));
    ASSERT_TRUE(Settle(shop));
    run(0.3);

    const std::vector<server::RequestLogEntry> filed = requests("csdata");
    // An ASSERT, because filed[0] is read next; the exact count also rules out a request sent
    // twice.
    ASSERT_EQ(filed.size(), 1u);
    EXPECT_EQ(filed[0].params.at("category"), "GPChange");
    EXPECT_EQ(filed[0].params.at("email"), "angler@sea.example");
    EXPECT_EQ(filed[0].params.at("content"),
              std::string("ID:") + network_test::kPlayerId + "\n Name:Marlowe\n content:20000 GP Change!");
    EXPECT_EQ(Held(4001), 5000);
    ExpectInStep({4001});
    ASSERT_FALSE(G()->UsePointList.empty());
    EXPECT_EQ(G()->UsePointList[0].amount, 20000);
    // Kind 3 is the one KindText maps to text 2034, the body expected in the log row further down.
    EXPECT_EQ(G()->UsePointList[0].kind, 3);
    EXPECT_EQ(opener->childByTag(CPopupGPShop::kTag), nullptr);
    // The shop is gone from the opener by now, so its message has to hang on the opener itself.
    EXPECT_EQ(BoxText(opener.get()), CBasicUtil::GetLangText(2026));
    EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});

    // The log of GP used shows it, as the next start reads it back from the server.
    CloseBox(opener.get());
    // Emptied so that the one entry found after startUp comes from the server and not from the
    // entry added locally by the exchange.
    G()->UsePointList.clear();
    ASSERT_TRUE(startUp());
    ASSERT_EQ(G()->UsePointList.size(), 1u);
    auto* used = Open<CPopupGPUseList>(0);
    ASSERT_NE(used, nullptr);
    ASSERT_EQ(used->GetCellCount(), 1);
    // The row groups the thousands, "20,000", whereas the content filed with the server has the
    // plain "20000".
    EXPECT_EQ(Text(used->GetCell(0), "Label_title"),
              CBasicUtil::GetLangText(2048) + " 20,000 " + CBasicUtil::GetLangText(2045));
    EXPECT_EQ(Text(used->GetCell(0), "Label_body"), CBasicUtil::GetLangText(2034));
    EXPECT_EQ(Text(used->GetCell(0), "Label_name"), "2024/05/20");
}

TEST_F(GPExchange, TheLogsRowsByKind) {
    // Row i is compared with entry i, so the order of this list is also the order expected on
    // screen.
    G()->GetPointList = {{9998, 50, "2024/05/17", "08:45:10"},  {9997, 300, "2024/05/18", "12:00:00"},
                         {9995, 80, "2024/05/18", "12:10:00"},  {9993, 10, "2024/05/18", "13:00:00"},
                         {9032, 120, "2024/05/19", "18:02:11"}, {9999, 500, "2024/05/20", "09:30:00"}};
    auto* earned = Open<CPopupGPGetList>(0);
    ASSERT_NE(earned, nullptr);
    ASSERT_EQ(earned->GetCellCount(), 6);
    // Six rows of 73 each make the height of 438.
    EXPECT_EQ(earned->GetScrollView()->requestedInnerSize(), engine::Size(550, 438));
    struct Row {
        std::string title;
        // Only whether this is empty is compared, against the visibility of Img_Item.
        std::string icon;  // "" hidden
    } rows[] = {
        {CBasicUtil::GetLangText(1920), ""},
        {CBasicUtil::GetLangText(1822), G()->GetItemImage(1085)},
        {CBasicUtil::GetLangText(2210), G()->GetItemImage(4001)},
        // The event kinds below 9994 take the icon of what their code names, here none.
        {CBasicUtil::GetLangText(2235), G()->GetItemImage(G()->GetSpecialItemID(9993))},
        {G()->ItemInfo.at(G()->GetSpecialItemID(9032)).name + " " + CBasicUtil::GetLangText(2044),
         G()->GetItemImage(G()->GetSpecialItemID(9032))},
        {CBasicUtil::GetLangText(2060), ""},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(rows[i].title);
        engine::Node* row = earned->GetCell(i);
        EXPECT_EQ(Text(row, "Label_title"), rows[i].title);
        EXPECT_EQ(row->childByName("Img_Item")->isVisible(), !rows[i].icon.empty());
        EXPECT_EQ(Text(row, "Label_body"),
                  CBasicUtil::GetLangText(2048) + " " +
                      std::to_string(G()->GetPointList[static_cast<std::size_t>(i)].amount));
        EXPECT_EQ(Text(row, "Label_data"), G()->GetPointList[static_cast<std::size_t>(i)].time);
    }
    // Nothing frees the log, so the back key leaves it; its cross closes it.
    key(engine::KeyCode::Back);
    // Gives a closing popup time to go, so finding the same one still there shows that the back
    // key did nothing.
    run(0.3);
    EXPECT_EQ(opener->childByTag(CPopupGPGetList::kTag), earned);
    Tap(earned->GetExitButton());
    run(0.3);
    EXPECT_EQ(opener->childByTag(CPopupGPGetList::kTag), nullptr);

    // The spendings by kind; a short log keeps the list's least height.
    const int texts[] = {2046, 2052, 2053, 2034, 1306, 2045};
    G()->UsePointList.clear();
    for (int kind = 0; kind < 6; ++kind) {
        tagUsePoint use;
        use.kind = kind;
        use.amount = 1000;
        G()->UsePointList.push_back(use);
    }
    for (int kind = 0; kind < 6; ++kind) EXPECT_EQ(CPopupGPUseList::KindText(kind), texts[kind]) << kind;
    // Keeps kinds 0 and 1, so row 1 must show text 2052. At 73 a row, as in the other log, two
    // rows would need only 146, hence the height of 360.
    G()->UsePointList.resize(2);
    auto* used = Open<CPopupGPUseList>(0);
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used->GetScrollView()->requestedInnerSize(), engine::Size(550, 360));
    EXPECT_EQ(Text(used->GetCell(1), "Label_body"), CBasicUtil::GetLangText(2052));
}

}  // namespace
}  // namespace shop_test
