#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "messagedata" of the Event service: sends a mail. Request: "authid", "toauthseq", "message",
// "attr", "validday" and the attached item. Reply: parameters only.
class MessageDataPacket : public BasePacket {
public:
    MessageDataPacket();
    ~MessageDataPacket() override;

    // "itemtype", "itemid", "itemattr", "itemcnt".
    void setItem(int type, int id, int attr, long count);
};

}  // namespace Kesto
