#pragma once

#include <memory>
#include <string>

#include "kesto/packets/BasePacket.h"
#include "kesto/records/MessageResult.h"

namespace Kesto {

// "messageresults" of the Event service: takes mails. Request: "authid" and result rows.
class MessageResultsPacket : public BasePacket {
public:
    MessageResultsPacket();
    ~MessageResultsPacket() override;

    // A row "authkey", "result".
    void addResult(const std::string& authKey, int result);
    // Row n ("AUTHKEY", "ERROR") as a record of the caller's; null when missing or empty.
    std::unique_ptr<MessageResult> getResult(int n) const;
};

}  // namespace Kesto
