#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "randomboxresult" of the Shop service. Request: "authid", "category", "name", "count". Reply rows:
// RandomBoxResult.
class RandomBoxResultPacket : public BasePacket {
public:
    RandomBoxResultPacket();
    ~RandomBoxResultPacket() override;
};

}  // namespace Kesto
