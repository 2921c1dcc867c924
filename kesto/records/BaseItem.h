#pragma once

#include <string>

#include "kesto/records/TextMap.h"

namespace Kesto {

// One item of the server's item store.
class BaseItem {
public:
    BaseItem() = default;
    BaseItem(int type, int id, int attr, int count);
    BaseItem(const BaseItem&) = default;
    BaseItem& operator=(const BaseItem&) = default;
    virtual ~BaseItem();

    void setBaseItem(const TextMap& row);

    int ITEM_TYPE = 0;
    int ITEM_ID = 0;
    int ITEM_ATTR = 0;
    int ITEM_CNT = 0;
};

}  // namespace Kesto
