/*
 * Its method name is "eventresultinfos", longer than the class name; rows are "event".
 */
#include "kesto/packets/EventResultPacket.h"

namespace Kesto {

EventResultPacket::EventResultPacket() : BasePacket("eventresultinfos", "event", "Event") {}

EventResultPacket::~EventResultPacket() = default;

}  // namespace Kesto
