/*
 * Sets up the random box listing, passing "box" where shop packets pass "shop".
 */
#include "kesto/packets/RandomBoxInfoPacket.h"

namespace Kesto {

RandomBoxInfoPacket::RandomBoxInfoPacket() : BasePacket("randomboxinfo", "box", "Shop") {}

RandomBoxInfoPacket::~RandomBoxInfoPacket() = default;

}  // namespace Kesto
