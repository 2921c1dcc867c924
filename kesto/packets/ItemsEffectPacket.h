#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "itemseffect" of the Item service. Request: "authid", "category", "value". Reply rows: ItemEffect.
class ItemsEffectPacket : public BasePacket {
public:
    ItemsEffectPacket();
    ~ItemsEffectPacket() override;
};

}  // namespace Kesto
