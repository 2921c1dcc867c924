#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "pointshopresult" of the Shop service. Request: "authid", "PRODUCT_ID". Reply rows: PointShopResult.
class PointShopResultPacket : public BasePacket {
public:
    PointShopResultPacket();
    ~PointShopResultPacket() override;
};

}  // namespace Kesto
