#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "eventresultinfos" of the Event service. Request: "authid", "category", "eventidx". Reply rows:
// EventResult.
class EventResultPacket : public BasePacket {
public:
    EventResultPacket();
    ~EventResultPacket() override;
};

}  // namespace Kesto
