#pragma once

#include "kesto/records/BaseItem.h"

namespace Kesto {

// One held item; ItemsInfoPacket::getResult fills it.
class ItemInfo : public BaseItem {
public:
    ItemInfo() = default;
    ItemInfo(const ItemInfo&) = default;
    ItemInfo& operator=(const ItemInfo&) = default;
    ~ItemInfo() override;

    std::string UP_TIME;
};

}  // namespace Kesto
