/*
 * Ties the "pushdata" exchange to the Push service through BasePacket's constructor.
 */
#include "kesto/packets/PushDataPacket.h"

namespace Kesto {

PushDataPacket::PushDataPacket() : BasePacket("pushdata", "push", "Push") {}

PushDataPacket::~PushDataPacket() = default;

}  // namespace Kesto
