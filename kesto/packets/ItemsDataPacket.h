#pragma once

#include <memory>

#include "kesto/packets/BasePacket.h"
#include "kesto/records/ItemResult.h"

namespace Kesto {

// "itemsdata" of the Item service: changes item counts. Request: "authid" and item rows.
class ItemsDataPacket : public BasePacket {
public:
    ItemsDataPacket();
    ~ItemsDataPacket() override;

    // A row "itemtype", "itemid", "itemattr", "operator", "itemcount".
    void addItem(int operation, int type, int id, int attr, long count);
    // Row n as a record of the caller's; null when missing or empty.
    std::unique_ptr<ItemResult> getResult(int n) const;
};

}  // namespace Kesto
