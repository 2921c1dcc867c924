/*
 * Passes "eventresultinfos", its key in createPacket, and two more texts to BasePacket.
 */
#include "kesto/EventResultPacket.h"

namespace Kesto {

EventResultPacket::EventResultPacket() : BasePacket("eventresultinfos", "event", "Event") {}

EventResultPacket::~EventResultPacket() = default;

}  // namespace Kesto
