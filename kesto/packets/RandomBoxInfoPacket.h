#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "randomboxinfo" of the Shop service. Request: "authid", "category", "value". Reply rows: RandomBox.
class RandomBoxInfoPacket : public BasePacket {
public:
    RandomBoxInfoPacket();
    ~RandomBoxInfoPacket() override;
};

}  // namespace Kesto
