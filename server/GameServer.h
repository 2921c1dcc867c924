#pragma once

#include <json/json.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/AccountMethods.h"
#include "server/Accounts.h"
#include "server/Clock.h"
#include "server/ContentMethods.h"
#include "server/Database.h"
#include "server/FaultRules.h"
#include "server/FriendMethods.h"
#include "server/ItemMethods.h"
#include "server/MailMethods.h"
#include "server/ObjectMethods.h"
#include "server/RandomSource.h"
#include "server/RankMethods.h"
#include "server/ReplyCache.h"
#include "server/RequestLog.h"
#include "server/ServerConfig.h"
#include "server/ServerTypes.h"
#include "server/ShopMethods.h"

namespace server {

class GameServer;

// The test hooks of the core: injected errors and faults per method, sessions, the clock's draws
// seed and the request log. Every hook takes the server's lock.
class TestControl {
public:
    explicit TestControl(GameServer& server) : m_server(server) {}

    int addFault(const FaultRule& rule);
    void removeFault(int id);
    void clearFaults();

    void expireSession(const std::string& authId);
    void expireSessionsOf(int64_t accountSeq);
    void expireAllSessions();
    void setSessionLifetimes(int64_t idleMs, int64_t absoluteMs);
    void setSessionCap(int cap);

    void seedRandom(uint64_t seed);
    void setProtectivePolicies(bool on);
    void setStrictMode(StrictMode mode);
    bool setSetting(const std::string& key, const std::string& value);
    // A banned account's logins and sessions answer 10018; false for an unknown or dropped account.
    bool setBanned(int64_t accountSeq, bool banned);

    // The next draws of a box take these slots, in order, before the random draws resume.
    void scriptBox(const std::string& box, std::vector<int> slots);
    // Ends the current period of a rank category (0: of every category with a period).
    bool rollRankPeriod(int category);
    // Gives a rank category another period kind ("none", "daily", "weekly", "monthly"); its current
    // period then runs to the next boundary of that kind.
    bool setRankPeriodKind(int category, const std::string& kind);

    // The live account of a login id (0: none).
    int64_t accountOf(const std::string& loginId);
    // An account's items, saved objects, mails, rank rows and friends (false: no such account).
    bool inspect(int64_t accountSeq, Json::Value& out);
    // Every account and what it holds goes (the admin's too), then the fixture folder, when given,
    // loads again: the state of a fresh server with the same global tables.
    bool reset(const std::string& fixtures, std::string& error);

    RequestLog& requestLog();
    // Commits that wrote to the database file's log since it opened (a file database only).
    int64_t loggedCommits() const;

private:
    GameServer& m_server;
};

// The game server's core: request bytes in, reply bytes out, state in SQLite. Both front ends call
// handle(), so their replies are the same bytes. Thread-safe: requests are read and answered side by
// side, their methods run one at a time.
class GameServer {
public:
    GameServer(ServerConfig config, const Clock& clock);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Opens or creates the database (":memory:" for a private one), migrates it and seeds the
    // templates. False with a reason; the settings are checked here too.
    bool open(const std::string& databasePath, std::string& error);
    // Loads a fixture folder: settings and new-account templates, the global content tables and
    // the fixture accounts (see ContentFixtures). All or nothing.
    bool loadFixtures(const std::string& directory, std::string& error);
    // The same, but only when the folder's fingerprint differs from the one this database last
    // loaded (a first start, or fixtures that changed since): player data is kept either way.
    // loaded says whether it loaded.
    bool loadFixturesWhenChanged(const std::string& directory, const std::string& fingerprint, bool& loaded,
                                 std::string& error);

    HttpReply handle(const HttpRequest& request);

    TestControl& testControl() { return m_testControl; }
    const ServerConfig& config() const { return m_config; }
    // The address this server is reached at ("http://127.0.0.1:PORT"); set once it listens, before
    // the first request.
    void setPublicBase(const std::string& base) { m_config.publicBase = base; }

private:
    friend class TestControl;
    using Handler = std::function<int(Call&)>;

    void registerMethods();
    // The log entry is filled in full only while the request log is on.
    HttpReply answer(const HttpRequest& request, RequestLogEntry& log, bool logging);
    // GET /ZelbServer/web/NAME: a file of the web folder.
    HttpReply webPage(const std::string& method, const std::string& name) const;
    // shaping is the first fired rule that changes the reply beyond its error code. A packet the
    // session has sent before (`repeated`) is answered as then, and not applied again.
    int runMethod(const MethodInfo& method, Call& call, RequestLogEntry& log, HttpReply& transport,
                  std::optional<FaultRule>& shaping, const ReplyCache::Answer* repeated, const std::string& body);
    // The method in its own transaction, after the session's use.
    int applyMethod(const MethodInfo& method, Call& call);
    // The account of the request's live session, which is touched; 0 or a code to answer.
    int useSession(Call& call);
    void notePkcount(const MethodInfo& method, const Attributes& params, RequestLogEntry& log, bool repeated);
    // A reply beyond the bounds of the settings is refused whole (and its changes undone).
    bool replyWithinBounds(const Call& call) const;
    // Undoes the request's transaction, and what memory held of it.
    void rollBack();
    // Off the requests' way, on a thread of its own: the sessions' last uses are written once a
    // second, and the log is copied into the file when it has grown or once a second. Both take
    // the lock only for that.
    void maintain();
    void stopMaintenance();
    void writePending(bool checkpoint);

    ServerConfig m_config;
    const Clock& m_clock;
    std::recursive_mutex m_mutex;
    Database m_db;
    Accounts m_accounts;
    RandomSource m_random;
    SessionPolicy m_sessions;
    ServerContext m_context;
    AccountMethods m_accountMethods;
    ItemMethods m_itemMethods;
    ObjectMethods m_objectMethods;
    ShopMethods m_shopMethods;
    RankMethods m_rankMethods;
    MailMethods m_mailMethods;
    ContentMethods m_contentMethods;
    FriendMethods m_friendMethods;
    std::map<std::string, Handler> m_handlers;
    FaultRules m_faults;
    ReplyCache m_replies;
    RequestLog m_requestLog;
    TestControl m_testControl;
    int64_t m_lastPkcount = -1;
    // The maintenance setting as last read, and the database's count of changed rows then: every
    // request asks, and only a write (any, also one rolled back) can make the reading stale.
    int64_t m_maintenanceReadAt = -1;
    bool m_inMaintenance = false;

    std::thread m_maintenance;
    std::mutex m_maintenanceMutex;
    std::condition_variable m_maintenanceWake;
    bool m_stopMaintenance = false;
    bool m_checkpointDue = false;
    int m_logPages = 0;
    std::atomic<int64_t> m_loggedCommits{0};
    std::atomic<std::chrono::steady_clock::rep> m_lastRequest{0};  // when the last method ran
};

}  // namespace server
