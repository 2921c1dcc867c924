#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "objecttoitem" of the Item service. Never sent; exists for the reply dispatch.
class ObjectToItemPacket : public BasePacket {
public:
    ObjectToItemPacket();
    ~ObjectToItemPacket() override;
};

}  // namespace Kesto
