#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "couponresult" of the Event service. Request: "authid", "code". Reply rows: EventResult.
class CouponResultPacket : public BasePacket {
public:
    CouponResultPacket();
    ~CouponResultPacket() override;
};

}  // namespace Kesto
