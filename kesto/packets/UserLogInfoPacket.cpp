/*
 * Gives "userloginfo" replies a packet type, sharing "log" with UserLogDataPacket.
 */
#include "kesto/packets/UserLogInfoPacket.h"

namespace Kesto {

UserLogInfoPacket::UserLogInfoPacket() : BasePacket("userloginfo", "log", "User") {}

UserLogInfoPacket::~UserLogInfoPacket() = default;

}  // namespace Kesto
