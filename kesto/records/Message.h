#pragma once

#include <string>

#include "kesto/records/BaseItem.h"

namespace Kesto {

// One mail of the mailbox, with its attached item.
class Message {
public:
    Message() = default;
    explicit Message(const TextMap& row);
    Message(const Message&) = default;
    Message& operator=(const Message&) = default;
    virtual ~Message();

    std::string AUTH_KEY;
    std::string REQUEST_AUTH_SEQ;
    std::string MSG_TEXT;
    std::string MSG_ATTR;
    BaseItem item;  // from "ITEM_TYPE", "ITEM_ID", "ITEM_ATTR", "ITEM_CNT"
    int ACTIVE = 0;
    std::string REG_TIME;
    std::string END_TIME;
    int MSG_TYPE = 0;
};

}  // namespace Kesto
