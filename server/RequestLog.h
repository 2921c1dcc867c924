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
    bool repeated = false;    // a packet the session had sent before: answered as then, not applied
    int64_t account = 0;
    std::vector<std::string> faults;
    std::vector<std::string> strictFindings;  // strict mode: how the request differs from the client's
    int status = 0;
    int error = 0;
    std::string reply;
};

// In memory, a ring of the last 10 000 requests within a byte budget (the oldest go first); off
// unless enabled (tests, diagnostics). A raw body, document or reply beyond kMaxTextBytes keeps its
// start and says how long it was; parsed params and rows stay whole.
class RequestLog {
public:
    static constexpr size_t kCapacity = 10000;
    static constexpr size_t kMaxTextBytes = 64 * 1024;
    static constexpr size_t kDefaultByteLimit = 64 * 1024 * 1024;

    void setByteLimit(size_t bytes);
    // What the kept entries hold, as counted against the budget.
    size_t bytes() const;
    static size_t sizeOf(const RequestLogEntry& entry);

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
    size_t m_byteLimit = kDefaultByteLimit;
    size_t m_bytes = 0;
    std::deque<RequestLogEntry> m_entries;
    std::deque<size_t> m_sizes;

    void evictWhileOver(size_t entries, size_t bytes);
};

}  // namespace server
