/*
 * Answers the game client's HTTP requests. handle() keeps the request log, answer() decodes the
 * envelope and its payload and builds the reply, runMethod() applies test faults, maintenance and
 * repeated packets, and applyMethod() runs the handler in one database transaction. m_mutex guards
 * the database, the sessions and the reply cache, and TestControl changes the same state under it.
 * A background thread writes remembered session uses and checkpoints the database log. open() has
 * to succeed before requests are handled, and where both locks are held, m_mutex is taken before
 * m_maintenanceMutex.
 */
#include "server/GameServer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>

#include "server/ContentFixtures.h"
#include "server/PayloadCoding.h"
#include "server/Provisioning.h"
#include "server/Schema.h"
#include "server/ServerLog.h"
#include "server/StrictCheck.h"

namespace server {

namespace {

// A body of exactly 1048576 bytes still passes; one byte more is answered with 413 before any
// parsing.
constexpr size_t kMaxBodyBytes = 1024 * 1024;
// Both prefixes must keep their closing slash: answer() takes everything behind it as the service
// or page name.
const char kServicesPath[] = "/ZelbServer/services/";
const char kWebPath[] = "/ZelbServer/web/";
constexpr size_t kMaxWebFileBytes = 4 * 1024 * 1024;

// A page name is one plain file name of the web folder: never a path, never hidden.
bool plainFileName(const std::string& name) {
    // Refusing a leading dot also refuses "." and "..", and since a slash is not among the allowed
    // characters, the name cannot leave the web folder.
    if (name.empty() || name.size() > 64 || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        // isalnum() is undefined for negative values, which a plain char above 127 can be, hence
        // the cast.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-';
    });
}

// The suffix comparison is case-sensitive, so "a.PNG" goes out as application/octet-stream.
// webPage() also goes by the result: only "text/" types get their addresses replaced.
std::string contentTypeOf(const std::string& name) {
    auto endsWith = [&](const char* suffix) {
        std::string tail(suffix);
        // The size test comes first because the subtraction would wrap around for a name shorter
        // than the suffix.
        return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (endsWith(".html") || endsWith(".htm")) return "text/html; charset=utf-8";
    if (endsWith(".png")) return "image/png";
    if (endsWith(".jpg") || endsWith(".jpeg")) return "image/jpeg";
    if (endsWith(".txt")) return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

// A log this long (in 1 KB pages) is copied into the file without waiting for the next second.
constexpr int kCheckpointPages = 8192;

// Looks for "wsdl" as a whole query part, with or without a value. For "a=1&wsdl" the first part
// ends at 3, the second starts at 4 and matches; "xwsdl" does not. An empty query yields one empty
// part, then start is 1 and the loop ends.
bool hasWsdlQuery(const std::string& query) {
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string part = query.substr(start, end - start);
        if (part == "wsdl" || part.rfind("wsdl=", 0) == 0) return true;
        start = end + 1;
    }
    return false;
}

HttpReply plainStatus(int status, const std::string& text) {
    HttpReply reply;
    reply.status = status;
    reply.contentType = "text/plain; charset=utf-8";
    reply.body = text;
    return reply;
}

// Counts names and values without markup or escaping, so {"id": "42"} is 4 bytes.
// replyWithinBounds() adds these up, which makes its byte limit a measure of the data and not of
// the finished XML.
size_t valueBytes(const Attributes& attributes) {
    size_t bytes = 0;
    for (const auto& [key, value] : attributes) bytes += key.size() + value.size();
    return bytes;
}

bool holdsMarker(const std::string& text) {
    return text.find("S128/") != std::string::npos || text.find("S128*") != std::string::npos ||
           text.find("S064/") != std::string::npos;
}

// A method holds the lock for some tens of microseconds, about what a sleeping thread takes to wake
// on a busy machine: a waiter tries for a while before it sleeps, so that requests of several
// connections follow each other without a wake-up between each two.
std::unique_lock<std::recursive_mutex> lockSoon(std::recursive_mutex& mutex) {
    // With the request log on, handle() already holds the mutex on this thread; the mutex is
    // recursive, so this first try succeeds at once.
    std::unique_lock<std::recursive_mutex> lock(mutex, std::try_to_lock);
    if (lock.owns_lock()) return lock;
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
    for (int i = 1; !lock.owns_lock(); ++i) {
        // The clock is read only on every 16th round, which keeps the spinning cheap. Once the 50
        // microseconds are over the thread blocks in lock(), so the caller gets an owned lock on
        // either way out.
        if (i % 16 == 0 && std::chrono::steady_clock::now() >= until) {
            lock.lock();
            break;
        }
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
        lock.try_lock();
    }
    return lock;
}

const char kReplyEnvelopeStart[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><soapenv:Envelope "
    "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>";

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty: it would match at every position and
// the loop would not end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
}

// Removes the first ` key="..."` of the document's root.
void dropRootAttribute(std::string& document, const std::string& key) {
    // A match behind the first '>' belongs to a row or to text and is left alone.
    const size_t rootEnd = document.find('>');
    const size_t at = document.find(" " + key + "=\"");
    if (at == std::string::npos || at > rootEnd) return;
    // The offset skips the space, the key, the equals sign and the opening quote. For ` error="0"`
    // that is 5 + 3 = 8, the first character of the value; the closing quote is found at 9 and 10
    // characters are erased.
    const size_t close = document.find('"', at + key.size() + 3);
    if (close != std::string::npos) document.erase(at, close + 1 - at);
}

// A Base64 payload with its line breaks after every `lineLength` characters (0: none).
std::string relaidBase64(const std::string& document, int lineLength) {
    std::string plain = base64Encode(document);
    // The encoder's own line breaks have to go first, or they would be counted as characters of
    // the new lines.
    plain.erase(std::remove(plain.begin(), plain.end(), '\n'), plain.end());
    if (lineLength <= 0) return plain;
    std::string out;
    // The last line gets a break too: 100 characters at a line length of 72 become 72, a break, 28
    // and a break.
    for (size_t i = 0; i < plain.size(); i += static_cast<size_t>(lineLength)) {
        out += plain.substr(i, static_cast<size_t>(lineLength));
        out += '\n';
    }
    return out;
}

// The reply of the core as a test fault has it reach the client.
void shapeReply(const FaultRule& fault, const MethodInfo& method, HttpReply& reply) {
    // Handles the faults that act on the finished HTTP reply. Those that change the inner document
    // or its coding have been applied in answer() by now and fall to the default case.
    switch (fault.reply) {
        case FaultRule::Reply::Duplicated: reply.duplicated = true; break;
        case FaultRule::Reply::Closed: reply.closeUnanswered = true; break;
        case FaultRule::Reply::Status500:
        case FaultRule::Reply::Status404:
            reply.status = fault.reply == FaultRule::Reply::Status500 ? 500 : 404;
            reply.contentType = "text/plain; charset=utf-8";
            reply.body = reply.status == 500 ? "internal error\n" : "not found\n";
            break;
        case FaultRule::Reply::EmptyBody: reply.body.clear(); break;
        case FaultRule::Reply::SoapFault:
            reply.body = std::string(kReplyEnvelopeStart) +
                         "<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>" + method.name +
                         " failed</faultstring></soapenv:Fault></soapenv:Body></soapenv:Envelope>";
            break;
        case FaultRule::Reply::MalformedXml: replaceAll(reply.body, "</ns:return>", "</ns:return"); break;
        // Integer division: a body of 501 bytes keeps its first 250.
        case FaultRule::Reply::TruncatedXml: reply.body.resize(reply.body.size() / 2); break;
        case FaultRule::Reply::LengthMismatch:
            // A body of 200 bytes is announced as 216, so a client that trusts the length waits
            // for 16 bytes that do not come.
            reply.announcedLength = static_cast<int64_t>(reply.body.size()) + 16;
            break;
        case FaultRule::Reply::WrongPrefix:
            // The payload holds no raw '<' in any form, so only the envelope's names change.
            replaceAll(reply.body, "<ns:", "<nx:");
            replaceAll(reply.body, "</ns:", "</nx:");
            replaceAll(reply.body, "xmlns:ns=", "xmlns:nx=");
            break;
        default: break;
    }
}

// The rows of a query on one account, as JSON objects: a member a column, named in order; a name
// starting with '$' is a text column, the others are numbers.
Json::Value accountRows(Database& db, const char* sql, int64_t accountSeq, std::initializer_list<const char*> names) {
    // The statement must take the account as its only parameter and select at least as many
    // columns as there are names, since names and columns are matched purely by position. The '$'
    // is cut off the member's name: "$text" fills the member "text".
    Json::Value rows(Json::arrayValue);
    Statement query = db.prepare(sql);
    query.bind(1, accountSeq);
    while (query.step()) {
        Json::Value row(Json::objectValue);
        int column = 0;
        for (const char* name : names) {
            if (name[0] == '$') row[name + 1] = query.text(column);
            else row[name] = Json::Int64(query.integer(column));
            ++column;
        }
        rows.append(row);
    }
    return rows;
}

}  // namespace

// --- TestControl -------------------------------------------------------------------------------

int TestControl::addFault(const FaultRule& rule) {
    // FaultRules has a mutex of its own, so the three fault calls do without the server lock that
    // the calls below take.
    return m_server.m_faults.add(rule);
}

void TestControl::removeFault(int id) {
    m_server.m_faults.remove(id);
}

void TestControl::clearFaults() {
    m_server.m_faults.clear();
}

void TestControl::expireSession(const std::string& authId) {
    // The server lock keeps the session from ending in the middle of a request that uses it. The
    // other calls that touch sessions, settings or the database take it for the same reason.
    std::lock_guard<std::recursive_mutex> lock(m_server.m_mutex);
    m_server.m_accounts.endSession(authId);
}

void TestControl::expireSessionsOf(int64_t accountSeq) {
    std::lock_guard<std::recursive_mutex> lock(m_server.m_mutex);
    m_server.m_accounts.endSessionsOf(accountSeq);
}

void TestControl::expireAllSessions() {
    std::lock_guard<std::recursive_mutex> lock(m_server.m_mutex);
    m_server.m_accounts.endAllSessions();
}

void TestControl::setSessionLifetimes(int64_t idleMs, int64_t absoluteMs) {
    std::lock_guard<std::recursive_mutex> lock(m_server.m_mutex);
    // applyMethod() reaches these limits through useSession(), which passes m_sessions on each
    // call, so new values count from the next request on, also for sessions that exist already.
    // The configuration's own values stay as they were.
    m_server.m_sessions.idleMs = idleMs;
    m_server.m_sessions.absoluteMs = absoluteMs;
}

void TestControl::setSessionCap(int cap) {
    std::lock_guard<std::recursive_mutex> lock(m_server.m_mutex);
    // A cap below 1 is raised to 1: both 0 and -5 leave room for one session.
    m_server.m_sessions.cap = cap < 1 ? 1 : cap;
}

void TestControl::seedRandom(uint64_t seed) {
    std::lock_guard<std::recursive_mutex> lock(m_server.m_mutex);
    m_server.m_random.seed(seed);
}

void TestControl::setProtectivePolicies(bool on) {
    std::lock_guard<std::recursive_mutex> lock(m_server.m_mutex);
    m_server.m_config.protectivePolicies = on;
}

void TestControl::setStrictMode(StrictMode mode) {
    std::lock_guard<std::recursive_mutex> lock(m_server.m_mutex);
    m_server.m_config.strict = mode;
}

void TestControl::scriptBox(const std::string& box, std::vector<int> slots) {
    std::lock_guard<std::recursive_mutex> lock(m_server.m_mutex);
    m_server.m_contentMethods.scriptBox(box, std::move(slots));
}

bool TestControl::rollRankPeriod(int category) {
    std::lock_guard<std::recursive_mutex> lock(m_server.m_mutex);
    Database& db = m_server.m_db;
    // When begin() fails there is no transaction to undo, hence the plain return. After that, a
    // failed roll or commit is rolled back, so a period is either rolled completely or not at all.
    if (!db.begin()) return false;
    if (!RankMethods::roll(db, category, m_server.m_clock.nowMs()) || !db.commit()) {
        db.rollback();
        return false;
    }
    return true;
}

bool TestControl::setRankPeriodKind(int category, const std::string& kind) {
    // An unknown kind is turned away before the lock is taken and nothing is stored.
    if (kind != "none" && kind != "daily" && kind != "weekly" && kind != "monthly") return false;
    std::lock_guard<std::recursive_mutex> lock(m_server.m_mutex);
    // When the category exists, its period end is cleared along with the change, so an end worked
    // out for the old kind does not outlive it.
    return m_server.m_db
        .prepare(
            "INSERT INTO rank_categories(category, period_kind) VALUES(?, ?) ON CONFLICT(category) "
            "DO UPDATE SET period_kind = excluded.period_kind, period_end_ms = NULL")
        .bind(1, category)
        .bind(2, kind)
        .run();
}

bool TestControl::setSetting(const std::string& key, const std::string& value) {
    std::lock_guard<std::recursive_mutex> lock(m_server.m_mutex);
    return writeSetting(m_server.m_db, key, value);
}

bool TestControl::setBanned(int64_t accountSeq, bool banned) {
    std::lock_guard<std::recursive_mutex> lock(m_server.m_mutex);
    // Status 2 marks a dropped account, which must not come back to life through an unban. The
    // change count then tells whether a row matched: an unknown or dropped account gives false,
    // while banning an already banned one still gives true.
    return m_server.m_db.prepare("UPDATE accounts SET status = ? WHERE seq = ? AND status <> 2")
               .bind(1, banned ? 1 : 0)
               .bind(2, accountSeq)
               .run() &&
           m_server.m_db.changes() == 1;
}

int64_t TestControl::accountOf(const std::string& loginId) {
    std::lock_guard<std::recursive_mutex> lock(m_server.m_mutex);
    std::optional<Account> account = m_server.m_accounts.byLoginId(loginId);
    // Returns 0 for an unknown login id. Check for it before using the result as
    // FaultRule::account, where 0 stands for every account.
    return account ? account->seq : 0;
}

bool TestControl::inspect(int64_t accountSeq, Json::Value& out) {
    std::lock_guard<std::recursive_mutex> lock(m_server.m_mutex);
    Database& db = m_server.m_db;
    std::optional<Account> account = m_server.m_accounts.bySeq(accountSeq);
    // For an unknown account, out keeps what it held before.
    if (!account) return false;
    out = Json::Value(Json::objectValue);
    out["seq"] = Json::Int64(account->seq);
    out["loginId"] = account->loginId;
    out["nickname"] = account->nickname;
    out["status"] = account->status;
    out["admin"] = account->isAdmin;
    // All the lists are read under the one lock, so together they show a single state with no
    // request in between. Each has a fixed order, which lets tests compare results directly.
    out["items"] = accountRows(
        db, "SELECT item_type, item_id, item_attr, count FROM items WHERE account_seq = ? ORDER BY item_type, item_id",
        accountSeq, {"type", "id", "attr", "count"});
    out["objects"] = accountRows(
        db, "SELECT idx, obj_type, obj_name, obj_data FROM objects WHERE account_seq = ? ORDER BY idx", accountSeq,
        {"idx", "type", "$name", "$data"});
    // The mails' keys stay out: they are the account's to answer with.
    out["mails"] = accountRows(db,
                               "SELECT from_seq, msg_text, item_id, item_cnt, state FROM mails WHERE to_seq = ? "
                               "ORDER BY reg_ms, auth_key",
                               accountSeq, {"from", "$text", "itemId", "itemCount", "state"});
    out["ranks"] = accountRows(
        db, "SELECT category, period_no, score FROM ranks WHERE account_seq = ? ORDER BY category, period_no",
        accountSeq, {"category", "period", "score"});
    out["friends"] = accountRows(
        db, "SELECT friend_login_id, friend_name FROM friends WHERE account_seq = ? ORDER BY friend_login_id",
        accountSeq, {"$loginId", "$nickname"});
    return true;
}

bool TestControl::reset(const std::string& fixtures, std::string& error) {
    std::lock_guard<std::recursive_mutex> lock(m_server.m_mutex);
    Database& db = m_server.m_db;
    // Sessions and remembered replies go before the accounts do. A reply kept in m_replies would
    // otherwise answer a repeated packet with data of an account that no longer exists.
    m_server.m_accounts.endAllSessions();
    m_server.m_replies.clear();
    // Every player table goes with its account.
    if (!db.begin() || !db.execute("DELETE FROM accounts") || !db.execute("UPDATE coupons SET used = 0") ||
        !db.execute("DELETE FROM meta WHERE key = 'fixture_version'") || !db.commit()) {
        m_server.rollBack();
        error = "cannot clear the accounts";
        return false;
    }
    // The session cache is emptied once more after the commit, so nothing in it refers to a
    // deleted account. loadFixtures() then takes the same lock again, which works because the
    // mutex is recursive. As the stored fixture version is deleted above,
    // loadFixturesWhenChanged() loads again too.
    m_server.m_accounts.forgetCachedSessions();
    return fixtures.empty() || m_server.loadFixtures(fixtures, error);
}

RequestLog& TestControl::requestLog() {
    return m_server.m_requestLog;
}

// Counts the calls of the log callback set in open(). A ":memory:" database gets no such callback,
// so there the number does not move.
int64_t TestControl::loggedCommits() const { return m_server.m_loggedCommits.load(); }

// --- GameServer --------------------------------------------------------------------------------

GameServer::GameServer(ServerConfig config, const Clock& clock)
    : m_config(std::move(config)),
      m_clock(clock),
      m_accounts(m_db),
      m_sessions{m_config.sessionIdleMs, m_config.sessionAbsoluteMs, m_config.sessionCap},
      m_context{m_db, m_accounts, m_config, m_random, m_sessions},
      m_accountMethods(m_context),
      m_itemMethods(m_context),
      m_objectMethods(m_context),
      m_shopMethods(m_context),
      m_rankMethods(m_context),
      m_mailMethods(m_context),
      m_contentMethods(m_context),
      m_friendMethods(m_context),
      m_testControl(*this) {
    m_requestLog.setEnabled(m_config.requestLog);
    // The handlers capture this, so the server must stay at its address for as long as it lives.
    registerMethods();
}

GameServer::~GameServer() {
    // The thread is joined before m_mutex is taken. maintain() needs that mutex for its writes, so
    // joining while holding it could wait forever. What the thread had not written yet is written
    // below, with a final checkpoint.
    stopMaintenance();
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_db.isOpen()) writePending(true);
}

void GameServer::stopMaintenance() {
    {
        // Setting the flag under the mutex prevents a lost wake-up: the thread cannot check its
        // condition, miss the flag and then go to sleep. The joinable() test allows a second call,
        // and a call when no thread was started.
        std::lock_guard<std::mutex> lock(m_maintenanceMutex);
        m_stopMaintenance = true;
    }
    m_maintenanceWake.notify_all();
    if (m_maintenance.joinable()) m_maintenance.join();
}

void GameServer::maintain() {
    // A checkpoint syncs the files on the server's lock: every request waits for it, tens of ms on a
    // busy disk. So it waits for a quiet moment, at most ten ticks while requests keep coming (and
    // at once when the log is long, as before).
    using Steady = std::chrono::steady_clock;
    const auto tick = std::chrono::milliseconds(m_config.maintenanceMs);
    // The server counts as quiet after one tick without a request, but after 250 ms at the latest:
    // a tick of 1000 ms gives 250 ms, a tick of 100 ms gives 100 ms.
    const auto quietFor = std::min<Steady::duration>(tick, std::chrono::milliseconds(250));
    Steady::time_point lastCheckpoint = Steady::now();
    std::unique_lock<std::mutex> lock(m_maintenanceMutex);
    while (!m_stopMaintenance) {
        // Wakes after a tick, on a stop, or as soon as the log callback reports a long log.
        m_maintenanceWake.wait_for(lock, tick, [this] { return m_stopMaintenance || m_checkpointDue; });
        if (m_stopMaintenance) break;
        const Steady::time_point now = Steady::now();
        const bool quiet = now - Steady::time_point(Steady::duration(m_lastRequest.load())) >= quietFor;
        // Nothing is checkpointed while the log is empty. With a tick of 1000 ms and requests that
        // never pause, the last condition forces a checkpoint 10 seconds after the previous one.
        const bool checkpoint =
            m_logPages > 0 && (m_checkpointDue || quiet || now - lastCheckpoint >= 10 * tick);
        // Cleared before the writing starts, so a log that grows long again in the meantime sets
        // it anew and is seen on the next round.
        m_checkpointDue = false;
        // The maintenance mutex has to be free here. A committing request holds m_mutex and takes
        // this one in the log callback, so waiting for m_mutex while holding it could deadlock;
        // writePending() also locks it itself, and it is not recursive.
        lock.unlock();
        {
            std::lock_guard<std::recursive_mutex> server(m_mutex);
            writePending(checkpoint);
        }
        if (checkpoint) lastCheckpoint = Steady::now();
        lock.lock();
    }
}

// The caller must hold m_mutex. Session uses are written before the checkpoint, so that their log
// pages are copied into the file with the rest.
void GameServer::writePending(bool checkpoint) {
    if (m_accounts.sessionUsesPending()) {
        if (!m_db.begin() || !m_accounts.flushSessionUses() || !m_db.commit()) rollBack();
    }
    if (checkpoint && m_db.checkpoint()) {
        // The page count is reset only after a successful checkpoint. After a failure it stays
        // above zero and maintain() tries again at its next quiet tick.
        std::lock_guard<std::mutex> lock(m_maintenanceMutex);
        m_logPages = 0;
    }
}

void GameServer::rollBack() {
    // Cached sessions may reflect changes that the rollback has just undone, so the cache is
    // dropped with them. Use this rather than the bare database rollback wherever sessions may
    // have been touched.
    m_db.rollback();
    m_accounts.forgetCachedSessions();
}

void GameServer::registerMethods() {
    // Every method the client knows answers; those without state of their own yet answer success
    // with the time, so a client reading them sees no data rather than a failed request.
    for (const MethodInfo& method : allMethods()) m_handlers[method.name] = [](Call&) { return code::kOk; };
    // These assignments replace the defaults entered by the loop above, so they have to come after
    // it.
    m_handlers["gameinfo"] = [this](Call& c) { return m_accountMethods.gameInfo(c); };
    m_handlers["serverversion"] = [this](Call& c) { return m_accountMethods.serverVersion(c); };
    m_handlers["login"] = [this](Call& c) { return m_accountMethods.login(c); };
    m_handlers["devicedata"] = [this](Call& c) { return m_accountMethods.deviceData(c); };
    m_handlers["userdata"] = [this](Call& c) { return m_accountMethods.userData(c); };
    m_handlers["userinfo"] = [this](Call& c) { return m_accountMethods.userInfo(c); };
    m_handlers["logout"] = [this](Call& c) { return m_accountMethods.logout(c); };
    m_handlers["userdropout"] = [this](Call& c) { return m_accountMethods.userDropOut(c); };
    m_handlers["itemsinfo"] = [this](Call& c) { return m_itemMethods.itemsInfo(c); };
    m_handlers["itemsdata"] = [this](Call& c) { return m_itemMethods.itemsData(c); };
    m_handlers["objectinfo"] = [this](Call& c) { return m_objectMethods.objectInfo(c); };
    m_handlers["objectdata"] = [this](Call& c) { return m_objectMethods.objectData(c); };
    m_handlers["shopinfos"] = [this](Call& c) { return m_shopMethods.shopInfos(c); };
    m_handlers["shopresult"] = [this](Call& c) { return m_shopMethods.shopResult(c); };
    m_handlers["pointshopinfo"] = [this](Call& c) { return m_shopMethods.pointShopInfo(c); };
    m_handlers["pointshopresult"] = [this](Call& c) { return m_shopMethods.pointShopResult(c); };
    m_handlers["ranksdata"] = [this](Call& c) { return m_rankMethods.ranksData(c); };
    m_handlers["ranksinfo"] = [this](Call& c) { return m_rankMethods.ranksInfo(c); };
    m_handlers["rankextra"] = [this](Call& c) { return m_rankMethods.rankExtra(c); };
    m_handlers["messagedata"] = [this](Call& c) { return m_mailMethods.messageData(c); };
    m_handlers["messageinfos"] = [this](Call& c) { return m_mailMethods.messageInfos(c); };
    m_handlers["messageresults"] = [this](Call& c) { return m_mailMethods.messageResults(c); };
    m_handlers["userfriendsinfo"] = [this](Call& c) { return m_friendMethods.friendsInfo(c); };
    m_handlers["userfriendsdata"] = [this](Call& c) { return m_friendMethods.friendsData(c); };
    m_handlers["objecteffect"] = [this](Call& c) { return m_contentMethods.objectEffect(c); };
    m_handlers["eventinfos"] = [this](Call& c) { return m_contentMethods.eventInfos(c); };
    m_handlers["pushdata"] = [this](Call& c) { return m_contentMethods.pushData(c); };
    m_handlers["pushinfo"] = [this](Call& c) { return m_contentMethods.pushInfo(c); };
    m_handlers["couponresult"] = [this](Call& c) { return m_contentMethods.couponResult(c); };
    m_handlers["csdata"] = [this](Call& c) { return m_contentMethods.csData(c); };
    m_handlers["randomboxresult"] = [this](Call& c) { return m_contentMethods.randomBoxResult(c); };
    m_handlers["randomboxinfo"] = [this](Call& c) { return m_contentMethods.randomBoxInfo(c); };
    m_handlers["messagepush"] = [this](Call& c) { return m_contentMethods.messagePush(c); };
    // Four methods share one handler. The Call carries its MethodInfo, so the handler can still
    // tell which one was asked for.
    for (const char* name : {"bannerinfos", "itemseffect", "textinfo", "fileinfo"}) {
        m_handlers[name] = [this](Call& c) { return m_contentMethods.records(c); };
    }
}

// The configuration is checked before the database is touched. Then the order matters: the schema
// has to be up to date before the templates are seeded, and the maintenance thread starts last,
// when there is a finished database to work on.
bool GameServer::open(const std::string& databasePath, std::string& error) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The client looks for these markers over the whole reply; the namespace is part of every reply.
    if (holdsMarker(m_config.serviceNamespace)) {
        error = "serviceNamespace holds a payload marker";
        return false;
    }
    for (const std::string* key : {&m_config.defaultKey, &m_config.payloadKey}) {
        // A key may be left empty; any other length than 16 stops the start here.
        if (!key->empty() && key->size() != 16) {
            error = "a payload key must be 16 characters";
            return false;
        }
    }
    if (m_config.loginPassword.empty()) serverLog("LoginPassword is not set: every login will be refused");
    // A change count is not negative, so -1 makes the first request read the maintenance setting.
    // Without this, a newly opened database could by chance show the count remembered from the one
    // before.
    m_maintenanceReadAt = -1;
    if (!m_db.open(databasePath, m_config.databaseBusyMs)) {
        error = "cannot open database " + databasePath;
        return false;
    }
    if (!migrateSchema(m_db)) {
        error = "cannot bring the database schema up to date";
        return false;
    }
    if (!m_db.begin() || !Provisioning::seedTemplates(m_db) || !m_db.commit()) {
        m_db.rollback();
        error = "cannot seed the new-account templates";
        return false;
    }
    // An in-memory database has no log file to copy back, so it needs neither callback nor thread.
    // The joinable() test keeps a second open() from assigning over a running thread, which would
    // end the program.
    if (databasePath != ":memory:" && !m_maintenance.joinable()) {
        // The callback runs during a commit, with m_mutex held, so it only notes the page count
        // and wakes the thread. A due checkpoint is signalled once, not again by each commit until
        // the thread has picked it up.
        m_db.onLogWritten([this](int pages) {
            ++m_loggedCommits;
            std::lock_guard<std::mutex> lock(m_maintenanceMutex);
            m_logPages = pages;
            if (pages >= kCheckpointPages && !m_checkpointDue) {
                m_checkpointDue = true;
                m_maintenanceWake.notify_one();
            }
        });
        // With maintenanceMs at 0 or below no thread runs; pending session uses and the log are
        // then written by the destructor.
        if (m_config.maintenanceMs > 0) m_maintenance = std::thread([this] { maintain(); });
    }
    return true;
}

bool GameServer::loadFixtures(const std::string& directory, std::string& error) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Both loaders share one transaction, so an error in the content files also takes back what
    // Provisioning had stored. The content loader gets a single time for the whole load.
    if (!m_db.begin()) {
        error = "database busy";
        return false;
    }
    ContentFixtures::Context context{m_db, m_accounts, m_config, m_random, m_clock.nowMs()};
    if (!Provisioning::loadFixtures(m_db, directory, error) ||
        !ContentFixtures::load(context, directory, error) || !m_db.commit()) {
        rollBack();
        // A failed commit leaves no text of its own, so the caller gets a general one. A loader's
        // more exact message is kept.
        if (error.empty()) error = "fixtures not stored";
        return false;
    }
    return true;
}

bool GameServer::loadFixturesWhenChanged(const std::string& directory, const std::string& fingerprint, bool& loaded,
                                         std::string& error) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The result is true both when the fixtures were loaded and when they were current already;
    // loaded tells the two apart. The version is recorded only after a successful load, so a
    // failed one is tried again next time.
    loaded = false;
    {
        // The inner block destroys the query before loadFixtures() begins its transaction.
        Statement query = m_db.prepare("SELECT value FROM meta WHERE key = 'fixture_version'");
        if (query.step() && query.text(0) == fingerprint) return true;
    }
    if (!loadFixtures(directory, error)) return false;
    if (!m_db.prepare("INSERT OR REPLACE INTO meta(key, value) VALUES('fixture_version', ?)").bind(1, fingerprint).run()) {
        error = "cannot record the fixture version";
        return false;
    }
    loaded = true;
    return true;
}

HttpReply GameServer::handle(const HttpRequest& request) {
    // Reading a request and writing its reply use none of the server's state: only the method runs
    // under the lock (in answer()), so that connections overlap their parsing and coding. With the
    // request log on, the whole request does, so that the entries keep the order the requests ran in.
    std::unique_lock<std::recursive_mutex> whole(m_mutex, std::defer_lock);
    RequestLogEntry log;
    // Read once, so that switching the log on or off during a request cannot leave an entry half
    // filled.
    bool logging = m_requestLog.enabled();
    if (logging) {
        whole.lock();
        log.timeMs = m_clock.nowMs();
        log.frontEnd = request.frontEnd;
        // The question mark is added only when there is a query: path "/a" with query "wsdl" is
        // logged as "/a?wsdl".
        log.url = request.path + (request.query.empty() ? "" : "?" + request.query);
        log.headers = request.headers;
        log.body = request.body;
    }
    HttpReply reply = answer(request, log, logging);
    if (logging) {
        log.status = reply.status;
        log.reply = reply.body;
        if (log.method == "login") {
            // The body and the document carry the login password.
            log.body = "(withheld)";
            log.document = "(withheld)";
            if (log.params.count("loginps")) log.params["loginps"] = "***";
        }
        m_requestLog.add(std::move(log));
    }
    return reply;
}

// Up to the point where the method is known, a bad request gets a plain HTTP status. From there on
// the client gets a normal reply envelope with an error code, even for an unreadable document;
// only strict mode in its rejecting setting still answers 400.
HttpReply GameServer::answer(const HttpRequest& request, RequestLogEntry& log, bool logging) {
    // Web pages are tried first because they are fetched with GET, which the next check refuses.
    if (request.path.rfind(kWebPath, 0) == 0)
        return webPage(request.method, request.path.substr(sizeof(kWebPath) - 1));
    if (request.method != "POST") return plainStatus(405, "method not allowed\n");
    const std::string& path = request.path;
    if (path.rfind(kServicesPath, 0) != 0) return plainStatus(404, "not found\n");
    const std::string service = path.substr(sizeof(kServicesPath) - 1);
    if (!isKnownService(service) || !hasWsdlQuery(request.query)) return plainStatus(404, "not found\n");
    if (request.body.size() > kMaxBodyBytes) return plainStatus(413, "body too large\n");

    Envelope envelope = parseEnvelope(request.body);
    if (!envelope.ok) {
        serverLog("request refused: " + envelope.error);
        return plainStatus(400, envelope.error + "\n");
    }
    const MethodInfo* method = findMethod(envelope.method);
    // A method that exists but belongs to another service is treated like an unknown one.
    if (!method || method->service != service) {
        serverLog("request refused: no method " + envelope.method.substr(0, 64) + " in " + service);
        return plainStatus(404, "no such method\n");
    }
    log.method = method->name;

    const PayloadKeys keys{m_config.defaultKey, m_config.payloadKey, m_config.gameId};
    DecodedPayload payload = decodePayload(envelope.payload, keys);
    // The level is noted here because an unreadable request has its form replaced by the plain one
    // further down.
    log.level = payloadLevel(payload.form);
    Document document;
    // Starts with the decoding error. If decoding failed, parseDocument() is skipped by the && and
    // this text stays; otherwise the parser reports its own problem in it.
    std::string problem = payload.error;
    bool readable =
        payload.ok && parseDocument(payload.document, method->name, method->rowElement, document, problem);
    if (!readable) {
        // Any form reads on the client; the plain one needs no key the request may have got wrong.
        payload.form = PayloadForm::Plain;
        serverLog(method->name + ": request refused: " + problem);
    }
    if (logging) {
        log.document = payload.document;
        log.params = document.params;
        log.rows = document.rows;
    }
    // In every mode but Off the findings go into the log, the first one with a count of the rest.
    // Reject also ends the request here, before the server lock is taken, so no state has changed.
    if (m_config.strict != StrictMode::Off) {
        log.strictFindings = readable ? strictFindings(request, *method, m_config.serviceNamespace,
                                                       payload.form, keys, document)
                                      : std::vector<std::string>{"inner document: " + problem};
        if (!log.strictFindings.empty()) {
            serverLog(method->name + ": strict: " + log.strictFindings.front() +
                      (log.strictFindings.size() > 1
                           ? " (and " + std::to_string(log.strictFindings.size() - 1) + " more)"
                           : ""));
            if (m_config.strict == StrictMode::Reject)
                return plainStatus(400, "not the client's request form\n");
        }
    }
    // Tells maintain() when the server was last busy. Web pages and requests refused above do not
    // count. Relaxed order is enough, since no other data is published through this value.
    m_lastRequest.store(std::chrono::steady_clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    Call call{*method, document};
    HttpReply reply;
    // An unreadable request skips runMethod() and goes out with this code.
    int error = code::kRefused;
    std::optional<FaultRule> shaping;
    {
        std::unique_lock<std::recursive_mutex> lock = lockSoon(m_mutex);
        // The pointer leads into the reply cache and holds only under this lock; runMethod()
        // copies the answer out before the block ends. Requests without a session are not looked
        // up.
        const ReplyCache::Answer* repeated =
            readable && method->needsSession ? m_replies.find(call.param("authid"), request.body) : nullptr;
        // Runs under the lock because it compares with m_lastPkcount, which the requests of all
        // connections share.
        notePkcount(*method, document.params, log, repeated != nullptr);
        call.nowMs = m_clock.nowMs();
        if (readable) error = runMethod(*method, call, log, reply, shaping, repeated, request.body);
    }
    log.error = error;
    log.account = call.account.seq;

    const bool ok = error == code::kOk;
    if (!ok) {
        // Drops what a method filled in before it failed, and also the data of a method that
        // succeeded but got an error from an after-commit fault.
        call.reply.clear();
        call.rows.clear();
    }
    std::string rowElement = method->rowElement;
    PayloadForm form = payload.form;
    if (shaping) {
        const FaultRule& fault = *shaping;
        if (fault.rowError != 0) {
            const std::string key = method->name == "messageresults" ? "ERROR" : "error";
            for (size_t i = 0; i < call.rows.size(); ++i) {
                // With row 1 only the second row changes, with -1 every row does, and an index
                // beyond the last row changes none.
                if (fault.row < 0 || static_cast<size_t>(fault.row) == i) call.rows[i][key] = std::to_string(fault.rowError);
            }
        }
        if (fault.reply == FaultRule::Reply::ManyRootAttributes) {
            // Adding to 1000 gives the names x1000 to x1299, all of the same length and different
            // from each other.
            for (int i = 0; i < 300; ++i) call.reply["x" + std::to_string(1000 + i)] = "1";
        }
        if (fault.reply == FaultRule::Reply::RowsWithoutAttributes) {
            // This comes after the row error above, so with both set the rows end up empty.
            for (Attributes& row : call.rows) row.clear();
        }
        // A row element "item" becomes "items"; a method without one gets "row".
        if (fault.reply == FaultRule::Reply::WrongRowElement) rowElement = rowElement.empty() ? "row" : rowElement + "s";
        if (fault.form) form = *fault.form;
    }
    // For a repeated packet call.nowMs is the time of the first answer, so the repetition carries
    // the same timestamp.
    std::string inner =
        buildReplyDocument(method->name, rowElement, error, formatTimestamp(call.nowMs), call.reply, call.rows);
    std::string payloadText;
    // The attributes are cut out before the coding below, while the document is still plain text.
    if (shaping && shaping->reply == FaultRule::Reply::NoError) dropRootAttribute(inner, "error");
    if (shaping && shaping->reply == FaultRule::Reply::NoTime) dropRootAttribute(inner, "time");
    if (shaping && form == PayloadForm::Base64 &&
        (shaping->lineLength >= 0 || shaping->reply == FaultRule::Reply::GuardOffCollision)) {
        std::string text = relaidBase64(inner, shaping->lineLength < 0 ? 72 : shaping->lineLength);
        if (shaping->reply == FaultRule::Reply::GuardOffCollision) {
            // A reply's own text is ASCII, whose Base64 never holds the marker: it is put in, at a
            // group boundary, where the guard would have broken it.
            text.insert(text.size() / 8 * 4, "S128/");
        } else {
            text = guardAesMarkers(text);
        }
        // This path goes around encodeReplyPayload(), so the Base64 marker has to be put in front
        // by hand.
        payloadText = "S064/" + text;
    } else if (!encodeReplyPayload(inner, form, keys, payloadText)) {
        // If the chosen form cannot be encoded, the client still gets an answer, in the plain
        // form.
        encodeReplyPayload(inner, PayloadForm::Plain, keys, payloadText);
    }
    reply.body = buildReplyEnvelope(method->name, m_config.serviceNamespace, payloadText);
    // Comes last because it works on the complete envelope, or replaces it.
    if (shaping) shapeReply(*shaping, *method, reply);
    return reply;
}

HttpReply GameServer::webPage(const std::string& method, const std::string& name) const {
    if (method != "GET") return plainStatus(405, "method not allowed\n");
    // A bad name gets the same 404 as a page that does not exist or is too large.
    if (m_config.webDirectory.empty() || !plainFileName(name)) return plainStatus(404, "not found\n");
    std::ifstream in(m_config.webDirectory + "/" + name, std::ios::binary);
    if (!in) return plainStatus(404, "not found\n");
    std::string body;
    char buffer[65536];
    // The last read usually comes up short and fails, yet has delivered bytes, hence the look at
    // gcount(). A file of 70000 bytes arrives as 65536 and 4464; the third read delivers 0 and
    // ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        body.append(buffer, static_cast<size_t>(in.gcount()));
        if (body.size() > kMaxWebFileBytes) return plainStatus(404, "not found\n");
    }
    HttpReply reply;
    reply.contentType = contentTypeOf(name);
    // Images and unknown types are passed on byte for byte, since a replacement inside binary data
    // would damage them.
    reply.body = reply.contentType.rfind("text/", 0) == 0 ? m_config.servedAddresses(std::move(body)) : std::move(body);
    return reply;
}

// The checks run in a fixed order: fault before the method, missing auth id, maintenance, repeated
// packet or real run, fault after the commit. A fault can therefore hit a request that would have
// been refused anyway, and maintenance also stops repeated packets.
int GameServer::runMethod(const MethodInfo& method, Call& call, RequestLogEntry& log, HttpReply& transport,
                          std::optional<FaultRule>& shaping, const ReplyCache::Answer* repeated,
                          const std::string& body) {
    call.authId = call.param("authid");
    // Only a rule that names an account needs the session's account before the session is used.
    int64_t peeked = 0;
    if (method.needsSession && !call.authId.empty() && !m_faults.empty()) {
        // An unknown session counts as account 0. Looking is skipped when there are no rules,
        // which spares normal operation the extra work.
        peeked = m_accounts.peekSession(call.authId).value_or(0);
    }

    // Combines the faults of both phases: delays add up, so 100 ms before and 50 ms after make
    // 150, and one drop is enough to drop the reply. For shaping the first rule that asks for it
    // wins.
    auto applyTransport = [&](const FaultRule& fault, const char* phase) {
        log.faults.push_back(std::string(phase) + " code " + std::to_string(fault.code) +
                             (fault.drop ? " drop" : "") +
                             (fault.delayMs ? " delay " + std::to_string(fault.delayMs) : "") +
                             (fault.reply != FaultRule::Reply::AsBuilt ? std::string(" ") + replyFaultName(fault.reply) : ""));
        if (fault.shapesReply() && !shaping) shaping = fault;
        transport.delayMs += fault.delayMs;
        transport.drop = transport.drop || fault.drop;
    };
    if (std::optional<FaultRule> fault = m_faults.take(method.name, peeked, false)) {
        applyTransport(*fault, "before");
        if (fault->code == code::kSession && fault->endSession) m_accounts.endSession(call.authId);
        // A code set in this phase ends the request before the method runs, so nothing of it is
        // applied. With code 0 the method goes on and only the delay, drop or shaping remains. The
        // account is filled in for the request log.
        if (fault->code != 0) {
            call.account.seq = peeked;
            return fault->code;
        }
    }
    // A missing auth id is answered like a session that has ended.
    if (method.needsSession && call.authId.empty()) return code::kSession;
    // Maintenance closes every method, game info included: the client shows its box and ends.
    if (m_db.totalChanges() != m_maintenanceReadAt) {
        // The setting is read again only when the database's change count has moved, which saves a
        // query on most requests. The new count is remembered right after the read.
        m_inMaintenance = readSetting(m_db, "maintenance", "0") == "1";
        m_maintenanceReadAt = m_db.totalChanges();
    }
    if (m_inMaintenance) return code::kConfiguration;
    int error = code::kOk;
    if (repeated) {
        // Answered as the first time, whatever became of the session since: the packet was applied
        // then, and its reply was lost on the way.
        log.repeated = true;
        call.account.seq = repeated->account;
        call.nowMs = repeated->nowMs;
        call.reply = repeated->reply;
        call.rows = repeated->rows;
        error = repeated->error;
    } else {
        // Runs the method and commits before anything is remembered, so a stored answer always
        // stands for changes that are in the database.
        error = applyMethod(method, call);
        // Only a packet of a live session is kept (an unknown auth id keeps nothing), and not one that
        // failed inside, whose retry may well go through.
        if (method.needsSession && call.account.seq != 0 && error != code::kSession && error != code::kInternal)
            m_replies.store(call.authId, body, {error, call.nowMs, call.account.seq, call.reply, call.rows});
    }
    // Comes after the answer was stored, so the cache holds the method's real result and not the
    // injected code. A client that sends the same packet again then gets the original answer,
    // unless another fault fires.
    if (std::optional<FaultRule> fault = m_faults.take(method.name, call.account.seq, true)) {
        applyTransport(*fault, "after commit");
        if (fault->code == code::kSession && fault->endSession) m_accounts.endSession(call.authId);
        if (fault->code != 0) error = fault->code;
    }
    return error;
}

int GameServer::applyMethod(const MethodInfo& method, Call& call) {
    // One transaction a request; one that changes nothing writes nothing (the session's use is kept in
    // memory), and checkpoints run on the maintenance thread. The session's expiry stands whatever the
    // method does; a savepoint keeps it apart from the method's own changes.
    if (!m_db.begin()) return code::kInternal;
    // If this fails, the method is skipped but the commit at the end still runs, so the removal of
    // an expired session stands.
    int error = method.needsSession ? useSession(call) : code::kOk;
    if (error == code::kOk && method.needsSession && !m_db.savepoint()) error = code::kInternal;
    if (error == code::kOk) {
        error = m_handlers[method.name](call);
        // The size is checked while the transaction is open, so a reply that is too large takes
        // the method's changes back with it.
        if (error == code::kOk && !replyWithinBounds(call)) error = code::kRefused;
        if (error != code::kOk) {
            // A refusal of the whole packet changes nothing.
            if (!method.needsSession || !m_db.rollbackToSavepoint()) rollBack();
        } else if (method.needsSession && !m_db.releaseSavepoint()) {
            // If the savepoint cannot be released, the whole transaction goes, the session's use
            // included.
            rollBack();
            error = code::kInternal;
        }
    }
    // After a complete rollback no transaction is open and there is nothing to commit. A failed
    // commit turns a success into an internal error, while an earlier refusal keeps its own code.
    if (m_db.inTransaction() && !m_db.commit()) {
        rollBack();
        if (error == code::kOk) error = code::kInternal;
    }
    return error;
}

int GameServer::useSession(Call& call) {
    std::optional<int64_t> seq = m_accounts.useSession(call.authId, call.nowMs, m_sessions);
    // An unknown or ended session and an account with status 2 look the same to the client, and
    // call.account is not filled in for them.
    std::optional<Account> account = seq ? m_accounts.bySeq(*seq) : std::nullopt;
    if (!account || account->status == 2) return code::kSession;
    call.account = *account;
    // A banned account (status 1) is refused only after call.account is set, so the request log
    // can name it.
    return account->status == 1 ? code::kConfiguration : code::kOk;
}

// Both limits are inclusive: with maxReplyRows at 100, a reply of 100 rows passes and one of 101
// is refused. The caller turns false into a refusal and undoes the method's changes.
bool GameServer::replyWithinBounds(const Call& call) const {
    size_t bytes = valueBytes(call.reply);
    for (const Attributes& row : call.rows) bytes += valueBytes(row);
    if (call.rows.size() <= static_cast<size_t>(m_config.maxReplyRows) &&
        bytes <= static_cast<size_t>(m_config.maxReplyBytes)) {
        return true;
    }
    serverLog(call.method.name + ": reply of " + std::to_string(call.rows.size()) + " rows, " + std::to_string(bytes) +
              " bytes refused: beyond the reply bounds");
    return false;
}

// Only leaves notes in the request log; a wrong counter never makes a request fail. Needs the
// server lock.
void GameServer::notePkcount(const MethodInfo& method, const Attributes& params, RequestLogEntry& log,
                             bool repeated) {
    auto found = params.find("pkcount");
    log.pkcount = found == params.end() ? "" : found->second;
    // A packet sent again carries its first number: it breaks no continuity.
    if (repeated) return;
    int32_t value = 0;
    if (!parseInt32(log.pkcount, value)) {
        // m_lastPkcount is left alone here, so the next packet is compared with the last readable
        // number.
        log.pkcountNote = "no pkcount";
        return;
    }
    // A login draws a fresh counter; gameinfo and serverversion leave it; everything else adds one.
    if (method.name == "login") {
        m_lastPkcount = value;
        return;
    }
    const bool unchanged = method.name == "gameinfo" || method.name == "serverversion";
    // After 41, gameinfo is expected to carry 41 and itemsinfo 42. Before any counter is known,
    // gameinfo and serverversion should send 0, and for other methods -1 switches the check off.
    const int64_t expected = m_lastPkcount < 0 ? (unchanged ? 0 : -1) : m_lastPkcount + (unchanged ? 0 : 1);
    if (expected >= 0 && value != expected) log.pkcountNote = "expected " + std::to_string(expected);
    // The received value is taken over even if it was not the expected one, so a single gap is
    // noted once and not for every packet that follows.
    if (!unchanged) m_lastPkcount = value;
}

}  // namespace server
