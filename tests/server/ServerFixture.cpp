/*
 * Builds the server under test and speaks to it as a client would, in memory and without a socket.
 * A request goes from parameters and rows to a document, is encoded at a payload level, wrapped in
 * an envelope and handed to the adapter; the reply takes the same way back into a Reply. The
 * fixture keeps the client's side of the talk between calls: the packet counter, the number of
 * logins and the last request for a replay. Config and clock must be set before a server is
 * started, since it is built from them.
 */
#include "tests/server/ServerFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "server/PayloadCoding.h"
#include "tests/support/Harness.h"

namespace servertest {

// Requests and replies are coded with the keys of this same config, so a test that changes a key
// in m_config has to restart the server for both sides to agree.
server::ServerConfig exampleConfig() {
    server::ServerConfig config;
    config.serviceNamespace = "http://ns.example";
    config.loginPassword = "TEST_PASSWORD_16";
    config.defaultKey = "abcdef1234ABCDEF";
    config.payloadKey = "0123456789abcdef";
    config.adminLoginId = "admin-account";
    config.requestLog = true;
    config.strict = server::StrictMode::Log;
    return config;
}

// EXPECT is used because ASSERT cannot stand in a function that returns a value; after a failed
// open the core is still returned. The clock must outlive the core, which follows it as the tests
// move it.
std::unique_ptr<server::GameServer> exampleCore(const server::Clock& clock) {
    auto core = std::make_unique<server::GameServer>(exampleConfig(), clock);
    std::string error;
    EXPECT_TRUE(core->open(":memory:", error)) << error;
    return core;
}

int64_t exampleTimeMs() {
    int64_t ms = 0;
    server::parseTimestamp("2024-05-20 09:30:00.250", ms);
    return ms;
}

// A missing error parameter reads as 0, because atoi of "" is 0. A reply with a status other than
// 200 has no parameters and reads as 0 too, so its status has to be checked separately.
int Reply::error() const { return std::atoi(param("error").c_str()); }

std::string Reply::param(const std::string& key) const {
    auto found = params.find(key);
    return found == params.end() ? "" : found->second;
}

// Level 0 sends the document plain, 1 as base64 behind "S064/", 2 encrypted with the default key
// behind "S128/", and 3 with the payload key behind "S128*" and the game id.
std::string clientBody(const std::string& method, const Attributes& params, const std::vector<Attributes>& rows,
                       int level, const server::ServerConfig& config) {
    const server::MethodInfo* info = server::findMethod(method);
    // A method the table does not know still gets a document, with "default" as its row element,
    // so that tests can send unknown methods.
    std::string rowElement = info ? info->rowElement : "default";
    std::string document = server::buildRequestDocument(method, rowElement, params, rows, level == 0);
    std::string payload = document;
    if (level == 1) payload = "S064/" + server::base64Encode(document);
    if (level == 2) payload = "S128/" + server::aesEncryptHex(document, config.defaultKey).value_or("");
    if (level == 3) {
        payload = "S128*" + config.gameId + server::aesEncryptHex(document, config.payloadKey).value_or("");
    }
    return server::buildRequestEnvelope(method, config.serviceNamespace, payload);
}

Reply parseReply(int status, const std::string& body, const std::string& method, const server::ServerConfig& config) {
    Reply reply;
    reply.status = status;
    reply.body = body;
    // Other statuses carry no envelope to decode here: only status and body are filled in.
    if (status != 200) return reply;
    reply.document = server::replyDocumentOf(body, {config.defaultKey, config.payloadKey, config.gameId});
    const server::MethodInfo* info = server::findMethod(method);
    server::Document document;
    std::string error;
    if (info && server::parseDocument(reply.document, method, info->rowElement, document, error)) {
        reply.params = document.params;
        reply.rows = document.rows;
    } else {
        // Marks the test as failed but goes on, and the Reply comes back without parameters or
        // rows. A method absent from the table ends here too, since its row element is not known.
        ADD_FAILURE() << "reply does not parse: " << error << "\n" << body;
    }
    return reply;
}

void ServerTest::SetUp() {
    engine::testing::clearMarlowindEnvironment();
    m_config = exampleConfig();
    m_clock.set(exampleTimeMs());
    startServer();
}

void ServerTest::TearDown() {
    // The adapter refers to the server and goes first; the folder goes last, when the server has
    // closed its database file.
    m_adapter.reset();
    m_server.reset();
    if (!m_tempDir.empty()) std::filesystem::remove_all(m_tempDir);
}

// The folder is made on first use, so tests that stay in memory leave nothing on disk.
const std::string& ServerTest::tempDir() {
    if (m_tempDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "server-test-XXXXXX").string();
        // mkdtemp writes the final name over the six X characters in place, so pattern holds the
        // real path afterwards.
        m_tempDir = mkdtemp(pattern.data()) ? pattern : "";
    }
    return m_tempDir;
}

std::string sourceDir() {
    return MARLOWIND_TEST_SOURCE_DIR;
}

void ServerTest::loadShippedFixtures() {
    std::string error;
    // A failed ASSERT leaves only this function; the caller runs on with the test marked as
    // failed.
    ASSERT_TRUE(m_server->loadFixtures(sourceDir() + "/server/fixtures", error)) << error;
}

int64_t ServerTest::itemCount(const std::string& authId, int id) {
    Reply reply = sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", std::to_string(id)}});
    return reply.rows.empty() ? -1 : std::stoll(reply.rows[0].at("ITEM_CNT"));
}

void ServerTest::writeFile(const std::string& name, const std::string& text) {
    std::ofstream(tempDir() + "/" + name, std::ios::binary | std::ios::trunc) << text;
}

void ServerTest::startServer(const std::string& databasePath) {
    // The old server is destroyed before the new one is made, so a restart on the same file finds
    // it closed and its pending writes done. The packet and login counters carry on, as a client's
    // would.
    m_adapter.reset();
    m_server.reset();
    m_server = std::make_unique<server::GameServer>(m_config, m_clock);
    std::string error;
    ASSERT_TRUE(m_server->open(databasePath, error)) << error;
    // A fixed seed makes the server's random draws the same in every run.
    m_server->testControl().seedRandom(42);
    m_adapter = std::make_unique<server::InProcessAdapter>(*m_server);
}

Reply ServerTest::send(const std::string& method, Attributes params, const std::vector<Attributes>& rows,
                       int level) {
    // The client's counter: a login draws anew (here the first 1, each later one far from the last,
    // so that a session never sees a number twice), gameinfo and serverversion leave it, others add one.
    if (method == "login") {
        // Logins get 1, 101, 201 and so on, which leaves room for 99 counted requests before the
        // next login's number.
        m_pkcount = 1 + 100 * m_logins++;
    } else if (method != "gameinfo" && method != "serverversion") {
        ++m_pkcount;
    }
    // emplace keeps a pkcount the caller already passed, which lets a test reuse a number; the
    // counter has moved on all the same.
    params.emplace("pkcount", std::to_string(m_pkcount));
    const server::MethodInfo* info = server::findMethod(method);
    std::string service = info ? info->service : "Auth";
    server::InProcessAdapter::Request request;
    request.url = "http://127.0.0.1:8080/ZelbServer/services/" + service + "?wsdl";
    request.body = clientBody(method, params, rows, level, m_config);
    request.headers = {{"Content-Type", "text/xml; charset=utf-8"},
                       {"SOAPAction", m_config.serviceNamespace + "/" + service},
                       {"Content-Length", std::to_string(request.body.size())}};
    // Kept as encoded bytes, so that sendAgain repeats the same packet, number included, without
    // touching the counter.
    m_lastRequest = request;
    m_lastMethod = method;
    auto response = m_adapter->call(request);
    return parseReply(response.status, response.body, method, m_config);
}

Reply ServerTest::sendAgain() {
    auto response = m_adapter->call(m_lastRequest);
    return parseReply(response.status, response.body, m_lastMethod, m_config);
}

// Bypasses the encoding, the counter and the stored request: the path is used as the whole URL, no
// headers are set and the body comes back undecoded.
Reply ServerTest::sendRaw(const std::string& path, const std::string& body, const std::string& httpMethod) {
    server::InProcessAdapter::Request request;
    request.method = httpMethod;
    request.url = path;
    request.body = body;
    auto response = m_adapter->call(request);
    Reply reply;
    reply.status = response.status;
    reply.body = response.body;
    return reply;
}

std::string ServerTest::login(const std::string& loginId, Reply* out) {
    Reply reply = send("login", {{"appid", "com.quorvix.mlw"},
                                 {"authtype", "1"},
                                 {"gameid", "100000000"},
                                 {"gamever", "7"},
                                 {"loginid", loginId},
                                 {"loginps", "TEST_PASSWORD_16"},
                                 {"marketid", "1"}});
    // After a refused login the test goes on with whatever authid the reply held, which is "" when
    // there was none.
    EXPECT_EQ(reply.error(), 0) << reply.document;
    if (out) *out = reply;
    return reply.param("authid");
}

Reply ServerTest::sendAs(const std::string& authId, const std::string& method, Attributes params,
                         const std::vector<Attributes>& rows) {
    // An authid already among the parameters wins over the argument, as emplace does not
    // overwrite.
    params.emplace("authid", authId);
    return send(method, std::move(params), rows);
}

}  // namespace servertest
