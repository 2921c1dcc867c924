#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "server/ServerTypes.h"

namespace server {

// One request as the server saw and answered it. The login password is never kept: a login's raw
// body and inner document are withheld and its loginps is masked.
struct RequestLogEntry {
    uint64_t sequence = 0;
    int64_t timeMs = 0;
    std::string frontEnd;
    std::string url;
    Headers headers;
    std::string body;
    int level = -1;  // payload level, -1 when the envelope did not parse
    std::string document;
    std::string method;
    Attributes params;
    std::vector<Attributes> rows;
    std::string pkcount;
    std::string pkcountNote;  // set when the counter breaks the client's continuity rule
    int64_t account = 0;
    std::vector<std::string> faults;
    int status = 0;
    int error = 0;
    std::string reply;
};

// In memory, a ring of the last 10 000 requests; off unless enabled (tests).
class RequestLog {
public:
    static constexpr size_t kCapacity = 10000;

    void setEnabled(bool enabled);
    bool enabled() const;
    void add(RequestLogEntry entry);
    std::vector<RequestLogEntry> entries() const;
    // Entries of one method (and account, when not 0), in order.
    std::vector<RequestLogEntry> find(const std::string& method, int64_t account = 0) const;
    void clear();

private:
    mutable std::mutex m_mutex;
    bool m_enabled = false;
    uint64_t m_next = 1;
    std::deque<RequestLogEntry> m_entries;
};

}  // namespace server
