#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/Accounts.h"
#include "server/Database.h"
#include "server/MethodTable.h"
#include "server/RandomSource.h"
#include "server/ServerConfig.h"
#include "server/ServerTypes.h"
#include "server/Wire.h"

namespace server {

// What a method handler works with: the store, the settings and the draws.
struct ServerContext {
    Database& db;
    Accounts& accounts;
    const ServerConfig& config;
    RandomSource& random;
    const SessionPolicy& sessions;
};

// One request being answered. The handler fills `reply` (root attributes besides error and time)
// and `rows`, and returns the reply's error code; a code other than 0 undoes every change.
struct Call {
    Call(const MethodInfo& info, const Document& document) : method(info), request(document) {}

    const MethodInfo& method;
    const Document& request;
    int64_t nowMs = 0;
    Account account;     // the session's account (methods with a session)
    std::string authId;  // as sent
    Attributes reply;
    std::vector<Attributes> rows;

    // A request parameter, empty when absent.
    const std::string& param(const std::string& key) const;
};

// Strict decimal: an optional minus and 1-10 digits, within int32. The client sends nothing else.
bool parseInt32(const std::string& text, int32_t& value);
// The same with 1-19 digits, within int64.
bool parseInt64(const std::string& text, int64_t& value);

}  // namespace server
