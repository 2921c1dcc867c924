#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "itemobjectdata" of the Item service. Never sent; exists for the reply dispatch.
class ItemObjectDataPacket : public BasePacket {
public:
    ItemObjectDataPacket();
    ~ItemObjectDataPacket() override;
};

}  // namespace Kesto
