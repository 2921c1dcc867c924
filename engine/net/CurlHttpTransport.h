#pragma once

#include <map>
#include <memory>

#include "engine/net/HttpTransport.h"

namespace engine {

// The network transport: libcurl's multi interface, so that transfers run side by side on the
// client's worker (a stuck one holds up nothing else) and connections are kept between them.
// Plain http only ("https://" fails), no proxy from the environment, no redirects, HTTP/1.1. A
// connection that takes over 10 s fails, and so does a transfer over its record's time limit or a
// reply body over its record's cap. A POST is never sent twice by libcurl itself (as it would on a
// kept connection that closes without an answer): the transfer fails instead. The caller's header lines go out as written; the client's own
// Accept, Expect and Content-Type are left out unless the caller gives them, so a request holds
// Host, the caller's lines and, for a POST without a caller Content-Length, the length of the body.
class CurlHttpTransport : public HttpTransport {
public:
    CurlHttpTransport();
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    void start(const HttpRequestRecord& request) override;
    void cancel(std::uint64_t id) override;
    void run(std::chrono::milliseconds limit, const Done& done) override;
    std::size_t active() const override { return m_transfers.size() + m_early.size(); }
    void wake() override;

private:
    struct Transfer;

    void* m_multi = nullptr;  // CURLM*
    std::map<std::uint64_t, std::unique_ptr<Transfer>> m_transfers;
    // Failures found at start (no handle, out of memory), handed out by the next run().
    std::vector<std::pair<std::uint64_t, HttpReply>> m_early;
};

}  // namespace engine
