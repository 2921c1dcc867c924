/*
 * Ties the "bannerinfos" call to the Event service and "banner" rows.
 */
#include "kesto/packets/BannerInfosPacket.h"

namespace Kesto {

BannerInfosPacket::BannerInfosPacket() : BasePacket("bannerinfos", "banner", "Event") {}

BannerInfosPacket::~BannerInfosPacket() = default;

}  // namespace Kesto
