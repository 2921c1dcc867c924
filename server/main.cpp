// marlowind-server: the local game server over HTTP on loopback.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "server/Clock.h"
#include "server/GameServer.h"
#include "server/HttpListener.h"
#include "server/ServerConfig.h"
#include "server/TestEndpoints.h"

namespace {

// One text serves two uses: --help prints it to stdout and exits with 0, while a bad argument or a
// missing --db prints it to stderr after the reason.
const char kUsage[] =
    "usage: marlowind-server --db PATH [--listen HOST:PORT] [--fixtures DIR] [--settings FILE]\n"
    "                        [--kesto-default-key KEY] [--allow-remote] [--log-requests]\n"
    "                        [--strict=log|reject] [--utc-offset +HH:MM] [--web DIR]\n"
    "                        [--test-control]\n"
    "\n"
    "Runs the local game server: the game's SOAP protocol over HTTP, state in the SQLite database PATH\n"
    "(created and brought up to date when needed).\n"
    "\n"
    "  --db PATH                SQLite database file (\":memory:\" for a throw-away one); the server\n"
    "                           holds it while it runs, so no other program opens it meanwhile\n"
    "  --listen HOST:PORT       address to listen on (default 127.0.0.1:8080); only 127.0.0.1, ::1 or\n"
    "                           localhost unless --allow-remote is given\n"
    "  --fixtures DIR           load the fixture folder DIR (server/fixtures holds the shipped one):\n"
    "                           settings.json (GM_VER, GM_DOWNURL, VERSION, IP, projectid, purchases),\n"
    "                           template.json (what a new account starts with), the content tables\n"
    "                           design.json, pointshop.json, shop.json, boxes.json, events.json,\n"
    "                           coupons.json, ranks.json, records.json, and accounts.json (accounts\n"
    "                           created when absent; existing accounts are never changed)\n"
    "  --settings FILE          the game's settings file (default config/settings.json when present);\n"
    "                           LoginPassword, PayloadKey, KestoDefaultKey, AdminLoginId,\n"
    "                           serviceNamespace and PackageName are read from it, each overridable by\n"
    "                           the environment variable MARLOWIND_<NAME IN UPPER CASE>\n"
    "  --kesto-default-key KEY  the 16-character key of \"S128/\" payloads (else KestoDefaultKey)\n"
    "  --allow-remote           permit a non-loopback listen address\n"
    "  --log-requests           keep the in-memory request log (diagnostics): the last 10 000\n"
    "                           requests within 64 MB, each raw body and reply cut at 64 KB\n"
    "  --strict=log|reject      rebuild every request as the game's client writes it and log each\n"
    "                           difference (reject: also answer it with HTTP 400)\n"
    "  --utc-offset +HH:MM      the operator's offset from UTC (else ServerUtcOffset of the settings,\n"
    "                           else 0): the server clock, and so \"today\" and \"this week\", follow it\n"
    "  --web DIR                serve the files of DIR as /ZelbServer/web/NAME, the event and notice\n"
    "                           pages (default: DIR/web of --fixtures when it exists)\n"
    "  --test-control           the test hooks as POST /_test/NAME with a JSON object, for loopback\n"
    "                           peers: faults, clock, sessions/expire, rank/roll, fixtures/load,\n"
    "                           fixtures/reset, accounts/inspect, switches (off unless given)\n"
    "  --help                   this text\n";

// A signal handler receives nothing but the signal number, so the listener has to be reachable
// from file scope. It points at a local of main and is non-null only from just before the handlers
// are installed until run() returns.
server::HttpListener* g_listener = nullptr;

// The null test covers a signal that comes after run() has returned: it then does nothing.
void onSignal(int) {
    if (g_listener) g_listener->stop();
}

// True for a regular file only, so a directory of that name counts as absent. stat follows
// symbolic links, so a link to a regular file passes.
bool fileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

// Exit codes: 2 for a command line that cannot be used, 1 when the settings, database, fixtures or
// listening socket fail, 0 after --help or a finished run. The configuration is completed before
// the clock and the core are built from it. The locals are destroyed in reverse order, so the
// listener and the endpoints go before the core and the clock they were given.
int main(int argc, char** argv) {
    std::string database;
    std::string listen = "127.0.0.1:8080";
    std::string fixtures;
    std::string settings;
    std::string defaultKey;
    bool allowRemote = false;
    bool logRequests = false;
    bool testControl = false;
    std::string strict;
    std::string utcOffset;
    std::string web;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the word after the option and advances i, captured by reference, so that the loop
        // does not read the value as an option of its own. At the end of argv it returns false and
        // leaves the target unchanged.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        bool ok = true;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--db") {
            ok = value(database);
        } else if (arg == "--listen") {
            ok = value(listen);
        } else if (arg == "--fixtures") {
            ok = value(fixtures);
        } else if (arg == "--settings") {
            ok = value(settings);
        } else if (arg == "--kesto-default-key") {
            ok = value(defaultKey);
        } else if (arg == "--allow-remote") {
            allowRemote = true;
        } else if (arg == "--test-control") {
            testControl = true;
        } else if (arg == "--log-requests") {
            logRequests = true;
        } else if (arg.rfind("--strict=", 0) == 0) {
            // The prefix is nine characters long, so "--strict=reject" yields "reject". The value
            // must be in the same word: a bare "--strict" matches no branch and is refused.
            strict = arg.substr(9);
        } else if (arg == "--utc-offset") {
            ok = value(utcOffset);
        } else if (arg == "--web") {
            ok = value(web);
        } else {
            ok = false;
        }
        // Unknown options and options lacking their value both end here. arg was copied before
        // value() could move i, so the message names the option itself.
        if (!ok) {
            std::fprintf(stderr, "marlowind-server: bad argument %s\n\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    if (database.empty()) {
        std::fprintf(stderr, "marlowind-server: --db PATH is required\n\n%s", kUsage);
        return 2;
    }
    std::string host;
    int port = 0;
    std::string error;
    // The address is parsed before any file is opened, so a malformed one ends the program without
    // touching the database.
    if (!server::HttpListener::parseAddress(listen, host, port, error)) {
        std::fprintf(stderr, "marlowind-server: %s\n", error.c_str());
        return 2;
    }

    server::ServerConfig config;
    // The default path is relative to the working directory and is tried only if the file exists.
    // A path given with --settings goes to the loader unchecked, so its failure is reported
    // instead of being passed over.
    if (settings.empty() && fileExists("config/settings.json")) settings = "config/settings.json";
    if (!settings.empty() && !config.loadSettingsFile(settings, error)) {
        std::fprintf(stderr, "marlowind-server: %s\n", error.c_str());
        return 1;
    }
    // Precedence comes from the order of these steps: settings file first, then the environment,
    // then the command line. Moving this call below the next line would let a variable override
    // --kesto-default-key.
    config.applyEnvironment();
    if (!defaultKey.empty()) config.defaultKey = defaultKey;
    config.requestLog = logRequests;
    // Without the option config.strict keeps the value it already had. "off" is turned down before
    // the parser is asked, so the command line can choose only log or reject.
    if (!strict.empty() && (strict == "off" || !server::ServerConfig::parseStrictMode(strict, config.strict))) {
        std::fprintf(stderr, "marlowind-server: --strict takes log or reject, not %s\n", strict.c_str());
        return 2;
    }
    // The offset is held in milliseconds, +09:00 being 32400000. It must be settled before the
    // clock is constructed below, because the constructor takes it.
    if (!utcOffset.empty() && !server::ServerConfig::parseUtcOffset(utcOffset, config.utcOffsetMs)) {
        std::fprintf(stderr, "marlowind-server: --utc-offset takes +HH:MM or -HH:MM, not %s\n", utcOffset.c_str());
        return 2;
    }

    // An explicit --web wins. Otherwise the web folder inside the fixtures is used if it is a
    // directory, and failing that the path stays empty.
    if (web.empty() && !fixtures.empty()) {
        struct stat info;
        if (stat((fixtures + "/web").c_str(), &info) == 0 && S_ISDIR(info.st_mode)) web = fixtures + "/web";
    }
    config.webDirectory = web;

    // The test hooks may set the clock; it follows the system's until they do.
    server::SettableClock clock(config.utcOffsetMs);
    server::GameServer core(config, clock);
    // The database is opened first because the fixtures are loaded into the opened core. The short
    // circuit skips them after a failed open, so error holds the reason of the step that failed.
    if (!core.open(database, error) || (!fixtures.empty() && !core.loadFixtures(fixtures, error))) {
        std::fprintf(stderr, "marlowind-server: %s\n", error.c_str());
        return 1;
    }
    server::HttpListener listener(core);
    // Binding is separate from run(), so an address that cannot be used ends the program with 1
    // before the handlers are installed. The port is read back from the listener afterwards
    // instead of being taken from the argument.
    if (!listener.bind(host, port, allowRemote, error)) {
        std::fprintf(stderr, "marlowind-server: %s\n", error.c_str());
        return 1;
    }
    // The shipped pages name the loopback address; on another loopback port they name this one.
    if (host == "127.0.0.1" || host == "localhost") core.setPublicBase("http://127.0.0.1:" + std::to_string(listener.port()));
    // The endpoints are always constructed but reach the listener only with --test-control. They
    // get the address of the same clock the core was given, which is how a hook can change the
    // server's time.
    server::TestEndpoints endpoints(core, {fixtures, &clock});
    if (testControl) {
        if (allowRemote) std::fprintf(stderr, "marlowind-server: the test hooks still answer loopback peers only\n");
        listener.enableTestEndpoints(&endpoints);
    }
    // Set before the handlers are installed, so that the first signal they catch already finds a
    // listener to stop.
    g_listener = &listener;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::fprintf(stderr, "marlowind-server: listening on %s:%d\n", host.c_str(), listener.port());
    listener.run();
    // Cleared while the listener still exists, since the handlers stay installed during the
    // destruction of main's locals.
    g_listener = nullptr;
    return 0;
}
