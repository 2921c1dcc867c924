/*
 * Sets up the purchase result exchange with the Shop service.
 */
#include "kesto/packets/ShopResultPacket.h"

namespace Kesto {

ShopResultPacket::ShopResultPacket() : BasePacket("shopresult", "shop", "Shop") {}

ShopResultPacket::~ShopResultPacket() = default;

}  // namespace Kesto
