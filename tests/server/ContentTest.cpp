/*
 * Plays the client's side of the content methods: random boxes, coupons, push keys, support
 * tickets, events and the web folder. The fixture loads the shipped data and logs in one player,
 * and most tests then send requests under that id and check codes, rows and the resulting item
 * totals. Box draws are made predictable through the server's testControl, by a queue of slots or
 * a seed. Expected ids, slot counts and prizes come from the shipped fixtures, so changing those
 * files can break these tests. One test calls ServerConfig directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

class ContentTest : public ServerTest {
protected:
    // The base set-up has to run first, since loading fixtures and logging in both need what it
    // prepares.
    void SetUp() override {
        ServerTest::SetUp();
        loadShippedFixtures();
        m_player = login("g0123456789");
    }
    // Adds to what the player holds. A failed assertion leaves only this helper, not the calling
    // test, which then carries on with the item missing.
    void give(int id, int64_t count) {
        ASSERT_EQ(sendAs(m_player, "itemsdata", {},
                         {{{"itemattr", "0"},
                           {"itemcount", std::to_string(count)},
                           {"itemid", std::to_string(id)},
                           {"itemtype", "1"},
                           {"operator", "1"}}})
                      .error(),
                  0);
    }
    // Category "1" lists a box's slots and category "0" draws from it, count times.
    Reply box(const std::string& name, const std::string& category, const std::string& count = "1") {
        return sendAs(m_player, "randomboxresult",
                      {{"category", category}, {"count", count}, {"name", name}});
    }
    std::string m_player;
};

TEST_F(ContentTest, WheelsListTheirSlotsAndCreditNothing) {
    for (const auto& [name, slots] :
         std::map<std::string, size_t>{{"BarN", 5}, {"AttG", 5}, {"roulette", 21}}) {
        Reply wheel = box(name, "1");
        ASSERT_EQ(wheel.error(), 0) << name;
        ASSERT_EQ(wheel.rows.size(), slots) << name;
        // IDX is the slot's position from 0, which is what scriptBox takes and what a draw
        // reports.
        for (size_t i = 0; i < slots; ++i) {
            EXPECT_EQ(wheel.rows[i].at("IDX"), std::to_string(i)) << name;
            EXPECT_EQ(wheel.rows[i].at("NAME"), name);
            EXPECT_EQ(wheel.rows[i].at("error"), "0");
        }
    }
    // The value -1 means the player has no row for the item, unlike 0, which is left when a held
    // item is used up.
    EXPECT_EQ(itemCount(m_player, 1001), -1) << "nothing credited";
}

TEST_F(ContentTest, DrawsTakeTheCostAndCreditASlotsPrize) {
    give(1004, 3);
    Reply wheel = box("BarS", "1");
    std::set<std::pair<std::string, std::string>> pairs;
    // Id and amount are kept as a pair, so a draw that mixed one slot's item with another slot's
    // amount would fail.
    for (const Attributes& slot : wheel.rows) pairs.insert({slot.at("ITEM_ID"), slot.at("ITEM_CNT")});
    Reply draw = box("BarS", "0", "3");
    ASSERT_EQ(draw.error(), 0) << draw.document;
    ASSERT_EQ(draw.rows.size(), 3u);
    std::map<int, int64_t> won;
    for (const Attributes& row : draw.rows) {
        EXPECT_TRUE(pairs.count({row.at("ITEM_ID"), row.at("ITEM_CNT")})) << "a prize is a slot's pair";
        // Three draws may hit the same item, so the amounts are summed before they are compared
        // with the inventory. This works because the player held none of the prizes beforehand.
        won[std::stoi(row.at("ITEM_ID"))] += std::stoll(row.at("ITEM_CNT"));
    }
    EXPECT_EQ(itemCount(m_player, 1004), 0) << "one ticket a draw";
    for (const auto& [id, count] : won) EXPECT_EQ(itemCount(m_player, id), count) << id;
    // No ticket left, a count over the box's maximum, an unknown box or category: refused, unchanged.
    const std::pair<const char*, Reply> refused[] = {
        {"no ticket", box("BarS", "0")},      {"count 0", box("BarS", "0", "0")},
        {"count 11", box("BarS", "0", "11")}, {"unknown box", box("BarX", "0")},
        {"category 2", box("BarS", "2")},
    };
    for (const auto& [what, reply] : refused) EXPECT_EQ(reply.error(), 10015) << what;
    // Repeats the earlier totals to show that the refused requests credited nothing.
    for (const auto& [id, count] : won) EXPECT_EQ(itemCount(m_player, id), count) << id;
}

TEST_F(ContentTest, AScriptedQueueDecidesTheNextDrawsAndThePrizeIsNotATotal) {
    // Three tickets for three draws; roulette takes item 1039 where BarS takes 1004.
    give(1039, 3);
    give(1001, 777);
    Reply wheel = box("roulette", "1");
    // The queue holds two slots for three draws. The first two are fixed, 20 being the last of the
    // 21 slots, and the third is left to chance, so its row is not examined.
    m_server->testControl().scriptBox("roulette", {20, 0});
    Reply draw = box("roulette", "0", "3");
    ASSERT_EQ(draw.error(), 0);
    ASSERT_EQ(draw.rows.size(), 3u);
    EXPECT_EQ(draw.rows[0].at("IDX"), "20");
    EXPECT_EQ(draw.rows[0].at("ITEM_ID"), wheel.rows[20].at("ITEM_ID"));
    EXPECT_EQ(draw.rows[1].at("IDX"), "0");
    // Slot 0 is 500 gold: the row says 500 although the player now holds 1277 or more.
    EXPECT_EQ(draw.rows[1].at("ITEM_CNT"), "500");
    // 777 + 500 = 1277 is a lower bound, because the third draw may bring more gold.
    EXPECT_GE(itemCount(m_player, 1001), 1277);
    EXPECT_EQ(itemCount(m_player, 1039), 0);
}

TEST_F(ContentTest, SeededDrawsRepeat) {
    auto drawTwice = [&]() {
        // Reseeding at the start of each round puts the generator back to the same state. The ten
        // tickets must be given again too, as each round spends them.
        m_server->testControl().seedRandom(7);
        give(1004, 10);
        std::vector<std::string> slots;
        for (const Attributes& row : box("AttN", "0", "10").rows) slots.push_back(row.at("IDX"));
        return slots;
    };
    std::vector<std::string> first = drawTwice();
    // Without this check, two refused draws would give two empty lists and pass as equal.
    EXPECT_EQ(first.size(), 10u);
    EXPECT_EQ(drawTwice(), first);
}

TEST_F(ContentTest, CouponsAnswerTheirThreeCodesAndTheNewTotals) {
    // With 1000 gold already held, the coupon's 5000 gives a total of 6000, which tells the total
    // apart from the amount added.
    give(1001, 1000);
    Reply used = sendAs(m_player, "couponresult", {{"code", "WELCOME2024"}});
    ASSERT_EQ(used.error(), 0);
    ASSERT_EQ(used.rows.size(), 2u);
    EXPECT_EQ(used.rows[0].at("ITEM_ID"), "1001");
    EXPECT_EQ(used.rows[0].at("ITEM_CNT"), "6000") << "the new total, not the amount added";
    EXPECT_EQ(used.rows[0].at("OPERATOR"), "1");
    EXPECT_EQ(used.rows[0].at("GAMEBOARD_IDX"), "0");
    EXPECT_EQ(used.rows[1].at("ITEM_ID"), "1141");
    // The same player using the code again gets 10200, whereas a code that matches no coupon gets
    // 10014, and so does an empty one.
    EXPECT_EQ(sendAs(m_player, "couponresult", {{"code", "WELCOME2024"}}).error(), 10200);
    EXPECT_EQ(sendAs(m_player, "couponresult", {{"code", "welcome2024"}}).error(), 10014)
        << "codes are exact";
    EXPECT_EQ(sendAs(m_player, "couponresult", {{"code", ""}}).error(), 10014);
    int64_t late = 0;
    server::parseTimestamp("2100-01-01 00:00:00", late);
    // Moving the test clock to 2100 makes a real coupon too late to use, which answers 10015. The
    // player logs in again after the jump before sending anything.
    m_clock.set(late);
    EXPECT_EQ(sendAs(login("g0123456789"), "couponresult", {{"code", "PEARLS10"}}).error(), 10015);
    // Still -1, so the late coupon left no row for item 1002. The fresh id is also stored in
    // m_player.
    EXPECT_EQ(itemCount(m_player = login("g0123456789"), 1002), -1);
}

TEST_F(ContentTest, PushInfoSaysNoDataUntilAKeyIsStored) {
    // 20004 is the answer for a player without a stored key, and it returns once the key is
    // cleared below.
    EXPECT_EQ(sendAs(m_player, "pushinfo", {{"platformtype", "1"}}).error(), 20004);
    ASSERT_EQ(sendAs(m_player, "pushdata", {{"pushkey", "token-1"}}).error(), 0);
    Reply info = sendAs(m_player, "pushinfo", {{"platformtype", "1"}});
    EXPECT_EQ(info.error(), 0);
    EXPECT_EQ(info.param("pushid"), "token-1");
    EXPECT_EQ(info.param("projectid"), "marlowind-local");
    // One byte over the longest key tried here is refused with an error; it is not cut short.
    EXPECT_EQ(sendAs(m_player, "pushdata", {{"pushkey", std::string(257, 'k')}}).error(), 10015);
    ASSERT_EQ(sendAs(m_player, "pushdata", {{"pushkey", ""}}).error(), 0);
    EXPECT_EQ(sendAs(m_player, "pushinfo", {{"platformtype", "1"}}).error(), 20004) << "an empty key clears";
}

TEST_F(ContentTest, SupportTicketsAreCheckedAndStored) {
    struct Case {
        const char* what;
        std::string category;
        std::string content;
        std::string email;
        int error;
    };
    // The two length cases are one byte over their limits, with the other fields kept short so
    // that only one thing is wrong. The first case carries markup characters and must be accepted
    // as plain text.
    const Case cases[] = {
        {"a bug", "Bug", "the fish <b>vanished</b> & the gold too", "me@example.org", 0},
        {"every known category", "GPChange", "x", "", 0},
        {"an unknown category", "Refund", "x", "", 10015},
        {"content over 4000 bytes", "Etc", std::string(4001, 'c'), "", 10015},
        {"email over 100 bytes", "Etc", "x", std::string(101, 'e'), 10015},
    };
    for (const Case& c : cases) {
        Reply reply =
            sendAs(m_player, "csdata",
                   {{"category", c.category}, {"content", c.content}, {"email", c.email}, {"phone", ""}});
        EXPECT_EQ(reply.error(), c.error) << c.what;
    }
}

TEST_F(ContentTest, EventsAndTheMethodsTheGameNeverSends) {
    Reply events = sendAs(m_player, "eventinfos", {{"category", "0"}});
    ASSERT_EQ(events.error(), 0);
    std::set<std::string> titles;
    for (const Attributes& row : events.rows) titles.insert(row.at("TITLE"));
    // Compared as a set, so the order of the event rows does not matter.
    EXPECT_EQ(titles, (std::set<std::string>{"EventUrl", "FBIntroURL", "RankUrl"}));
    EXPECT_EQ(sendAs(m_player, "eventinfos", {{"category", "1"}}).rows.size(), 1u);

    Reply boxes = send("randomboxinfo", {{"authid", m_player}, {"category", "1"}, {"value", "BarN"}}, {}, 0);
    ASSERT_EQ(boxes.rows.size(), 1u);
    // The list has one id per slot, repeats included, so its five entries match the five slots of
    // BarN.
    EXPECT_EQ(boxes.rows[0].at("INIT_ITEMID"), "1001,1001,1141,1002,1001");
    // The rows hold decoded values; only the raw body shows that the comma travels as %2C.
    EXPECT_NE(boxes.body.find("INIT_ITEMID=\"1001%2C1001"), std::string::npos) << "the comma is coded";
    EXPECT_EQ(boxes.rows[0].at("POINT_ITEMID"), "1004");
    // Leaving out the value lists the boxes instead of picking one.
    EXPECT_EQ(sendAs(m_player, "randomboxinfo", {{"category", "1"}}).rows.size(), 9u);

    Reply push =
        sendAs(m_player, "messagepush", {{"message", "hi"}}, {{{"authseq", "1000001"}}, {{"authseq", "5"}}});
    ASSERT_EQ(push.rows.size(), 2u);
    // The reply has one row per recipient in request order, and reports 0 for both.
    EXPECT_EQ(push.rows[1].at("authseq"), "5");
    EXPECT_EQ(push.rows[1].at("error"), "0");
    for (const char* method : {"bannerinfos", "itemseffect", "textinfo", "fileinfo", "eventresultinfos",
                               "bannerresult", "userlogdata", "objecttoitem", "teaminfos", "shoploginfos"}) {
        // These methods succeed with no rows, so a client that does call one sees an empty list
        // and not a failure.
        Reply reply = sendAs(m_player, method, {{"category", "0"}});
        EXPECT_EQ(reply.error(), 0) << method;
        EXPECT_TRUE(reply.rows.empty()) << method;
    }
    // The records fixture feeds the first four.
    writeFile("records.json", R"({"bannerinfos": [{"BAN_TYPE": "1", "IDX": "3", "IMG_URL": "x.png",
        "LINK_URL": "http://127.0.0.1/", "TITLE": "Sale"}]})");
    std::string error;
    // The fixtures are loaded into the running server and the player's id stays usable, so no new
    // login is needed.
    ASSERT_TRUE(m_server->loadFixtures(tempDir(), error)) << error;
    Reply banners = sendAs(m_player, "bannerinfos");
    ASSERT_EQ(banners.rows.size(), 1u);
    EXPECT_EQ(banners.rows[0].at("TITLE"), "Sale");
}

TEST(ServedAddresses, OnlyWholeAddressesOfTheShippedBaseMove) {
    server::ServerConfig config;
    config.publicBase = "http://127.0.0.1:41234";
    struct Case {
        const char* text;
        const char* served;
    };
    // The slash after the port is part of what must match. Port 80801 merely begins with 8080, and
    // an address that ends at the port has no slash, so both stay as they are. Several addresses
    // in one text are each replaced.
    const Case cases[] = {
        {"http://127.0.0.1:8080/ZelbServer/web/a.html", "http://127.0.0.1:41234/ZelbServer/web/a.html"},
        {"<img src=\"http://127.0.0.1:8080/a.png\"><a href=\"http://127.0.0.1:8080/b\">",
         "<img src=\"http://127.0.0.1:41234/a.png\"><a href=\"http://127.0.0.1:41234/b\">"},
        {"http://127.0.0.1:80801/a.png", "http://127.0.0.1:80801/a.png"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://example.org:8080/a.png", "http://example.org:8080/a.png"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(config.servedAddresses(c.text), c.served) << c.text;
    // Not yet listening, or listening where the pages already point: nothing moves.
    config.publicBase.clear();
    EXPECT_EQ(config.servedAddresses("http://127.0.0.1:8080/a"), "http://127.0.0.1:8080/a");
    config.publicBase = "http://127.0.0.1:8080";
    EXPECT_EQ(config.servedAddresses("http://127.0.0.1:8080/a"), "http://127.0.0.1:8080/a");
}

TEST_F(ContentTest, TheWebFolderServesPlainFileNamesOnly) {
    // The folder is set before startServer, so the server under test starts with it.
    m_config.webDirectory = sourceDir() + "/server/fixtures/web";
    startServer();
    struct Case {
        const char* what;
        std::string path;
        const char* method;
        int status;
    };
    // The refused paths answer 404 just like a missing file, so the status does not tell whether
    // something exists there. Only the wrong method gets its own code, 405.
    const Case cases[] = {
        {"a page", "/ZelbServer/web/welcome.html", "GET", 200},
        {"its picture", "/ZelbServer/web/welcome.png", "GET", 200},
        {"no such file", "/ZelbServer/web/nothing.html", "GET", 404},
        {"a way up", "/ZelbServer/web/../fixtures/settings.json", "GET", 404},
        {"an encoded way up", "/ZelbServer/web/%2E%2E%2Fsettings.json", "GET", 404},
        {"a hidden file", "/ZelbServer/web/.welcome.html", "GET", 404},
        {"a sub folder", "/ZelbServer/web/a/b.html", "GET", 404},
        {"a post", "/ZelbServer/web/welcome.html", "POST", 405},
    };
    for (const Case& c : cases) EXPECT_EQ(sendRaw(c.path, "", c.method).status, c.status) << c.what;
    Reply page = sendRaw("/ZelbServer/web/welcome.html", "", "GET");
    // The client takes the picture's address from src=" up to the quote before " style".
    const std::string marker = "src=\"";
    const size_t start = page.body.find(marker);
    ASSERT_NE(start, std::string::npos);
    // The search starts at the marker, so an earlier quote followed by style cannot give an end
    // before the start.
    const size_t end = page.body.find("\" style", start);
    ASSERT_NE(end, std::string::npos);
    // The length leaves out the marker: from start, skip its five characters and stop before the
    // closing quote.
    const std::string picture = page.body.substr(start + marker.size(), end - start - marker.size());
    EXPECT_EQ(picture, "http://127.0.0.1:8080/ZelbServer/web/welcome.png");
    // A PNG file begins with one non-text byte followed by the letters PNG, hence the offset of 1.
    // It shows that the image itself came back, not an error page.
    EXPECT_EQ(sendRaw(picture, "", "GET").body.substr(1, 3), "PNG");
    // Every notice and event page of the fixtures is there.
    for (int category : {0, 1}) {
        for (const Attributes& row :
             sendAs(login("g0123456789"), "eventinfos", {{"category", std::to_string(category)}}).rows) {
            EXPECT_EQ(sendRaw(row.at("PAGE_URL"), "", "GET").status, 200) << row.at("PAGE_URL");
        }
    }
}

}  // namespace
}  // namespace servertest
