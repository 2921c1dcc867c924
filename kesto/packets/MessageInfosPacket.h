#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "messageinfos" of the Event service. Request: "authid", "category", "expirydays", "pos", "count". Reply
// rows: Message.
class MessageInfosPacket : public BasePacket {
public:
    MessageInfosPacket();
    ~MessageInfosPacket() override;
};

}  // namespace Kesto
