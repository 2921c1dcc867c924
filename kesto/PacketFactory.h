#pragma once

#include <memory>
#include <string>

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// A new packet of the class that serves the method (names compared exactly); null for a name no
// class serves. "fileinfo" has a class, but the reply dispatch must not deliver its replies.
std::unique_ptr<BasePacket> createPacket(const std::string& method);

}  // namespace Kesto
