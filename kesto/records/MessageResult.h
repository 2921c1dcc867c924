#pragma once

#include <string>

namespace Kesto {

// The result of one mail taken; MessageResultsPacket::getResult fills it.
class MessageResult {
public:
    MessageResult() = default;
    MessageResult(const MessageResult&) = default;
    MessageResult& operator=(const MessageResult&) = default;
    virtual ~MessageResult();

    std::string AUTHKEY;
    int ERROR = 0;
};

}  // namespace Kesto
