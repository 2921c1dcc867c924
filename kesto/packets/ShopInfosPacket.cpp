/*
 * Sets up the shop listing, leaving parameters and rows to BasePacket.
 */
#include "kesto/packets/ShopInfosPacket.h"

namespace Kesto {

ShopInfosPacket::ShopInfosPacket() : BasePacket("shopinfos", "shop", "Shop") {}

ShopInfosPacket::~ShopInfosPacket() = default;

}  // namespace Kesto
