#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace server {

// What the server is told from outside: the game's shared settings (same names and the same file
// format as the game's config/settings.json, MARLOWIND_<NAME> environment overrides) and its own
// switches. No secret has a compiled-in value.
enum class StrictMode { Off, Log, Reject };

struct ServerConfig {
    std::string serviceNamespace = "http://127.0.0.1";
    std::string loginPassword;    // "LoginPassword": every login must carry it
    std::string payloadKey;       // "PayloadKey": key of "S128*" payloads
    std::string defaultKey;       // "KestoDefaultKey": key of "S128/" payloads
    std::string adminLoginId;     // "AdminLoginId": the shared admin account
    std::string gameId = "100000000";
    std::vector<std::string> packageNames = {"com.quorvix.mlw"};  // plus "PackageName" when set

    // Defaults of the version settings; the database's settings table and fixtures override them.
    std::string gmVersion = "7";
    std::string gmDownloadUrl = "http://127.0.0.1:8080/download";
    std::string serverVersion = "1";
    std::string serverIp = "127.0.0.1";

    int64_t sessionIdleMs = 2LL * 3600 * 1000;
    int64_t sessionAbsoluteMs = 24LL * 3600 * 1000;
    int sessionCap = 8;
    // The protective item and object policies (operator 0 only for the ids the client sets, the
    // shape checks of list objects); protocol tests may switch them off.
    bool protectivePolicies = true;
    bool requestLog = false;
    // The folder of the pages (and their pictures) that event and notice addresses may point at,
    // served as /ZelbServer/web/NAME; empty serves none.
    std::string webDirectory;
    // The loopback address the shipped event and notice pages name, and the one this server is
    // reached at once it listens (empty until then). When they differ (8080 was taken, a test's free
    // port) the pages and their addresses are served naming this server, so their pictures load.
    std::string shippedWebBase = "http://127.0.0.1:8080";
    std::string publicBase;
    // text with every address under shippedWebBase moved to publicBase.
    std::string servedAddresses(std::string text) const;
    // How often the sessions' last uses are written and the database log is copied into the file
    // (sooner when the log has grown). 0: no maintenance thread; both happen when the server closes
    // (tests that count writes).
    int64_t maintenanceMs = 1000;
    // How long opening the database waits for a file that another program holds.
    int databaseBusyMs = 5000;
    // What one account may store: beyond, a create or a growing replace is refused (row error
    // 10015; an item request, whole). A player's objects hold a few hundred KB.
    int maxObjectsPerAccount = 1000;
    int64_t maxObjectBytesPerAccount = 2 * 1024 * 1024;
    int maxItemRowsPerAccount = 1000;
    // What one reply may carry (parameter and row values): beyond, the request is refused with 10015
    // and changes nothing. The storage bounds above keep every reply within it; coded (at most three
    // bytes a byte, then Base64) it stays below the 16 MiB the game's HTTP client takes.
    int maxReplyRows = 1000;
    int64_t maxReplyBytes = 3 * 1024 * 1024;
    // Strict protocol mode: every request is rebuilt as the client writes it and compared; "log"
    // records the differences, "reject" also answers them with 400.
    StrictMode strict = StrictMode::Off;
    // "ServerUtcOffset" ("+09:00", "-05:30", "0"): the operator's offset from UTC, which the system
    // clock adds, so that "today", "this week" and "this month" are the operator's.
    int64_t utcOffsetMs = 0;

    // "+HH:MM", "-HH:MM", "+HH" or "0", within +-14:00; false on anything else.
    static bool parseUtcOffset(const std::string& text, int64_t& ms);
    static bool parseStrictMode(const std::string& text, StrictMode& mode);

    // Reads a flat JSON object of setting names to values (strings or numbers). Unknown names are
    // ignored. False with a reason when the file is unreadable or not such an object.
    bool loadSettingsFile(const std::string& path, std::string& error);
    // MARLOWIND_<NAME in upper case> overrides each known setting.
    void applyEnvironment();
    // The names of the settings the server shares with the game's settings file.
    static std::vector<std::string> settingNames();
    // One named setting, as from the file (tests, the command line).
    bool set(const std::string& name, const std::string& value);
};

}  // namespace server
