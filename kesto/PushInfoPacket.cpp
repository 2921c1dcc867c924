/*
 * Builds the packet from three fixed strings handed to the BasePacket constructor.
 */
#include "kesto/PushInfoPacket.h"

namespace Kesto {

PushInfoPacket::PushInfoPacket() : BasePacket("pushinfo", "push", "Push") {}

PushInfoPacket::~PushInfoPacket() = default;

}  // namespace Kesto
