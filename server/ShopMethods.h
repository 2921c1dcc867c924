#pragma once

#include <string>

#include "server/Call.h"

namespace server {

// The real-money shop (shopinfos, shopresult) and the point shop (pointshopinfo, pointshopresult,
// including the grant products the jobs buy for the player).
class ShopMethods {
public:
    explicit ShopMethods(ServerContext& context) : m_context(context) {}

    int shopInfos(Call& call);
    int shopResult(Call& call);
    int pointShopInfo(Call& call);
    int pointShopResult(Call& call);

    // The key under which a product's limit counts this purchase: empty when the limit allows it
    // again without a record ("none", or an "if_missing" item that is still missing), "-" when the
    // purchase is over its limit.
    static std::string limitKey(Database& db, int64_t seq, const std::string& rule, int64_t nowMs);

private:
    ServerContext& m_context;
};

}  // namespace server
