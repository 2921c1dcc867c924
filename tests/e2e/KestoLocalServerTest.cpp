/*
 * Runs the game's client library against a real game server, first inside the process and then,
 * where the CLI is built, over a loopback socket. In the fixture a packet goes from the receiver
 * into the HTTP client's queue, through the adapter into the server, and back to the receiver on
 * the next frame. The tests share one server configuration and start from the same frozen time, so
 * replies can be compared as exact text. The long test depends on order: ids learnt from earlier
 * replies are used to replace saved objects later, and the server's log is checked against the
 * whole sequence at the end.
 */
#include <gtest/gtest.h>

#include <json/json.h>
#include <cstdio>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/HttpClient.h"
#include "kesto/KestoConfig.h"
#include "kesto/ServerManager.h"
#include "kesto/packets/DevicePacket.h"
#include "kesto/packets/EventInfosPacket.h"
#include "kesto/packets/GameInfoPacket.h"
#include "kesto/packets/ItemsInfoPacket.h"
#include "kesto/packets/LoginPacket.h"
#include "kesto/packets/ObjectDataPacket.h"
#include "kesto/packets/ObjectEffectPacket.h"
#include "kesto/packets/ObjectInfoPacket.h"
#include "kesto/packets/PointShopInfoPacket.h"
#include "kesto/packets/PointShopResultPacket.h"
#include "kesto/packets/PushInfoPacket.h"
#include "kesto/packets/RankDataPacket.h"
#include "kesto/packets/ShopInfosPacket.h"
#include "kesto/packets/UserInfoPacket.h"
#include "platform/DesktopJavaSide.h"
#include "platform/Settings.h"
#include "platform/Testing.h"
#include "server/Clock.h"
#include "server/GameServer.h"
#include "server/HttpListener.h"
#include "server/InProcessAdapter.h"
#include "tests/kesto/KestoFixture.h"
#include "tests/kesto/Receiver.h"
#include "tests/kesto/WireExamples.h"
#include "tests/support/InProcessRequest.h"

namespace {

using kesto_test::Receiver;

const char kPassword[] = "TEST_PASSWORD_16";
const char kDefaultKey[] = "abcdef1234ABCDEF";
// Sixteen characters, as level 2 needs: the CLI test shows that a shorter key stops the request
// before it is sent.
const char kPayloadKey[] = "0123456789abcdef";

// Both the in-process tests and the CLI test build their server from this, so the client side has
// to be given the same namespace, password and keys.
server::ServerConfig serverConfig() {
    server::ServerConfig config;
    config.serviceNamespace = kesto_test::kNamespace;
    config.loginPassword = kPassword;
    config.defaultKey = kDefaultKey;
    config.payloadKey = kPayloadKey;
    config.adminLoginId = "admin-account";
    // The chain test reads its evidence from this log, so it has to stay on.
    config.requestLog = true;
    return config;
}

// The server library against the local game server, in process: the HTTP client's manual transport
// hands every request to the server's in-process front end.
class KestoLocalServerTest : public kesto_test::KestoFixture {
protected:
    void SetUp() override {
        KestoFixture::SetUp();
        // The desktop cipher is the one the server shares.
        platform::testing::resetAll();
        platform::DesktopJavaSide::install();
        // Written after the reset above, so the client starts from known settings. Namespace and
        // default key must equal those in serverConfig(), or the two sides would not be speaking
        // to each other under the same terms.
        platform::Settings::instance().set("serviceNamespace", kesto_test::kNamespace);
        platform::Settings::instance().set("KestoDefaultKey", kDefaultKey);
        Kesto::KestoConfig::gameID = "100000000";

        m_server = std::make_unique<server::GameServer>(serverConfig(), m_clock);
        std::string error;
        // The database lives in memory, so each test begins with no accounts and leaves nothing on
        // disk.
        ASSERT_TRUE(m_server->open(":memory:", error)) << error;
        m_adapter = std::make_unique<server::InProcessAdapter>(*m_server);
        receiver = engine::Retained<Receiver>(new Receiver());
        // Gives back the reference that came with new; the Retained member holds its own and is
        // then the only owner.
        receiver->release();
    }
    void TearDown() override {
        // The receiver goes before the base fixture takes down what it set up.
        receiver.reset();
        KestoFixture::TearDown();
    }

    // Serves every pending request and runs the frame that delivers the replies.
    void serve() {
        // Sending a packet only queues a request. The server is called here, synchronously, and
        // only its status and body are carried back.
        http().serveAll([this](const engine::HttpRequestRecord& record) {
            server::InProcessAdapter::Response response =
                m_adapter->call(game::testing::toServerRequest(record));
            return engine::HttpReply::withStatus(response.status, response.body);
        });
        tick();
    }

    // Sends one packet and returns its reply.
    Kesto::BasePacket roundTrip(Kesto::BasePacket& packet) {
        // Cleared first, so that the count below is about this packet alone and element 0 cannot
        // be an older reply.
        receiver->replies.clear();
        receiver->send(packet);
        serve();
        // An EXPECT, because GoogleTest's ASSERT macros need a function that returns void. The
        // next line therefore has to cope with an empty list itself.
        EXPECT_EQ(receiver->replies.size(), 1u) << packet.method;
        return receiver->replies.empty() ? Kesto::BasePacket() : receiver->replies[0];
    }

    // Nothing in these tests moves this clock, and later values are derived from it: the reply
    // time text, the day 20240520 and the rank point 1716197400, which is this number in whole
    // seconds. It is declared ahead of the server and the adapter, so it is destroyed after them.
    server::ManualClock m_clock{1716197400250};  // 2024-05-20 09:30:00.250
    std::unique_ptr<server::GameServer> m_server;
    std::unique_ptr<server::InProcessAdapter> m_adapter;
    engine::Retained<Receiver> receiver;
};

// One server instance with one configuration answers all four cases, so it has to handle each
// level as it arrives, with only the client's settings changing between rounds.
TEST_F(KestoLocalServerTest, EveryPayloadLevelRoundTrips) {
    struct Case {
        const char* name;
        int level;
        std::string secretKey;
    };
    // The last two cases share level 2 and differ only in the client's key.
    const Case cases[] = {{"plain", 0, ""},
                          {"Base64", 1, ""},
                          {"AES, built-in key", 2, ""},
                          {"AES, payload key", 2, kPayloadKey}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Process-wide settings, so they are set before the first packet of the round and hold for
        // all four exchanges in it.
        Kesto::KestoConfig::secretLevel = c.level;
        Kesto::KestoConfig::secretKey = c.secretKey;

        Kesto::GameInfoPacket info = kesto_test::exampleGameInfo();
        Kesto::BasePacket infoReply = roundTrip(info);
        EXPECT_TRUE(infoReply.hasMethodElement());
        EXPECT_EQ(infoReply.getError(), 0);
        EXPECT_EQ(infoReply.params["GM_VER"], "7");
        EXPECT_EQ(infoReply.getTime(), "2024-05-20 09:30:00.250");

        // The same example account logs in on every round against the same database, so only the
        // first round creates it. That is why firstlogin is not checked here.
        Kesto::LoginPacket login = kesto_test::exampleLogin();
        Kesto::BasePacket loginReply = roundTrip(login);
        // Fatal, unlike the checks around it, because the items request below needs the session id
        // from this reply.
        ASSERT_TRUE(loginReply.hasMethodElement());
        ASSERT_EQ(loginReply.getError(), 0);
        const std::string authId = loginReply.params["authid"];
        EXPECT_FALSE(authId.empty());

        Kesto::ItemsInfoPacket items;
        items.setAuthId(authId);
        items.setCategory(0);
        Kesto::BasePacket itemsReply = roundTrip(items);
        EXPECT_TRUE(itemsReply.hasMethodElement());
        EXPECT_EQ(itemsReply.getError(), 0);

        // The server's refusal reaches the handler as an error, not as a missing reply.
        Kesto::ItemsInfoPacket stale;
        stale.setAuthId("not-a-session");
        EXPECT_EQ(roundTrip(stale).getError(), 10003);
    }
    // Checked after all rounds, so neither the successful calls nor the four refusals with 10003
    // may leave a notice behind.
    EXPECT_TRUE(Kesto::g_ServerManager.notiList.empty());
}

// The start of a new player's first session, codes 0 -> 1 -> 2, as the title runs it: every request
// goes through the server library, in the order of the jobs, against the shipped fixtures. The
// server's request log must read as the table below, each request exactly the client's own form.
TEST_F(KestoLocalServerTest, NewPlayersFirstStartRunsTheChainOfCodes0To2) {
    std::string error;
    // Loaded before the first request, since the shops, design tables and gifts checked below come
    // from this data.
    ASSERT_TRUE(m_server->loadFixtures(sourceDir() + "/server/fixtures", error)) << error;
    // In this mode the findings are kept with each log entry, and the loop at the end demands that
    // there are none.
    m_server->testControl().setStrictMode(server::StrictMode::Log);
    // The final comparison covers the entire log, so it must begin with the first request of the
    // chain.
    m_server->testControl().requestLog().clear();
    Kesto::KestoConfig::secretLevel = 1;
    kesto_test::seedLikeAFreshProcess();

    // Captured by reference in send: once the login reply fills it, the later packets carry it
    // without being told to.
    std::string authId;
    // Filled by send from every reply and read by replace. An object must therefore have been
    // fetched or created before it can be replaced.
    std::map<std::string, std::string> idx;  // saved objects by name
    // By the packet's own class: the library counts logins and game infos apart by their class.
    auto send = [&](auto packet, std::map<std::string, std::string> params = {},
                    std::vector<Kesto::TextMap> rows = {}, int expected = 0) {
        // These two go without a session even when one exists, which matters for the second login
        // at the end of the test.
        if (!authId.empty() && packet.method != "gameinfo" && packet.method != "login")
            packet.setAuthId(authId);
        for (const auto& [key, value] : params) packet.setParam(key, value);
        // Assigned even when empty, so a call that gives no rows sends none, whatever the packet
        // was built with.
        packet.rows = std::move(rows);
        Kesto::BasePacket reply = roundTrip(packet);
        EXPECT_TRUE(reply.hasMethodElement()) << packet.method;
        EXPECT_EQ(reply.getError(), expected) << packet.method;
        for (int n = 0; n < static_cast<int>(reply.rows.size()); ++n) {
            // Only rows with both a name and a non-zero IDX are remembered. For example, the reply
            // to objectInfo(12) supplies the IDX of "auth", which the replace right after it sends
            // back.
            Kesto::TextMap row = reply.GetItem(n);
            if (row.count("OBJECT_NAME") && row.count("IDX") && row["IDX"] != "0")
                idx[row["OBJECT_NAME"]] = row["IDX"];
            // Every row of every reply succeeds too (a saved object refused alone shows only here).
            if (row.count("error")) {
                EXPECT_EQ(row["error"], "0") << packet.method << " row " << n;
            }
        }
        return reply;
    };
    // Often called only for its side effect, which is to record the IDX of each saved object of
    // that type.
    auto objectInfo = [&](int type) {
        return send(Kesto::ObjectInfoPacket(), {{"category", "1"}, {"value", std::to_string(type)}});
    };
    auto effect = [&](int type) {
        Kesto::BasePacket reply =
            send(Kesto::ObjectEffectPacket(), {{"category", "1"}, {"value", std::to_string(type)}});
        EXPECT_FALSE(reply.rows.empty()) << "design table " << type;
    };
    // Sends one packet with a row per type, not one packet per type: seven types give the single
    // log line "ranksdata 1 2 3 4 5 6 7".
    auto ranks = [&](std::vector<int> types, int point) {
        std::vector<Kesto::TextMap> rows;
        for (int type : types) {
            rows.push_back({{"operator", "0"},
                            {"rankpoint", std::to_string(point)},
                            {"ranktype", std::to_string(type)}});
        }
        send(Kesto::RankDataPacket(), {}, rows);
    };
    auto replace = [&](int type, const std::string& name, const std::string& data) {
        // Checked before the lookup below, because operator[] would quietly insert an empty IDX
        // for an unknown name.
        EXPECT_TRUE(idx.count(name)) << name;
        return Kesto::TextMap{{"IDX", idx[name]},
                              {"OBJECT_DATA", data},
                              {"OBJECT_NAME", name},
                              {"OBJECT_TYPE", std::to_string(type)},
                              {"operator", "3"}};
    };
    const std::string quest = "{getcount101=0, getcount102=0, success101=0, success102=0}";
    // The three replacements travel in one packet and make one log line. Quest, DayQuestResult and
    // WeekQuestResult must all be in idx by then.
    auto questTrio = [&](const std::string& day) {
        send(Kesto::ObjectDataPacket(), {},
             {replace(1, "Quest", quest), replace(6, "DayQuestResult", "{DayDate=" + day + "}"),
              replace(7, "WeekQuestResult", "{WeekDate=" + day + "}")});
    };

    // Code 0.
    EXPECT_EQ(send(kesto_test::exampleGameInfo()).params["GM_VER"], "7");
    // Code 1: a new account, its first-login gift, the device binding.
    Kesto::BasePacket login = send(kesto_test::exampleLogin());
    authId = login.params["authid"];
    ASSERT_FALSE(authId.empty());
    EXPECT_EQ(login.params["firstlogin"], "1");
    send(Kesto::PointShopResultPacket(), {{"PRODUCT_ID", "99"}});
    // Has to come before the replace, which needs the IDX of "auth".
    objectInfo(12);
    send(Kesto::ObjectDataPacket(), {}, {replace(12, "auth", "{01_login=1, 02_uuid=desktop-0001}")});
    // Code 2, first login: the login-time rank, one record per fish of the table, the seven boards.
    ranks({35}, 0);
    std::ifstream fishFile(sourceDir() + "/res/Data/fishdata.json");
    Json::Value fishTable;
    // A missing or unreadable file also ends here, as an empty stream does not parse.
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), fishFile, &fishTable, &error)) << error;
    std::vector<Kesto::TextMap> records;
    for (const Json::Value& fish : fishTable["FishData"]) {
        const std::string code = std::to_string(fish["code"].asInt());
        // The object type comes from the code by integer division: a code of 3012 gives 3012 /
        // 1000 + 100 = 103, one of the types 101 to 109 requested later. Operator 1 creates a
        // record, so no IDX is sent.
        records.push_back(
            {{"OBJECT_DATA",
              "{code=" + code + ", count=0, lv=1, maxcount=0, regtime=0, size=0, totalcount=0}"},
             {"OBJECT_NAME", code},
             {"OBJECT_TYPE", std::to_string(fish["code"].asInt() / 1000 + 100)},
             {"operator", "1"}});
    }
    // Catches a table without a FishData list, over which the loop would simply run zero times.
    ASSERT_FALSE(records.empty());
    send(Kesto::ObjectDataPacket(), {}, records);
    ranks({1, 2, 3, 4, 5, 6, 7}, 0);
    // Code 2, always.
    send(Kesto::DevicePacket(),
         {{"lancode", "en"}, {"model", "desktop"}, {"os", "Android"}, {"osver", "12"}});
    Kesto::BasePacket user =
        send(Kesto::UserInfoPacket(), {}, {{{"category", "0"}, {"name", " "}, {"option", "-1"}}});
    // Fatal, because the next line reads row 0.
    ASSERT_EQ(user.rows.size(), 1u);
    EXPECT_EQ(user.GetItem(0)["NICK_NAME"], "");
    EXPECT_FALSE(send(Kesto::PointShopInfoPacket(), {{"category", "0"}}).rows.empty());
    EXPECT_FALSE(send(Kesto::ShopInfosPacket(), {{"category", "0"}}).rows.empty());
    Kesto::BasePacket items = send(Kesto::ItemsInfoPacket(), {{"category", "0"}, {"value", "0"}});
    std::map<std::string, std::string> held;
    for (int n = 0; n < static_cast<int>(items.rows.size()); ++n)
        held[items.GetItem(n)["ITEM_ID"]] = items.GetItem(n)["ITEM_CNT"];
    EXPECT_EQ(held["1001"], "3000") << "the first-login gift";
    for (const char* id :
         {"1026", "1033", "1061", "2008", "1109", "4000", "1113", "4001", "1131", "1132", "1149"}) {
        EXPECT_TRUE(held.count(id)) << "item " << id << " present, so no grant is bought for it";
    }
    // The order counts as much as the set: type 5 comes last here and must do so in the log too.
    for (int type : {1,    2,    3,    101,  102,  103,  104,  105,  106,  107,  108, 109,
                     1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 5}) {
        objectInfo(type);
    }
    // The one refusal that belongs to the normal sequence. The log check at the end makes the same
    // exception.
    send(Kesto::PushInfoPacket(), {{"platformtype", "1"}}, {}, 20004);
    EXPECT_EQ(send(Kesto::EventInfosPacket(), {{"category", "0"}}).rows.size(), 3u);
    send(Kesto::EventInfosPacket(), {{"category", "1"}});
    // Type 1 was already fetched in the loop above, so the missing name means that the account has
    // no such object, not that nobody asked.
    EXPECT_FALSE(idx.count("Quest")) << "a new account has no Quest: the delete goes without rows";
    send(Kesto::ObjectDataPacket());
    // Created with operator 1. The later replacements of Quest need its IDX, which has to be
    // learnt from a reply after this point.
    send(Kesto::ObjectDataPacket(), {},
         {{{"OBJECT_DATA", quest}, {"OBJECT_NAME", "Quest"}, {"OBJECT_TYPE", "1"}, {"operator", "1"}}});
    for (int type : {90, 91, 92, 93}) effect(type);
    // Types 6 and 7 supply the IDX values for the day and week results that questTrio replaces.
    objectInfo(6);
    objectInfo(7);
    questTrio("20240520");
    for (int type : {9, 10, 11}) objectInfo(type);
    effect(16);
    effect(18);
    objectInfo(34);
    effect(27);
    // The same board that was sent with 0 at login now gets the server clock in whole seconds,
    // 1716197400250 / 1000, which still fits a 32-bit int.
    ranks({35}, 1716197400);
    for (int type : {32, 33, 31}) effect(type);
    objectInfo(54);
    objectInfo(55);
    send(Kesto::PointShopResultPacket(), {{"PRODUCT_ID", "202"}});
    // The IDX of Attend comes from the type 2 request in the long loop, and that of basicdata
    // below from type 9.
    send(Kesto::ObjectDataPacket(), {},
         {replace(2, "Attend",
                  "{AttendCount=1, AttendTime=20240520, CouponInitTime=20240520, FirstGiftCount=0, "
                  "FirstGiftTime=0, GiveawayCount=0, GiveawayTime=0}")});
    questTrio("20240520");
    std::string basic = "{";
    // Builds "value01=0, value02=0, ..., value50=0", with a zero in front of numbers below 10 and
    // no comma before the first.
    for (int i = 1; i <= 50; ++i)
        basic += (i > 1 ? ", " : "") + std::string(i < 10 ? "value0" : "value") + std::to_string(i) + "=0";
    send(Kesto::ObjectDataPacket(), {}, {replace(9, "basicdata", basic + "}")});

    // What the server saw, as (method, key) in order.
    auto key = [](const server::RequestLogEntry& entry) {
        // Returns the value with a leading space, or nothing if the parameter is absent. A request
        // that lost its parameter thus shows as a bare method name and fails the comparison.
        auto param = [&](const char* name) {
            auto found = entry.params.find(name);
            return found == entry.params.end() ? std::string() : " " + found->second;
        };
        std::string text = entry.method;
        if (entry.method == "objectinfo" || entry.method == "objecteffect") text += param("value");
        if (entry.method == "eventinfos") text += param("category");
        if (entry.method == "pointshopresult") text += param("PRODUCT_ID");
        if (entry.method == "ranksdata") {
            for (const auto& row : entry.rows) text += " " + row.at("ranktype");
        }
        if (entry.method == "objectdata") {
            // The fish packet is told apart by size alone: the other objectdata packets here have
            // at most three rows. This holds while the table has more than ten fish.
            if (entry.rows.size() > 10)
                return text + " create " + std::to_string(entry.rows.size()) + " fish records";
            for (const auto& row : entry.rows) {
                // Gives operator and name, such as "3:auth" for a replacement or "1:Quest" for a
                // creation.
                text +=
                    " " + row.at("operator") + ":" + (row.count("OBJECT_NAME") ? row.at("OBJECT_NAME") : "");
            }
        }
        return text;
    };
    // The count comes from the records actually sent, so adding fish to the table does not break
    // the expected list.
    const std::string fish = "objectdata create " + std::to_string(records.size()) + " fish records";
    const std::vector<std::string> expected = {
        "gameinfo",
        "login",
        "pointshopresult 99",
        "objectinfo 12",
        "objectdata 3:auth",
        "ranksdata 35",
        fish,
        "ranksdata 1 2 3 4 5 6 7",
        "devicedata",
        "userinfo",
        "pointshopinfo",
        "shopinfos",
        "itemsinfo",
        "objectinfo 1",
        "objectinfo 2",
        "objectinfo 3",
        "objectinfo 101",
        "objectinfo 102",
        "objectinfo 103",
        "objectinfo 104",
        "objectinfo 105",
        "objectinfo 106",
        "objectinfo 107",
        "objectinfo 108",
        "objectinfo 109",
        "objectinfo 1000",
        "objectinfo 1001",
        "objectinfo 1002",
        "objectinfo 1003",
        "objectinfo 1004",
        "objectinfo 1005",
        "objectinfo 1006",
        "objectinfo 1007",
        "objectinfo 1008",
        "objectinfo 1009",
        "objectinfo 5",
        "pushinfo",
        "eventinfos 0",
        "eventinfos 1",
        "objectdata",
        "objectdata 1:Quest",
        "objecteffect 90",
        "objecteffect 91",
        "objecteffect 92",
        "objecteffect 93",
        "objectinfo 6",
        "objectinfo 7",
        "objectdata 3:Quest 3:DayQuestResult 3:WeekQuestResult",
        "objectinfo 9",
        "objectinfo 10",
        "objectinfo 11",
        "objecteffect 16",
        "objecteffect 18",
        "objectinfo 34",
        "objecteffect 27",
        "ranksdata 35",
        "objecteffect 32",
        "objecteffect 33",
        "objecteffect 31",
        "objectinfo 54",
        "objectinfo 55",
        "pointshopresult 202",
        "objectdata 3:Attend",
        "objectdata 3:Quest 3:DayQuestResult 3:WeekQuestResult",
        "objectdata 3:basicdata",
    };
    std::vector<std::string> seen;
    for (const server::RequestLogEntry& entry : m_server->testControl().requestLog().entries()) {
        seen.push_back(key(entry));
        // The message operands are evaluated only when the check fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(entry.strictFindings.empty()) << key(entry) << ": " << entry.strictFindings.front();
        EXPECT_EQ(entry.pkcountNote, "") << key(entry) << " pkcount " << entry.pkcount;
        EXPECT_EQ(entry.error, entry.method == "pushinfo" ? 20004 : 0) << key(entry);
    }
    // Compares the full sequence, so an extra, missing or reordered request fails. The entries
    // were copied before the login below, which would otherwise add one more.
    EXPECT_EQ(seen, expected);
    // The gift was granted: the next login no longer says first.
    EXPECT_EQ(send(kesto_test::exampleLogin()).params["firstlogin"], "0");
    EXPECT_TRUE(Kesto::g_ServerManager.notiList.empty());
}

#ifdef KESTO_CLI_PATH
// kesto-cli post against the server's HTTP front end on a free loopback port.
TEST(KestoCliPost, SendsThroughTheLibraryAndPrintsTheReply) {
    server::ManualClock clock{1716197400250};
    server::GameServer game(serverConfig(), clock);
    std::string error;
    ASSERT_TRUE(game.open(":memory:", error)) << error;
    server::HttpListener listener(game);
    // Port 0 lets the system choose a free port; run() asks the listener which one it got.
    ASSERT_TRUE(listener.bind("127.0.0.1", 0, false, error)) << error;
    // From here until the join only EXPECT is used. An ASSERT would return early and destroy a
    // thread that is still joinable, which ends the whole process.
    std::thread serving([&] { listener.run(); });
    // The first command must not start before the listener can answer it.
    listener.waitUntilReady();

    // Standard error joins the output only when asked for.
    auto run = [&](const std::string& arguments, int& status, const std::string& environment = "",
                   bool withErrors = false) {
        // The line is run by a shell: the variables in front apply to this one command, and the
        // arguments are not quoted, so their values must not contain spaces or shell characters.
        const std::string command = std::string("MARLOWIND_LOGINPASSWORD=") + kPassword + " " + environment +
                                    " " + KESTO_CLI_PATH + " post --namespace " + kesto_test::kNamespace +
                                    " --limit 20 " + "http://127.0.0.1:" + std::to_string(listener.port()) +
                                    " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
        std::string out;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return out;
        char buffer[4096];
        // Reads until the tool closes its output, appending just the bytes received, since the
        // buffer is not null-terminated.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        // This is a wait status, not a plain exit code, so the checks below only compare it with
        // 0.
        status = ::pclose(pipe);
        return out;
    };
    int status = -1;
    std::string out = run("gameinfo appid=com.quorvix.mlw gameid=100000000 marketid=1", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("method: gameinfo\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  GM_VER = 7\n"), std::string::npos) << out;
    // The server's frozen clock makes this an exact match.
    EXPECT_NE(out.find("  time = 2024-05-20 09:30:00.250\n"), std::string::npos) << out;

    out =
        run("--login-password login appid=com.quorvix.mlw authtype=1 gameid=100000000 gamever=7 "
            "loginid=g0123456789 marketid=1",
            status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("  firstlogin = 1\n"), std::string::npos) << out;
    // The password is handed over in the environment and used for this login, yet must not appear
    // in what the tool prints.
    EXPECT_EQ(out.find(kPassword), std::string::npos);

    // Level 2 under the payload key, both ways.
    out = run("--level 2 --payload-key gameinfo appid=com.quorvix.mlw gameid=100000000 marketid=1", status,
              std::string("MARLOWIND_PAYLOADKEY=") + kPayloadKey);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("  GM_VER = 7\n"), std::string::npos) << out;
    // A key that is not 16 bytes: nothing is sent, and the tool says why.
    out =
        run("--level 2 --payload-key gameinfo gameid=100000000", status, "MARLOWIND_PAYLOADKEY=short", true);
    EXPECT_NE(status, 0);
    // The reason goes to standard error, which is why this call asks for both streams.
    EXPECT_NE(out.find("no request: the level-2 payload cannot be encrypted"), std::string::npos) << out;

    // A reply the library never delivers: said so, and a failure status.
    out = run("fileinfo authid=x category=1", status);
    EXPECT_NE(status, 0);
    // Standard error is discarded for this call, so the message has to be on standard output.
    EXPECT_NE(out.find("no reply delivered"), std::string::npos) << out;

    // The serving thread sits in listener.run(), so the listener is stopped before the join. Both
    // must happen before the listener and the game, which that thread uses, are destroyed.
    listener.stop();
    serving.join();
}
#endif

}  // namespace
