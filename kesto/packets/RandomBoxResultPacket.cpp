/*
 * Sets up the random box draw with the same "box" string as RandomBoxInfoPacket.
 */
#include "kesto/packets/RandomBoxResultPacket.h"

namespace Kesto {

RandomBoxResultPacket::RandomBoxResultPacket() : BasePacket("randomboxresult", "box", "Shop") {}

RandomBoxResultPacket::~RandomBoxResultPacket() = default;

}  // namespace Kesto
