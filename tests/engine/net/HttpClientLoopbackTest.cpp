/*
 * Tests HttpClient with its curl transport against real servers on the loopback interface. Most
 * tests use an httplib server that the fixture starts on a free port; the others use small socket
 * classes that refuse connections, keep the raw bytes of a request, or drop a connection without
 * an answer. Requests go out through post or send, a worker does the transfer, and runUntil ticks
 * the main loop until enough completions have been noted in `seen`. Server handlers run on other
 * threads, so what they share with the test is kept under a mutex, and a gate holds a handler at a
 * known point. The gate has to be opened and the client reset before the server is stopped.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/CurlHttpTransport.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Node.h"
#include "tests/support/Harness.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using namespace std::chrono_literals;

// Binds a socket to a free loopback port and returns the port.
int bindLoopback(int fd) {
    // The zeroed address leaves the port at 0, which asks the system to choose a free one.
    // getsockname then reads the choice back, and ntohs turns it from network byte order into a
    // plain number.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

// A port that refuses connections: bound but never listening, and held for the test's life so
// nothing else can take its number.
class DeadPort {
public:
    DeadPort() {
        // The socket is bound but listen is not called, so a connection attempt is refused at once
        // and does not wait for a time limit.
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        m_port = bindLoopback(m_fd);
    }
    ~DeadPort() { ::close(m_fd); }
    // The destructor closes the descriptor, so a copy would lead to closing it twice.
    DeadPort(const DeadPort&) = delete;
    DeadPort& operator=(const DeadPort&) = delete;
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// A gate the test opens; server handlers wait on it.
struct Gate {
    std::mutex mutex;
    // One condition serves both flags. Waiters for `entered` and for `open` may be there together,
    // so it is signalled with notify_all and each waiter checks its own flag.
    std::condition_variable changed;
    bool open = false;
    bool entered = false;
    // Reports the arrival first and then blocks, so the test knows that the request is being
    // handled before it goes on. The wait ends after 20 s even without a release, so a failed test
    // does not hold the server thread for ever. The gate stays open once released, and later calls
    // pass straight through.
    void enterAndWait() {
        std::unique_lock<std::mutex> lock(mutex);
        entered = true;
        changed.notify_all();
        changed.wait_for(lock, 20s, [&] { return open; });
    }
    // Returns false when no handler has come within 20 s. An arrival before the call counts too,
    // because the flag stays set.
    bool waitEntered() {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, 20s, [&] { return entered; });
    }
    // May be called more than once: some tests open the gate themselves, and TearDown does it
    // again.
    void release() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
};

// A copy of what a completion showed, taken inside the callback, so that the test can look at it
// later without keeping the response.
struct Seen {
    std::string tag;
    bool succeeded = false;
    int status = 0;
    std::vector<char> body;
    std::string error;
    void* user = nullptr;
    // The thread the completion ran on, to be compared with the one the test runs on.
    std::thread::id thread;
};

class HttpClientLoopbackTest : public engine::testing::Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        // The client is one shared instance, so the transport is put in for each test and TearDown
        // resets the client.
        HttpClient::instance().setTransport(std::make_shared<engine::CurlHttpTransport>());
        m_server.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content(req.body, "application/octet-stream");
        });
        m_server.Get("/get", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content("got", "text/plain");
        });
        m_server.Post("/slow", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            // m_mutex is not held during the wait. If it were, each other handler would block in
            // record() and the server would appear stuck as a whole.
            m_gate.enterAndWait();
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_slowDone = true;
            }
            res.set_content("slow", "text/plain");
        });
        m_server.Post("/fast", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            std::lock_guard<std::mutex> lock(m_mutex);
            // Records whether the slow handler had got past the gate by the time this one ran,
            // which proves the overlap from the server's side.
            m_fastSawSlowDone = m_slowDone;
            res.set_content("fast", "text/plain");
        });
        m_server.Post("/fail", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        // A reply of no announced length that goes on until the client stops reading.
        m_server.Get("/stream", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                // Each call adds 512 bytes. The write fails once the client has closed the
                // connection, and returning that result ends the stream.
                const std::string chunk(512, 's');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        // Binding is done here and listening on the thread, so the port is known before any test
        // builds a URL.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_port, 0);
        m_listener = std::thread([this] { m_server.listen_after_bind(); });
        // stop() before the listener runs would be lost and leave TearDown waiting for ever.
        for (long spin = 0; !m_server.is_running() && spin < 100000000; ++spin) std::this_thread::yield();
        ASSERT_TRUE(m_server.is_running());
        // Taken on the thread that runs the test body and its ticks, which is where completions
        // are expected.
        m_mainThread = std::this_thread::get_id();
    }

    void TearDown() override {
        // The order matters. The gate goes first, so that a handler still waiting can return; then
        // the client is reset, so that its transfers end; only then is the server stopped and its
        // thread joined. With the gate shut, the join could wait for up to 20 s.
        m_gate.release();
        HttpClient::instance().reset();
        m_server.stop();
        if (m_listener.joinable()) m_listener.join();
        // Cleared for each test and not in the proxy test itself, so that a failed assertion there
        // cannot leave the variables set for the tests after it.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) ::unsetenv(name);
        Harness::TearDown();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    // Gives its only reference to the new request to send(), which releases it.
    void post(const std::string& address, const std::string& body, const std::string& tag,
              void* user = nullptr) {
        auto* request = new HttpRequest();
        request->setMethod(engine::HttpMethod::Post);
        request->setUrl(address);
        request->setBody(body.data(), body.size());
        send(request, tag, user);
    }

    // Takes over the caller's reference. The tag, user pointer and callback are set before the
    // request is handed to the client, and the caller must not use the request after this call.
    void send(HttpRequest* request, const std::string& tag, void* user = nullptr) {
        request->setTag(tag);
        request->setUserPointer(user);
        request->onComplete([this](HttpClient*, HttpResponse* response) {
            seen.push_back({response->request()->tag(), response->succeeded(), response->status(),
                            response->body(), response->errorText(), response->request()->userPointer(),
                            std::this_thread::get_id()});
            // The flag is false only while HttpClient::send is running. A completion called from
            // within it would find it so and fail the test.
            EXPECT_TRUE(m_sendReturned) << "completion from inside send()";
        });
        m_sendReturned = false;
        HttpClient::instance().send(request);
        m_sendReturned = true;
        // The client keeps the request for as long as it needs it: the callback above still reads
        // the tag and user pointer after this release.
        request->release();
    }

    // Frames until `count` completions have run, waiting for the worker between them.
    bool runUntil(std::size_t count) {
        // `count` is the total since the start of the test, not the number still to come, so tests
        // ask for 1, then 2. The wait blocks until the worker has a result, and the tick then runs
        // the callbacks on this thread. It gives up with false after 20 s without one.
        while (seen.size() < count) {
            if (!HttpClient::instance().waitForCompletion(20s)) return false;
            tick();
        }
        return true;
    }

    std::vector<httplib::Request> received() {
        // Returns a copy made under the lock, because handlers may still be adding requests.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }

    std::vector<Seen> seen;
    Gate m_gate;
    bool m_fastSawSlowDone = false;
    int m_port = 0;
    std::thread::id m_mainThread;

private:
    void record(const httplib::Request& req) {
        // Called first in each handler, on a server thread, so a request counts as received even
        // when its answer never goes out.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_received.push_back(req);
    }

    httplib::Server m_server;
    std::thread m_listener;
    std::mutex m_mutex;
    std::vector<httplib::Request> m_received;
    bool m_slowDone = false;
    // Starts out true and is touched only by send() and the completions.
    bool m_sendReturned = true;
};

// A server that takes a request and never answers delays nothing sent after it.
TEST_F(HttpClientLoopbackTest, AStuckTransferHoldsNoLaterOneAndCompletionsComeOnTheMainThread) {
    post(url("/slow"), "1", "stuck");
    // Waits until the slow request is inside its handler. Otherwise the fast one might simply have
    // arrived first and the test would prove nothing.
    ASSERT_TRUE(m_gate.waitEntered());
    post(url("/fast"), "2", "fast");
    ASSERT_TRUE(runUntil(1));
    EXPECT_EQ(seen[0].tag, "fast");
    // The fast handler ran while the slow one was still at the gate, so the two transfers
    // overlapped.
    EXPECT_FALSE(m_fastSawSlowDone);
    m_gate.release();
    ASSERT_TRUE(runUntil(2));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].tag, "stuck");
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.succeeded) << s.error;
        EXPECT_EQ(s.thread, m_mainThread);
    }
    EXPECT_EQ(std::string(seen[1].body.begin(), seen[1].body.end()), "slow");
}

TEST_F(HttpClientLoopbackTest, ATransferOverItsTimeLimitFails) {
    HttpClient::instance().setTimeLimit(0.2);
    // The gate stays shut during the test and would hold for 20 s, so the limit of 0.2 s is what
    // ends the transfer.
    post(url("/slow"), "1", "stuck");
    ASSERT_TRUE(runUntil(1));
    EXPECT_FALSE(seen[0].succeeded);
    // Status 0 means that no HTTP answer came; a reply with an error status keeps its number.
    EXPECT_EQ(seen[0].status, 0);
    EXPECT_NE(seen[0].error.find("timed out"), std::string::npos) << seen[0].error;
}

TEST_F(HttpClientLoopbackTest, AReplyBodyOverTheCapFailsClearly) {
    HttpClient::instance().setMaxReplyBytes(1000);
    const std::string fits(1000, 'a');
    // The cap is inclusive: 1000 bytes pass whole, and one byte more fails. The part already read
    // is then dropped, not handed over cut short.
    const std::string over(1001, 'b');
    post(url("/echo"), fits, "fits");
    // Waiting before the next request fixes the order, so that seen[0] is the reply that fits.
    ASSERT_TRUE(runUntil(1));
    post(url("/echo"), over, "over");
    ASSERT_TRUE(runUntil(2));
    EXPECT_TRUE(seen[0].succeeded) << seen[0].error;
    EXPECT_EQ(seen[0].body.size(), 1000u);
    EXPECT_FALSE(seen[1].succeeded);
    EXPECT_TRUE(seen[1].body.empty());
    EXPECT_EQ(seen[1].error, "reply body over its limit of 1000 bytes");
}

// Without a Content-Length the cap is kept as the body streams in: the transfer ends at the cap, not
// at its time limit.
TEST_F(HttpClientLoopbackTest, AStreamedReplyOverTheCapEndsAtTheCap) {
    HttpClient::instance().setMaxReplyBytes(1000);
    // Shorter than the 20 s runUntil waits. If the cap were missed, the transfer would end here
    // with a timeout text, which the check on the error tells apart. At 512 bytes a chunk, the
    // second one already passes the cap.
    HttpClient::instance().setTimeLimit(10);
    auto* request = new HttpRequest();
    request->setUrl(url("/stream"));
    send(request, "stream");
    ASSERT_TRUE(runUntil(1));
    EXPECT_FALSE(seen[0].succeeded);
    EXPECT_TRUE(seen[0].body.empty());
    EXPECT_EQ(seen[0].error, "reply body over its limit of 1000 bytes");
}

// The owner (the network layer) goes while its request hangs on the server: the transfer ends,
// nothing completes, and the client goes on serving others.
TEST_F(HttpClientLoopbackTest, CancelByOwnerEndsARunningTransfer) {
    // Only the identity of the node counts here. It is held for the whole test, so its address
    // stays its own.
    engine::Retained<engine::Node> owner = engine::Node::create();
    auto* request = new HttpRequest();
    request->setMethod(engine::HttpMethod::Post);
    request->setUrl(url("/slow"));
    request->setOwner(owner.get());
    send(request, "owned");
    // Makes sure that the transfer is running on the server, and not still queued, when it is
    // cancelled.
    ASSERT_TRUE(m_gate.waitEntered());
    EXPECT_EQ(HttpClient::instance().cancelOwnedBy(owner.get()), 1u);
    // Checked without a tick: a cancelled request stops counting at once, though its handler still
    // waits at the gate.
    EXPECT_EQ(HttpClient::instance().inFlight(), 0u);
    post(url("/fast"), "2", "after");
    ASSERT_TRUE(runUntil(1));
    m_gate.release();
    EXPECT_EQ(seen.size(), 1u);
    // The only completion is that of the later request, so the cancelled one has called nothing.
    EXPECT_EQ(seen[0].tag, "after");
}

TEST_F(HttpClientLoopbackTest, ErrorStatusFailsAndKeepsTheBody) {
    post(url("/fail"), "x", "t");
    ASSERT_TRUE(runUntil(1));
    EXPECT_FALSE(seen[0].succeeded);
    EXPECT_EQ(seen[0].status, 500);
    EXPECT_EQ(seen[0].error, "HTTP status 500");
    // A failure by status still hands over the body, so the caller can read what the server said.
    // A reply over the cap comes back empty instead.
    EXPECT_EQ(std::string(seen[0].body.begin(), seen[0].body.end()), "boom");
}

TEST_F(HttpClientLoopbackTest, BinaryBodiesKeepTheirZeroBytes) {
    // The length is given because the constructor would otherwise stop at the zero byte and keep
    // only "ab".
    const std::string bytes("ab\0cd", 5);
    post(url("/echo"), bytes, "bin");
    ASSERT_TRUE(runUntil(1));
    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(received()[0].body, bytes);
    EXPECT_EQ(received()[0].get_header_value("Content-Length"), "5");
    EXPECT_EQ(seen[0].body.size(), 5u);
    EXPECT_EQ(std::string(seen[0].body.begin(), seen[0].body.end()), bytes);
}

TEST_F(HttpClientLoopbackTest, ReleasedRequestStillSeesItsTagAndUserPointer) {
    int user = 0;
    // By the time the completion runs, post() has long released its reference. Only the address of
    // `user` is compared; nothing reads through it.
    post(url("/echo"), "x", "login:NotiCenter_7", &user);
    ASSERT_TRUE(runUntil(1));
    EXPECT_EQ(seen[0].tag, "login:NotiCenter_7");
    EXPECT_EQ(seen[0].user, &user);
}

TEST_F(HttpClientLoopbackTest, GetSendsNoBody) {
    auto* request = new HttpRequest();
    // No method is set, and the server sees a GET, so that is the default of a new request.
    request->setUrl(url("/get"));
    send(request, "notice");
    ASSERT_TRUE(runUntil(1));
    EXPECT_TRUE(seen[0].succeeded);
    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(received()[0].method, "GET");
    EXPECT_TRUE(received()[0].body.empty());
    EXPECT_FALSE(received()[0].has_header("Content-Length"));
}

TEST_F(HttpClientLoopbackTest, RefusedConnectionFailsWithAnErrorText) {
    // Lives until the end of the test, so the port stays taken and refusing while the transfer is
    // tried.
    DeadPort dead;
    post("http://127.0.0.1:" + std::to_string(dead.port()) + "/x", "x", "t");
    ASSERT_TRUE(runUntil(1));
    EXPECT_FALSE(seen[0].succeeded);
    EXPECT_EQ(seen[0].status, 0);
    EXPECT_FALSE(seen[0].error.empty());
}

TEST_F(HttpClientLoopbackTest, HttpsIsRefused) {
    // The address points at the running plain server, so the failure has to come from the scheme
    // and not from a missing listener. That the server received nothing confirms it.
    post("https://127.0.0.1:" + std::to_string(m_port) + "/echo", "x", "t");
    ASSERT_TRUE(runUntil(1));
    EXPECT_FALSE(seen[0].succeeded);
    EXPECT_NE(seen[0].error.find("https"), std::string::npos) << seen[0].error;
    EXPECT_TRUE(received().empty());
}

TEST_F(HttpClientLoopbackTest, ProxyFromTheEnvironmentIsIgnored) {
    DeadPort deadProxy;
    const std::string dead = "http://127.0.0.1:" + std::to_string(deadProxy.port());
    // The variables lead to a port that refuses connections, so a transfer that followed any of
    // them would fail and the server would see no request.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
        ::setenv(name, dead.c_str(), 1);
    post(url("/echo"), "x", "t");
    ASSERT_TRUE(runUntil(1));
    EXPECT_TRUE(seen[0].succeeded) << seen[0].error;
    EXPECT_EQ(received().size(), 1u);
}

TEST_F(HttpClientLoopbackTest, ShutdownEndsARunningTransferAndDropsItsCompletion) {
    HttpClient::instance().setMaxParallel(1);  // the second waits behind the first
    post(url("/slow"), "1", "running");
    post(url("/fast"), "2", "queued");
    // The first request holds the only slot from here on, so the second cannot have been sent.
    ASSERT_TRUE(m_gate.waitEntered());
    HttpClient::instance().shutdown();  // returns once the worker has stopped
    m_gate.release();
    // Gives a completion left over from before the shutdown its chance to run, which makes the
    // empty list below mean something.
    tick();
    EXPECT_TRUE(seen.empty());
    // Only the slow request reached the server; the queued one was dropped unsent.
    EXPECT_EQ(received().size(), 1u);
    EXPECT_EQ(HttpClient::instance().inFlight(), 0u);
}

// The length of the request at the start of `in` (its head and Content-Length bytes of body), once
// its head is all there; npos before.
std::size_t requestLength(const std::string& in) {
    const std::size_t end = in.find("\r\n\r\n");
    if (end == std::string::npos) return std::string::npos;
    // Header names may come in any case, so the search is done on a lower-case copy of the head.
    std::string lower = in.substr(0, end);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const std::size_t at = lower.find("\r\ncontent-length:");
    // The 4 is the blank line that ends the head, and 17 is the length of the text searched for,
    // with its line break. A head of 40 bytes that announces 3 gives 40 + 4 + 3 = 47. strtoul
    // skips a space before the number, and a request without the header counts as having no body.
    return end + 4 + (at == std::string::npos ? 0 : std::strtoul(lower.c_str() + at + 17, nullptr, 10));
}

// Reads one request off a raw socket, so that the test sees its bytes exactly as sent.
class RawCapture {
public:
    RawCapture() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        m_port = bindLoopback(m_fd);
        ::listen(m_fd, 1);
        // Started last, once the socket listens and the port is known. A client can connect before
        // the thread reaches accept, since the system queues the connection.
        m_thread = std::thread([this] { serveOne(); });
    }
    // The shutdown wakes a thread still waiting in accept, so the join also ends when no client
    // has come. The descriptor is closed only after the thread is done with it.
    ~RawCapture() {
        ::shutdown(m_fd, SHUT_RDWR);
        if (m_thread.joinable()) m_thread.join();
        ::close(m_fd);
    }
    int port() const { return m_port; }
    // Joins the thread before reading, and so needs no lock: by then the one writer has finished.
    // This blocks until a request has been served, so call it after the transfer. A second call
    // returns the same text.
    std::string request() {
        if (m_thread.joinable()) m_thread.join();
        return m_request;
    }

private:
    void serveOne() {
        const int conn = ::accept(m_fd, nullptr, nullptr);
        if (conn < 0) return;
        char buffer[4096];
        std::size_t need = std::string::npos;
        // TCP may deliver the request in pieces. The length needed is unknown until the whole head
        // is there, and after that the loop runs until the body is complete too.
        while (need == std::string::npos || m_request.size() < need) {
            const ssize_t n = ::recv(conn, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            m_request.append(buffer, static_cast<std::size_t>(n));
            need = requestLength(m_request);
        }
        // The reply announces the close, as this server answers one request only. The send leaves
        // out the literal's final zero byte.
        static const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        ::send(conn, reply, sizeof reply - 1, MSG_NOSIGNAL);
        ::close(conn);
    }

    int m_fd = -1;
    int m_port = 0;
    std::thread m_thread;
    std::string m_request;
};

// A server that keeps its connections open and treats each request by the script: the n-th request
// it reads (from 0, over every connection) is answered "ok" or, where the script says so, read and
// left without a byte of answer, its connection closed.
class ScriptedServer {
public:
    // Entry n of the script decides over request n, and true means no answer. Requests beyond the
    // end of the script are answered.
    explicit ScriptedServer(std::vector<bool> closeUnanswered) : m_close(std::move(closeUnanswered)) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        m_port = bindLoopback(m_fd);
        ::listen(m_fd, 4);
        m_thread = std::thread([this] { serve(); });
    }
    ~ScriptedServer() {
        // Set before anything is woken, so that the thread leaves its loop and does not accept
        // again. It may be waiting in accept or in recv, so both the listening socket and the open
        // connection are shut down before the join.
        m_stop = true;
        ::shutdown(m_fd, SHUT_RDWR);
        const int conn = m_conn.load();
        if (conn >= 0) ::shutdown(conn, SHUT_RDWR);  // a kept connection waits in recv
        if (m_thread.joinable()) m_thread.join();
        ::close(m_fd);
    }
    int port() const { return m_port; }
    int requests() {
        // The count is raised on the server thread, hence the lock.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    void serve() {
        // One connection is served at a time, until it closes. A client that opens a second one
        // meanwhile waits in the queue.
        while (!m_stop) {
            const int conn = ::accept(m_fd, nullptr, nullptr);
            if (conn < 0) return;
            m_conn = conn;
            // Checked after m_conn is stored, while the destructor sets m_stop before it reads
            // m_conn. Whichever side comes first, one of them sees the other, and the connection
            // is shut down instead of leaving recv waiting.
            if (m_stop) ::shutdown(conn, SHUT_RDWR);
            std::string in;
            char buffer[4096];
            for (;;) {
                // The buffer is looked at before more is read, because one recv may bring the end
                // of one request together with the start of the next.
                const std::size_t need = requestLength(in);
                if (need != std::string::npos && in.size() >= need) {
                    in.erase(0, need);
                    int index = 0;
                    {
                        std::lock_guard<std::mutex> lock(m_mutex);
                        index = m_requests++;
                    }
                    // Leaves the loop for this connection only: it is closed with the request read
                    // but unanswered, and the outer loop accepts the next one.
                    if (static_cast<std::size_t>(index) < m_close.size() && m_close[index]) break;
                    // Without a "Connection: close" line, an HTTP/1.1 connection stays open, and
                    // the client can use it for its next request.
                    static const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
                    ::send(conn, reply, sizeof reply - 1, MSG_NOSIGNAL);
                    continue;
                }
                const ssize_t n = ::recv(conn, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                in.append(buffer, static_cast<std::size_t>(n));
            }
            // Cleared before the close, so that a later read of m_conn does not get a number that
            // no longer belongs to this connection.
            m_conn = -1;
            ::close(conn);
        }
    }

    std::vector<bool> m_close;
    // -1 stands for no open connection.
    std::atomic<int> m_conn{-1};
    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    int m_requests = 0;
};

// A POST whose kept connection closes without an answer may have reached the server: it fails, and
// is never sent again behind the caller's back (the caller's retry decides). A GET is no different
// for the client, but the server saw each POST once.
TEST_F(HttpClientLoopbackTest, APostOnAKeptConnectionThatClosesUnansweredIsNotSentAgain) {
    // Request 0 is answered and leaves its connection open; request 1 is read and then dropped.
    ScriptedServer server({false, true});
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port()) + "/x";
    post(address, "first", "first");
    ASSERT_TRUE(runUntil(1));
    EXPECT_TRUE(seen[0].succeeded) << seen[0].error;
    post(address, "second", "second");
    ASSERT_TRUE(runUntil(2));
    EXPECT_FALSE(seen[1].succeeded);
    // The server counts what it has read, so a request sent again by the client would make this 3.
    EXPECT_EQ(server.requests(), 2);
    // The client goes on: the next request takes a new connection.
    post(address, "third", "third");
    ASSERT_TRUE(runUntil(3));
    EXPECT_TRUE(seen[2].succeeded) << seen[2].error;
    EXPECT_EQ(server.requests(), 3);
}

TEST_F(HttpClientLoopbackTest, HeaderLinesGoOutVerbatimWithOneContentLength) {
    RawCapture capture;
    const std::string body =
        R"(<v:Envelope><v:Body><gameinfo><xml i:type="d:string">S064/PGdh</xml></gameinfo></v:Body></v:Envelope>)";
    auto* request = new HttpRequest();
    request->setMethod(engine::HttpMethod::Post);
    request->setUrl("http://127.0.0.1:" + std::to_string(capture.port()) + "/ZelbServer/services/Auth?wsdl");
    // The lines are written with and without a space after the colon on purpose, since they have
    // to go out just as given. The caller also brings its own Content-Length, to which the client
    // must not add another.
    request->setHeaders({"Content-Type: text/xml; charset=utf-8", "SOAPAction:http://ns.example/Auth",
                         "Content-Length:" + std::to_string(body.size())});
    request->setBody(body.data(), body.size());
    send(request, "gameinfo:NotiCenter_0");
    ASSERT_TRUE(runUntil(1));
    EXPECT_TRUE(seen[0].succeeded) << seen[0].error;

    const std::string raw = capture.request();
    const std::size_t end = raw.find("\r\n\r\n");
    ASSERT_NE(end, std::string::npos);
    // Keeps the line break of the last header but not the blank line, so the comparison below
    // covers whole lines.
    const std::string head = raw.substr(0, end + 2);
    // Comparing the complete head also rules out anything added on the way, such as a User-Agent,
    // Accept or Expect line, and fixes the order.
    EXPECT_EQ(head,
              "POST /ZelbServer/services/Auth?wsdl HTTP/1.1\r\n"
              "Host: 127.0.0.1:" +
                  std::to_string(capture.port()) +
                  "\r\n"
                  "Content-Type: text/xml; charset=utf-8\r\n"
                  "SOAPAction:http://ns.example/Auth\r\n"
                  "Content-Length:" +
                  std::to_string(body.size()) + "\r\n");
    EXPECT_EQ(raw.substr(end + 4), body);
}

TEST_F(HttpClientLoopbackTest, PostWithoutItsOwnLengthGetsExactlyOne) {
    RawCapture capture;
    auto* request = new HttpRequest();
    request->setMethod(engine::HttpMethod::Post);
    request->setUrl("http://127.0.0.1:" + std::to_string(capture.port()) + "/x");
    // The length is passed separately and no header is set, so the client has to write
    // "Content-Length: 3" itself.
    request->setBody("abc", 3);
    send(request, "t");
    ASSERT_TRUE(runUntil(1));
    const std::string raw = capture.request();
    // The 4 takes in the blank line, so the compared text ends just where the body begins.
    EXPECT_EQ(raw.substr(0, raw.find("\r\n\r\n") + 4),
              "POST /x HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(capture.port()) +
                  "\r\nContent-Length: 3\r\n\r\n");
}

}  // namespace
