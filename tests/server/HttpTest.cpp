#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "server/HttpListener.h"
#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

// One raw HTTP exchange on loopback, written the way the client's transport writes it.
std::string exchange(int port, const std::string& request) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return "";
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string response;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        size_t sent = 0;
        while (sent < request.size()) {
            ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        char buffer[4096];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) response.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return response;
}

std::string post(const std::string& service, const std::string& body, const std::string& extraHeaders = "") {
    return "POST /ZelbServer/services/" + service +
           "?wsdl HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml; charset=utf-8\r\nSOAPAction:http://ns.example/" +
           service + "\r\nContent-Length:" + std::to_string(body.size()) + "\r\n" + extraHeaders +
           "Connection: close\r\n\r\n" + body;
}

std::string bodyOf(const std::string& response) {
    size_t at = response.find("\r\n\r\n");
    return at == std::string::npos ? "" : response.substr(at + 4);
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_clock.set(exampleTimeMs());
        m_core = std::make_unique<server::GameServer>(exampleConfig(), m_clock);
        std::string error;
        ASSERT_TRUE(m_core->open(":memory:", error)) << error;
        m_core->testControl().seedRandom(7);
        m_listener = std::make_unique<server::HttpListener>(*m_core);
        ASSERT_TRUE(m_listener->bind("127.0.0.1", 0, false, error)) << error;
        m_thread = std::thread([this] { m_listener->run(); });
        m_listener->waitUntilReady();
    }
    void TearDown() override {
        m_listener->stop();
        m_thread.join();
    }

    server::ManualClock m_clock;
    std::unique_ptr<server::GameServer> m_core;
    std::unique_ptr<server::HttpListener> m_listener;
    std::thread m_thread;
};

TEST_F(HttpTest, RepliesAreTheSameBytesAsInProcess) {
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
        std::string response = exchange(m_listener->port(), post(service, body));
        ASSERT_EQ(response.rfind("HTTP/1.1 200", 0), 0u) << response;
        EXPECT_NE(response.find("Content-Type: text/xml; charset=utf-8\r\n"), std::string::npos);
        server::InProcessAdapter::Request request;
        request.url = "/ZelbServer/services/" + service + "?wsdl";
        request.body = body;
        auto direct = adapter.call(request);
        EXPECT_EQ(bodyOf(response), direct.body) << i;
        EXPECT_NE(response.find("Content-Length: " + std::to_string(direct.body.size()) + "\r\n"), std::string::npos);
        if (i == 1) authId = parseReply(200, direct.body, "login", config).param("authid");
    }
    ASSERT_EQ(authId.size(), 32u);
    // The client's header forms: no blank after the colons, an Expect line from the stand-in.
    std::string items = clientBody("itemsinfo",
                                   {{"authid", authId}, {"category", "0"}, {"pkcount", "2"}, {"value", "0"}}, {}, 1,
                                   config);
    std::string response = exchange(m_listener->port(), post("Item", items, "Expect: 100-continue\r\n"));
    server::InProcessAdapter::Request request;
    request.url = "/ZelbServer/services/Item?wsdl";
    request.body = items;
    std::string direct = adapter.call(request).body;
    EXPECT_EQ(bodyOf(response).substr(bodyOf(response).find("<?xml")), direct);
    EXPECT_EQ(parseReply(200, direct, "itemsinfo", config).rows.size(), 11u);
}

TEST_F(HttpTest, HttpLevelFailuresGetTheirStatus) {
    EXPECT_EQ(exchange(m_listener->port(), post("Item", "not xml")).rfind("HTTP/1.1 400", 0), 0u);
    EXPECT_EQ(exchange(m_listener->port(), post("Nope", "<a/>")).rfind("HTTP/1.1 404", 0), 0u);
    std::string get = "GET /ZelbServer/services/Item?wsdl HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    EXPECT_EQ(exchange(m_listener->port(), get).rfind("HTTP/1.1 405", 0), 0u);
    // Refused on its announced length, before any of the body is read.
    std::string big = "POST /ZelbServer/services/Item?wsdl HTTP/1.1\r\nHost: x\r\nContent-Length:2000000\r\n"
                      "Connection: close\r\n\r\n";
    EXPECT_EQ(exchange(m_listener->port(), big).rfind("HTTP/1.1 413", 0), 0u);
}

TEST_F(HttpTest, ADroppedReplyNeverArrivesWhole) {
    server::FaultRule lost;
    lost.method = "gameinfo";
    lost.drop = true;
    m_core->testControl().addFault(lost);
    std::string body = clientBody(
        "gameinfo", {{"appid", "com.quorvix.mlw"}, {"gameid", "100000000"}, {"marketid", "1"}, {"pkcount", "0"}}, {}, 1,
        exampleConfig());
    std::string response = exchange(m_listener->port(), post("Auth", body));
    EXPECT_EQ(response.find("</soapenv:Envelope>"), std::string::npos) << response;
    EXPECT_NE(bodyOf(exchange(m_listener->port(), post("Auth", body))).find("</soapenv:Envelope>"), std::string::npos);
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
        if (ok && c.host) {
            EXPECT_EQ(host, c.host) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
}

}  // namespace
}  // namespace servertest
