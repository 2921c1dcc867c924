#pragma once

#include <cstdint>
#include <optional>
#include <string>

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
// request's transaction.
class Accounts {
public:
    explicit Accounts(Database& db) : m_db(db) {}

    // The live (not dropped) account of a login id.
    std::optional<Account> byLoginId(const std::string& loginId);
    std::optional<Account> bySeq(int64_t seq);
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

private:
    Database& m_db;
};

}  // namespace server
