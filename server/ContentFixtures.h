#pragma once

#include <cstdint>
#include <string>

#include "server/Accounts.h"
#include "server/Database.h"
#include "server/RandomSource.h"
#include "server/ServerConfig.h"

namespace server {

// The global content tables and the fixture accounts, from the JSON files of a fixture folder:
//   design.json     {"records": [{"type", "id", "effect": {key: value} or "{k=v, ...}"}]}
//   pointshop.json  {"products": [{"id", "type", "name", "currency", "price", "salePrice", "listed",
//                                  "limit", "grants": [{"id", "count"}]}]}
//   shop.json       {"products": [{"billCode", "idx", "type", "price", "desc", "name", "img", "option1",
//                                  "grants"}]}
//   boxes.json      {"boxes": [{"name", "idx", "costItem", "cost", "maxCount", "type", "desc",
//                               "slots": [{"id", "count", "rate", "message", "objectId"}]}]}
//   events.json     {"events": [{"category", "idx", "title", "url"}]}
//   coupons.json    {"coupons": [{"code", "from", "to", "maxUses", "grants"}]}
//   ranks.json      {"categories": [{"category", "period": "none|daily|weekly|monthly"}]}
//   records.json    {"bannerinfos" | "itemseffect" | "textinfo" | "fileinfo": [{attribute: value}]}
//   accounts.json   {"accounts": [{"loginId" or "admin": true, "nickname", "items": [{"id", "count"}],
//                                  "objects": [{"type", "name", "data"}], "ranks": [{"category",
//                                  "score", "previous"}], "mails": [{"text", "itemId", "count",
//                                  "days", "system"}], "friends": [{"loginId", "name"}]}]}
// Each file present replaces its global tables as a whole; a missing file leaves them. An account
// of accounts.json that exists already is left as it is: fixtures never touch player data.
class ContentFixtures {
public:
    struct Context {
        Database& db;
        Accounts& accounts;
        const ServerConfig& config;
        RandomSource& random;
        int64_t nowMs = 0;
    };

    // Inside the caller's transaction. False with "FILE: PLACE: PROBLEM".
    static bool load(Context& context, const std::string& dir, std::string& error);
};

}  // namespace server
