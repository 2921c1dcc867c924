#pragma once

#include <memory>

#include "kesto/packets/BasePacket.h"
#include "kesto/records/ItemInfo.h"

namespace Kesto {

// "itemsinfo" of the Item service: lists held items. Request: "authid" and the typed setters.
class ItemsInfoPacket : public BasePacket {
public:
    ItemsInfoPacket();
    ~ItemsInfoPacket() override;

    void setCategory(int category);  // "category"
    void setValue(int value);        // "value"
    // Row n as a record of the caller's; null when missing or empty.
    std::unique_ptr<ItemInfo> getResult(int n) const;
};

}  // namespace Kesto
