// Throughput of the local game server: a login and an item list per round, through the in-process
// adapter and over loopback HTTP with a keep-alive client sending the game's headers. Beside them, the
// same client against a bare cpp-httplib server with a fixed reply: what the HTTP stack and the machine
// allow at that moment, whatever the game server does. The loopback runs report each request's
// latency at the median and the 99th percentile (p50_us, p99_us).
// Also: a client's requests while 200 idle or trickling connections are open (max_ms: the slowest
// answer), and one object data request of seven 64 KB rows of distinct keys.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/Clock.h"
#include "server/GameServer.h"
#include "server/HttpListener.h"
#include "server/InProcessAdapter.h"
#include "server/PayloadCoding.h"
#include "server/Wire.h"

namespace {

server::ServerConfig benchConfig() {
    server::ServerConfig config;
    config.serviceNamespace = "http://ns.example";
    config.loginPassword = "BENCH_PASSWORD16";
    return config;
}

std::string requestBody(const std::string& method, const server::Attributes& params) {
    std::string document = server::buildRequestDocument(method, "item", params, {}, false);
    return server::buildRequestEnvelope(method, "http://ns.example",
                                        "S064/" + server::base64Encode(document));
}

std::string loginBody(int pkcount, int player = 0) {
    return requestBody("login", {{"appid", "com.quorvix.mlw"},
                                 {"authtype", "1"},
                                 {"gameid", "100000000"},
                                 {"gamever", "7"},
                                 {"loginid", "gbench" + std::to_string(1000000 + player)},
                                 {"loginps", "BENCH_PASSWORD16"},
                                 {"marketid", "1"},
                                 {"pkcount", std::to_string(pkcount)}});
}

// A post as the game's transport makes it: the body type and the SOAP action of the service.
httplib::Result post(httplib::Client& client, const std::string& service, const std::string& body) {
    return client.Post("/ZelbServer/services/" + service + "?wsdl",
                       {{"SOAPAction", "http://ns.example/" + service}}, body, "text/xml; charset=utf-8");
}

std::unique_ptr<httplib::Client> keepAliveClient(int port) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    return client;
}

std::string authIdOf(const std::string& reply) {
    std::string document = server::replyDocumentOf(reply, {});
    size_t at = document.find("authid=\"");
    return at == std::string::npos ? "" : document.substr(at + 8, 32);
}

// A core on a fresh database file (WAL, as the embedded server runs it).
struct BenchServer {
    BenchServer() : core(benchConfig(), clock) {
        char pattern[] = "/tmp/server-bench-XXXXXX";
        directory = mkdtemp(pattern) ? pattern : "/tmp";
        std::string error;
        if (!core.open(directory + "/server.sqlite3", error))
            std::fprintf(stderr, "open: %s\n", error.c_str());
    }
    ~BenchServer() { std::filesystem::remove_all(directory); }
    server::SystemClock clock;
    server::GameServer core;
    std::string directory;
};

void BM_InProcessLoginAndItemsInfo(benchmark::State& state) {
    BenchServer bench;
    server::InProcessAdapter adapter(bench.core);
    server::InProcessAdapter::Request login{"POST", "/ZelbServer/services/Auth?wsdl", {}, loginBody(1)};
    int64_t requests = 0;
    for (auto _ : state) {
        auto reply = adapter.call(login);
        std::string authId = authIdOf(reply.body);
        server::InProcessAdapter::Request items{
            "POST",
            "/ZelbServer/services/Item?wsdl",
            {},
            requestBody("itemsinfo",
                        {{"authid", authId}, {"category", "0"}, {"pkcount", "2"}, {"value", "0"}})};
        auto listed = adapter.call(items);
        if (authId.size() != 32 ||
            server::replyDocumentOf(listed.body, {}).find("error=\"0\"") == std::string::npos) {
            state.SkipWithError("unexpected reply");
            break;
        }
        requests += 2;
    }
    state.counters["requests_per_s"] =
        benchmark::Counter(static_cast<double>(requests), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InProcessLoginAndItemsInfo)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Each thread's request latencies in microseconds, one list per thread. Thread 0 sizes it before the
// timed loop and reads it after: every thread passes the loop's start and end barriers.
std::vector<std::vector<double>> g_latencies;

// A post whose time goes into the calling thread's list.
httplib::Result timedPost(int thread, httplib::Client& client, const std::string& service,
                          const std::string& body) {
    auto start = std::chrono::steady_clock::now();
    auto result = post(client, service, body);
    auto spent = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    g_latencies[static_cast<size_t>(thread)].push_back(spent);
    return result;
}

void reportLatencies(benchmark::State& state) {
    if (state.thread_index() != 0) return;
    std::vector<double> all;
    for (const auto& list : g_latencies) all.insert(all.end(), list.begin(), list.end());
    if (all.empty()) return;
    std::sort(all.begin(), all.end());
    auto at = [&](double share) {
        return all[std::min(all.size() - 1, static_cast<size_t>(share * all.size()))];
    };
    // Set by thread 0 alone, so that the threads' sum is this value.
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
}

void startLatencies(benchmark::State& state) {
    if (state.thread_index() == 0) g_latencies.assign(static_cast<size_t>(state.threads()), {});
}

// Each benchmark thread is one keep-alive client sending rounds of two requests; round() says whether
// the replies were right. The port is asked for inside the timed loop, which every thread enters
// after thread 0 has started the server.
template <typename Port, typename Round>
void clientRounds(benchmark::State& state, Port port, Round round) {
    std::unique_ptr<httplib::Client> client;
    int64_t requests = 0;
    for (auto _ : state) {
        if (!client) client = keepAliveClient(port());
        if (!round(*client)) {
            state.SkipWithError("unexpected reply");
            break;
        }
        requests += 2;
    }
    state.counters["requests_per_s"] =
        benchmark::Counter(static_cast<double>(requests), benchmark::Counter::kIsRate);
    reportLatencies(state);
}

// One server for all client threads of a run; thread 0 starts it before the timed loop (the loop
// starts and stops on a barrier for every thread) and stops it after.
struct LoopbackServer {
    BenchServer bench;
    server::HttpListener listener{bench.core};
    std::thread serving;
};
std::unique_ptr<LoopbackServer> g_loopback;

void BM_LoopbackLoginAndItemsInfo(benchmark::State& state) {
    startLatencies(state);
    if (state.thread_index() == 0) {
        g_loopback = std::make_unique<LoopbackServer>();
        std::string error;
        if (g_loopback->listener.bind("127.0.0.1", 0, false, error)) {
            g_loopback->serving = std::thread([] { g_loopback->listener.run(); });
            g_loopback->listener.waitUntilReady();
        }
    }
    const std::string login = loginBody(1, state.thread_index());
    clientRounds(
        state, [] { return g_loopback->listener.port(); },
        [&](httplib::Client& client) {
            auto reply = timedPost(state.thread_index(), client, "Auth", login);
            std::string authId = reply ? authIdOf(reply->body) : "";
            auto listed = timedPost(
                state.thread_index(), client, "Item",
                requestBody("itemsinfo",
                            {{"authid", authId}, {"category", "0"}, {"pkcount", "2"}, {"value", "0"}}));
            return authId.size() == 32 && listed &&
                   server::replyDocumentOf(listed->body, {}).find("error=\"0\"") != std::string::npos;
        });
    if (state.thread_index() == 0) {
        g_loopback->listener.stop();
        if (g_loopback->serving.joinable()) g_loopback->serving.join();
        g_loopback.reset();
    }
}
// One client (latency bound), then four clients at once, as several players on one server.
BENCHMARK(BM_LoopbackLoginAndItemsInfo)->Unit(benchmark::kMicrosecond)->UseRealTime()->Threads(1)->Threads(4);

// The floor: a cpp-httplib server configured as the listener (no delay, long keep-alive) whose one
// handler answers a fixed body of a login reply's size, to the same clients sending the same bodies.
struct BareServer {
    httplib::Server http;
    std::thread serving;
    int port = 0;
};
std::unique_ptr<BareServer> g_bare;

void BM_LoopbackBareHttplib(benchmark::State& state) {
    startLatencies(state);
    if (state.thread_index() == 0) {
        g_bare = std::make_unique<BareServer>();
        g_bare->http.set_tcp_nodelay(true);
        g_bare->http.set_keep_alive_max_count(10000);
        g_bare->http.Post(".*", [](const httplib::Request&, httplib::Response& response) {
            static const std::string body(443, 'x');
            response.set_content(body, "text/xml; charset=utf-8");
        });
        g_bare->port = g_bare->http.bind_to_any_port("127.0.0.1");
        g_bare->serving = std::thread([] { g_bare->http.listen_after_bind(); });
        while (!g_bare->http.is_running()) std::this_thread::yield();
    }
    const std::string login = loginBody(1, state.thread_index());
    const std::string items = requestBody(
        "itemsinfo", {{"authid", std::string(32, 'a')}, {"category", "0"}, {"pkcount", "2"}, {"value", "0"}});
    clientRounds(
        state, [] { return g_bare->port; },
        [&](httplib::Client& client) {
            auto first = timedPost(state.thread_index(), client, "Auth", login);
            auto second = timedPost(state.thread_index(), client, "Item", items);
            return first && second && second->status == 200;
        });
    if (state.thread_index() == 0) {
        g_bare->http.stop();
        if (g_bare->serving.joinable()) g_bare->serving.join();
        g_bare.reset();
    }
}
BENCHMARK(BM_LoopbackBareHttplib)->Unit(benchmark::kMicrosecond)->UseRealTime()->Threads(1)->Threads(4);

// A raw connection that stays open, silent or stopped part-way through a request.
struct HeldConnection {
    explicit HeldConnection(int port, const std::string& start) {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && !start.empty()) {
            if (send(fd, start.data(), start.size(), MSG_NOSIGNAL) < 0) std::perror("send");
        }
    }
    ~HeldConnection() { close(fd); }
    int fd = -1;
};

// A normal client's requests while 200 other connections are open: a third silent, a third in the
// middle of a request head, a third with all but the end of a request, each of those sending one
// more byte before every normal request (the listener as the game server runs it).
void BM_LoopbackBesideIdleConnections(benchmark::State& state) {
    LoopbackServer server;
    std::string error;
    if (!server.listener.bind("127.0.0.1", 0, false, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    server.serving = std::thread([&] { server.listener.run(); });
    server.listener.waitUntilReady();
    const std::string body = requestBody(
        "gameinfo",
        {{"appid", "com.quorvix.mlw"}, {"gameid", "100000000"}, {"marketid", "1"}, {"pkcount", "0"}});
    const std::string request =
        "POST /ZelbServer/services/Auth?wsdl HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length:" +
        std::to_string(body.size()) + "\r\n\r\n" + body;
    std::vector<std::unique_ptr<HeldConnection>> held;
    for (int i = 0; i < 200; ++i) {
        std::string start = i % 3 == 0   ? ""
                            : i % 3 == 1 ? request.substr(0, 30)
                                         : request.substr(0, request.size() - 50);
        held.push_back(std::make_unique<HeldConnection>(server.listener.port(), start));
    }
    auto client = keepAliveClient(server.listener.port());
    std::vector<double> spent;
    size_t next = 0;
    for (auto _ : state) {
        for (size_t i = 1; i < held.size(); i += 3) {
            char byte = request[30 + next % 10];
            if (send(held[i]->fd, &byte, 1, MSG_NOSIGNAL) < 0) break;
        }
        ++next;
        auto start = std::chrono::steady_clock::now();
        auto reply = post(*client, "Auth", body);
        spent.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!reply || reply->status != 200) {
            state.SkipWithError("unexpected reply");
            break;
        }
    }
    std::sort(spent.begin(), spent.end());
    if (!spent.empty()) {
        state.counters["p99_ms"] = spent[std::min(spent.size() - 1, spent.size() * 99 / 100)];
        state.counters["max_ms"] = spent.back();
    }
    held.clear();
    server.listener.stop();
    server.serving.join();
}
BENCHMARK(BM_LoopbackBesideIdleConnections)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One object data request of seven rows of 64 KB of distinct keys, the list objects whose entry
// counts are checked (types 51, 52, 54, 55, 56), through the in-process adapter.
void BM_InProcessWideObjectData(benchmark::State& state) {
    BenchServer bench;
    server::InProcessAdapter adapter(bench.core);
    std::string authId =
        authIdOf(adapter.call({"POST", "/ZelbServer/services/Auth?wsdl", {}, loginBody(1)}).body);
    const std::pair<int, const char*> objects[] = {
        {51, "00_count=0"},  {52, "00_count=0"}, {54, "00_Count=0"}, {55, "000_Count=0"},
        {56, "000_Count=0"}, {51, "00_count=0"}, {52, "00_count=0"}};
    std::vector<server::Attributes> rows;
    int n = 0;
    for (const auto& [type, head] : objects) {
        std::string data = std::string("{") + head;
        while (data.size() < 64 * 1024 - 20) data += ", k" + std::to_string(1000000 + n++) + "=1";
        rows.push_back({{"OBJECT_DATA", data + "}"},
                        {"OBJECT_NAME", "wide" + std::to_string(rows.size())},
                        {"OBJECT_TYPE", std::to_string(type)},
                        {"operator", "1"}});
    }
    std::string document = server::buildRequestDocument("objectdata", "object",
                                                        {{"authid", authId}, {"pkcount", "2"}}, rows, false);
    server::InProcessAdapter::Request request{
        "POST",
        "/ZelbServer/services/Item?wsdl",
        {},
        server::buildRequestEnvelope("objectdata", "http://ns.example",
                                     "S064/" + server::base64Encode(document))};
    for (auto _ : state) {
        auto reply = adapter.call(request);
        if (server::replyDocumentOf(reply.body, {}).find("error=\"10015\"") != std::string::npos ||
            reply.status != 200) {
            state.SkipWithError("unexpected reply");
            break;
        }
    }
}
BENCHMARK(BM_InProcessWideObjectData)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
