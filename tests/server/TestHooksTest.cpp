// The test hooks over HTTP (only with --test-control), the transport faults the listener itself
// plays out, and the referral fixture set with its recommend checks.

#include <gtest/gtest.h>

#include <json/json.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "server/EmbeddedServer.h"
#include "server/HttpListener.h"
#include "server/JsonFile.h"
#include "server/TestEndpoints.h"
#include "tests/server/RawHttp.h"
#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

// The request is put together as plain text, so a test can send a body that is not JSON at all.
// Content-Length is counted from that body, and HTTP lets the value follow the colon without a
// blank.
std::string hookPost(const std::string& name, const std::string& json) {
    return "POST /_test/" + name +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length:" +
           std::to_string(json.size()) + "\r\nConnection: close\r\n\r\n" + json;
}

// The status starts after the nine characters of "HTTP/1.1 ", so "HTTP/1.1 404 Not Found" gives
// 404. A response too short to hold one, such as the empty one of a dropped connection, gives 0.
int statusOf(const std::string& response) {
    return response.size() > 12 ? std::atoi(response.substr(9, 3).c_str()) : 0;
}

std::string gameInfo() {
    return post(
        "Auth",
        clientBody(
            "gameinfo",
            {{"appid", "com.quorvix.mlw"}, {"gameid", "100000000"}, {"marketid", "1"}, {"pkcount", "0"}}, {},
            1, exampleConfig()));
}

// A core behind a listener, with or without its test hooks, on a free loopback port.
class TestHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_clock.set(exampleTimeMs());
        m_core = exampleCore(m_clock);
        m_endpoints = std::make_unique<server::TestEndpoints>(
            *m_core, server::TestEndpoints::Options{sourceDir() + "/server/fixtures", &m_clock});
    }
    void TearDown() override {
        // A test that never called listen has nothing to stop. Otherwise stop comes before join,
        // because the thread stays in run() until then, and a std::thread destroyed while still
        // joinable ends the process.
        if (!m_listener) return;
        m_listener->stop();
        m_thread.join();
    }
    void listen(bool hooks) {
        m_listener = std::make_unique<server::HttpListener>(*m_core);
        std::string error;
        // Port 0 lets the system pick a free port, which port() then reports. The hooks are
        // switched on before the thread starts, so the change does not race with run(), and the
        // wait below keeps the first request from coming too early.
        ASSERT_TRUE(m_listener->bind("127.0.0.1", 0, false, error)) << error;
        if (hooks) m_listener->enableTestEndpoints(m_endpoints.get());
        m_thread = std::thread([this] { m_listener->run(); });
        m_listener->waitUntilReady();
    }
    // A hook's answer: its status, and its JSON in `out`.
    int hook(const std::string& name, const std::string& json, Json::Value* out = nullptr) {
        const std::string response = exchange(m_listener->port(), hookPost(name, json));
        if (out) {
            std::string error;
            EXPECT_TRUE(server::parseJsonText(bodyOf(response), name, *out, error)) << error << response;
        }
        return statusOf(response);
    }
    int port() const { return m_listener->port(); }

    // Members are destroyed in reverse order, so the clock outlives the core, and both outlive the
    // endpoints and the listener built on them. Keep that order when adding a member.
    server::SettableClock m_clock;
    std::unique_ptr<server::GameServer> m_core;
    std::unique_ptr<server::TestEndpoints> m_endpoints;
    std::unique_ptr<server::HttpListener> m_listener;
    std::thread m_thread;
};

TEST_F(TestHooksTest, HooksAnswerOverLoopbackWhenEnabled) {
    listen(true);
    Json::Value out;
    // The set is applied before the advance: 08:00:00.000 plus 1500 ms is 08:00:01.500. In the
    // other order the answer would be the set time itself.
    EXPECT_EQ(hook("clock", R"({"set": "2024-06-03 08:00:00.000", "advance": 1500})", &out), 200);
    EXPECT_EQ(out["now"].asString(), "2024-06-03 08:00:01.500");

    // A fault set over HTTP reaches the next game request, then is spent.
    EXPECT_EQ(hook("faults", R"({"method": "gameinfo", "reply": "status500"})", &out), 200);
    EXPECT_TRUE(out["id"].isInt());
    EXPECT_EQ(statusOf(exchange(port(), gameInfo())), 500);
    EXPECT_EQ(statusOf(exchange(port(), gameInfo())), 200);

    EXPECT_EQ(hook("switches", R"({"maintenance": true})"), 200);
    // The refusal is read from the reply document as error 10018. The HTTP status plays no part
    // here, as parseReply is handed a fixed 200.
    Reply closed = parseReply(200, bodyOf(exchange(port(), gameInfo())), "gameinfo", exampleConfig());
    EXPECT_EQ(closed.error(), 10018);
    EXPECT_EQ(hook("switches", R"({"maintenance": false, "GM_VER": 8})"), 200);
    Reply forced = parseReply(200, bodyOf(exchange(port(), gameInfo())), "gameinfo", exampleConfig());
    EXPECT_EQ(forced.error(), 0);
    EXPECT_EQ(forced.param("GM_VER"), "8");

    // The shipped fixtures, then an account made by a login, inspected, banned, and gone on reset.
    EXPECT_EQ(hook("fixtures/load", "{}"), 200);
    EXPECT_EQ(hook("fixtures/load", R"({"set": "referral"})"), 200);
    EXPECT_EQ(hook("accounts/inspect", R"({"loginid": "mlw-ref-bob"})", &out), 200);
    // This is a reference into out, not a copy. The next hook call that fills out replaces the
    // tree under it, so the objects and seq are read before that, and the later status check
    // starts from out again.
    const Json::Value& bob = out["account"];
    EXPECT_EQ(bob["nickname"].asString(), "RefBob");
    bool recommend = false;
    for (const Json::Value& object : bob["objects"]) recommend |= object["name"].asString() == "recommend";
    EXPECT_TRUE(recommend);
    const std::string ban = R"({"ban": )" + std::to_string(bob["seq"].asInt64()) + "}";
    EXPECT_EQ(hook("switches", ban), 200);
    EXPECT_EQ(hook("accounts/inspect", R"({"loginid": "mlw-ref-bob"})", &out), 200);
    EXPECT_EQ(out["account"]["status"].asInt(), 1);
    EXPECT_EQ(hook("sessions/expire", R"({"all": true})"), 200);
    EXPECT_EQ(hook("rank/roll", R"({"category": 2})"), 200);
    EXPECT_EQ(hook("fixtures/reset", "{}"), 200);
    EXPECT_EQ(hook("accounts/inspect", R"({"loginid": "mlw-ref-bob"})"), 404);
    EXPECT_EQ(hook("accounts/inspect", R"({"loginid": "admin-account"})", &out), 200);  // back with its stock
    EXPECT_FALSE(out["account"]["items"].empty());
}

TEST_F(TestHooksTest, HooksRefuseWhatTheyCannotRead) {
    listen(true);
    struct Case {
        const char* name;
        const char* json;
        int status;
    };
    // A 400 is for a body the hook cannot use: not JSON, not an object, an unknown word, a number
    // written as a string, a required field left out. A 404 is for a readable request that names
    // nothing: a hook, a set or an account that does not exist.
    const Case cases[] = {
        {"nothing", "{}", 404},
        {"faults", "not json", 400},
        {"faults", "[1]", 400},
        {"faults", R"({"reply": "sideways"})", 400},
        {"faults", R"({"code": "10015"})", 400},
        {"clock", R"({"set": "yesterday"})", 400},
        {"sessions/expire", "{}", 400},
        // A set names a folder of the fixtures, never a path.
        {"fixtures/load", R"({"set": "../fixtures"})", 400},
        {"fixtures/load", R"({"set": "nosuchset"})", 404},
        {"accounts/inspect", R"({"account": 42})", 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.json);
        EXPECT_EQ(hook(c.name, c.json), c.status);
    }
    // GET is not a hook.
    EXPECT_EQ(statusOf(exchange(port(), "GET /_test/clock HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")),
              405);
}

TEST_F(TestHooksTest, WithoutTestControlTheHooksAreUnknownPaths) {
    listen(false);
    EXPECT_EQ(hook("clock", R"({"advance": 1000})"), 404);
    // Had this fault been taken despite the 404, the game request below would meet it and answer
    // 500. Its 200 shows that the post left nothing behind.
    EXPECT_EQ(hook("faults", R"({"reply": "status500"})"), 404);
    EXPECT_EQ(statusOf(exchange(port(), gameInfo())), 200);
}

TEST_F(TestHooksTest, TheEmbeddedServerNeverHasTheHooks) {
    server::EmbeddedServer embedded;
    server::EmbeddedOptions options;
    std::string folder = ::testing::TempDir() + "hooks-embedded-XXXXXX";
    // mkdtemp writes the name it made over the six X in place, so it needs the string's own
    // buffer, and folder names the real directory only after this call.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    options.dataDirectory = folder;
    options.preferredPort = 0;
    options.config = exampleConfig();
    options.clock = &m_clock;
    std::string error;
    ASSERT_TRUE(embedded.start(options, error)) << error;
    EXPECT_EQ(statusOf(exchange(embedded.port(), hookPost("clock", R"({"advance": 1000})"))), 404);
    EXPECT_EQ(statusOf(exchange(embedded.port(), hookPost("switches", R"({"maintenance": true})"))), 404);
    EXPECT_EQ(statusOf(exchange(embedded.port(), gameInfo())), 200);
    // The server stops before its data directory is removed. A failed removal lands in the
    // error_code instead of throwing, and does not fail the test.
    embedded.stop();
    std::error_code ignored;
    std::filesystem::remove_all(options.dataDirectory, ignored);
}

// What the listener itself does with the reply faults of the transport.
TEST_F(TestHooksTest, ListenerPlaysOutTheTransportFaults) {
    listen(true);
    server::TestControl& control = m_core->testControl();
    // Adds a rule straight to the core's control, without a hook, and returns the raw response of
    // the one request that meets it. The checks below count on that request using the rule up,
    // since one left over would answer in place of the next.
    auto once = [&](server::FaultRule::Reply reply) {
        server::FaultRule rule;
        rule.method = "gameinfo";
        rule.reply = reply;
        control.addFault(rule);
        return exchange(port(), gameInfo());
    };
    // A Content-Length beyond the body: the connection closes with the body short of it.
    const std::string mismatch = once(server::FaultRule::Reply::LengthMismatch);
    const size_t length = mismatch.find("Content-Length: ");
    ASSERT_NE(length, std::string::npos) << mismatch;
    // The two 16s are unrelated: the first is the length of "Content-Length: ", the second is how
    // far the announced length goes beyond the body that arrived. stoul stops at the end of the
    // digits.
    EXPECT_EQ(std::stoul(mismatch.substr(length + 16)), bodyOf(mismatch).size() + 16);
    EXPECT_EQ(statusOf(once(server::FaultRule::Reply::Status404)), 404);
    // A reply lost with its connection: not a byte comes back.
    EXPECT_EQ(once(server::FaultRule::Reply::Closed), "");
    const std::string empty = once(server::FaultRule::Reply::EmptyBody);
    EXPECT_EQ(statusOf(empty), 200);
    EXPECT_EQ(bodyOf(empty), "");
    EXPECT_NE(bodyOf(once(server::FaultRule::Reply::SoapFault)).find("<soapenv:Fault>"), std::string::npos);
    const std::string wrong = bodyOf(once(server::FaultRule::Reply::WrongPrefix));
    EXPECT_EQ(wrong.find("<ns:"), std::string::npos);
    EXPECT_NE(wrong.find("<nx:gameinfoResponse xmlns:nx="), std::string::npos);
}

// Row-level errors go into the named row (or every row) of the reply; the changes stand.
class RowFaultTest : public ServerTest {};

TEST_F(RowFaultTest, RowErrorsMarkTheRowsOfTheReply) {
    const std::string authId = login("g-rows");
    const Attributes add = {
        {"itemattr", "0"}, {"itemcount", "5"}, {"itemid", "1001"}, {"itemtype", "1"}, {"operator", "1"}};
    const Attributes create = {
        {"OBJECT_DATA", "{a=1}"}, {"OBJECT_NAME", "1001"}, {"OBJECT_TYPE", "101"}, {"operator", "1"}};
    struct Case {
        const char* method;
        int row;
        std::vector<Attributes> rows;
        std::vector<std::string> errors;
    };
    // Rows count from 0, and -1 stands for all of them. Row 1 of the two adds is the second, hence
    // "0" and then "10015".
    const Case cases[] = {
        {"itemsdata", 1, {add, add}, {"0", "10015"}},
        {"objectdata", -1, {create}, {"10015"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        server::FaultRule rule;
        rule.method = c.method;
        rule.rowError = 10015;
        rule.row = c.row;
        m_server->testControl().addFault(rule);
        Reply reply = sendAs(authId, c.method, {}, c.rows);
        EXPECT_EQ(reply.error(), 0);
        ASSERT_EQ(reply.rows.size(), c.errors.size());
        for (size_t i = 0; i < c.errors.size(); ++i) EXPECT_EQ(reply.rows[i].at("error"), c.errors[i]);
    }
    // Both adds of 5 are in the account, 10 in all, although the second row was answered with
    // 10015. The created object is there as well.
    EXPECT_EQ(itemCount(authId, 1001), 10);
    EXPECT_EQ(sendAs(authId, "objectinfo", {{"category", "1"}, {"value", "101"}}).rows.size(), 1u);
}

// A forced payload form whatever the request's: each AES form under its own key, read back as the
// client reads a reply.
TEST_F(RowFaultTest, AForcedPayloadFormIsTheReplysForm) {
    const std::string authId = login("g-forms");
    const server::PayloadKeys keys{m_config.defaultKey, m_config.payloadKey, m_config.gameId};
    struct Case {
        server::PayloadForm form;
        const char* marker;
    };
    // The request is the same in all three rounds, so the change of form comes from the rule
    // alone. What follows S128 tells the two AES forms apart, and the plain form shows its escaped
    // opening tag.
    for (const Case& c : {Case{server::PayloadForm::AesDefaultKey, "S128/"},
                          Case{server::PayloadForm::AesGameKey, "S128*100000000"},
                          Case{server::PayloadForm::Plain, "&lt;itemsinfo error="}}) {
        SCOPED_TRACE(c.marker);
        server::FaultRule rule;
        rule.method = "itemsinfo";
        rule.form = c.form;
        m_server->testControl().addFault(rule);
        Reply reply = sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "0"}});
        EXPECT_NE(reply.body.find(c.marker), std::string::npos) << reply.body;
        EXPECT_EQ(server::replyDocumentOf(reply.body, keys).rfind("<itemsinfo error=\"0\"", 0), 0u);
    }
}

// ---- Referral fixtures ------------------------------------------------------------------------

class ReferralFixtureTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        loadShippedFixtures();
        std::string error;
        ASSERT_TRUE(m_server->loadFixtures(sourceDir() + "/server/fixtures/referral", error)) << error;
    }
    // Reads the account's saved object of type 54. Anything but exactly one row gives "", so a
    // missing or doubled record fails the callers' searches, and idx is then left as it was.
    std::string recommendOf(const std::string& authId, std::string* idx = nullptr) {
        Reply reply = sendAs(authId, "objectinfo", {{"category", "1"}, {"value", "54"}});
        if (reply.rows.size() != 1) return "";
        if (idx) *idx = reply.rows[0].at("IDX");
        return reply.rows[0].at("OBJECT_DATA");
    }
};

TEST_F(ReferralFixtureTest, TheChainReadsBackAsTheClientWroteIt) {
    struct Case {
        const char* loginId;
        const char* recommender;
        const char* count;
    };
    // The counts are what each record stores, not a tally of this chain: cara's is 0 although bob
    // names her as his recommender.
    for (const Case& c :
         {Case{"mlw-ref-alice", "mlw-ref-bob", "00_Count=0"},
          Case{"mlw-ref-bob", "mlw-ref-cara", "00_Count=1"}, Case{"mlw-ref-cara", "", "00_Count=0"}}) {
        SCOPED_TRACE(c.loginId);
        const std::string data = recommendOf(login(c.loginId));
        // The closing brace pins the id as the record's last value. For cara, who has no
        // recommender, the text must be "00_UserID=}"; without the brace her empty name would
        // match any id.
        EXPECT_NE(data.find("00_UserID=" + std::string(c.recommender) + "}"), std::string::npos) << data;
        EXPECT_NE(data.find(c.count), std::string::npos) << data;
    }
    // Loading the set again changes none of them (player data is never touched).
    const std::string bob = login("mlw-ref-bob");
    std::string error;
    ASSERT_TRUE(m_server->loadFixtures(sourceDir() + "/server/fixtures/referral", error)) << error;
    EXPECT_NE(recommendOf(bob).find("00_Count=1"), std::string::npos);
}

// The reward's writes on the recommender's account: his credits and his record with the player
// added land; a record whose count says more users than it holds is refused in its row.
TEST_F(ReferralFixtureTest, TierCreditsLandAndAForgedCountIsRefused) {
    const std::string bob = login("mlw-ref-bob");
    std::string idx;
    const std::string before = recommendOf(bob, &idx);
    ASSERT_FALSE(idx.empty());
    Reply credits = sendAs(
        bob, "itemsdata", {},
        {{{"itemattr", "0"}, {"itemcount", "50"}, {"itemid", "4000"}, {"itemtype", "1"}, {"operator", "1"}}});
    ASSERT_EQ(credits.error(), 0);
    EXPECT_EQ(itemCount(bob, 4000), 50);

    // Operator 3 with an IDX writes over the saved object, where operator 1 above creates one. The
    // result is the row's error, and "no row" stands in for an empty reply, which could not be
    // indexed.
    auto replace = [&](const std::string& data) {
        Reply reply = sendAs(bob, "objectdata", {},
                             {{{"IDX", idx},
                               {"OBJECT_DATA", data},
                               {"OBJECT_NAME", "recommend"},
                               {"OBJECT_TYPE", "54"},
                               {"operator", "3"}}});
        EXPECT_EQ(reply.error(), 0);  // refusals go into the row
        return reply.rows.empty() ? std::string("no row") : reply.rows[0].at("error");
    };
    // Both records below share this part, so they differ in 00_Count alone. It holds two users,
    // 00001 and 00002, and the tier sums fit them: Gift 1000 + 1000 = 2000, GiftPer 20 + 50 = 70.
    const std::string users =
        "00001_Cash=0, 00001_CashPer=0, 00001_Gift=1000, 00001_GiftPer=20, 00001_NickName=RefDan, "
        "00001_UserId=mlw-ref-dan, 00002_Cash=0, 00002_CashPer=0, 00002_Gift=1000, 00002_GiftPer=50, "
        "00002_NickName=RefAlice, 00002_UserId=mlw-ref-alice, 00_1TierCash=0, 00_1TierCashPer=0, "
        "00_1TierGift=2000, 00_1TierGiftPer=70, 00_2TierCash=0, 00_2TierCashPer=0, 00_2TierCount=0, "
        "00_2TierGift=0, 00_2TierGiftPer=0, ";
    const std::string forged = "{" + users + "00_Count=99999, 00_NickName=RefCara, 00_UserID=mlw-ref-cara}";
    // The record claims 99999 users and holds two, so the row is refused, and the stored text must
    // stay as it was to the byte.
    EXPECT_EQ(replace(forged), "10015");
    EXPECT_EQ(recommendOf(bob), before);
    const std::string honest = "{" + users + "00_Count=2, 00_NickName=RefCara, 00_UserID=mlw-ref-cara}";
    EXPECT_EQ(replace(honest), "0");
    EXPECT_EQ(recommendOf(bob), honest);

    // The same check guards the fixtures: a referral account with a forged count is not loaded.
    writeFile(
        "accounts.json",
        R"({"accounts": [{"loginId": "mlw-forged", "objects": [{"type": 54, "name": "recommend", "data": ")" +
            forged + R"("}]}]})");
    std::string error;
    EXPECT_FALSE(m_server->loadFixtures(tempDir(), error));
    EXPECT_NE(error.find("not a saved object the client can read"), std::string::npos) << error;
}

}  // namespace
}  // namespace servertest
