/*
 * Exercises the protocol around the game methods: malformed requests, payload coding in both
 * directions, injected faults, the request log and the start-up configuration. A wrong path, HTTP
 * method or envelope is answered with an HTTP error status, while an unreadable payload in a good
 * envelope gets status 200 and error 10015. The fault tests add a rule through testControl, send
 * requests and compare the codes; a rule that sets neither calls nor count serves one request and
 * is then used up. The ServerStart tests need no fixture and build their own configuration.
 */
#include <gtest/gtest.h>

#include <map>

#include "server/MethodTable.h"
#include "server/PayloadCoding.h"
#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

using ProtocolTest = ServerTest;

// The service name and the wsdl query both matter for routing: a method sent to another service's
// path, or a path without the query, gets 404.
const char kAuthPath[] = "/ZelbServer/services/Auth?wsdl";
const char kItemPath[] = "/ZelbServer/services/Item?wsdl";

TEST_F(ProtocolTest, MalformedRequestsGetAnErrorAnswerNeverACrash) {
    std::string authId = login("g1");
    // A valid request that several cases spoil in one respect, such as half its length, another
    // path or GET. It must work unchanged, which the last check of this test confirms.
    const std::string good = clientBody("itemsinfo", {{"authid", authId}, {"category", "0"}, {"value", "0"}}, {}, 1,
                                        m_config);
    struct Case {
        const char* what;
        std::string path;
        std::string body;
        std::string httpMethod;
        int status;
    };
    // The oversized body is 1048577 bytes, one more than 1 MiB. It is not XML either, so 413
    // instead of 400 shows that the size is judged before the content.
    const Case cases[] = {
        {"not XML", kItemPath, "this is not xml", "POST", 400},
        {"empty body", kItemPath, "", "POST", 400},
        {"truncated", kItemPath, good.substr(0, good.size() / 2), "POST", 400},
        {"wrong envelope", kItemPath, "<Envelope><Head/></Envelope>", "POST", 400},
        {"no xml element", kItemPath, "<v:Envelope><v:Body><itemsinfo/></v:Body></v:Envelope>", "POST", 400},
        {"unknown method", kItemPath, clientBody("itemsfly", {{"authid", authId}}, {}, 1, m_config), "POST", 404},
        {"method of another service", kAuthPath, good, "POST", 404},
        {"unknown service", "/ZelbServer/services/Nope?wsdl", good, "POST", 404},
        {"no wsdl query", "/ZelbServer/services/Item", good, "POST", 404},
        {"wrong path", "/elsewhere", good, "POST", 404},
        {"GET", kItemPath, good, "GET", 405},
        {"too large", kItemPath, std::string(1024 * 1024 + 1, 'x'), "POST", 413},
    };
    for (const Case& c : cases) {
        Reply reply = sendRaw(c.path, c.body, c.httpMethod);
        EXPECT_EQ(reply.status, c.status) << c.what;
    }
    // The same server, after all the bad requests, still accepts the good one with the session
    // opened at the start.
    EXPECT_EQ(sendRaw(kItemPath, good).status, 200);
}

TEST_F(ProtocolTest, UnreadablePayloadsGetARefusalInPlainForm) {
    std::string authId = login("g1");
    // Puts the payload into a well-formed envelope for itemsinfo, so that only the payload can be
    // the reason for a refusal.
    auto envelope = [&](const std::string& payload) {
        return server::buildRequestEnvelope("itemsinfo", m_config.serviceNamespace, payload);
    };
    // The prefix tells how a payload is coded: S064/ for Base64, S128/ for encrypted hex, S128*
    // followed by a game id for the game-bound form, and none for escaped XML. The case for
    // another game is encrypted with the right key, so only its id 200000000 is wrong, since these
    // tests play game 100000000.
    const std::pair<const char*, std::string> cases[] = {
        {"broken Base64", envelope("S064/!!!!not-base64@@@@")},
        {"Base64 of garbage", envelope("S064/" + server::base64Encode("\x01\x02garbage"))},
        {"root is another method",
         envelope("S064/" + server::base64Encode("<login authid=\"" + authId + "\"></login>"))},
        {"level 2 under a wrong key",
         envelope("S128/" + server::aesEncryptHex("<itemsinfo></itemsinfo>", "XXXXXXXXXXXXXXXX").value_or(""))},
        {"level 2 not hex", envelope("S128/xyz")},
        {"level 2 for another game",
         envelope("S128*200000000" +
                  server::aesEncryptHex("<itemsinfo></itemsinfo>", m_config.payloadKey).value_or(""))},
        {"duplicate attribute", envelope("&lt;itemsinfo a=\"1\" a=\"2\"&gt;&lt;/itemsinfo&gt;")},
        {"NUL inside", envelope("S064/" + server::base64Encode(std::string("<itemsinfo>\0</itemsinfo>", 23)))},
    };
    for (const auto& [what, body] : cases) {
        Reply raw = sendRaw(kItemPath, body);
        ASSERT_EQ(raw.status, 200) << what;
        // A refusal comes as plain text even when the request used Base64, unlike a normal reply,
        // which takes the level of its request.
        EXPECT_EQ(raw.body.find("S064/"), std::string::npos) << what;
        Reply reply = parseReply(raw.status, raw.body, "itemsinfo", m_config);
        EXPECT_EQ(reply.error(), 10015) << what;
        EXPECT_EQ(reply.param("time"), "2024-05-20 09:30:00.250") << what;
    }
}

TEST_F(ProtocolTest, ReplyMirrorsThePayloadLevelOfItsRequest) {
    std::string authId = login("g1");
    for (int level : {0, 1, 2, 3}) {
        Reply reply = send("itemsinfo", {{"authid", authId}, {"category", "0"}, {"value", "1026"}}, {}, level);
        EXPECT_EQ(reply.error(), 0) << level;
        ASSERT_EQ(reply.rows.size(), 1u) << level;
        // Level 0 shows escaped XML and the others their prefix. Level 3 has a star where level 2
        // has a slash, so the two markers cannot be mistaken for each other.
        const char* marker = level == 0 ? "&lt;itemsinfo error=" : level == 1 ? "S064/" : level == 2 ? "S128/" : "S128*100000000";
        EXPECT_NE(reply.body.find(marker), std::string::npos) << level << reply.body;
    }
}

TEST_F(ProtocolTest, EveryKnownMethodAnswersWithErrorAndTime) {
    std::string authId = login("g1");
    // A method added to the table fails here first. Its answer to an empty request must then be 0,
    // or its code must be entered in the refusals below.
    ASSERT_EQ(server::allMethods().size(), 50u);
    for (const server::MethodInfo& method : server::allMethods()) {
        // Methods with their own refusals for empty requests are covered by their own tests.
        if (method.name == "login" || method.name == "logout" || method.name == "userdropout" ||
            method.name == "userdata") {
            continue;
        }
        Attributes params;
        // Only methods that need a session get an authid; the others are sent with no parameters,
        // apart from gameinfo.
        if (method.needsSession) params["authid"] = authId;
        if (method.name == "gameinfo") {
            params = {{"appid", "com.quorvix.mlw"}, {"gameid", "100000000"}, {"marketid", "1"}};
        }
        Reply reply = send(method.name, params);
        ASSERT_EQ(reply.status, 200) << method.name;
        // The document is the decoded payload and the body is the envelope as it was sent, so the
        // root element is looked for in one and the response element in the other.
        EXPECT_NE(reply.document.find("<" + method.name + " error=\""), std::string::npos) << method.name;
        EXPECT_EQ(reply.param("time"), "2024-05-20 09:30:00.250") << method.name;
        EXPECT_NE(reply.body.find("<ns:" + method.name + "Response xmlns:ns=\"http://ns.example\">"),
                  std::string::npos)
            << method.name;
        // An empty request is a success with no data, except where the method refuses what it lacks:
        // no push key stored yet says "no data"; a purchase, a mail, a coupon, a draw or a ticket
        // without its parameters is refused with the method's own code.
        static const std::map<std::string, int> refusals = {
            {"pushinfo", 20004},      {"messagedata", 10015},     {"couponresult", 10014}, {"shopresult", 10302},
            {"pointshopresult", 10015}, {"randomboxresult", 10015}, {"csdata", 10015}};
        auto refusal = refusals.find(method.name);
        EXPECT_EQ(reply.error(), refusal == refusals.end() ? 0 : refusal->second) << method.name;
    }
}

TEST_F(ProtocolTest, ReplyValuesArePercentCodedPlusIncluded) {
    std::string authId = login("g1");
    // The value holds the characters that are easily damaged on the way: a plus, a space and an
    // entity written out as text.
    Reply made = sendAs(authId, "objectdata", {},
                        {{{"OBJECT_DATA", "{a=1+2, b=&quot;}"}, {"OBJECT_NAME", "101004"}, {"OBJECT_TYPE", "101"},
                          {"operator", "1"}}});
    ASSERT_EQ(made.rows.at(0).at("error"), "0");
    // Level 0 keeps the payload readable in the body, so the coding itself can be checked. The
    // plus becomes %2B, because a form-style decoder would read a bare one as a space; the space
    // becomes %20; and the ampersand becomes %26, so that &quot; comes back as those six
    // characters and not as a quotation mark.
    Reply read = send("objectinfo", {{"authid", authId}, {"category", "1"}, {"value", "101"}}, {}, 0);
    EXPECT_NE(read.body.find("OBJECT_DATA=\"%7Ba%3D1%2B2%2C%20b%3D%26quot%3B%7D\""), std::string::npos) << read.body;
    EXPECT_EQ(read.rows.at(0).at("OBJECT_DATA"), "{a=1+2, b=&quot;}");
}

TEST_F(ProtocolTest, InjectedErrorsFollowTheirRule) {
    std::string authId = login("g1");
    auto& control = m_server->testControl();
    // A read that changes nothing, so it can be repeated freely; each call is one request for the
    // active rule to count.
    auto items = [&] { return sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(); };

    server::FaultRule next;
    next.method = "itemsinfo";
    // Without a calls setting, count is the number of coming requests that fail: two here, and the
    // third succeeds.
    next.count = 2;
    next.code = 10001;
    control.addFault(next);
    EXPECT_EQ(items(), 10001);
    EXPECT_EQ(items(), 10001);
    EXPECT_EQ(items(), 0);

    server::FaultRule every;
    every.method = "itemsinfo";
    // With a count of 3, the third and the sixth of the six calls fail.
    every.calls = server::FaultRule::Calls::EveryKth;
    every.count = 3;
    every.code = 10015;
    int id = control.addFault(every);
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) seen.push_back(items());
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 10015, 0, 0, 10015}));
    // This kind of rule does not run out, so left in place it could also strike one of the calls
    // in the next loop.
    control.removeFault(id);

    server::FaultRule nth;
    nth.method = "itemsinfo";
    // Skips the first call, fails the second and is then spent, so the third succeeds.
    nth.calls = server::FaultRule::Calls::NthFromNow;
    nth.count = 2;
    nth.code = 10018;
    control.addFault(nth);
    seen.clear();
    for (int i = 0; i < 3; ++i) seen.push_back(items());
    EXPECT_EQ(seen, (std::vector<int>{0, 10018, 0}));

    // A rule for another account or method leaves this one alone.
    server::FaultRule elsewhere;
    // The rule names no method and would fire on every call; only the account number 999, which is
    // not this session's, keeps it away.
    elsewhere.calls = server::FaultRule::Calls::Always;
    elsewhere.account = 999;
    elsewhere.code = 10001;
    control.addFault(elsewhere);
    EXPECT_EQ(items(), 0);
    control.clearFaults();
}

TEST_F(ProtocolTest, InjectedErrorBeforeChangesNothingAfterCommitKeepsTheChange) {
    std::string authId = login("g1");
    auto& control = m_server->testControl();
    const std::vector<Attributes> add = {
        {{"itemattr", "0"}, {"itemcount", "10"}, {"itemid", "1001"}, {"itemtype", "1"}, {"operator", "1"}}};
    // Returns "none" when there is no row for the item, so that an add that never happened differs
    // from a count of zero.
    auto total = [&] {
        Reply reply = sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "1001"}});
        return reply.rows.empty() ? std::string("none") : reply.rows[0].at("ITEM_CNT");
    };
    server::FaultRule before;
    before.method = "itemsdata";
    before.code = 10001;
    // The rule answers in place of the method, so the ten items are never added and no row exists
    // afterwards.
    control.addFault(before);
    EXPECT_EQ(sendAs(authId, "itemsdata", {}, add).error(), 10001);
    EXPECT_EQ(total(), "none");

    server::FaultRule after = before;
    // The same fault, but raised after the work is done: the items are stored while the reply
    // carries the error and no rows, so the client cannot tell this from a failure that changed
    // nothing. The first rule was spent on the earlier request and does not interfere.
    after.afterCommit = true;
    control.addFault(after);
    Reply lost = sendAs(authId, "itemsdata", {}, add);
    EXPECT_EQ(lost.error(), 10001);
    EXPECT_TRUE(lost.rows.empty());
    EXPECT_EQ(total(), "10");  // the retry the client makes now adds again: the double apply to test
}

TEST_F(ProtocolTest, InjectedSessionLossIsRealOrSynthetic) {
    std::string authId = login("g1");
    auto& control = m_server->testControl();
    server::FaultRule synthetic;
    synthetic.method = "itemsinfo";
    synthetic.code = 10003;
    control.addFault(synthetic);
    EXPECT_EQ(sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 10003);
    // The injected 10003 only looked like a lost session: the same authid works again at once.
    EXPECT_EQ(sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 0);
    server::FaultRule real = synthetic;
    real.endSession = true;
    control.addFault(real);
    EXPECT_EQ(sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 10003);
    // The rule was used up by the request before, so this second 10003 comes from the server
    // itself, because the session has really ended.
    EXPECT_EQ(sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 10003);
}

TEST_F(ProtocolTest, DelayAndDropReachTheInProcessCaller) {
    std::string authId = login("g1");
    server::FaultRule slow;
    slow.method = "itemsinfo";
    slow.delayMs = 25000;
    m_server->testControl().addFault(slow);
    server::FaultRule lost;
    lost.method = "itemsinfo";
    lost.drop = true;
    lost.afterCommit = true;
    // Both rules match the same request, and their effects add up in one response: the delay from
    // the first and the drop from the second. Each is then spent, so the second call shows
    // neither.
    m_server->testControl().addFault(lost);
    server::InProcessAdapter::Request request;
    request.url = kItemPath;
    request.body = clientBody("itemsinfo", {{"authid", authId}, {"category", "0"}, {"pkcount", "9"}, {"value", "0"}},
                              {}, 1, m_config);
    auto response = m_adapter->call(request);
    EXPECT_EQ(response.delayMs, 25000);
    EXPECT_TRUE(response.dropped);
    // Sends the identical body again, with the same pkcount of 9, and it is still accepted.
    response = m_adapter->call(request);
    EXPECT_EQ(response.delayMs, 0);
    EXPECT_FALSE(response.dropped);
    EXPECT_EQ(response.status, 200);
}

TEST_F(ProtocolTest, RequestLogKeepsEachRequestButNeverThePassword) {
    auto& log = m_server->testControl().requestLog();
    // Starts from an empty log so that the indexes below match the four sends in order.
    log.clear();
    send("gameinfo", {{"appid", "com.quorvix.mlw"}, {"gameid", "100000000"}, {"marketid", "1"}});
    std::string authId = login("g1");
    sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "0"}});
    // Sets pkcount by hand to a value out of sequence. The counter ran 0 for gameinfo and 2 for
    // the third request, so 3 was due; the log notes this, but the request still gets status 200.
    send("itemsinfo", {{"authid", authId}, {"category", "0"}, {"pkcount", "7"}, {"value", "0"}});
    auto entries = log.entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].method, "gameinfo");
    EXPECT_EQ(entries[0].pkcount, "0");
    EXPECT_EQ(entries[0].pkcountNote, "");
    EXPECT_EQ(entries[0].level, 1);
    EXPECT_EQ(entries[1].method, "login");
    EXPECT_EQ(entries[1].params.at("loginps"), "***");
    // Base64 can be turned back into the password by anyone who reads the log, so masking the
    // parameter is not enough: the logged body must not hold the coded payload either.
    EXPECT_EQ(entries[1].body.find("S064/"), std::string::npos);
    EXPECT_EQ(entries[1].account, 1000001);
    EXPECT_EQ(entries[2].pkcount, "2");
    EXPECT_EQ(entries[2].pkcountNote, "");
    EXPECT_EQ(entries[3].pkcount, "7");
    EXPECT_EQ(entries[3].pkcountNote, "expected 3");
    EXPECT_EQ(entries[2].frontEnd, "in-process");
    EXPECT_EQ(log.find("itemsinfo", 1000001).size(), 2u);
    for (const auto& entry : entries) {
        // Looks for a piece of the password, so that a partly masked one would fail as well.
        EXPECT_EQ(entry.document.find("TEST"), std::string::npos);
        EXPECT_EQ(entry.status, 200);
    }
}

TEST(ServerStart, ANamespaceHoldingAMarkerOrABadKeyIsRefused) {
    server::ManualClock clock;
    // The namespace is written into the envelopes, where the payload is recognised by its marker,
    // so a marker inside the namespace could be taken for the start of a payload. The three values
    // cover the three markers.
    for (const char* ns : {"http://S128/x", "http://S064/", "http://aS128*"}) {
        server::ServerConfig config = exampleConfig();
        config.serviceNamespace = ns;
        server::GameServer core(config, clock);
        std::string error;
        EXPECT_FALSE(core.open(":memory:", error)) << ns;
    }
    server::ServerConfig config = exampleConfig();
    // AES keys have 16, 24 or 32 bytes and this one has 5, so the server must refuse to open
    // instead of failing at the first encrypted payload.
    config.defaultKey = "short";
    server::GameServer core(config, clock);
    std::string error;
    EXPECT_FALSE(core.open(":memory:", error));
}

TEST(ServerStart, SettingsFileAndEnvironmentSupplyTheKeys) {
    server::ServerConfig config;
    std::string error;
    const std::string path = ::testing::TempDir() + "/server-settings.json";
    {
        FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        // The entry "Other" holds an array, a shape no key here uses, and must not make the whole
        // file fail to load.
        std::fputs(R"({"LoginPassword": "FilePassword016", "KestoDefaultKey": "filekey1234FILEK",
                      "serviceNamespace": "http://ns.file", "ServerPort": 8080, "Other": [1]})",
                   file);
        std::fclose(file);
    }
    ASSERT_TRUE(config.loadSettingsFile(path, error)) << error;
    EXPECT_EQ(config.loginPassword, "FilePassword016");
    EXPECT_EQ(config.defaultKey, "filekey1234FILEK");
    EXPECT_EQ(config.serviceNamespace, "http://ns.file");
    // The environment is applied after the file and wins over it. The variable is removed straight
    // after use because it belongs to the whole process and would reach later tests.
    setenv("MARLOWIND_KESTODEFAULTKEY", "envkey1234ENVKEY", 1);
    config.applyEnvironment();
    unsetenv("MARLOWIND_KESTODEFAULTKEY");
    EXPECT_EQ(config.defaultKey, "envkey1234ENVKEY");
    EXPECT_FALSE(config.loadSettingsFile(path + ".missing", error));
    std::remove(path.c_str());
}

}  // namespace
}  // namespace servertest
