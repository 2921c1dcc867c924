/*
 * Sends the attached item as plain parameters, not rows, so a packet carries one item: a second
 * setItem changes nothing.
 */
#include "kesto/packets/MessageDataPacket.h"

namespace Kesto {

MessageDataPacket::MessageDataPacket() : BasePacket("messagedata", "default", "Event") {}

MessageDataPacket::~MessageDataPacket() = default;

void MessageDataPacket::setItem(int type, int id, int attr, long count) {
    setParam("itemtype", type);
    setParam("itemid", id);
    setParam("itemattr", attr);
    setParam("itemcnt", count);
}

}  // namespace Kesto
