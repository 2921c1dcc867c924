/*
 * Names the "messageinfos" call to the Event service and its "message" rows.
 */
#include "kesto/packets/MessageInfosPacket.h"

namespace Kesto {

MessageInfosPacket::MessageInfosPacket() : BasePacket("messageinfos", "message", "Event") {}

MessageInfosPacket::~MessageInfosPacket() = default;

}  // namespace Kesto
