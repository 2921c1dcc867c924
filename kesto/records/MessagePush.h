#pragma once

#include <string>

namespace Kesto {

// The result of one push message; its reply handler fills it.
class MessagePush {
public:
    MessagePush() = default;
    MessagePush(const MessagePush&) = default;
    MessagePush& operator=(const MessagePush&) = default;
    virtual ~MessagePush();

    std::string authseq;
    int error = 0;
};

}  // namespace Kesto
