#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "shopinfos" of the Shop service. Request: "authid", "category". Reply rows: Shop.
class ShopInfosPacket : public BasePacket {
public:
    ShopInfosPacket();
    ~ShopInfosPacket() override;
};

}  // namespace Kesto
