#include "server/Accounts.h"

namespace server {

namespace {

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
    static const std::string sql = std::string(kAccountColumns) + "WHERE login_id = ? AND status <> 2";
    Statement query = m_db.prepare(sql);
    query.bind(1, loginId);
    if (!query.step()) return std::nullopt;
    return readAccount(query);
}

std::optional<Account> Accounts::bySeq(int64_t seq) {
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
    return m_db
        .prepare("UPDATE accounts SET auth_type = ?, app_id = ?, market_id = ?, game_ver = ?, last_login_ms = ? "
                 "WHERE seq = ?")
        .bind(1, authType)
        .bind(2, appId)
        .bind(3, marketId)
        .bind(4, gameVer)
        .bind(5, nowMs)
        .bind(6, seq)
        .run();
}

bool Accounts::nicknameTaken(const std::string& nickname, int64_t exceptSeq) {
    Statement query = m_db.prepare("SELECT 1 FROM accounts WHERE nickname = ? AND status <> 2 AND seq <> ?");
    query.bind(1, nickname).bind(2, exceptSeq);
    return query.step();
}

bool Accounts::setNickname(int64_t seq, const std::string& nickname, const std::string& imageUrl) {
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
    return m_db.prepare("UPDATE accounts SET status = 2 WHERE seq = ?").bind(1, seq).run() && endSessionsOf(seq);
}

std::optional<std::string> Accounts::openSession(int64_t seq, int64_t nowMs, const SessionPolicy& policy,
                                                 RandomSource& random) {
    // A collision is all but impossible from the CSPRNG, but a seeded source repeats itself after a
    // restart on the same database: draw again rather than fail the login. The insert itself finds out.
    std::string authId;
    bool stored = false;
    for (int attempt = 0; attempt <= 16 && !stored; ++attempt) {
        authId = random.hex(32);
        if (!m_db.prepare("INSERT INTO sessions(authid, account_seq, created_ms, last_used_ms, expires_ms) "
                          "VALUES(?, ?, ?, ?, ?) ON CONFLICT(authid) DO NOTHING")
                 .bind(1, authId)
                 .bind(2, seq)
                 .bind(3, nowMs)
                 .bind(4, nowMs)
                 .bind(5, nowMs + policy.absoluteMs)
                 .run()) {
            return std::nullopt;
        }
        stored = m_db.changes() == 1;
    }
    if (!stored) return std::nullopt;
    // Keep the newest `cap` sessions of the account: one client holds its own, the admin's and a
    // friend's at once, and other clients may log into the same account.
    if (!m_db.prepare("DELETE FROM sessions WHERE rowid IN (SELECT rowid FROM sessions WHERE account_seq = ? "
                      "ORDER BY created_ms DESC, rowid DESC LIMIT -1 OFFSET ?)")
             .bind(1, seq)
             .bind(2, policy.cap)
             .run()) {
        return std::nullopt;
    }
    return authId;
}

std::optional<int64_t> Accounts::useSession(const std::string& authId, int64_t nowMs, const SessionPolicy& policy) {
    int64_t seq = 0;
    bool live = false;
    {
        Statement query = m_db.prepare("SELECT account_seq, last_used_ms, created_ms FROM sessions WHERE authid = ?");
        query.bind(1, authId);
        if (!query.step()) return std::nullopt;
        seq = query.integer(0);
        // The policy in force decides, so that a test can shorten the lifetimes of open sessions.
        live = nowMs - query.integer(1) <= policy.idleMs && nowMs - query.integer(2) <= policy.absoluteMs;
    }
    if (!live) {
        endSession(authId);
        return std::nullopt;
    }
    m_db.prepare("UPDATE sessions SET last_used_ms = ? WHERE authid = ?").bind(1, nowMs).bind(2, authId).run();
    return seq;
}

std::optional<int64_t> Accounts::peekSession(const std::string& authId) {
    Statement query = m_db.prepare("SELECT account_seq FROM sessions WHERE authid = ?");
    query.bind(1, authId);
    if (!query.step()) return std::nullopt;
    return query.integer(0);
}

bool Accounts::endSession(const std::string& authId) {
    return m_db.prepare("DELETE FROM sessions WHERE authid = ?").bind(1, authId).run();
}

bool Accounts::endSessionsOf(int64_t seq) {
    return m_db.prepare("DELETE FROM sessions WHERE account_seq = ?").bind(1, seq).run();
}

bool Accounts::endAllSessions() { return m_db.execute("DELETE FROM sessions"); }

}  // namespace server
