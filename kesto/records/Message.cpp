/*
 * Fills a mail and its attached item from one text row.
 */
#include "kesto/records/Message.h"

namespace Kesto {

Message::Message(const TextMap& row) {
    readField(row, "AUTH_KEY", AUTH_KEY);
    readField(row, "REQUEST_AUTH_SEQ", REQUEST_AUTH_SEQ);
    readField(row, "MSG_TEXT", MSG_TEXT);
    readField(row, "MSG_ATTR", MSG_ATTR);
    // The item's attributes sit beside the mail's own, so the whole row is passed on.
    item.setBaseItem(row);
    readField(row, "ACTIVE", ACTIVE);
    readField(row, "REG_TIME", REG_TIME);
    // Times stay as text and are not parsed here.
    readField(row, "END_TIME", END_TIME);
    readField(row, "MSG_TYPE", MSG_TYPE);
}

Message::~Message() = default;

}  // namespace Kesto
