/*
 * Decides which server the client talks to and finds the folders a local one needs. A start either
 * records an external address in the settings or gathers folders, port and options and runs a
 * server inside this process. Both ways end in ServerHost and ServerPort, where the client's side
 * picks the address up, so the start belongs after the settings are loaded and before the first
 * request. The one running server lives in a static pointer that start and stop share.
 */
#include "app/GameServerStart.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/ProgramHome.h"
#include "platform/Settings.h"
#include "server/EmbeddedServer.h"

namespace app {

namespace {

namespace fs = std::filesystem;

std::unique_ptr<server::EmbeddedServer>& embedded() {
    static std::unique_ptr<server::EmbeddedServer> server;
    return server;
}

bool isFolder(const std::string& path) {
    // With an error code, a path that cannot be examined counts as no folder instead of throwing.
    std::error_code failure;
    return !path.empty() && fs::is_directory(path, failure);
}

// The source folder of this build, set by the build.
const char* sourceRoot() {
#ifdef MARLOWIND_SOURCE_ROOT
    return MARLOWIND_SOURCE_ROOT;
#else
    return "";
#endif
}

bool holdsGameFiles(const std::string& dir) {
    std::error_code failure;
    return isFolder(dir + "/res") && fs::is_regular_file(dir + "/config/settings.json", failure);
}

// "HOST" or "HOST:PORT" (port 1-65535); false on anything else.
bool splitAddress(const std::string& text, std::string& host, int& port) {
    // The last colon splits the text: "host:9000" gives port 9000, plain "host" keeps 8080. Both
    // outputs are written even when the result is false.
    size_t colon = text.rfind(':');
    host = text.substr(0, colon);
    port = 8080;
    if (colon != std::string::npos) {
        std::string digits = text.substr(colon + 1);
        // Five digits at most keep atoi within an int; 70000 passes here and is refused by the
        // range check below.
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        port = std::atoi(digits.c_str());
    }
    return !host.empty() && port >= 1 && port <= 65535;
}

}  // namespace

std::string GameFilesHome(const char* argv0) {
    const std::string home = platform::programHome(argv0);
    // An empty home is returned when the working folder holds the files, since "" stands for that
    // folder.
    if (!home.empty() || holdsGameFiles(".")) return home;
    return holdsGameFiles(sourceRoot()) ? sourceRoot() : "";
}

std::string GameServerDataDir() {
    platform::Settings& settings = platform::Settings::instance();
    std::string dir = settings.text("ServerDataDir");
    if (!dir.empty()) return dir;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and to be ignored.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/marlowind";
    const char* home = std::getenv("HOME");
    if (home && home[0]) return std::string(home) + "/.local/share/marlowind";
    return "";
}

std::string GameServerFixturesDir() {
    std::string given = platform::Settings::instance().text("ServerFixtures");
    // A given folder that does not exist ends the search with "" and does not fall back to the
    // places below.
    if (!given.empty()) return isFolder(given) ? given : "";
    // Beside the resources: the source or build tree, or PREFIX/share/marlowind of an install.
    std::string home = platform::programHome(nullptr);
    if (!home.empty() && isFolder(home + "/server/fixtures")) return home + "/server/fixtures";
    if (isFolder("server/fixtures")) return "server/fixtures";
    const std::string source = std::string(sourceRoot()) + "/server/fixtures";
    // The root is tested too, because an empty one would turn the path into /server/fixtures at
    // the top of the file system.
    return isFolder(sourceRoot()) && isFolder(source) ? source : "";
}

bool StartGameServer(std::string& url, std::string& error) {
    platform::Settings& settings = platform::Settings::instance();
    const std::string external = settings.text("ExternalServer");
    if (!external.empty()) {
        std::string host;
        int port = 0;
        if (!splitAddress(external, host, port)) {
            error = "ExternalServer is not HOST or HOST:PORT";
            return false;
        }
        // The address is recorded without trying to connect, so an unreachable server shows up
        // later, at the first request.
        settings.set("ServerHost", host);
        settings.set("ServerPort", std::to_string(port));
        url = "http://" + host + ":" + std::to_string(port);
        return true;
    }

    server::EmbeddedOptions options;
    options.dataDirectory = GameServerDataDir();
    if (options.dataDirectory.empty()) {
        error = "no folder for the game server's data (set ServerDataDir or HOME)";
        return false;
    }
    options.fixturesDirectory = GameServerFixturesDir();
    if (options.fixturesDirectory.empty()) {
        error = "the game server's fixtures are not found (set ServerFixtures)";
        return false;
    }
    options.preferredPort = settings.number("ServerPort", 8080);
    // Settings that are absent are left out, so the server's config keeps its own values for them.
    for (const std::string& name : server::ServerConfig::settingNames())
        if (settings.has(name)) options.config.set(name, settings.text(name));

    std::unique_ptr<server::EmbeddedServer>& running = embedded();
    // A server from an earlier start is stopped first, so that two do not run on the same data
    // folder.
    if (running) running->stop();
    running = std::make_unique<server::EmbeddedServer>();
    if (!running->start(options, error)) {
        running.reset();
        return false;
    }
    settings.set("ServerHost", "127.0.0.1");
    // The port in use may differ from the preferred one. Being written back, it also becomes the
    // preferred port of a later start in this process.
    settings.set("ServerPort", std::to_string(running->port()));
    url = running->url();
    return true;
}

void StopGameServer() {
    std::unique_ptr<server::EmbeddedServer>& running = embedded();
    if (running) running->stop();
    running.reset();
}

}  // namespace app
