#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/Database.h"
#include "server/RandomSource.h"
#include "server/ServerTypes.h"

namespace server {

struct SessionPolicy {
    int64_t idleMs = 0;
    int64_t absoluteMs = 0;
    int cap = 8;
};

// Accounts and their sessions in the database. Callers hold the server lock and, for changes, the
// request's transaction. Sessions live in memory first and reach the file lazily (flushSessionUses),
// new ones, their last uses and the accounts' login times alike: none of it is player data (a session
// lost in a crash costs the client a silent new login), and a request that only reads, or a login to
// an account that exists, then writes nothing.
class Accounts {
public:
    explicit Accounts(Database& db) : m_db(db) {}

    // The live (not dropped) account of a login id.
    std::optional<Account> byLoginId(const std::string& loginId);
    std::optional<Account> bySeq(int64_t seq);
    // The live account holding a nickname; never one without a nickname.
    std::optional<Account> byNickname(const std::string& nickname);
    // A new account; its seq counts from 1000001 and is never reused.
    std::optional<int64_t> create(const std::string& loginId, bool isAdmin, int64_t nowMs);
    bool recordLogin(int64_t seq, int authType, const std::string& appId, int marketId, int gameVer, int64_t nowMs);
    // True when another live account holds the nickname.
    bool nicknameTaken(const std::string& nickname, int64_t exceptSeq);
    bool setNickname(int64_t seq, const std::string& nickname, const std::string& imageUrl);
    bool setDevice(int64_t seq, const std::string& model, const std::string& osVersion, const std::string& os,
                   const std::string& languageCode);
    // Soft removal: the data stays, the login id and nickname become free, the sessions end.
    bool drop(int64_t seq);

    // A new session of 32 lower-case hex characters; the oldest beyond the cap are evicted.
    std::optional<std::string> openSession(int64_t seq, int64_t nowMs, const SessionPolicy& policy,
                                           RandomSource& random);
    // The account of a live session, which is touched; an expired one is deleted on the way.
    std::optional<int64_t> useSession(const std::string& authId, int64_t nowMs, const SessionPolicy& policy);
    // Without touching or expiring (for test faults that name an account).
    std::optional<int64_t> peekSession(const std::string& authId);
    bool endSession(const std::string& authId);
    bool endSessionsOf(int64_t seq);
    bool endAllSessions();

    // Writes what memory holds ahead of the file, inside the caller's transaction. False on a
    // database error (it stays pending, unless the caller's rollback forgets it).
    bool flushSessionUses();
    bool sessionUsesPending() const { return m_pendingUses > 0 || m_unstoredCount > 0 || !m_pendingLogins.empty(); }
    // After a rolled-back transaction: what memory holds of stored sessions may no longer match the
    // file; the new ones not yet written are kept.
    void forgetCachedSessions();

private:
    struct CachedSession {
        int64_t seq = 0;
        int64_t createdMs = 0;
        int64_t lastUsedMs = 0;
        int64_t expiresMs = 0;
        bool pending = false;  // lastUsedMs not yet written
        bool stored = true;    // false: the session itself is not in the file yet
    };
    static constexpr size_t kMaxCachedSessions = 100000;

    CachedSession* cachedSession(const std::string& authId);
    void forget(std::unordered_map<std::string, CachedSession>::iterator entry);

    Database& m_db;
    std::unordered_map<std::string, CachedSession> m_sessions;
    // New sessions not yet in the file, per account, oldest first.
    std::unordered_map<int64_t, std::vector<std::string>> m_unstored;
    size_t m_unstoredCount = 0;
    size_t m_pendingUses = 0;
    std::unordered_map<int64_t, int64_t> m_pendingLogins;  // account -> login time not yet written
};

}  // namespace server
