#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "bannerresult" of the Event service. Request: "authid", "category", "banneridx". Reply: parameters only.
class BannerResultPacket : public BasePacket {
public:
    BannerResultPacket();
    ~BannerResultPacket() override;
};

}  // namespace Kesto
