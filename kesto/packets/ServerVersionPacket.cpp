/*
 * Sets up the version query against Auth; BasePacket holds its whole state.
 */
#include "kesto/packets/ServerVersionPacket.h"

namespace Kesto {

ServerVersionPacket::ServerVersionPacket() : BasePacket("serverversion", "", "Auth") {}

ServerVersionPacket::~ServerVersionPacket() = default;

}  // namespace Kesto
