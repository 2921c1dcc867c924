/*
 * Passes "bannerinfos", its key in createPacket, and two more texts to BasePacket.
 */
#include "kesto/BannerInfosPacket.h"

namespace Kesto {

BannerInfosPacket::BannerInfosPacket() : BasePacket("bannerinfos", "banner", "Event") {}

BannerInfosPacket::~BannerInfosPacket() = default;

}  // namespace Kesto
