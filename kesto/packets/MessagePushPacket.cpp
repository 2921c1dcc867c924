/*
 * Names the "messagepush" call to Event and its "push" rows.
 */
#include "kesto/packets/MessagePushPacket.h"

namespace Kesto {

MessagePushPacket::MessagePushPacket() : BasePacket("messagepush", "push", "Event") {}

MessagePushPacket::~MessagePushPacket() = default;

}  // namespace Kesto
