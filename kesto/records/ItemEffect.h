#pragma once

#include <string>

#include "kesto/records/TextMap.h"

namespace Kesto {

// One item effect of the server's item table.
class ItemEffect {
public:
    ItemEffect() = default;
    explicit ItemEffect(const TextMap& row);
    ItemEffect(const ItemEffect&) = default;
    ItemEffect& operator=(const ItemEffect&) = default;
    virtual ~ItemEffect();

    std::string ITEM_NAME;
    std::string ITEM_EFF;
    int ITEM_TYPE = 0;
    int ITEM_ID = 0;
};

}  // namespace Kesto
