/*
 * Describes the "devicedata" call to Auth, with row element "default".
 */
#include "kesto/packets/DevicePacket.h"

namespace Kesto {

DevicePacket::DevicePacket() : BasePacket("devicedata", "default", "Auth") {}

DevicePacket::~DevicePacket() = default;

}  // namespace Kesto
