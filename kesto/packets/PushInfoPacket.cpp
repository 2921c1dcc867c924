/*
 * Ties the "pushinfo" exchange to the Push service, adding no state.
 */
#include "kesto/packets/PushInfoPacket.h"

namespace Kesto {

PushInfoPacket::PushInfoPacket() : BasePacket("pushinfo", "push", "Push") {}

PushInfoPacket::~PushInfoPacket() = default;

}  // namespace Kesto
