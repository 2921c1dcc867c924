#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "messagepush" of the Event service. Request: "authid", "message", "authseq". Reply rows: MessagePush.
class MessagePushPacket : public BasePacket {
public:
    MessagePushPacket();
    ~MessagePushPacket() override;
};

}  // namespace Kesto
