/*
 * Checks buying on both sides of the shop: products paid with held items through pointshopresult,
 * and real-money bill codes credited through shopresult. Every test starts with the shipped
 * fixtures loaded and one account logged in, whose session id is kept in m_player and must be
 * renewed after each new login or long clock jump. Results are read twice where it matters, from
 * the totals in the reply and from a separate item query. One test compares the fixtures with the
 * client's own store data, so that what is shown and what is granted stay the same.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

class ShopTest : public ServerTest {
protected:
    // The base starts the server that the fixtures are loaded into, so it runs first. A later
    // startServer would build a new one without them.
    void SetUp() override {
        ServerTest::SetUp();
        loadShippedFixtures();
        m_player = login("g0123456789");
    }
    // An empty authId stands for m_player as it is at the time of the call, so a renewed session
    // is picked up by itself.
    Reply buy(int product, const std::string& authId = "") {
        return sendAs(authId.empty() ? m_player : authId, "pointshopresult",
                      {{"PRODUCT_ID", std::to_string(product)}});
    }
    // Adds to the held count through the ordinary item request, with operator 1; the server sees
    // nothing unlike a client's own grant.
    void addItem(int id, int64_t count) {
        Reply reply = sendAs(m_player, "itemsdata", {},
                             {{{"itemattr", "0"},
                               {"itemcount", std::to_string(count)},
                               {"itemid", std::to_string(id)},
                               {"itemtype", "1"},
                               {"operator", "1"}}});
        ASSERT_EQ(reply.error(), 0) << reply.document;
    }
    // Totals by item id from the rows of a purchase reply.
    static std::map<int, int64_t> totals(const Reply& reply) {
        // The rows carry the count held after the purchase, not the amount gained. Looking up an
        // item the reply did not list gives 0, as operator[] inserts it.
        std::map<int, int64_t> out;
        for (const Attributes& row : reply.rows)
            out[std::stoi(row.at("ITEM_ID"))] = std::stoll(row.at("ITEM_CNT"));
        return out;
    }
    std::string m_player;
};

// A missing or malformed file fails the test here, with the path in the message; the value is
// returned all the same.
Json::Value readJson(const std::string& path) {
    std::ifstream in(path);
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string error;
    EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &error)) << path << ": " << error;
    return root;
}

TEST_F(ShopTest, FirstLoginGiftGrantsOnceAndClearsFirstLogin) {
    Reply again;
    login("g0123456789", &again);
    EXPECT_EQ(again.param("firstlogin"), "1");  // a lost gift reply leaves the gift pending
    Reply gift = buy(99);
    ASSERT_EQ(gift.error(), 0);
    std::map<int, int64_t> starter = totals(gift);
    EXPECT_EQ(starter[1001], 3000);
    EXPECT_EQ(starter[1039], 1);
    login("g0123456789", &again);
    EXPECT_EQ(again.param("firstlogin"), "0");
    // A second purchase grants nothing and still succeeds, with the current totals.
    m_player = again.param("authid");
    // The total stays at 3000 instead of going to 6000: a repeated gift answers as a success and
    // adds nothing.
    Reply repeat = buy(99);
    EXPECT_EQ(repeat.error(), 0);
    EXPECT_EQ(totals(repeat)[1001], 3000);
    EXPECT_EQ(itemCount(m_player, 1001), 3000);
}

TEST_F(ShopTest, SalePriceIsChargedInTheProductsCurrency) {
    struct Case {
        const char* what;
        int product;
        int currency;
        int64_t price;
        int item;
        int64_t count;
    };
    // One product for each currency, and no currency twice, so the balance before a case is zero.
    const Case cases[] = {
        {"gold", 302, 1001, 4500, 1141, 5},  // the sale price, not the reference 5000
        {"pearls", 803, 1002, 22, 1039, 5},
        {"points", 1101, 1061, 100, 1004, 1},
        {"credits", 1201, 4000, 1000, 1116, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The 7 on top is the remainder to look for: with gold, 4507 held less 4500 charged leaves
        // 7, while the reference price of 5000 could not even be paid.
        addItem(c.currency, c.price + 7);
        // itemCount gives -1 for an item without a row. Raised to 0, a first purchase of 5 is
        // expected to end at 5, not at 4.
        const int64_t before = std::max<int64_t>(itemCount(m_player, c.item), 0);
        Reply reply = buy(c.product);
        ASSERT_EQ(reply.error(), 0) << reply.document;
        std::map<int, int64_t> after = totals(reply);
        // The reply lists the currency paid with as well as the item gained, so a client can
        // update both from one answer.
        EXPECT_EQ(after[c.currency], itemCount(m_player, c.currency));
        EXPECT_EQ(itemCount(m_player, c.currency), 7) << "charged the sale price";
        EXPECT_EQ(after[c.item], before + c.count);
    }
}

TEST_F(ShopTest, RefusalsChangeNothing) {
    // One short of the price of 4500, the closest balance that must still be refused.
    addItem(1001, 4499);
    struct Case {
        const char* what;
        std::string product;
    };
    const Case cases[] = {
        {"too little gold", "302"}, {"unknown product", "98765"}, {"not a number", "x"}, {"absent", ""}};
    for (const Case& c : cases) {
        Reply reply = sendAs(m_player, "pointshopresult",
                             c.product.empty() ? Attributes{} : Attributes{{"PRODUCT_ID", c.product}});
        EXPECT_EQ(reply.error(), 10015) << c.what;
        EXPECT_TRUE(reply.rows.empty()) << c.what;
    }
    EXPECT_EQ(itemCount(m_player, 1001), 4499);
    // -1 means that no row was made at all; a refused purchase does not leave an empty one behind.
    EXPECT_EQ(itemCount(m_player, 1141), -1);
}

TEST_F(ShopTest, EachLimitIsANoOpOnceReached) {
    // A grant of a missing row: only while the row is absent.
    ASSERT_EQ(sendAs(m_player, "itemsinfo", {{"category", "0"}, {"value", "2008"}}).rows.size(), 1u);
    // The query just above answered a row for item 2008, so the row exists although its count is
    // 0, and the purchase leaves it at 0. The condition is the row, not the amount.
    Reply present = buy(95);
    EXPECT_EQ(present.error(), 0);
    EXPECT_EQ(itemCount(m_player, 2008), 0);
    // The monthly grant: once from the 16th to the 15th (the clock stands at 2024-05-20).
    Reply monthly = buy(202);
    ASSERT_EQ(monthly.error(), 0);
    EXPECT_EQ(totals(monthly)[1004], 3);
    EXPECT_EQ(totals(buy(202))[1004], 3) << "the second in the window grants nothing";
    // The last second of the window that holds May 20 and the first second of the next.
    int64_t june15 = 0, june16 = 0;
    server::parseTimestamp("2024-06-15 23:59:59", june15);
    server::parseTimestamp("2024-06-16 00:00:00", june16);
    m_clock.set(june15);
    // Weeks have passed on the clock and the old session has idled out, so a new login is needed
    // before buying.
    m_player = login("g0123456789");
    EXPECT_EQ(totals(buy(202))[1004], 3);
    m_clock.set(june16);
    m_player = login("g0123456789");
    // The new window grants 3 more on top of the 3 already held.
    EXPECT_EQ(totals(buy(202))[1004], 6);
    // The correction products: once per value of their key in design table 33.
    EXPECT_EQ(totals(buy(200))[1039], 1);
    EXPECT_EQ(totals(buy(200))[1039], 1);
    EXPECT_EQ(buy(206).error(), 0);
    EXPECT_EQ(buy(206).error(), 0);
}

TEST_F(ShopTest, EveryListedProductGrantsWhatTheStoreShows) {
    const Json::Value store = readJson(sourceDir() + "/res/Data/store.json");
    // The order matters: the index of a name here is the product type that the fixtures are
    // compared with further down.
    const char* kinds[] = {"GBait", "GItem",   "Pearl",  "Gold",         "Bait",
                           "Item",  "Package", "CPoint", "RouletteBall", "Credit"};
    std::map<int, std::tuple<int, int, int, int>> byIdx;  // idx -> kind, code, count, buykind
    for (int kind = 0; kind < 10; ++kind) {
        for (const Json::Value& row : store[kinds[kind]]) {
            byIdx[row["idx"].asInt()] = {kind, row["code"].asInt(), row["count"].asInt(),
                                         row["buykind"].asInt()};
        }
    }
    const Json::Value pointShop = readJson(sourceDir() + "/server/fixtures/pointshop.json");
    std::set<int> ids;
    int listed = 0;
    for (const Json::Value& product : pointShop["products"]) {
        const int id = product["id"].asInt();
        EXPECT_TRUE(ids.insert(id).second) << "product id " << id << " twice";
        // A product without a "listed" field counts as listed unless its type is 9; the field,
        // where present, decides.
        const bool isListed = product.get("listed", product["type"].asInt() != 9).asBool();
        // An unlisted product that does have a store entry is not skipped: its grant and currency
        // are still compared.
        if (!isListed && !byIdx.count(id)) continue;  // a grant product of the server's own
        listed += isListed ? 1 : 0;
        ASSERT_TRUE(byIdx.count(id)) << "listed product " << id << " is not in store.json";
        const auto& [kind, code, count, buykind] = byIdx[id];
        EXPECT_EQ(product["type"].asInt(), kind) << id;
        ASSERT_EQ(product["grants"].size(), 1u) << id;
        EXPECT_EQ(product["grants"][0]["id"].asInt(), code) << id;
        EXPECT_EQ(product["grants"][0]["count"].asInt(), count) << id;
        // Maps the store's buykind to the item that pays. Kind 3, real money, has no entry, so
        // at() would throw and fail the test if such a product turned up in the point shop.
        const std::map<int, int> currency = {{0, 1001}, {1, 1002}, {2, 1061}, {4, 4000}};
        EXPECT_EQ(product["currency"].asInt(), currency.at(buykind)) << id;
    }
    // What the server lists is the same set.
    Reply info = sendAs(m_player, "pointshopinfo", {{"category", "0"}});
    ASSERT_EQ(info.error(), 0);
    // Equal counts together with the lookup of each row below catch both a listed product the
    // server leaves out and one it adds.
    EXPECT_EQ(static_cast<int>(info.rows.size()), listed);
    for (const Attributes& row : info.rows) {
        EXPECT_NE(row.at("PRODUCT_TYPE"), "9");
        EXPECT_TRUE(byIdx.count(std::stoi(row.at("PRODUCT_ID"))));
    }
    // Every real-money product of the store has its bill code in the shop list.
    std::set<std::string> billCodes;
    // For a real-money product the store keeps the bill code in its "explain" field, which is what
    // the check below looks up.
    for (const Attributes& row : sendAs(m_player, "shopinfos", {{"category", "0"}}).rows) {
        billCodes.insert(row.at("BILL_CODE"));
    }
    for (int kind = 0; kind < 10; ++kind) {
        for (const Json::Value& row : store[kinds[kind]]) {
            if (row["buykind"].asInt() == 3) {
                EXPECT_TRUE(billCodes.count(row["explain"].asString())) << row["explain"];
            }
        }
    }
}

TEST_F(ShopTest, ShopResultCreditsABillCodeOncePerResult) {
    // A receipt is the session id with digits after it; the digits tell the purchases of one
    // session apart.
    const std::string result = m_player + "-123456";
    Reply first = sendAs(m_player, "shopresult", {{"billcode", "mlw_pearl_10"}, {"result", result}});
    ASSERT_EQ(first.error(), 0) << first.document;
    ASSERT_EQ(first.rows.size(), 1u);
    EXPECT_EQ(first.rows[0].at("ITEM_ID"), "1002");
    EXPECT_EQ(first.rows[0].at("ITEM_CNT"), "10");
    EXPECT_EQ(first.rows[0].at("error"), "0");
    // The same receipt again (its reply was lost): the same answer with the totals as they are, and
    // nothing credited twice.
    ASSERT_EQ(sendAs(m_player, "itemsdata", {},
                     {{{"itemattr", "0"},
                       {"itemcount", "3"},
                       {"itemid", "1002"},
                       {"itemtype", "1"},
                       {"operator", "1"}}})
                  .error(),
              0);
    Reply again = sendAs(m_player, "shopresult", {{"billcode", "mlw_pearl_10"}, {"result", result}});
    ASSERT_EQ(again.error(), 0) << again.document;
    ASSERT_EQ(again.rows.size(), 1u);
    EXPECT_EQ(again.rows[0].at("ITEM_ID"), "1002");
    // 10 from the first credit and 3 added in between make 13; a second credit would have shown
    // 23.
    EXPECT_EQ(again.rows[0].at("ITEM_CNT"), "13");
    EXPECT_EQ(itemCount(m_player, 1002), 13);
    // A purchase keeps its receipt over a new login: one made under an earlier session of the same
    // account is credited, once.
    const std::string earlier = m_player + "-777";
    m_server->testControl().expireSession(m_player);
    m_player = login("g0123456789");
    ASSERT_EQ(sendAs(m_player, "shopresult", {{"billcode", "mlw_pearl_10"}, {"result", earlier}}).error(), 0);
    ASSERT_EQ(sendAs(m_player, "shopresult", {{"billcode", "mlw_pearl_10"}, {"result", earlier}}).error(), 0);
    // 13 plus a single credit of 10, although the receipt was sent twice.
    EXPECT_EQ(itemCount(m_player, 1002), 23);
    struct Case {
        const char* what;
        std::string billCode;
        std::string result;
    };
    // A real session of a second account, so the refusal comes from whose session it is and not
    // from an id the server never gave out.
    const std::string other = login("g-other");
    const Case cases[] = {
        {"another account's session", "mlw_pearl_10", other + "123"},
        {"no digits", "mlw_pearl_10", m_player},
        {"not a session id", "mlw_pearl_10", std::string(m_player.size(), 'Z') + "123"},
        {"an unknown bill code", "mlw_nothing", m_player + "77"},
    };
    // The receipts above were built with the account's previous session id, which is accepted as
    // shown before. The unknown bill code is therefore refused for the code alone.
    m_player = login("g0123456789");
    for (const Case& c : cases) {
        Reply reply = sendAs(m_player, "shopresult", {{"billcode", c.billCode}, {"result", c.result}});
        EXPECT_EQ(reply.error(), 10302) << c.what;
    }
    EXPECT_EQ(itemCount(m_player, 1002), 23);
    // Purchases switched off: refused too.
    ASSERT_TRUE(m_server->testControl().setSetting("purchases", "0"));
    // The receipt is new and well formed, and the bill code is a known one, so the setting is the
    // only reason left to refuse it.
    EXPECT_EQ(
        sendAs(m_player, "shopresult", {{"billcode", "mlw_pearl_10"}, {"result", m_player + "5"}}).error(),
        10302);
}

}  // namespace
}  // namespace servertest
