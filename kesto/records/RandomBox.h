#pragma once

#include <string>
#include <vector>

#include "kesto/records/BaseItem.h"
#include "kesto/records/TextMap.h"

namespace Kesto {

// One random box of the shop, with the items it starts with and the items it can give.
class RandomBox {
public:
    RandomBox() = default;
    explicit RandomBox(const TextMap& row);

    int IDX = 0;
    int TYPE = 0;
    std::string NAME;
    std::string DESC;
    int OPT_RESULT = 0;
    int OPT_TYPE = 0;
    int OPT_VALUE = 0;
    std::vector<BaseItem> initItems;   // "INIT_ITEMID" with "INIT_ITEMCNT"
    std::vector<BaseItem> pointItems;  // "POINT_ITEMID" with "POINT_ITEMCNT"
};

}  // namespace Kesto
