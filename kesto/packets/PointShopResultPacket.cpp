/*
 * Registers the point shop purchase reply by handing BasePacket its identifying strings.
 */
#include "kesto/packets/PointShopResultPacket.h"

namespace Kesto {

PointShopResultPacket::PointShopResultPacket() : BasePacket("pointshopresult", "shop", "Shop") {}

PointShopResultPacket::~PointShopResultPacket() = default;

}  // namespace Kesto
