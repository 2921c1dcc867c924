#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "shoploginfos" of the Shop service. Never sent; exists for the reply dispatch.
class ShopLogInfosPacket : public BasePacket {
public:
    ShopLogInfosPacket();
    ~ShopLogInfosPacket() override;
};

}  // namespace Kesto
