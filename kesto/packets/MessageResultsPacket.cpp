/*
 * Queues one request row per mail and reads the outcome rows of the reply.
 */
#include "kesto/packets/MessageResultsPacket.h"

namespace Kesto {

MessageResultsPacket::MessageResultsPacket() : BasePacket("messageresults", "message", "Event") {}

MessageResultsPacket::~MessageResultsPacket() = default;

void MessageResultsPacket::addResult(const std::string& authKey, int result) {
    rows.push_back({{"authkey", authKey}, {"result", std::to_string(result)}});
}

// Request rows use lower-case keys, while reply rows are read by upper-case ones, so call this
// after SetData.
std::unique_ptr<MessageResult> MessageResultsPacket::getResult(int n) const {
    const TextMap* row = filledRow(n);
    if (!row) return nullptr;
    auto result = std::make_unique<MessageResult>();
    readField(*row, "AUTHKEY", result->AUTHKEY);
    readField(*row, "ERROR", result->ERROR);
    return result;
}

}  // namespace Kesto
