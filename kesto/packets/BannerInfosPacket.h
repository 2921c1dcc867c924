#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "bannerinfos" of the Event service. Request: "authid". Reply rows: Banner.
class BannerInfosPacket : public BasePacket {
public:
    BannerInfosPacket();
    ~BannerInfosPacket() override;
};

}  // namespace Kesto
