#pragma once

#include "server/Call.h"

namespace server {

// The per-account item store: itemsinfo lists, itemsdata sets, adds and subtracts.
class ItemMethods {
public:
    explicit ItemMethods(ServerContext& context) : m_context(context) {}

    int itemsInfo(Call& call);
    // The rows apply in order, all or none; each reply row carries the total after its row.
    int itemsData(Call& call);

    // The ids the client itself sets with operator 0 (counters it keeps and overwrites).
    static bool settableItem(int itemId);

private:
    ServerContext& m_context;
};

}  // namespace server
