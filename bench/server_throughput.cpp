// Throughput of the local game server: a login and an item list per round, through the in-process
// adapter and over loopback HTTP with a keep-alive client.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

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
    return server::buildRequestEnvelope(method, "http://ns.example", "S064/" + server::base64Encode(document));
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
        if (!core.open(directory + "/server.sqlite3", error)) std::fprintf(stderr, "open: %s\n", error.c_str());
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
            "POST", "/ZelbServer/services/Item?wsdl", {},
            requestBody("itemsinfo", {{"authid", authId}, {"category", "0"}, {"pkcount", "2"}, {"value", "0"}})};
        auto listed = adapter.call(items);
        if (authId.size() != 32 || server::replyDocumentOf(listed.body, {}).find("error=\"0\"") == std::string::npos) {
            state.SkipWithError("unexpected reply");
            break;
        }
        requests += 2;
    }
    state.counters["requests_per_s"] = benchmark::Counter(static_cast<double>(requests), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InProcessLoginAndItemsInfo)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One server for all client threads of a run; thread 0 starts it before the timed loop (the loop
// starts and stops on a barrier for every thread) and stops it after.
struct LoopbackServer {
    BenchServer bench;
    server::HttpListener listener{bench.core};
    std::thread serving;
    int port = 0;
};
std::unique_ptr<LoopbackServer> g_loopback;

void BM_LoopbackLoginAndItemsInfo(benchmark::State& state) {
    if (state.thread_index() == 0) {
        g_loopback = std::make_unique<LoopbackServer>();
        std::string error;
        if (g_loopback->listener.bind("127.0.0.1", 0, false, error)) {
            g_loopback->serving = std::thread([] { g_loopback->listener.run(); });
            g_loopback->listener.waitUntilReady();
            g_loopback->port = g_loopback->listener.port();
        }
    }
    std::unique_ptr<httplib::Client> client;
    const std::string login = loginBody(1, state.thread_index());
    int64_t requests = 0;
    for (auto _ : state) {
        if (!client) {
            client = std::make_unique<httplib::Client>("127.0.0.1", g_loopback->port);
            client->set_keep_alive(true);
            client->set_tcp_nodelay(true);
        }
        auto reply = client->Post("/ZelbServer/services/Auth?wsdl", login, "text/xml; charset=utf-8");
        std::string authId = reply ? authIdOf(reply->body) : "";
        auto listed = client->Post(
            "/ZelbServer/services/Item?wsdl",
            requestBody("itemsinfo", {{"authid", authId}, {"category", "0"}, {"pkcount", "2"}, {"value", "0"}}),
            "text/xml; charset=utf-8");
        if (authId.size() != 32 || !listed ||
            server::replyDocumentOf(listed->body, {}).find("error=\"0\"") == std::string::npos) {
            state.SkipWithError("unexpected reply");
            break;
        }
        requests += 2;
    }
    state.counters["requests_per_s"] = benchmark::Counter(static_cast<double>(requests), benchmark::Counter::kIsRate);
    client.reset();
    if (state.thread_index() == 0) {
        g_loopback->listener.stop();
        if (g_loopback->serving.joinable()) g_loopback->serving.join();
        g_loopback.reset();
    }
}
// One client (latency bound), then four clients at once, as several players on one server.
BENCHMARK(BM_LoopbackLoginAndItemsInfo)->Unit(benchmark::kMicrosecond)->UseRealTime()->Threads(1)->Threads(4);

}  // namespace

BENCHMARK_MAIN();
