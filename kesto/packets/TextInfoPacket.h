#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "textinfo" of the Item service. Request: "authid", "category". Reply rows: Text.
class TextInfoPacket : public BasePacket {
public:
    TextInfoPacket();
    ~TextInfoPacket() override;
};

}  // namespace Kesto
