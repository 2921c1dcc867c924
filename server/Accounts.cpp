/*
 * Keeps accounts in the database and puts a memory cache in front of the sessions table. A new
 * session lives only in m_sessions, its id listed in m_unstored, and later uses of a stored one
 * are only marked pending, until flushSessionUses() writes new sessions, last uses and login
 * times. Each id in m_unstored must have its entry in m_sessions, so entries leave through
 * forget() or in a clear that comes with an emptied m_unstored. The two counters, m_unstoredCount
 * and m_pendingUses, must follow each such change. What has not been flushed is lost if the
 * process ends.
 */
#include "server/Accounts.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace server {

namespace {

// readAccount() reads these columns by position, so a change of order must be made in both. The
// trailing blank lets a WHERE clause follow directly, and IFNULL gives unset names and types a
// plain value.
const char kAccountColumns[] =
    "SELECT seq, login_id, IFNULL(nickname, ''), img_url, IFNULL(auth_type, 0), status, is_admin, "
    "first_login_pending FROM accounts ";

Account readAccount(const Statement& row) {
    Account account;
    account.seq = row.integer(0);
    account.loginId = row.text(1);
    account.nickname = row.text(2);
    account.imgUrl = row.text(3);
    account.authType = static_cast<int>(row.integer(4));
    account.status = static_cast<int>(row.integer(5));
    account.isAdmin = row.integer(6) != 0;
    account.firstLoginPending = row.integer(7) != 0;
    return account;
}

}  // namespace

std::optional<Account> Accounts::byLoginId(const std::string& loginId) {
    // Status 2 marks a dropped account. Its row stays in the table, so the searches by login id
    // and by nickname have to leave it out.
    static const std::string sql = std::string(kAccountColumns) + "WHERE login_id = ? AND status <> 2";
    Statement query = m_db.prepare(sql);
    query.bind(1, loginId);
    if (!query.step()) return std::nullopt;
    return readAccount(query);
}

std::optional<Account> Accounts::byNickname(const std::string& nickname) {
    if (nickname.empty()) return std::nullopt;
    static const std::string sql = std::string(kAccountColumns) + "WHERE nickname = ? AND status <> 2";
    Statement query = m_db.prepare(sql);
    query.bind(1, nickname);
    if (!query.step()) return std::nullopt;
    return readAccount(query);
}

std::optional<Account> Accounts::bySeq(int64_t seq) {
    // Looks at no status: a dropped account is still found by its number.
    static const std::string sql = std::string(kAccountColumns) + "WHERE seq = ?";
    Statement query = m_db.prepare(sql);
    query.bind(1, seq);
    if (!query.step()) return std::nullopt;
    return readAccount(query);
}

std::optional<int64_t> Accounts::create(const std::string& loginId, bool isAdmin, int64_t nowMs) {
    if (!m_db.prepare("INSERT INTO accounts(login_id, is_admin, first_login_pending, created_ms) VALUES(?, ?, ?, ?)")
             .bind(1, loginId)
             .bind(2, isAdmin ? 1 : 0)
             .bind(3, isAdmin ? 0 : 1)
             .bind(4, nowMs)
             .run()) {
        return std::nullopt;
    }
    return m_db.lastInsertId();
}

bool Accounts::recordLogin(int64_t seq, int authType, const std::string& appId, int marketId, int gameVer,
                           int64_t nowMs) {
    // The login time waits in memory for the next flush, and a second login before it replaces the
    // first. This keeps a repeated login from changing the row.
    m_pendingLogins[seq] = nowMs;
    // Written only when they change, which they rarely do.
    return m_db
        .prepare("UPDATE accounts SET auth_type = ?1, app_id = ?2, market_id = ?3, game_ver = ?4 WHERE seq = ?5 "
                 "AND (auth_type IS NOT ?1 OR app_id IS NOT ?2 OR market_id IS NOT ?3 OR game_ver IS NOT ?4)")
        .bind(1, authType)
        .bind(2, appId)
        .bind(3, marketId)
        .bind(4, gameVer)
        .bind(5, seq)
        .run();
}

bool Accounts::nicknameTaken(const std::string& nickname, int64_t exceptSeq) {
    Statement query = m_db.prepare("SELECT 1 FROM accounts WHERE nickname = ? AND status <> 2 AND seq <> ?");
    query.bind(1, nickname).bind(2, exceptSeq);
    return query.step();
}

bool Accounts::setNickname(int64_t seq, const std::string& nickname, const std::string& imageUrl) {
    // Name and image are written together, so an empty imageUrl clears the stored one.
    return m_db.prepare("UPDATE accounts SET nickname = ?, img_url = ? WHERE seq = ?")
        .bind(1, nickname)
        .bind(2, imageUrl)
        .bind(3, seq)
        .run();
}

bool Accounts::setDevice(int64_t seq, const std::string& model, const std::string& osVersion,
                         const std::string& os, const std::string& languageCode) {
    return m_db
        .prepare("UPDATE accounts SET device_model = ?, device_osver = ?, device_os = ?, device_lancode = ? "
                 "WHERE seq = ?")
        .bind(1, model)
        .bind(2, osVersion)
        .bind(3, os)
        .bind(4, languageCode)
        .bind(5, seq)
        .run();
}

bool Accounts::drop(int64_t seq) {
    // The sessions are ended only once the status is written; if either step fails the caller
    // hears false.
    return m_db.prepare("UPDATE accounts SET status = 2 WHERE seq = ?").bind(1, seq).run() && endSessionsOf(seq);
}

std::optional<std::string> Accounts::openSession(int64_t seq, int64_t nowMs, const SessionPolicy& policy,
                                                 RandomSource& random) {
    // A collision is all but impossible from the CSPRNG, but a seeded source repeats itself after a
    // restart on the same database: draw again rather than fail the login.
    std::string authId;
    for (int attempt = 0;; ++attempt) {
        // Attempts 0 to 16 make 17 draws before the login is given up.
        if (attempt > 16) return std::nullopt;
        authId = random.hex(32);
        // Both places must be asked, since a new session is only in memory and an older one may be
        // only in the file.
        if (m_sessions.count(authId)) continue;
        Statement existing = m_db.prepare("SELECT 1 FROM sessions WHERE authid = ?");
        existing.bind(1, authId);
        if (existing.step()) continue;
        // step() is also false on an error, so ok() has to confirm that the id is really free.
        if (!existing.ok()) return std::nullopt;
        break;
    }
    if (m_sessions.size() >= kMaxCachedSessions) {
        // Memory stays bounded: what is pending goes to the file, the rest is read again when used.
        if (!flushSessionUses()) return std::nullopt;
        m_sessions.clear();
    }
    m_sessions[authId] = {seq, nowMs, nowMs, nowMs + policy.absoluteMs, false, false};
    std::vector<std::string>& fresh = m_unstored[seq];
    fresh.push_back(authId);
    ++m_unstoredCount;

    // Keep the newest `cap` sessions of the account: one client holds its own, the admin's and a
    // friend's at once, and other clients may log into the same account. Those in the file are older
    // than those not yet in it.
    int64_t stored = 0;
    {
        Statement count = m_db.prepare("SELECT COUNT(*) FROM sessions WHERE account_seq = ?");
        count.bind(1, seq);
        if (!count.step()) return std::nullopt;
        stored = count.integer(0);
    }
    // `fresh` already counts the new session. With a cap of 4, 1 session stored and 5 fresh, the
    // excess is 2: the stored one goes first, then the oldest fresh one.
    int64_t excess = stored + static_cast<int64_t>(fresh.size()) - policy.cap;
    if (excess > 0 && stored > 0) {
        std::vector<std::string> oldest;
        {
            Statement query =
                m_db.prepare("SELECT authid FROM sessions WHERE account_seq = ? ORDER BY created_ms, rowid LIMIT ?");
            query.bind(1, seq).bind(2, excess);
            while (query.step()) oldest.push_back(query.text(0));
            if (!query.ok()) return std::nullopt;
        }
        // The ids were gathered first, so that no row is deleted while the query over the same
        // table is still being read.
        for (const std::string& old : oldest) {
            if (!endSession(old)) return std::nullopt;
            --excess;
        }
    }
    while (excess-- > 0 && !fresh.empty()) forget(m_sessions.find(fresh.front()));
    return authId;
}

// Returns the entry from memory, or loads it from the file. The pointer lasts only until that
// entry is erased or the cache is cleared, so use it before calling anything that may do so.
Accounts::CachedSession* Accounts::cachedSession(const std::string& authId) {
    auto found = m_sessions.find(authId);
    if (found != m_sessions.end()) return &found->second;
    Statement query =
        m_db.prepare("SELECT account_seq, created_ms, last_used_ms, expires_ms FROM sessions WHERE authid = ?");
    query.bind(1, authId);
    if (!query.step()) return nullptr;
    if (m_sessions.size() >= kMaxCachedSessions) {
        if (!flushSessionUses()) return nullptr;
        m_sessions.clear();
    }
    return &(m_sessions[authId] = {query.integer(0), query.integer(1), query.integer(2), query.integer(3)});
}

// The one place that drops a single entry and keeps both counters and m_unstored in step. The id
// is taken from the list before the erase, which destroys the key it is found by.
void Accounts::forget(std::unordered_map<std::string, CachedSession>::iterator entry) {
    if (entry->second.pending) --m_pendingUses;
    if (!entry->second.stored) {
        std::vector<std::string>& fresh = m_unstored[entry->second.seq];
        fresh.erase(std::find(fresh.begin(), fresh.end(), entry->first));
        --m_unstoredCount;
    }
    m_sessions.erase(entry);
}

bool Accounts::flushSessionUses() {
    // Everything is written before anything is marked written: a failure leaves it all pending.
    for (const auto& [seq, fresh] : m_unstored) {
        for (const std::string& authId : fresh) {
            const CachedSession& session = m_sessions.at(authId);
            // A flush that failed halfway may have left rows behind; the conflict clause lets the
            // next one pass over them.
            if (!m_db.prepare("INSERT INTO sessions(authid, account_seq, created_ms, last_used_ms, expires_ms) "
                              "VALUES(?, ?, ?, ?, ?) ON CONFLICT(authid) DO NOTHING")
                     .bind(1, authId)
                     .bind(2, seq)
                     .bind(3, session.createdMs)
                     .bind(4, session.lastUsedMs)
                     .bind(5, session.expiresMs)
                     .run()) {
                return false;
            }
        }
    }
    for (const auto& [authId, session] : m_sessions) {
        // Only stored sessions are ever pending, so the row to update exists unless it was deleted
        // from the file directly.
        if (session.pending && !m_db.prepare("UPDATE sessions SET last_used_ms = ? WHERE authid = ?")
                                    .bind(1, session.lastUsedMs)
                                    .bind(2, authId)
                                    .run()) {
            return false;
        }
    }
    for (const auto& [seq, atMs] : m_pendingLogins) {
        if (!m_db.prepare("UPDATE accounts SET last_login_ms = ? WHERE seq = ?").bind(1, atMs).bind(2, seq).run()) {
            return false;
        }
    }
    for (auto& [authId, session] : m_sessions) {
        session.pending = false;
        session.stored = true;
    }
    m_unstored.clear();
    m_unstoredCount = 0;
    m_pendingUses = 0;
    m_pendingLogins.clear();
    return true;
}

void Accounts::forgetCachedSessions() {
    // Drops only what can be read again. An unstored session stays, since the cache holds its only
    // copy; a pending last use is dropped with its entry.
    for (auto entry = m_sessions.begin(); entry != m_sessions.end();) {
        auto next = std::next(entry);
        if (entry->second.stored) forget(entry);
        entry = next;
    }
}

std::optional<int64_t> Accounts::useSession(const std::string& authId, int64_t nowMs, const SessionPolicy& policy) {
    CachedSession* session = cachedSession(authId);
    if (!session) return std::nullopt;
    // The policy in force decides, so that a test can shorten the lifetimes of open sessions.
    if (nowMs - session->lastUsedMs > policy.idleMs || nowMs - session->createdMs > policy.absoluteMs) {
        endSession(authId);
        return std::nullopt;
    }
    // A session not yet in the file takes its last use along when it is written.
    if (session->stored && !session->pending) ++m_pendingUses;
    session->pending = session->stored;
    session->lastUsedMs = nowMs;
    return session->seq;
}

std::optional<int64_t> Accounts::peekSession(const std::string& authId) {
    // Only looks up the owner: it neither renews the last use nor fills the cache, and leaves the
    // lifetimes to useSession().
    auto found = m_sessions.find(authId);
    if (found != m_sessions.end()) return found->second.seq;
    Statement query = m_db.prepare("SELECT account_seq FROM sessions WHERE authid = ?");
    query.bind(1, authId);
    if (!query.step()) return std::nullopt;
    return query.integer(0);
}

bool Accounts::endSession(const std::string& authId) {
    auto found = m_sessions.find(authId);
    if (found != m_sessions.end()) {
        // Copied before forget() destroys the entry. An unstored session has no row, so the
        // database need not be asked.
        const bool stored = found->second.stored;
        forget(found);
        if (!stored) return true;
    }
    return m_db.prepare("DELETE FROM sessions WHERE authid = ?").bind(1, authId).run();
}

bool Accounts::endSessionsOf(int64_t seq) {
    for (auto entry = m_sessions.begin(); entry != m_sessions.end();) {
        // Taken first, because erasing an entry invalidates its own iterator but not the others.
        auto next = std::next(entry);
        if (entry->second.seq == seq) forget(entry);
        entry = next;
    }
    // forget() has emptied this account's list and lowered the counter; this removes the empty
    // list itself.
    m_unstored.erase(seq);
    return m_db.prepare("DELETE FROM sessions WHERE account_seq = ?").bind(1, seq).run();
}

bool Accounts::endAllSessions() {
    // The maps are cleared whole, so the counters are set to 0 by hand. m_pendingLogins stays, as
    // login times belong to accounts and are still to be written.
    m_sessions.clear();
    m_unstored.clear();
    m_unstoredCount = 0;
    m_pendingUses = 0;
    return m_db.execute("DELETE FROM sessions");
}

}  // namespace server
