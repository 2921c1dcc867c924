/*
 * Sets up the "csdata" call to Event, row element "cs".
 */
#include "kesto/packets/CSDataPacket.h"

namespace Kesto {

CSDataPacket::CSDataPacket() : BasePacket("csdata", "cs", "Event") {}

CSDataPacket::~CSDataPacket() = default;

}  // namespace Kesto
