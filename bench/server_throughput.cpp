// Throughput of the local game server: a login and an item list per round, through the in-process
// adapter and over loopback HTTP with a keep-alive client sending the game's headers. Beside them, the
// same client against a bare cpp-httplib server with a fixed reply: what the HTTP stack and the machine
// allow at that moment, whatever the game server does.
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
            auto reply = post(client, "Auth", login);
            std::string authId = reply ? authIdOf(reply->body) : "";
            auto listed =
                post(client, "Item",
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
            auto first = post(client, "Auth", login);
            auto second = post(client, "Item", items);
            return first && second && second->status == 200;
        });
    if (state.thread_index() == 0) {
        g_bare->http.stop();
        if (g_bare->serving.joinable()) g_bare->serving.join();
        g_bare.reset();
    }
}
BENCHMARK(BM_LoopbackBareHttplib)->Unit(benchmark::kMicrosecond)->UseRealTime()->Threads(1)->Threads(4);

}  // namespace

BENCHMARK_MAIN();
