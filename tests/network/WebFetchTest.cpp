// The web fetch over a real socket: notice pages and pictures from the local game server's web
// folder, through libcurl, decoded into textures.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "core/CGlobalData.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Texture.h"
#include "engine/net/CurlHttpTransport.h"
#include "engine/net/HttpClient.h"
#include "server/Clock.h"
#include "server/GameServer.h"
#include "server/HttpListener.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace std::chrono_literals;

std::string readFile(const std::string& path) {
    // Binary mode and stream-buffer iterators keep every byte, zeros and whitespace included, so
    // the PNG arrives unchanged. A file that cannot be opened gives an empty string and no error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class WebFetchLoopback : public game::testing::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        m_png = readFile(sourceDir() + "/server/fixtures/web/event.png");
        // The length is passed because a plain C string would end at the zero: 13 bytes of markup,
        // the zero and 13 bytes of tail make 27.
        writeTempFile("web/page.html", std::string("<p>notice</p>\0<binary tail>", 27));
        writeTempFile("web/event.png", m_png);
        writeTempFile("web/broken.png", "this is no picture");
        writeTempFile("web/big.html", std::string(4096, 'x'));
        server::ServerConfig config;
        config.webDirectory = tempDir() + "/web";
        m_server = std::make_unique<server::GameServer>(config, m_clock);
        std::string error;
        ASSERT_TRUE(m_server->open(":memory:", error)) << error;
        m_listener = std::make_unique<server::HttpListener>(*m_server);
        // Port 0 lets the system pick a free port. url() asks the listener for it, so url() may be
        // used only after this bind.
        ASSERT_TRUE(m_listener->bind("127.0.0.1", 0, false, error)) << error;
        // The server runs on its own thread because the test thread has to keep ticking frames
        // while a request is answered.
        m_thread = std::thread([this] { m_listener->run(); });
        m_listener->waitUntilReady();
        engine::HttpClient::instance().setTransport(std::make_shared<engine::CurlHttpTransport>());
        g = G_Data();
    }
    // Runs even when an ASSERT in SetUp() stopped early, hence the checks for a listener or thread
    // that was never made. The join must come before the members go, since destroying a joinable
    // std::thread ends the process.
    void TearDown() override {
        engine::HttpClient::instance().reset();
        if (m_listener) m_listener->stop();
        if (m_thread.joinable()) m_thread.join();
        GameHarness::TearDown();
    }

    std::string url(const std::string& name) const {
        return "http://127.0.0.1:" + std::to_string(m_listener->port()) + "/ZelbServer/web/" + name;
    }

    // Frames until the fetch has an outcome (state other than 0).
    int outcome() {
        // Both the frame count and the 5 s wait are bounded. If no outcome comes, the result is 0,
        // which matches none of the expected states 1, 2 and 99.
        for (int i = 0; i < 600 && g->HttpState == 0; ++i) {
            if (engine::HttpClient::instance().inFlight() > 0)
                engine::HttpClient::instance().waitForCompletion(5s);
            tick();
        }
        return g->HttpState;
    }

    std::string m_png;
    // Declared before m_server, which is built with it, as m_server is before m_listener;
    // destruction runs the other way round.
    server::ManualClock m_clock{1716197400250};
    std::unique_ptr<server::GameServer> m_server;
    std::unique_ptr<server::HttpListener> m_listener;
    std::thread m_thread;
    CGlobalData* g = nullptr;
};

TEST_F(WebFetchLoopback, ANoticePageIsItsTextUpToTheFirstZero) {
    g->GetHtml(url("page.html"));
    ASSERT_EQ(outcome(), 1);
    EXPECT_EQ(g->HttpHtml, "<p>notice</p>");
}

TEST_F(WebFetchLoopback, APictureIsDecodedIntoATextureOfItsSize) {
    // The same bytes are decoded locally, so the expected size follows the fixture and is not
    // written down here.
    engine::Image image;
    ASSERT_TRUE(image.decode(m_png.data(), m_png.size()));
    g->GetHttpImage(url("event.png"));
    ASSERT_EQ(outcome(), 2);
    ASSERT_NE(g->HttpTexture, nullptr);
    EXPECT_EQ(g->HttpTexture->pixelWidth(), image.width());
    EXPECT_EQ(g->HttpTexture->pixelHeight(), image.height());
    EXPECT_NE(g->HttpTexture->pixels(), nullptr);
}

// Port 1 on the loopback: nothing listens there without root.
TEST_F(WebFetchLoopback, FailuresEndIn99WithALogLine) {
    // A cap of 1024 bytes is a quarter of the 4096 in big.html.
    engine::HttpClient::instance().setMaxReplyBytes(1024);
    struct Case {
        const char* what;
        bool picture;
        std::string address;
    } cases[] = {
        {"missing page", false, url("nothing.html")},
        {"picture that does not decode", true, url("broken.png")},
        {"page over the size cap", false, url("big.html")},
        {"unreachable server", false, "http://127.0.0.1:1/ZelbServer/web/page.html"},
        {"unreachable picture", true, "http://127.0.0.1:1/ZelbServer/web/event.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearLog();
        // All cases share g, so outcome() waits for the new fetch only if starting it puts
        // HttpState back to 0; a leftover 99 would be returned at once.
        if (c.picture) g->GetHttpImage(c.address);
        else g->GetHtml(c.address);
        EXPECT_EQ(outcome(), 99);
        EXPECT_EQ(g->HttpHtml, "");
        EXPECT_EQ(g->HttpTexture, nullptr);
        EXPECT_TRUE(logContains("web fetch:"));
    }
}

}  // namespace
