/*
 * Names the "bannerresult" call for the Event service, with "banner" as row element.
 */
#include "kesto/packets/BannerResultPacket.h"

namespace Kesto {

BannerResultPacket::BannerResultPacket() : BasePacket("bannerresult", "banner", "Event") {}

BannerResultPacket::~BannerResultPacket() = default;

}  // namespace Kesto
