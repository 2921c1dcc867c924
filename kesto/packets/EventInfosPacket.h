#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "eventinfos" of the Event service. Request: "authid", "category". Reply rows: Event.
class EventInfosPacket : public BasePacket {
public:
    EventInfosPacket();
    ~EventInfosPacket() override;
};

}  // namespace Kesto
