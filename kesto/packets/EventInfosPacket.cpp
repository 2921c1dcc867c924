/*
 * Names the "eventinfos" call to Event and its "event" rows.
 */
#include "kesto/packets/EventInfosPacket.h"

namespace Kesto {

EventInfosPacket::EventInfosPacket() : BasePacket("eventinfos", "event", "Event") {}

EventInfosPacket::~EventInfosPacket() = default;

}  // namespace Kesto
