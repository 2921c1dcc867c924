/*
 * Takes an embedded server through its life on a temporary data folder and a private copy of the
 * shipped fixtures: first start, restart, changed fixtures, a second copy, a taken port and a
 * missing folder. start() brings the server up and points m_adapter at its core, so the inherited
 * login and sendAs speak to it without a socket; a few tests go over loopback instead. The adapter
 * refers to the core, so it is renewed with each start(). After a restart the tests log in again
 * with the same login id rather than reuse the old session.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "server/EmbeddedServer.h"
#include "tests/server/RawHttp.h"
#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

namespace fs = std::filesystem;

// One POST over loopback, read to the server's close; the whole reply with its status line.
std::string postOverLoopback(int port, const std::string& service, const std::string& body,
                             const server::ServerConfig& config) {
    // Connection: close has the server end the connection after its reply, and that end is what
    // finishes the read.
    return servertest::exchange(port, "POST /ZelbServer/services/" + service +
                              "?wsdl HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
                              "Content-Type: text/xml; charset=utf-8\r\nSOAPAction:" + config.serviceNamespace +
                              "/" + service + "\r\nContent-Length:" + std::to_string(body.size()) + "\r\n\r\n" +
                              body);
}

class EmbeddedTest : public ServerTest {
protected:
    // The base goes first, and its own server is then dropped, adapter before core because the
    // adapter refers to the core. The fixtures are copied so that a test can edit them without
    // touching the source tree. m_dataDir is named here but not created, as the first start has to
    // do that.
    void SetUp() override {
        ServerTest::SetUp();
        m_adapter.reset();
        m_server.reset();
        m_dataDir = tempDir() + "/data/marlowind";
        m_fixtures = tempDir() + "/fixtures";
        fs::copy(sourceDir() + "/server/fixtures", m_fixtures, fs::copy_options::recursive);
    }
    void TearDown() override {
        // The adapter goes before the core it refers to. stop() may find the server already
        // stopped, as it does after the test with a second copy.
        m_adapter.reset();
        m_embedded.stop();
        ServerTest::TearDown();
    }
    // Each call gives the same folders, config and clock, so a restart differs just by what is on
    // disk. The clock is passed by address: it lives in the base class and so outlasts m_embedded.
    server::EmbeddedOptions options(int port = 0) {
        server::EmbeddedOptions options;
        options.dataDirectory = m_dataDir;
        options.fixturesDirectory = m_fixtures;
        options.preferredPort = port;
        options.config = m_config;
        options.clock = &m_clock;
        return options;
    }
    // Starts (or restarts) the embedded server and speaks to its core the client's way.
    void start() {
        m_adapter.reset();
        std::string error;
        // A failed ASSERT returns from this helper and not from the test that called it; the lines
        // below are then skipped, as they need a running core.
        ASSERT_TRUE(m_embedded.start(options(), error)) << error;
        m_embedded.core()->testControl().seedRandom(7);
        m_adapter = std::make_unique<server::InProcessAdapter>(*m_embedded.core());
    }
    std::string eventTitle(const std::string& authId) {
        Reply reply = sendAs(authId, "eventinfos", {{"category", "0"}});
        return reply.rows.empty() ? "" : reply.rows[0].at("TITLE");
    }

    server::EmbeddedServer m_embedded;
    std::string m_dataDir;
    std::string m_fixtures;
};

TEST_F(EmbeddedTest, AStartOnAnEmptyFolderSeedsTheFixturesAndServesOverLoopback) {
    ASSERT_FALSE(fs::exists(m_dataDir));
    start();
    EXPECT_TRUE(m_embedded.fixturesLoaded());
    EXPECT_TRUE(fs::exists(m_dataDir + "/server.sqlite3"));
    EXPECT_GT(m_embedded.port(), 0);
    EXPECT_EQ(m_embedded.url(), "http://127.0.0.1:" + std::to_string(m_embedded.port()));

    // A new player's start-up content is there: the grant of the first login, the shop lists.
    std::string authId = login("g-embedded-1");
    EXPECT_EQ(sendAs(authId, "pointshopresult", {{"PRODUCT_ID", "99"}}).error(), 0);
    EXPECT_GT(itemCount(authId, 1001), 0);
    EXPECT_FALSE(sendAs(authId, "pointshopinfo", {{"category", "0"}}).rows.empty());
    EXPECT_FALSE(eventTitle(authId).empty());

    // The listener answers the same protocol on its loopback port.
    std::string body = clientBody("gameinfo",
                                  {{"appid", "com.quorvix.mlw"}, {"gameid", "100000000"}, {"marketid", "1"},
                                   {"pkcount", "0"}},
                                  {}, 1, m_config);
    std::string reply = postOverLoopback(m_embedded.port(), "Auth", body, m_config);
    // rfind with position 0 can match at the very start alone, so it serves as a starts-with test,
    // and a result of 0 is a match.
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
    EXPECT_NE(reply.find("ns:gameinfoResponse"), std::string::npos);
}

TEST_F(EmbeddedTest, ARestartKeepsItemsObjectsMailsAndRanks) {
    start();
    Reply first;
    std::string authId = login("g-embedded-2", &first);
    // The mail below is addressed by authseq, which the login reply gives; the player writes to
    // their own account.
    std::string seq = first.param("authseq");
    ASSERT_EQ(sendAs(authId, "itemsdata", {},
                     {{{"itemattr", "0"}, {"itemcount", "777"}, {"itemid", "1002"}, {"itemtype", "1"},
                       {"operator", "1"}}})
                  .error(),
              0);
    Reply made = sendAs(authId, "objectdata", {},
                        {{{"OBJECT_DATA", "{code=101001, count=3, lv=1, maxcount=3, regtime=0, size=12, totalcount=3}"}, {"OBJECT_NAME", "101001"},
                          {"OBJECT_TYPE", "101"}, {"operator", "1"}}});
    ASSERT_EQ(made.rows.size(), 1u);
    std::string idx = made.rows[0].at("IDX");
    ASSERT_EQ(sendAs(authId, "messagedata",
                     {{"attr", "1"}, {"itemattr", "0"}, {"itemcnt", "10"}, {"itemid", "1002"}, {"itemtype", "1"},
                      {"message", "1068kept"}, {"toauthseq", seq}, {"validday", "7"}})
                  .error(),
              0);
    ASSERT_EQ(sendAs(authId, "ranksdata", {}, {{{"operator", "0"}, {"rankpoint", "4321"}, {"ranktype", "4"}}})
                  .error(),
              0);
    // The balance is read back rather than taken as 777, since the value at the stop is what must
    // survive, whatever the account held before.
    int64_t pearls = itemCount(authId, 1002);

    m_embedded.stop();
    start();
    EXPECT_FALSE(m_embedded.fixturesLoaded());  // the same files: nothing reloaded
    authId = login("g-embedded-2");
    EXPECT_EQ(itemCount(authId, 1002), pearls);
    Reply objects = sendAs(authId, "objectinfo", {{"category", "1"}, {"value", "101"}});
    ASSERT_EQ(objects.rows.size(), 1u);
    // The same IDX shows that the stored object came back, and not a new one made with equal data.
    EXPECT_EQ(objects.rows[0].at("IDX"), idx);
    EXPECT_EQ(objects.rows[0].at("OBJECT_DATA"), "{code=101001, count=3, lv=1, maxcount=3, regtime=0, size=12, totalcount=3}");
    Reply mails = sendAs(authId, "messageinfos", {{"category", "0"}, {"count", "50"}, {"expirydays", "30"}, {"pos", "0"}});
    ASSERT_EQ(mails.rows.size(), 1u);
    EXPECT_EQ(mails.rows[0].at("MSG_TEXT"), "1068kept");
    Reply rank = sendAs(authId, "ranksinfo", {{"category", "3"}, {"type", "4"}});
    ASSERT_EQ(rank.rows.size(), 1u);
    EXPECT_EQ(rank.rows[0].at("RANK_POINT"), "4321");
}

TEST_F(EmbeddedTest, AFixtureBumpReplacesTheContentAndKeepsPlayerData) {
    start();
    std::string authId = login("g-embedded-3");
    ASSERT_EQ(sendAs(authId, "pointshopresult", {{"PRODUCT_ID", "99"}}).error(), 0);
    int64_t gold = itemCount(authId, 1001);
    std::string title = eventTitle(authId);
    ASSERT_FALSE(title.empty());
    m_embedded.stop();

    // A newer game ships other content: the first event renamed.
    std::ifstream in(m_fixtures + "/events.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string events = text.str();
    // Searching with the quotes finds the title as a whole JSON string and not inside a longer
    // one. The replaced length takes in both quotes: a title of 7 characters replaces 9.
    size_t at = events.find("\"" + title + "\"");
    ASSERT_NE(at, std::string::npos);
    events.replace(at, title.size() + 2, "\"BumpedTitle\"");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // start() reads the file.
    std::ofstream(m_fixtures + "/events.json", std::ios::trunc) << events;

    start();
    EXPECT_TRUE(m_embedded.fixturesLoaded());
    authId = login("g-embedded-3");
    EXPECT_EQ(eventTitle(authId), "BumpedTitle");
    EXPECT_EQ(itemCount(authId, 1001), gold);
    // The first-login grant stays spent: the account was not provisioned anew.
    Reply again = sendAs(authId, "pointshopresult", {{"PRODUCT_ID", "99"}});
    EXPECT_EQ(again.error(), 0);
    // The second claim answers without an error too, so the unchanged count is the proof that
    // nothing was granted again.
    EXPECT_EQ(itemCount(authId, 1001), gold);
}

TEST_F(EmbeddedTest, ASecondCopyOnTheSameFolderIsToldItIsInUse) {
    start();
    server::EmbeddedServer second;
    std::string error;
    // Both servers get the same data folder and neither asks for a fixed port, so the folder is
    // what they compete for.
    EXPECT_FALSE(second.start(options(), error));
    EXPECT_NE(error.find("is in use by another copy of the game"), std::string::npos) << error;
    EXPECT_FALSE(second.running());
    // The first copy serves on; once it stops, the folder is free again.
    EXPECT_EQ(sendAs(login("g-embedded-4"), "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 0);
    m_adapter.reset();
    m_embedded.stop();
    EXPECT_TRUE(second.start(options(), error)) << error;
}

TEST_F(EmbeddedTest, ATakenPortGivesAFreeLoopbackPort) {
    int holder = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname then reads back. The socket stays
    // open until after the start, or the port would be free again.
    ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(holder, 1), 0);
    socklen_t length = sizeof address;
    getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length);
    int taken = ntohs(address.sin_port);

    std::string error;
    ASSERT_TRUE(m_embedded.start(options(taken), error)) << error;
    EXPECT_NE(m_embedded.port(), taken);
    EXPECT_GT(m_embedded.port(), 0);
    close(holder);
}

// The shipped pages name port 8080; served from another port they name that one, so a notice's
// picture is fetched from the server that gave the page.
TEST_F(EmbeddedTest, OnAnotherPortTheEventAndNoticePagesNameThisServer) {
    start();
    // On port 8080 a page left as shipped would pass, so the test needs another port to show
    // anything.
    ASSERT_NE(m_embedded.port(), 8080);
    const std::string own = m_embedded.url() + "/ZelbServer/web/";
    std::string authId = login("g-embedded-web");
    for (int category : {0, 1}) {
        Reply events = sendAs(authId, "eventinfos", {{"category", std::to_string(category)}});
        ASSERT_FALSE(events.rows.empty()) << category;
        for (const Attributes& row : events.rows) EXPECT_EQ(row.at("PAGE_URL").rfind(own, 0), 0u) << row.at("PAGE_URL");
    }
    std::string page = servertest::exchange(m_embedded.port(),
                                            "GET /ZelbServer/web/welcome.html HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                            "Connection: close\r\n\r\n");
    EXPECT_NE(page.find("src=\"" + own + "welcome.png\""), std::string::npos) << page;
    EXPECT_EQ(page.find(":8080/"), std::string::npos);
    std::string picture = servertest::exchange(m_embedded.port(),
                                               "GET /ZelbServer/web/welcome.png HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                               "Connection: close\r\n\r\n");
    EXPECT_EQ(picture.rfind("HTTP/1.1 200", 0), 0u);
    // These are the first bytes of the PNG signature, so the body is a picture and not some page
    // sent with status 200.
    EXPECT_NE(picture.find("\x89PNG\r\n"), std::string::npos);
}

TEST_F(EmbeddedTest, AMissingFixtureFolderIsAnError) {
    // Just the fixture path is wrong here. The data folder is the one the second start uses, so a
    // lock left behind would make that start fail as in use.
    server::EmbeddedOptions broken = options();
    broken.fixturesDirectory = tempDir() + "/nowhere";
    std::string error;
    EXPECT_FALSE(m_embedded.start(broken, error));
    EXPECT_NE(error.find("fixture folder"), std::string::npos) << error;
    // The lock is given back with the failure.
    EXPECT_TRUE(m_embedded.start(options(), error)) << error;
}

}  // namespace
}  // namespace servertest
