#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace engine {

// The HTTP client's transport for tests: no thread, nothing goes out. Sent requests wait here until
// the test answers them, in any order; each answer reaches its completion on the next drain of the
// main-thread queue (the next frame), in the order the test gives the answers. A cancelled request
// leaves the pending list.
class ManualHttp {
public:
    using Handler = std::function<HttpReply(const HttpRequestRecord&)>;

    // Requests not answered yet, oldest first; index 0 is the oldest.
    std::size_t pending() const { return m_pending.size(); }
    // An empty record (and a log line) when there is no such request.
    const HttpRequestRecord& request(std::size_t index) const;
    // Every request sent since the transport was installed, answered or not.
    const std::vector<HttpRequestRecord>& sent() const { return m_sent; }

    // An index past the pending requests answers nothing and writes a log line.
    void complete(std::size_t index, HttpReply reply);
    void complete(std::size_t index, int status, const std::string& body) {
        complete(index, HttpReply::withStatus(status, body));
    }
    void fail(std::size_t index, const std::string& errorText);
    // Answers every pending request, oldest first, with what the handler gives (an in-process
    // server). Requests sent by the completions wait for the next call.
    void serveAll(const Handler& handler);

private:
    friend class HttpClient;
    void accept(HttpRequestRecord record);
    void forget(std::uint64_t id);

    std::vector<HttpRequestRecord> m_pending;
    std::vector<HttpRequestRecord> m_sent;
};

}  // namespace engine
