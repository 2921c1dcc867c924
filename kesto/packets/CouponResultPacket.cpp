/*
 * Prepares the "couponresult" call of the Event service, whose rows are "item".
 */
#include "kesto/packets/CouponResultPacket.h"

namespace Kesto {

CouponResultPacket::CouponResultPacket() : BasePacket("couponresult", "item", "Event") {}

CouponResultPacket::~CouponResultPacket() = default;

}  // namespace Kesto
