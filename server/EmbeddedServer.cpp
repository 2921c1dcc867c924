/*
 * Starts and stops a game server inside the calling process, with a locked data folder, a
 * database, optional fixtures and a loopback listener on its own thread. start() builds these in
 * that order, because each step needs the ones before it, and a step that fails once the lock file
 * is open gives everything back through release(). The thread comes last, so those failure paths
 * have none to join. stop() ends the listener and joins its thread before release() takes the
 * parts down in reverse order.
 */
#include "server/EmbeddedServer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "server/ServerLog.h"

namespace server {

namespace {

namespace fs = std::filesystem;

bool makeFolder(const std::string& path, std::string& error) {
    std::error_code failure;
    fs::create_directories(path, failure);
    // An existing folder is no error for create_directories; this second look confirms that the
    // path really is a folder.
    if (failure || !fs::is_directory(path, failure)) {
        error = "cannot create the data folder " + path;
        return false;
    }
    return true;
}

}  // namespace

// Without this, a std::thread member destroyed while still joinable would terminate the whole
// process.
EmbeddedServer::~EmbeddedServer() {
    stop();
}

std::string EmbeddedServer::fixtureFingerprint(const std::string& directory) {
    std::error_code failure;
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, failure)) {
        // Subfolders are not entered, so a change below "web" leaves the fingerprint as it was.
        if (entry.is_regular_file(failure) && entry.path().extension() == ".json")
            names.push_back(entry.path().filename().string());
    }
    if (failure || names.empty()) return "";
    // Directory order is unspecified; sorting gives the same files the same fingerprint on each
    // run.
    std::sort(names.begin(), names.end());
    // FNV-1a over each name and its bytes, a zero byte between them.
    uint64_t hash = 1469598103934665603ULL;
    auto mix = [&hash](const std::string& bytes) {
        for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ULL;
        // XOR with zero changes nothing, but the multiplication still marks the end of the piece:
        // "ab" then "c" takes different steps from "a" then "bc", and an empty file still counts.
        hash = (hash ^ 0) * 1099511628211ULL;
    };
    for (const std::string& name : names) {
        std::ifstream file(directory + "/" + name, std::ios::binary);
        if (!file) return "";
        std::ostringstream bytes;
        bytes << file.rdbuf();
        mix(name);
        mix(bytes.str());
    }
    // Sixteen hexadecimal digits, padded with zeros, and the closing zero byte.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool EmbeddedServer::start(const EmbeddedOptions& options, std::string& error) {
    // A second start() is a restart: the old listener, database and lock go first, or the lock
    // below would be refused by our own earlier descriptor.
    stop();
    m_fixturesLoaded = false;
    if (options.dataDirectory.empty()) {
        error = "no data folder for the game server";
        return false;
    }
    if (!makeFolder(options.dataDirectory, error)) return false;

    // One copy per folder: the lock goes with the process, so a crashed copy never blocks the next.
    const std::string lockPath = options.dataDirectory + "/server.lock";
    // Close-on-exec keeps a program started by the game from inheriting the descriptor and with it
    // the lock. The file stays on disk after a stop; only the lock on it means "in use".
    m_lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lockFd < 0) {
        error = "cannot open " + lockPath;
        return false;
    }
    if (flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before release(), whose close() may overwrite it.
        bool busy = errno == EWOULDBLOCK;
        release();
        error = busy ? "the data folder " + options.dataDirectory + " is in use by another copy of the game"
                     : "cannot lock " + lockPath;
        return false;
    }

    ServerConfig config = options.config;
    // A web folder set in the configuration wins; the fixtures' own "web" is used only when none
    // is set and it exists.
    if (config.webDirectory.empty() && !options.fixturesDirectory.empty()) {
        std::error_code failure;
        if (fs::is_directory(options.fixturesDirectory + "/web", failure))
            config.webDirectory = options.fixturesDirectory + "/web";
    }
    const Clock* clock = options.clock;
    if (!clock) {
        m_systemClock = std::make_unique<SystemClock>(config.utcOffsetMs);
        clock = m_systemClock.get();
    }
    m_core = std::make_unique<GameServer>(config, *clock);
    if (!m_core->open(options.dataDirectory + "/" + databaseFileName(), error)) {
        release();
        return false;
    }
    if (!options.fixturesDirectory.empty()) {
        std::string fingerprint = fixtureFingerprint(options.fixturesDirectory);
        if (fingerprint.empty()) {
            error = "cannot read the fixture folder " + options.fixturesDirectory;
            release();
            return false;
        }
        if (!m_core->loadFixturesWhenChanged(options.fixturesDirectory, fingerprint, m_fixturesLoaded, error)) {
            release();
            return false;
        }
    }

    ListenerLimits limits;
    // Zero or a negative number still gives one thread.
    limits.threads = std::max(1, options.listenerThreads);
    m_listener = std::make_unique<HttpListener>(*m_core, limits);
    std::string bindError;
    // A preferred port of 0 or less skips this attempt and goes straight to the free port below.
    bool bound = options.preferredPort > 0 && m_listener->bind("127.0.0.1", options.preferredPort, false, bindError);
    if (!bound) {
        m_listener = std::make_unique<HttpListener>(*m_core, limits);
        // Port 0 lets the system choose a free port, so the real number must be read back from the
        // listener.
        if (!m_listener->bind("127.0.0.1", 0, false, bindError)) {
            error = "no loopback port for the game server: " + bindError;
            release();
            return false;
        }
        if (options.preferredPort > 0)
            serverLog("port " + std::to_string(options.preferredPort) + " is taken; serving on " +
                      std::to_string(m_listener->port()));
    }
    m_port = m_listener->port();
    m_core->setPublicBase(url());
    // The thread holds the bare pointer, which stays valid because stop() joins the thread before
    // release() destroys the listener.
    HttpListener* listener = m_listener.get();
    m_thread = std::thread([listener] { listener->run(); });
    listener->waitUntilReady();
    return true;
}

std::string EmbeddedServer::url() const {
    return "http://127.0.0.1:" + std::to_string(m_port);
}

void EmbeddedServer::stop() {
    if (m_listener) m_listener->stop();
    if (m_thread.joinable()) m_thread.join();
    release();
}

// The listener was built on the core and the core on the clock, so they go in reverse. The lock is
// closed last: another copy can take the folder only after this core is gone. Parts that were
// never built are skipped, so a half-finished start can call this too.
void EmbeddedServer::release() {
    m_listener.reset();
    m_core.reset();
    m_systemClock.reset();
    m_port = 0;
    if (m_lockFd >= 0) {
        ::close(m_lockFd);
        m_lockFd = -1;
    }
}

}  // namespace server
