/*
 * Drives requests and replies through the server manager over a fake transport, one frame at a
 * time. Sending a packet with a callback registers the receiver under a tag of method and running
 * count, notes it in g_ServerManager.notiList and passes the tag along with the HTTP request. When
 * the request completes, the next tick() parses the reply, picks the packet class by the tag and
 * calls the handler, after which the registration is gone from both the notification centre and
 * the list. Packet number, tag count and list are shared, so expected values follow from the order
 * of sends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/xml/Base64.h"
#include "engine/scene/Notifications.h"
#include "kesto/packets/DevicePacket.h"
#include "kesto/packets/FileInfoPacket.h"
#include "kesto/packets/GameInfoPacket.h"
#include "kesto/packets/ItemsDataPacket.h"
#include "kesto/packets/ItemsInfoPacket.h"
#include "kesto/KestoConfig.h"
#include "kesto/KestoManager.h"
#include "kesto/packets/LoginPacket.h"
#include "kesto/packets/LogoutPacket.h"
#include "kesto/packets/RankInfoPacket.h"
#include "kesto/ReplyReader.h"
#include "kesto/RequestWriter.h"
#include "kesto/ServerManager.h"
#include "kesto/packets/ServerVersionPacket.h"
#include "platform/FakeJavaSide.h"
#include "platform/Settings.h"
#include "tests/kesto/KestoFixture.h"
#include "tests/kesto/Receiver.h"
#include "tests/kesto/WireExamples.h"

namespace {

using Kesto::g_ServerManager;
using Kesto::TextMap;
using kesto_test::escapedMarkup;
using kesto_test::Receiver;
using kesto_test::replyEnvelope;
using platform::FakeJavaSide;

// Both keys are exactly 16 bytes long, as level 2 requires.
const char kDefaultKey[] = "defaultkey16char";
const char kPayloadKey[] = "payloadkey16char";

// Gives each test a namespace, a built-in key and one receiver, plus helpers to answer requests
// and look at what was sent.
class ServerManagerTest : public kesto_test::KestoFixture {
protected:
    void SetUp() override {
        KestoFixture::SetUp();
        platform::Settings::instance().set("serviceNamespace", kesto_test::kNamespace);
        platform::Settings::instance().set("KestoDefaultKey", kDefaultKey);
        receiver = engine::Retained<Receiver>(new Receiver());
        receiver->release();  // the handle keeps the one reference
    }
    void TearDown() override {
        // Dropping the receiver also takes its observers out of the notification centre, so it
        // goes before the base fixture is torn down.
        receiver.reset();
        KestoFixture::TearDown();
    }

    // Answers pending request `index` with a 200 reply and runs the frame that delivers it.
    void answer(std::size_t index, const std::string& body) {
        // The index counts pending requests alone. A completed one leaves the queue and the rest
        // move up, so answering index 0 twice answers the first request and then the second.
        http().complete(index, 200, body);
        tick();
    }

    // Counts requests in the order they were sent, and at() throws for one that never went out.
    const engine::HttpRequestRecord& sent(std::size_t index) { return http().sent().at(index); }
    std::string sentBody(std::size_t index) {
        // The body is a plain run of bytes without a closing zero, so the string is made from the
        // range.
        const std::vector<char>& b = sent(index).body;
        return std::string(b.begin(), b.end());
    }

    // Asks the notification centre only. The manager's own list is checked separately, since both
    // have to agree.
    static bool registered(const std::string& tag) {
        return engine::Notifications::instance().hasObservers(tag);
    }

    // The whole request body around a payload.
    static std::string requestBody(const std::string& method, const std::string& payload) {
        // Put together here without RequestWriter, so the expected bytes do not follow a change
        // made there.
        return kesto_test::kRequestEnvelopeStart + "<" + method + " xmlns=\"" + kesto_test::kNamespace +
               "\" id=\"o0\" c:root=\"1\"><xml i:type=\"d:string\">" + payload + "</xml></" + method +
               "></v:Body></v:Envelope>";
    }

    engine::Retained<Receiver> receiver;
};

// --- Requests -------------------------------------------------------------------------------------

TEST_F(ServerManagerTest, RequestBytesAndHeadersForEachPayloadLevel) {
    // The number 1 is what the first ranksinfo after a reset gets; the test never sets it.
    const std::string document = "<ranksinfo authid=\"A\" pkcount=\"1\"></ranksinfo>";
    struct Case {
        const char* name;
        int level;
        std::string secretKey;
        std::string payload;
    };
    const Case cases[] = {
        {"plain", 0, "", escapedMarkup(document)},
        {"Base64", 1, "", "S064/" + engine::base64Encode(document)},
        {"AES under the built-in key", 2, "", "S128/" + FakeJavaSide::encrypt(kDefaultKey, document)},
        {"AES under the payload key", 2, kPayloadKey,
         "S128*100000000" + FakeJavaSide::encrypt(kPayloadKey, document)},
        // Any other level goes as level 0.
        {"level 3", 3, "", escapedMarkup(document)},
        {"level -1", -1, kPayloadKey, escapedMarkup(document)},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Puts the packet counter and the tag count back to their start, so each case expects
        // pkcount 1 and tag 0. The transport keeps its record, which is why the request is looked
        // up at index i.
        Kesto::testing::resetAll();
        Kesto::KestoConfig::secretLevel = c.level;
        // For level -1 a payload key is set as well, to show that a key alone does not turn
        // encryption on.
        Kesto::KestoConfig::secretKey = c.secretKey;
        Kesto::KestoConfig::gameID = "100000000";
        Kesto::RankInfoPacket rank;
        rank.setAuthId("A");
        receiver->send(rank);

        ASSERT_EQ(http().sent().size(), i + 1);
        const engine::HttpRequestRecord& request = sent(i);
        const std::string body = requestBody("ranksinfo", c.payload);
        EXPECT_EQ(request.method, engine::HttpMethod::Post);
        EXPECT_EQ(request.url, "http://127.0.0.1:8080/ZelbServer/services/Rank?wsdl");
        EXPECT_EQ(request.headers,
                  (std::vector<std::string>{"Content-Type: text/xml; charset=utf-8",
                                            "SOAPAction:http://ns.example/Rank",
                                            "Content-Length:" + std::to_string(body.size())}));
        EXPECT_EQ(sentBody(i), body);
        EXPECT_EQ(request.tag, "ranksinfo:NotiCenter_0");
    }
}

// The worked requests, sent through the manager as the first two of a fresh process.
TEST_F(ServerManagerTest, GoldenRequestsOfAFreshProcess) {
    kesto_test::sendWorkedRequests(*receiver);
    ASSERT_EQ(http().sent().size(), 2u);
    EXPECT_EQ(sentBody(0), kesto_test::kGameInfoRequest);
    EXPECT_EQ(sentBody(1), kesto_test::kLoginRequest);
    EXPECT_EQ(sent(1).headers.at(2), "Content-Length:566");
    EXPECT_EQ(sent(0).tag, "gameinfo:NotiCenter_0");
    // The count in the tag is shared by all methods, so the first login gets 1 because the
    // game-info took 0.
    EXPECT_EQ(sent(1).tag, "login:NotiCenter_1");
}

// A login restarts the counter at a random number from 1 to 1024. Game-info and server-version
// requests repeat the current number, and the other packets sent here move it on by one.
TEST_F(ServerManagerTest, PacketNumbering) {
    // What the C generator gives after a known seed, drawn here first.
    ::srand48(20240520);
    // Of the packets below only the logins draw from the generator, so two draws in a row foretell
    // both. The same seed is then set again for the manager to draw the same pair.
    const int firstLogin = static_cast<int>(::lrand48() % 1024) + 1;
    const int secondLogin = static_cast<int>(::lrand48() % 1024) + 1;
    ::srand48(20240520);

    struct Step {
        // Owned by the step, because addRequest() is handed a bare pointer and the packet is read
        // again after the call.
        std::unique_ptr<Kesto::BasePacket> packet;
        int pkcount;
    };
    std::vector<Step> steps;
    auto add = [&](Kesto::BasePacket* p, int expected) {
        steps.push_back({std::unique_ptr<Kesto::BasePacket>(p), expected});
    };
    // With the counter at 0 and no step forward, the first game-info carries 0, and the logout
    // after it is the first to count.
    add(new Kesto::GameInfoPacket(), 0);  // before any login: the counter as it starts
    add(new Kesto::LogoutPacket(), 1);
    add(new Kesto::LoginPacket(), firstLogin);
    add(new Kesto::ItemsInfoPacket(), firstLogin + 1);
    // Repeats the number just given to the items request, as does the server version that follows,
    // so these numbers are not unique.
    add(new Kesto::GameInfoPacket(), firstLogin + 1);
    add(new Kesto::ServerVersionPacket(), firstLogin + 1);
    add(new Kesto::DevicePacket(), firstLogin + 2);
    add(new Kesto::FileInfoPacket(), firstLogin + 3);
    // The second login drops the count reached so far and starts from its own draw.
    add(new Kesto::LoginPacket(), secondLogin);
    add(new Kesto::LogoutPacket(), secondLogin + 1);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Kesto::BasePacket& p = *steps[i].packet;
        SCOPED_TRACE(p.method + " #" + std::to_string(i));
        // Sent without a callback, as numbering does not depend on one.
        Kesto::KestoManager::getInstance()->addRequest(&p);
        const std::string pk = std::to_string(steps[i].pkcount);
        EXPECT_EQ(p.packetNo, steps[i].pkcount);
        EXPECT_EQ(p.params.at("pkcount"), pk);
        // At level 0 only the angle brackets are escaped, so the quoted number can be found in the
        // body as written.
        EXPECT_NE(sentBody(i).find("pkcount=\"" + pk + "\""), std::string::npos);
        EXPECT_EQ(Kesto::KestoManager::getInstance()->packetCount, steps[i].pkcount);
    }

    // A "pkcount" the sender set keeps its value; the numbering goes on regardless.
    Kesto::ItemsInfoPacket preset;
    preset.setParam("pkcount", "77");
    Kesto::KestoManager::getInstance()->addRequest(&preset);
    // The second login and the logout took two numbers, so this packet is the next one, although
    // its body says 77.
    EXPECT_EQ(preset.packetNo, secondLogin + 2);
    EXPECT_EQ(preset.params.at("pkcount"), "77");
}

TEST_F(ServerManagerTest, FirstLoginsOfAFreshProcessAreOneAnd535) {
    // The two draws leave 0 and 534 after division by 1024, and one is added to each.
    kesto_test::seedLikeAFreshProcess();
    Kesto::LoginPacket first, second;
    Kesto::KestoManager::getInstance()->addRequest(&first);
    Kesto::KestoManager::getInstance()->addRequest(&second);
    EXPECT_EQ(first.packetNo, 1);
    EXPECT_EQ(second.packetNo, 535);
}

TEST_F(ServerManagerTest, ReplyTagsAreUniquePerRequest) {
    Kesto::LogoutPacket a, b, silent, d;
    receiver->send(a);
    receiver->send(b);
    Kesto::KestoManager::getInstance()->addRequest(&silent);  // no callback: no registration
    // Someone else already observes the next tag: the request takes the one after it.
    engine::Retained<Receiver> other(new Receiver());
    other->release();
    // The observer goes straight to the centre and not through the manager, so notiList knows
    // nothing of it.
    engine::Notifications::instance().observe(other.get(), engine::handler(&Receiver::onReply),
                                              "logout:NotiCenter_3");
    receiver->send(d);

    ASSERT_EQ(http().sent().size(), 4u);
    EXPECT_EQ(sent(0).tag, "logout:NotiCenter_0");
    EXPECT_EQ(sent(1).tag, "logout:NotiCenter_1");
    EXPECT_EQ(sent(2).tag, "logout:NotiCenter_2");
    EXPECT_EQ(sent(3).tag, "logout:NotiCenter_4");
    // Five numbers are used up for four requests: 0, 1 and 2 went out, 3 was skipped and 4 went
    // out. The silent request takes a number too.
    EXPECT_EQ(g_ServerManager.notiCount, 5);
    EXPECT_FALSE(registered("logout:NotiCenter_2"));
    // Entries for a, b and d only; neither the silent request nor the foreign observer is in the
    // list.
    ASSERT_EQ(g_ServerManager.notiList.size(), 3u);
    EXPECT_EQ(g_ServerManager.notiList[2].tag, "logout:NotiCenter_4");
    EXPECT_EQ(g_ServerManager.notiList[2].target, receiver.get());

    // The reply of the request without a callback finds no handler.
    answer(2, replyEnvelope("logout", escapedMarkup("<logout error=\"0\"></logout>")));
    EXPECT_TRUE(receiver->replies.empty());
    EXPECT_TRUE(other->replies.empty());
}

// Tags already observed by someone else are skipped one after the other, however many there are.
TEST_F(ServerManagerTest, ReplyTagSkipsEveryTagAlreadyObserved) {
    // One foreign receiver holds all the taken tags, so any reply sent to the wrong observer shows
    // up in its list.
    engine::Retained<Receiver> other(new Receiver());
    other->release();
    for (const char* taken : {"login:NotiCenter_0", "login:NotiCenter_1", "login:NotiCenter_2",
                              "login:NotiCenter_4", "logout:NotiCenter_5"})
        engine::Notifications::instance().observe(other.get(), engine::handler(&Receiver::onReply), taken);
    Kesto::LoginPacket first, second;
    receiver->send(first);
    EXPECT_EQ(sent(0).tag, "login:NotiCenter_3");
    // Numbers 0 to 2 are tried and passed over and 3 is used, which leaves 4 as the next to try.
    EXPECT_EQ(g_ServerManager.notiCount, 4);
    receiver->send(second);
    EXPECT_EQ(sent(1).tag, "login:NotiCenter_5");  // _4 is taken; another method's _5 is not
    EXPECT_EQ(g_ServerManager.notiCount, 6);

    // Index 0 is the first login, tag 3; the second is still waiting.
    answer(0, kesto_test::kLoginReply);
    ASSERT_EQ(receiver->replies.size(), 1u);
    EXPECT_TRUE(other->replies.empty());
    // Delivery withdraws the tag it served and leaves other observers of the same method alone.
    EXPECT_TRUE(registered("login:NotiCenter_2"));
}

// A request that cannot be made goes nowhere; its handler hears a failure a frame later.
TEST_F(ServerManagerTest, RequestThatCannotBeMadeIsNotSentAndItsHandlerHearsAFailure) {
    struct Case {
        const char* name;
        int level;
        std::string payloadKey;
        std::string defaultKey;
        std::string serviceNamespace;
        std::string cipherClass;
    };
    const std::string cipher = platform::kCipherClass;
    const std::string ns = kesto_test::kNamespace;
    // The first three fail at the cipher step and the last for want of a namespace. It runs at
    // level 1 so that no key can be the cause.
    const Case cases[] = {
        {"payload key not 16 bytes", 2, "short", kDefaultKey, ns, cipher},
        {"empty built-in key", 2, "", "", ns, cipher},
        {"cipher error", 2, kPayloadKey, kDefaultKey, ns, "com.example.Nowhere"},
        {"no service namespace", 1, "", kDefaultKey, "", cipher},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Kesto::testing::resetAll();
        // The receiver lives on through the reset, so its record of earlier cases is emptied by
        // hand.
        receiver->replies.clear();
        Kesto::KestoConfig::secretLevel = c.level;
        Kesto::KestoConfig::secretKey = c.payloadKey;
        Kesto::KestoConfig::jniPackage = c.cipherClass;
        platform::Settings::instance().set("KestoDefaultKey", c.defaultKey);
        platform::Settings::instance().set("serviceNamespace", c.serviceNamespace);
        // Cleared after the set-up and before the send, so the lines checked below belong to this
        // case.
        clearLog();
        Kesto::LoginPacket login = kesto_test::exampleLogin();
        receiver->send(login);
        EXPECT_TRUE(http().sent().empty());
        EXPECT_TRUE(receiver->replies.empty());  // not from inside the send
        // The registration is made although nothing goes out; without it the failure would have
        // nobody to reach in the next frame.
        EXPECT_TRUE(registered("login:NotiCenter_0"));
        EXPECT_TRUE(logContains("login request not sent"));

        tick();
        EXPECT_TRUE(http().sent().empty());
        ASSERT_EQ(receiver->replies.size(), 1u);
        EXPECT_EQ(receiver->classes.back(), typeid(Kesto::LoginPacket));
        EXPECT_FALSE(receiver->replies[0].hasMethodElement());
        // The handler gets a packet of the request's own class holding nothing but the method
        // name. A malformed reply looks the same, so one check of hasMethodElement() covers both.
        EXPECT_EQ(receiver->replies[0].params, (TextMap{{"Method", "login"}}));
        EXPECT_FALSE(registered("login:NotiCenter_0"));
        EXPECT_TRUE(g_ServerManager.notiList.empty());
        for (const std::string& line : logLines()) {
            EXPECT_EQ(line.find("TEST_PASSWORD_16"), std::string::npos);
            EXPECT_EQ(line.find(kPayloadKey), std::string::npos);
        }
    }
    // A target that died meanwhile hears nothing.
    auto* gone = new Receiver();
    // The settings of the last case still hold, so this logout cannot be made either. Its target
    // dies between the send and the frame that would report the failure.
    Kesto::LogoutPacket logout;
    gone->send(logout);
    gone->release();
    tick();
    // The frame clears the dead target's entry as well as skipping the call.
    EXPECT_TRUE(g_ServerManager.notiList.empty());
}

// --- Replies --------------------------------------------------------------------------------------

TEST_F(ServerManagerTest, RepliesInEveryPayloadForm) {
    const std::string document =
        "<login error=\"0\" time=\"2024-05-20%2009%3A30%3A00.250\" "
        "authid=\"9f3c2a7d5e814b06a1c4e2f7b3d90a58\" "
        "authseq=\"1000001\" firstlogin=\"1\"></login>";
    struct Case {
        const char* name;
        std::string secretKey;
        std::string body;
    };
    // The level is not set for any case: how a reply is read depends on its own marker, not on the
    // level used for sending.
    const Case cases[] = {
        {"plain", "", replyEnvelope("login", escapedMarkup(document))},
        {"Base64 (the worked reply)", "", kesto_test::kLoginReply},
        {"AES under the built-in key", "",
         replyEnvelope("login", "S128/" + FakeJavaSide::encrypt(kDefaultKey, document))},
        {"AES under the payload key", kPayloadKey,
         replyEnvelope("login", "S128*100000000" + FakeJavaSide::encrypt(kPayloadKey, document))},
    };
    Kesto::KestoConfig::gameID = "100000000";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // A reply marked with a star is decrypted with this key, so it has to match the one the
        // case was encrypted with.
        Kesto::KestoConfig::secretKey = c.secretKey;
        receiver->replies.clear();
        receiver->classes.clear();
        Kesto::LoginPacket login = kesto_test::exampleLogin();
        receiver->send(login);
        // There is no reset between the cases, so the tag count goes on rising; the tag is read
        // from the request instead of being written out.
        const std::string tag = http().request(0).tag;
        ASSERT_TRUE(registered(tag));
        answer(0, c.body);

        ASSERT_EQ(receiver->replies.size(), 1u);
        EXPECT_EQ(receiver->classes[0], typeid(Kesto::LoginPacket));
        const Kesto::BasePacket& reply = receiver->replies[0];
        EXPECT_TRUE(reply.hasMethodElement());
        // The maps are compared whole, so nothing extra may slip in. "Method" is added on reading,
        // and the time has its %20 and %3A turned back into a blank and colons.
        EXPECT_EQ(reply.params, (TextMap{{"Method", "login"},
                                         {"error", "0"},
                                         {"time", "2024-05-20 09:30:00.250"},
                                         {"authid", "9f3c2a7d5e814b06a1c4e2f7b3d90a58"},
                                         {"authseq", "1000001"},
                                         {"firstlogin", "1"}}));
        // Delivered: the registration is gone, in the centre and in the list.
        EXPECT_FALSE(registered(tag));
        EXPECT_TRUE(g_ServerManager.notiList.empty());
    }
}

TEST_F(ServerManagerTest, RowsReachTheHandler) {
    // Mixes the short and the long element form, a row without attributes and an element of
    // another name.
    const std::string document =
        "<itemsinfo error=\"0\" time=\"t\"><item ITEM_ID=\"1001\" ITEM_CNT=\"500\"/><item></item>"
        "<other ITEM_ID=\"9\"/><item ITEM_ID=\"1002\" ITEM_CNT=\"3\"></item></itemsinfo>";
    Kesto::ItemsInfoPacket items;
    receiver->send(items);
    answer(0, replyEnvelope("itemsinfo", "S064/" + engine::base64Encode(document)));
    ASSERT_EQ(receiver->replies.size(), 1u);
    const Kesto::BasePacket& reply = receiver->replies[0];
    // The element named "other" is left out, while the empty item keeps its place, so the row
    // index matches the item's position among the items.
    ASSERT_EQ(reply.rows.size(), 3u);
    EXPECT_EQ(reply.rows[0], (TextMap{{"ITEM_ID", "1001"}, {"ITEM_CNT", "500"}}));
    EXPECT_TRUE(reply.rows[1].empty());
    EXPECT_EQ(reply.rows[2], (TextMap{{"ITEM_ID", "1002"}, {"ITEM_CNT", "3"}}));
}

// Replies that are not the expected envelope still reach the handler, marked as not found, so that
// the network layer treats them as a failure instead of a success without data.
TEST_F(ServerManagerTest, MalformedRepliesAreDeliveredAsNotFound) {
    // A proper document, used behind the zero byte. That case states a length of 22, the 21
    // characters of the declaration and the zero, because a string made without a length would
    // stop before the zero.
    const std::string loginDocument = "<login error=\"0\" authid=\"A1\"></login>";
    struct Case {
        const char* name;
        std::string body;
    };
    const Case cases[] = {
        {"SOAP fault",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?><soapenv:Envelope "
         "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><soapenv:Fault>"
         "<faultcode>soapenv:Server</faultcode><faultstring>boom</faultstring></soapenv:Fault>"
         "</soapenv:Body></soapenv:Envelope>"},
        {"empty body", ""},
        {"HTML body", "<html><head><title>502 Bad Gateway</title></head><body>nginx</body></html>"},
        {"broken Base64", replyEnvelope("login", "S064/%%%%not*base64")},
        {"Base64 of something else", replyEnvelope("login", "S064/" + engine::base64Encode("hello"))},
        {"missing method element", replyEnvelope("login", "")},
        {"another method's element", replyEnvelope("login", escapedMarkup("<logout error=\"0\"></logout>"))},
        {"AES that does not decrypt", replyEnvelope("login", "S128/00112233")},
        {"a zero byte inside",
         std::string("<?xml version=\"1.0\"?>\0", 22) + replyEnvelope("login", escapedMarkup(loginDocument))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One receiver serves all cases, so its replies are emptied before each send.
        receiver->replies.clear();
        Kesto::LoginPacket login;
        receiver->send(login);
        const std::string tag = http().request(0).tag;
        // Each of these arrives with status 200, so it is the content alone that makes it a
        // failure.
        answer(0, c.body);
        ASSERT_EQ(receiver->replies.size(), 1u);
        const Kesto::BasePacket& reply = receiver->replies[0];
        EXPECT_FALSE(reply.hasMethodElement());
        EXPECT_EQ(reply.params, (TextMap{{"Method", "login"}}));
        EXPECT_TRUE(reply.rows.empty());
        // A malformed reply still counts as delivered, so its registration is withdrawn like that
        // of a good one.
        EXPECT_FALSE(registered(tag));
    }
    EXPECT_TRUE(g_ServerManager.notiList.empty());
}

// Three ways to end without a call to the handler: no connection, a status other than 200, and a
// method that is not dispatched. The entries stay until their target dies or is withdrawn.
TEST_F(ServerManagerTest, FailedTransfersAndUndeliveredMethodsKeepTheirRegistration) {
    Kesto::LoginPacket refused, status500;
    Kesto::FileInfoPacket file;
    receiver->send(refused);
    receiver->send(status500);
    receiver->send(file);
    http().fail(0, "Couldn't connect to server");
    tick();
    // Index 0 again, as the failed request has left the queue. The body is a good login reply, so
    // the status alone keeps it back.
    http().complete(0, 500, kesto_test::kLoginReply);
    tick();
    answer(0, replyEnvelope("fileinfo", escapedMarkup("<fileinfo error=\"0\"></fileinfo>")));

    EXPECT_TRUE(receiver->replies.empty());
    // Three entries remain although the transport has nothing pending, so the length of this list
    // does not tell how many requests are still out.
    ASSERT_EQ(g_ServerManager.notiList.size(), 3u);
    for (const Kesto::NotiCenterInfo& entry : g_ServerManager.notiList) EXPECT_TRUE(registered(entry.tag));
    EXPECT_EQ(http().pending(), 0u);
}

TEST_F(ServerManagerTest, DispatchGoesByTheTagsMethod) {
    // Recv_DataPacket() takes the data already unwrapped from the envelope, so that step is done
    // here.
    const std::string data = Kesto::ReplyReader::unwrap(kesto_test::kLoginReply);
    // A tag without ":" is the method name whole.
    engine::Notifications::instance().observe(receiver.get(), engine::handler(&Receiver::onReply), "login");
    // Sending would do both parts, the observer in the centre and the entry in the list; calling
    // the receive step directly means doing them by hand.
    g_ServerManager.notiList.push_back({receiver.get(), "login"});
    g_ServerManager.Recv_DataPacket(data, nullptr, "login");
    ASSERT_EQ(receiver->replies.size(), 1u);
    EXPECT_EQ(receiver->classes[0], typeid(Kesto::LoginPacket));
    // The class is picked by the tag and the null second argument plays no part in it.
    EXPECT_EQ(receiver->replies[0].params.at("authseq"), "1000001");

    // Names are exact: no class serves "Login", and nothing is delivered or withdrawn.
    engine::Notifications::instance().observe(receiver.get(), engine::handler(&Receiver::onReply),
                                              "Login:NotiCenter_0");
    g_ServerManager.notiList.push_back({receiver.get(), "Login:NotiCenter_0"});
    g_ServerManager.Recv_DataPacket(data, nullptr, "Login:NotiCenter_0");
    EXPECT_EQ(receiver->replies.size(), 1u);
    // With no class to build, the call ends before delivery, so the registration stays.
    EXPECT_TRUE(registered("Login:NotiCenter_0"));

    // A delivered tag is delivered once.
    g_ServerManager.Recv_DataPacket(data, nullptr, "login");
    // The first delivery took the registration away, so a repeated reply finds no handler.
    EXPECT_EQ(receiver->replies.size(), 1u);
}

// --- Registrations never outlive their target -----------------------------------------------------

TEST_F(ServerManagerTest, LateReplyForADeletedTargetIsDropped) {
    auto* gone = new Receiver();
    Kesto::LoginPacket first, second;
    gone->send(first);
    receiver->send(second);
    // Read before the answers, while the first request is still at index 0.
    const std::string goneTag = http().request(0).tag;
    gone->release();  // deleted while its request is out
    // Deleting the receiver clears its observer in the centre right away.
    EXPECT_FALSE(registered(goneTag));

    answer(0, kesto_test::kLoginReply);  // would run on freed memory if it were delivered
    // The second answer goes to the living receiver, which shows that a dropped reply does not
    // hold up the next one.
    answer(0, kesto_test::kLoginReply);
    EXPECT_EQ(receiver->replies.size(), 1u);
    EXPECT_TRUE(g_ServerManager.notiList.empty());
}

TEST_F(ServerManagerTest, EntriesOfDeadTargetsAreDroppedWhenTheNextRequestRegisters) {
    // Requests whose replies never come, from targets that die: the list does not grow.
    for (int i = 0; i < 3; ++i) {
        auto* gone = new Receiver();
        Kesto::LogoutPacket p;
        gone->send(p);
        // Stays at 1 in every round: registering the new request first removes the entry whose
        // target was released in the round before.
        EXPECT_EQ(g_ServerManager.notiList.size(), 1u);
        gone->release();
    }
    Kesto::LogoutPacket p;
    receiver->send(p);
    ASSERT_EQ(g_ServerManager.notiList.size(), 1u);
    // The entry left by the last round is gone and just the living target's remains.
    EXPECT_EQ(g_ServerManager.notiList[0].target, receiver.get());
}

TEST_F(ServerManagerTest, WithdrawTakesBackEveryRegistrationOfATarget) {
    engine::Retained<Receiver> other(new Receiver());
    other->release();
    Kesto::LogoutPacket a, b, c;
    receiver->send(a);
    other->send(b);
    receiver->send(c);
    // Takes both the first and the third request, which stand on either side of the other
    // receiver's entry, so removal has to cope with gaps in the list.
    g_ServerManager.withdraw(receiver.get());
    ASSERT_EQ(g_ServerManager.notiList.size(), 1u);
    EXPECT_EQ(g_ServerManager.notiList[0].target, other.get());
    EXPECT_FALSE(registered(sent(0).tag));
    EXPECT_FALSE(registered(sent(2).tag));

    // Withdrawing does not cancel the transfers. All three requests are still answered, and only
    // the one still registered has a handler to reach.
    http().serveAll([](const engine::HttpRequestRecord&) {
        return engine::HttpReply::withStatus(200,
                                             replyEnvelope("logout", escapedMarkup("<logout error=\"0\"/>")));
    });
    tick();
    EXPECT_TRUE(receiver->replies.empty());
    EXPECT_EQ(other->replies.size(), 1u);
}

TEST_F(ServerManagerTest, HandlerMaySendTheNextRequestAndDeleteItsOwnTarget) {
    auto* self = new Receiver();
    // Declared outside the callback, which uses it by reference when the reply comes in.
    Kesto::LogoutPacket next;
    self->then = [&](Kesto::BasePacket&) {
        // This adds an entry to notiList while the manager is still busy with a delivery, so the
        // manager must not rely on a reference into the list across the handler call.
        receiver->send(next);
        self->release();  // the handler's own target goes away inside the call
    };
    Kesto::LoginPacket login;
    self->send(login);
    answer(0, kesto_test::kLoginReply);

    // The login is finished, so the one pending request is the logout sent from inside the
    // handler.
    ASSERT_EQ(http().pending(), 1u);
    EXPECT_EQ(http().request(0).tag, "logout:NotiCenter_1");
    // The login's entry is removed even though its target deleted itself during the call, and the
    // new entry survives that removal.
    ASSERT_EQ(g_ServerManager.notiList.size(), 1u);
    answer(0, replyEnvelope("logout", escapedMarkup("<logout error=\"10003\"></logout>")));
    ASSERT_EQ(receiver->replies.size(), 1u);
    // The error attribute is read as a number. A reply with an error code is still a delivered
    // reply, so the registration goes as usual.
    EXPECT_EQ(receiver->replies[0].getError(), 10003);
    EXPECT_TRUE(g_ServerManager.notiList.empty());
}

// --- Log ------------------------------------------------------------------------------------------

class ServerManagerLogTest : public ServerManagerTest {
protected:
    // One login, its reply, a failed transfer and a reply nobody waits for.
    void traffic() {
        // Level 1 makes the login go out as Base64, so the log has a coded form of the password to
        // leave out as well as the plain one.
        Kesto::KestoConfig::secretLevel = 1;
        Kesto::LoginPacket login = kesto_test::exampleLogin();
        receiver->send(login);
        answer(0, kesto_test::kLoginReply);
        Kesto::LogoutPacket logout;
        logout.setAuthId("9f3c2a7d5e814b06a1c4e2f7b3d90a58");
        receiver->send(logout);
        // The failed transfer is never delivered; it is here for the error line it logs.
        http().fail(0, "Couldn't connect to server");
        tick();
        // No one observes this tag, so the call just reports that it found nobody and the null
        // packet reaches no handler.
        g_ServerManager.PostNotification("nobody:NotiCenter_9", nullptr);
    }
};

TEST_F(ServerManagerLogTest, NothingIsWrittenWithDebugModeOff) {
    ::testing::internal::CaptureStdout();
    // The same traffic as in the debug test, so silence here is due to the switch and not to a
    // lack of events.
    traffic();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST_F(ServerManagerLogTest, DebugModeNeverShowsThePasswordOrAKey) {
    // Turned on before any traffic, because the order check below starts with the first login.
    Kesto::KestoConfig::isDebugMode = true;
    ::testing::internal::CaptureStdout();
    traffic();
    // Level 2 under the payload key.
    Kesto::KestoConfig::secretLevel = 2;
    // Different from the built-in key, so a leak of either one can be told apart.
    Kesto::KestoConfig::secretKey = kPayloadKey;
    Kesto::KestoConfig::gameID = "100000000";
    Kesto::LoginPacket secret = kesto_test::exampleLogin();
    receiver->send(secret);
    // Capturing ends before the checks, so their own failure messages do not mix with the text
    // under test.
    const std::string out = ::testing::internal::GetCapturedStdout();

    // The password is looked for plain and percent-coded, the login's Base64 payload by its marker
    // and first characters, and both keys as they are.
    for (const char* hidden :
         {"TEST_PASSWORD_16", "TEST%5FPASSWORD%5F16", "S064/PGxvZ2lu", kPayloadKey, kDefaultKey})
        EXPECT_EQ(out.find(hidden), std::string::npos) << hidden;
    // The platform log is a channel of its own beside standard output, so it is searched too.
    for (const std::string& line : logLines()) EXPECT_EQ(line.find("TEST_PASSWORD_16"), std::string::npos);

    // The pieces stand in the order of the traffic. The login's request text is left blank, as it
    // would carry the password. The last length is three times the inner document, which is
    // measured after the send, when the packet has its pkcount and matches what was encrypted.
    const std::string expected[] = {
        "Kesto: ServerManager::Connect_Params(SecretMode : BASE64)\n",
        "Kesto: ServerManager::Connect_Params(Tag : login:NotiCenter_0) ==> \nRequest Msg :  \n\n",
        "Kesto: ServerManager::CallFuncND_WebResult()-Http Response Commpleted : login:NotiCenter_0 \n\n",
        "Kesto: ServerManager::Recv_DataPacket(Tag : login:NotiCenter_0, Method : login) ==>\nRecv Data : ",
        "Kesto: ServerManager::PostNotification(Tag : login:NotiCenter_0) ==> Success!\n",
        // A request without the password is logged whole.
        "Kesto: ServerManager::Connect_Params(Tag : logout:NotiCenter_1) ==> \nRequest Msg : <v:Envelope",
        "Kesto: ServerManager::CallFuncND_WebResult()-pHttpResponse->isSucceed() ==> Error Buffer : "
        "Couldn't connect to server \n\n",
        "Kesto: ServerManager::PostNotification(Tag : nobody:NotiCenter_9) ==> Not found!\n",
        "Kesto: ServerManager::Connect_Params(SecretMode : AES128) ==> EncryptBuffer Len : " +
            std::to_string(3 * Kesto::RequestWriter::innerDocument(secret).size()) + "\n",
    };
    std::size_t at = 0;
    for (const std::string& piece : expected) {
        // The search goes on behind the previous hit, so the pieces must come in this order. A
        // missing one leaves the position alone, and the later pieces are still checked.
        const std::size_t found = out.find(piece, at);
        EXPECT_NE(found, std::string::npos) << "missing, in this order: " << piece << "\n" << out;
        if (found != std::string::npos) at = found + piece.size();
    }
}

TEST_F(ServerManagerLogTest, LongLinesAreCut) {
    Kesto::KestoConfig::isDebugMode = true;
    Kesto::ItemsDataPacket items;
    // Each row takes 94 bytes at level 0, 82 of markup and 12 more for its four escaped brackets,
    // so 400 rows make about 37,600 bytes, well over the limit.
    for (int i = 0; i < 400; ++i) items.addItem(1, 1, 1000 + i, 0, 500);
    ::testing::internal::CaptureStdout();
    receiver->send(items);
    const std::string out = ::testing::internal::GetCapturedStdout();
    // Makes sure that the request is too long for one line; otherwise the length check below would
    // say nothing about cutting.
    ASSERT_GT(sentBody(0).size(), 16383u);
    const std::string start = "Kesto: ServerManager::Connect_Params(Tag";
    const std::size_t at = out.find(start);
    ASSERT_NE(at, std::string::npos);
    // 7 characters of "Kesto: ", the text cut to 16383 and the line feed, 16391 in all. The sum
    // runs to the end of the output, so this must also be the last line written.
    EXPECT_EQ(out.size() - at, 7u + 16383u + 1u);
    // The line feed is added after the cut, so even a shortened line is closed and the next one
    // starts afresh.
    EXPECT_EQ(out.back(), '\n');
}

}  // namespace
