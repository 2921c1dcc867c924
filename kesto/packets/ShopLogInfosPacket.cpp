/*
 * Gives shop log replies a packet type, with "shoplog" as second string.
 */
#include "kesto/packets/ShopLogInfosPacket.h"

namespace Kesto {

ShopLogInfosPacket::ShopLogInfosPacket() : BasePacket("shoploginfos", "shoplog", "Shop") {}

ShopLogInfosPacket::~ShopLogInfosPacket() = default;

}  // namespace Kesto
