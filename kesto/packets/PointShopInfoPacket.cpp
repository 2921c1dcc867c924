/*
 * Names the "pointshopinfo" call to the Shop service and its "shop" rows.
 */
#include "kesto/packets/PointShopInfoPacket.h"

namespace Kesto {

PointShopInfoPacket::PointShopInfoPacket() : BasePacket("pointshopinfo", "shop", "Shop") {}

PointShopInfoPacket::~PointShopInfoPacket() = default;

}  // namespace Kesto
