/*
 * Gives "userlogdata" replies a packet type bound to User.
 */
#include "kesto/packets/UserLogDataPacket.h"

namespace Kesto {

UserLogDataPacket::UserLogDataPacket() : BasePacket("userlogdata", "log", "User") {}

UserLogDataPacket::~UserLogDataPacket() = default;

}  // namespace Kesto
