#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "pointshopinfo" of the Shop service. Request: "authid", "category". Reply rows: PointShop.
class PointShopInfoPacket : public BasePacket {
public:
    PointShopInfoPacket();
    ~PointShopInfoPacket() override;
};

}  // namespace Kesto
