/*
 * Puts the HTTP listener in front of a game core and talks to it over real loopback sockets. It
 * compares the bytes with those of an in-process twin, then checks status codes, dropped replies,
 * limits on time, requests and connections, and the parsing of addresses. The listener's loop runs
 * on a thread of the fixture, so the order matters: bind, start the thread, wait until ready, and
 * later stop, join, destroy. Tests that need other limits call listen() again, which replaces the
 * listener and keeps the core.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "server/HttpListener.h"
#include "tests/server/RawHttp.h"
#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

// This request carries no authid, so a connection can send it, and send it again, without logging
// in first.
std::string gameInfoBody() {
    return clientBody(
        "gameinfo",
        {{"appid", "com.quorvix.mlw"}, {"gameid", "100000000"}, {"marketid", "1"}, {"pkcount", "0"}}, {}, 1,
        exampleConfig());
}

// The game's request, kept alive (no "Connection: close").
std::string keptAlivePost(const std::string& body) {
    // The length must be exact: on a kept-alive connection the next request begins right after the
    // last byte of this body.
    return "POST /ZelbServer/services/Auth?wsdl HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml; "
           "charset=utf-8\r\nSOAPAction:http://ns.example/Auth\r\nContent-Length:" +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The closing tag is checked as well as the status, so a reply cut short does not count as
// answered.
bool answered(const std::string& reply) {
    return reply.rfind("HTTP/1.1 200", 0) == 0 && reply.find("</soapenv:Envelope>") != std::string::npos;
}

// The members are declared in the order they depend on each other, the core on the clock and the
// listener on the core, and are destroyed in reverse. The thread must be joined before that, since
// destroying a running std::thread ends the program.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_clock.set(exampleTimeMs());
        m_core = exampleCore(m_clock);
        m_core->testControl().seedRandom(7);
        listen({});
    }
    void TearDown() override { stopListening(); }
    // (Re)starts the listener with these limits.
    void listen(const server::ListenerLimits& limits) {
        // The old thread has to be joined before m_thread is assigned below, as assigning over a
        // running std::thread ends the program. The new listener binds port 0 and may get another
        // port, so clients must ask port() after this call.
        stopListening();
        m_listener = std::make_unique<server::HttpListener>(*m_core, limits);
        std::string error;
        ASSERT_TRUE(m_listener->bind("127.0.0.1", 0, false, error)) << error;
        m_thread = std::thread([this] { m_listener->run(); });
        // Waiting here keeps a test from connecting, or stopping the listener, before its loop is
        // up.
        m_listener->waitUntilReady();
    }
    void stopListening() {
        if (!m_listener) return;
        // stop() lets run() return, join() waits for that, and then the listener can be destroyed
        // without the thread still using it.
        m_listener->stop();
        m_thread.join();
        m_listener.reset();
    }
    int port() const { return m_listener->port(); }

    server::ManualClock m_clock;
    std::unique_ptr<server::GameServer> m_core;
    std::unique_ptr<server::HttpListener> m_listener;
    std::thread m_thread;
};

TEST_F(HttpTest, RepliesAreTheSameBytesAsInProcess) {
    // The twin gets the same config, time and random seed as the fixture's core, and then the same
    // requests in the same order. An extra request to one of them could make later replies differ.
    server::ManualClock clock(exampleTimeMs());
    server::GameServer twin(exampleConfig(), clock);
    std::string error;
    ASSERT_TRUE(twin.open(":memory:", error));
    twin.testControl().seedRandom(7);
    server::InProcessAdapter adapter(twin);

    const server::ServerConfig config = exampleConfig();
    std::vector<std::pair<std::string, std::string>> requests = {
        {"Auth", clientBody("gameinfo",
                            {{"appid", "com.quorvix.mlw"}, {"gameid", "100000000"}, {"marketid", "1"}, {"pkcount", "0"}},
                            {}, 1, config)},
        {"Auth", clientBody("login",
                            {{"appid", "com.quorvix.mlw"}, {"authtype", "1"}, {"gameid", "100000000"},
                             {"gamever", "7"}, {"loginid", "g0123456789"}, {"loginps", "TEST_PASSWORD_16"},
                             {"marketid", "1"}, {"pkcount", "1"}},
                            {}, 1, config)},
    };
    std::string authId;
    for (size_t i = 0; i < requests.size(); ++i) {
        const auto& [service, body] = requests[i];
        std::string response = exchange(port(), post(service, body));
        ASSERT_EQ(response.rfind("HTTP/1.1 200", 0), 0u) << response;
        EXPECT_NE(response.find("Content-Type: text/xml; charset=utf-8\r\n"), std::string::npos);
        server::InProcessAdapter::Request request;
        request.url = "/ZelbServer/services/" + service + "?wsdl";
        request.body = body;
        auto direct = adapter.call(request);
        EXPECT_EQ(bodyOf(response), direct.body) << i;
        EXPECT_NE(response.find("Content-Length: " + std::to_string(direct.body.size()) + "\r\n"), std::string::npos);
        // The session comes from the twin's reply, yet it is also used over HTTP below. That works
        // because the two login replies were just compared and are equal.
        if (i == 1) authId = parseReply(200, direct.body, "login", config).param("authid");
    }
    ASSERT_EQ(authId.size(), 32u);
    // The client's header forms: no blank after the colons, an Expect line from the stand-in.
    std::string items = clientBody("itemsinfo",
                                   {{"authid", authId}, {"category", "0"}, {"pkcount", "2"}, {"value", "0"}}, {}, 1,
                                   config);
    std::string response = exchange(port(), post("Item", items, "Expect: 100-continue\r\n"));
    server::InProcessAdapter::Request request;
    request.url = "/ZelbServer/services/Item?wsdl";
    request.body = items;
    std::string direct = adapter.call(request).body;
    // The Expect line allows an interim "100 Continue" before the real reply, so what follows the
    // first blank line may be another head. Cutting at the XML declaration leaves the body alone.
    EXPECT_EQ(bodyOf(response).substr(bodyOf(response).find("<?xml")), direct);
    EXPECT_EQ(parseReply(200, direct, "itemsinfo", config).rows.size(), 11u);
}

TEST_F(HttpTest, HttpLevelFailuresGetTheirStatus) {
    // Each request is wrong in one way: a known service with a body that is no XML, well-formed
    // XML for an unknown service, and a known service asked with GET.
    EXPECT_EQ(exchange(port(), post("Item", "not xml")).rfind("HTTP/1.1 400", 0), 0u);
    EXPECT_EQ(exchange(port(), post("Nope", "<a/>")).rfind("HTTP/1.1 404", 0), 0u);
    std::string get = "GET /ZelbServer/services/Item?wsdl HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    EXPECT_EQ(exchange(port(), get).rfind("HTTP/1.1 405", 0), 0u);
    // Refused on its announced length, before any of the body is read.
    std::string big = "POST /ZelbServer/services/Item?wsdl HTTP/1.1\r\nHost: x\r\nContent-Length:2000000\r\n"
                      "Connection: close\r\n\r\n";
    // The reply is read as it comes: the server keeps the connection until its read time-out.
    RawClient client(port());
    ASSERT_TRUE(client.connected() && client.send(big));
    EXPECT_EQ(client.readReply().rfind("HTTP/1.1 413", 0), 0u);
}

TEST_F(HttpTest, ADroppedReplyNeverArrivesWhole) {
    server::FaultRule lost;
    lost.method = "gameinfo";
    lost.drop = true;
    m_core->testControl().addFault(lost);
    std::string body = clientBody(
        "gameinfo", {{"appid", "com.quorvix.mlw"}, {"gameid", "100000000"}, {"marketid", "1"}, {"pkcount", "0"}}, {}, 1,
        exampleConfig());
    std::string response = exchange(port(), post("Auth", body));
    EXPECT_EQ(response.find("</soapenv:Envelope>"), std::string::npos) << response;
    // The same request gets its whole reply the second time, so the rule took one reply and the
    // listener went on serving.
    EXPECT_NE(bodyOf(exchange(port(), post("Auth", body))).find("</soapenv:Envelope>"), std::string::npos);
}

TEST_F(HttpTest, IdleAndSlowConnectionsDoNotHoldUpOthers) {
    listen({.threads = 1});  // the hardest case: one loop for everyone
    const std::string request = keptAlivePost(gameInfoBody());
    std::vector<std::unique_ptr<RawClient>> others;
    // Of the 200 connections 67 stay silent, 67 stop after 40 bytes, inside the request line just
    // after "HTTP", and 66 lack the last 10 bytes of the body. The vector keeps them open to the
    // end of the test.
    for (int i = 0; i < 200; ++i) {
        others.push_back(std::make_unique<RawClient>(port()));
        ASSERT_TRUE(others.back()->connected());
        // Silent ones, and ones stopped part-way through a request's head or body.
        if (i % 3 == 1) others.back()->send(request.substr(0, 40));
        if (i % 3 == 2) others.back()->send(request.substr(0, request.size() - 10));
    }
    RawClient client(port());
    ASSERT_TRUE(client.send(request));
    EXPECT_TRUE(answered(client.readReply()));
    // The slow ones go on a byte at a time; the client is still served, and so is a slow one
    // that completes its request.
    for (size_t i = 1; i < others.size(); i += 3) others[i]->send(request.substr(40, 1));
    ASSERT_TRUE(client.send(request));
    EXPECT_TRUE(answered(client.readReply()));
    // Connection 2 is the first of those that lack 10 bytes, so these bytes complete its request.
    ASSERT_TRUE(others[2]->send(request.substr(request.size() - 10)));
    EXPECT_TRUE(answered(others[2]->readReply()));
}

TEST_F(HttpTest, KeptAliveClientsAreServedInTurn) {
    listen({.threads = 1});
    // More busy kept-alive clients than any pool of workers would hold, each waiting its turn.
    const std::string request = keptAlivePost(gameInfoBody());
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 40; ++i) clients.push_back(std::make_unique<RawClient>(port()));
    for (int round = 0; round < 3; ++round) {
        // The requests go out on the 40 connections before any reply is read, so one loop has them
        // waiting together. Three rounds on the same sockets also show that the connections stay
        // open between requests.
        for (auto& client : clients) ASSERT_TRUE(client->send(request));
        for (size_t i = 0; i < clients.size(); ++i)
            EXPECT_TRUE(answered(clients[i]->readReply())) << round << " " << i;
    }
}

TEST_F(HttpTest, EachConnectionHasARequestCap) {
    listen({.maxRequestsPerConnection = 3});
    RawClient client(port());
    const std::string request = keptAlivePost(gameInfoBody());
    // Sent all at once: the third reply closes the connection, the fourth request gets none.
    ASSERT_TRUE(client.send(request + request + request + request));
    for (int i = 0; i < 3; ++i) {
        std::string reply = client.readReply();
        EXPECT_TRUE(answered(reply)) << i;
        // Just the third reply, i == 2, may announce the close; a client told so earlier would
        // give up a connection that still serves it.
        EXPECT_EQ(reply.find("Connection: close") != std::string::npos, i == 2) << reply;
    }
    EXPECT_EQ(client.readToClose(), "");
}

TEST_F(HttpTest, IdleAndSlowConnectionsAreClosedAtTheirTimeOuts) {
    // An idle connection gets 50 ms and a whole request 200 ms. Limits not named here keep their
    // defaults.
    listen({.idleMs = 50, .requestMs = 200});
    RawClient silent(port());
    EXPECT_EQ(silent.readToClose(), "");
    // Served once, then idle: closed.
    RawClient served(port());
    ASSERT_TRUE(served.send(keptAlivePost(gameInfoBody())));
    EXPECT_TRUE(answered(served.readReply()));
    EXPECT_EQ(served.readToClose(), "");
    // A byte at a time, each well within the idle time: the request's own time-out still ends it
    // long before its head is complete.
    const std::string head =
        "POST /ZelbServer/services/Auth?wsdl HTTP/1.1\r\nX-Pad: " + std::string(4000, 'p') + "\r\n\r\n";
    RawClient trickle(port());
    size_t sent = 0;
    // A wait of 10 ms after each byte stays under the idle limit. The head has over 4000 bytes and
    // would take more than 40 seconds at that pace, while the 200 ms limit ends it after about 20.
    // A failed send ends the loop as well.
    while (sent < head.size() && trickle.send(head.substr(sent, 1))) {
        ++sent;
        if (trickle.closedWithin(10)) break;
    }
    EXPECT_LT(sent, head.size());
    EXPECT_EQ(trickle.readToClose(), "");
}

TEST_F(HttpTest, ConnectionsBeyondTheCapAreClosedAtOnce) {
    listen({.threads = 1, .maxConnections = 2});
    // The first two connections fill the cap and so must be made before the third.
    RawClient first(port()), second(port());
    RawClient third(port());
    ASSERT_TRUE(third.connected());
    // The result is not checked, because the connection may be closed already when the bytes go
    // out.
    third.send(keptAlivePost(gameInfoBody()));
    EXPECT_EQ(third.readToClose(), "");
    ASSERT_TRUE(first.send(keptAlivePost(gameInfoBody())));
    EXPECT_TRUE(answered(first.readReply()));
}

TEST(HttpListenerBind, OnlyLoopbackUnlessAllowed) {
    server::ManualClock clock;
    server::GameServer core(exampleConfig(), clock);
    std::string error;
    ASSERT_TRUE(core.open(":memory:", error));
    server::HttpListener listener(core);
    EXPECT_FALSE(listener.bind("0.0.0.0", 0, false, error));
    EXPECT_FALSE(listener.bind("192.168.1.5", 0, false, error));
    EXPECT_TRUE(server::HttpListener::isLoopback("::1"));
    EXPECT_TRUE(listener.bind("127.0.0.1", 0, false, error)) << error;
    EXPECT_GT(listener.port(), 0);
}

TEST(HttpListenerAddress, PortIsANumberFrom1To65535) {
    struct Case {
        const char* text;
        const char* host;  // null: refused
        int port;
    };
    // Without a port the default is 8080. An IPv6 address needs brackets, since its own colons
    // would hide where the port begins: "[::1]" is taken and "::1" is refused. Signs, blanks,
    // trailing letters, 0, 65536 and the zero-padded 0000080 are refused, and so is a port without
    // a host.
    const Case cases[] = {
        {"127.0.0.1:8080", "127.0.0.1", 8080}, {"localhost:1", "localhost", 1},
        {"[::1]:65535", "::1", 65535},         {"127.0.0.1", "127.0.0.1", 8080},
        {"[::1]", "::1", 8080},                {"127.0.0.1:abc", nullptr, 0},
        {"127.0.0.1:8080x", nullptr, 0},       {":8080x", nullptr, 0},
        {"127.0.0.1:0", nullptr, 0},           {"127.0.0.1:65536", nullptr, 0},
        {"127.0.0.1:", nullptr, 0},            {"127.0.0.1:-1", nullptr, 0},
        {"127.0.0.1:+80", nullptr, 0},         {"127.0.0.1: 80", nullptr, 0},
        {"127.0.0.1:0000080", nullptr, 0},     {"::1", nullptr, 0},
        {"[::1]8080", nullptr, 0},             {":8080", nullptr, 0},
    };
    for (const Case& c : cases) {
        std::string host, error;
        int port = 0;
        bool ok = server::HttpListener::parseAddress(c.text, host, port, error);
        EXPECT_EQ(ok, c.host != nullptr) << c.text << " " << error;
        // After a refusal host and port are left unchecked, so the tests promise nothing about
        // their values then.
        if (ok && c.host) {
            EXPECT_EQ(host, c.host) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
}

}  // namespace
}  // namespace servertest
