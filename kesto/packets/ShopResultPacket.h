#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "shopresult" of the Shop service. Request: "authid", "billcode", "result". Reply rows: ShopResult.
class ShopResultPacket : public BasePacket {
public:
    ShopResultPacket();
    ~ShopResultPacket() override;
};

}  // namespace Kesto
