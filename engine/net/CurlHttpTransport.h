#pragma once

#include <atomic>

#include "engine/net/HttpTransport.h"

namespace engine {

// The network transport: one libcurl easy handle, used only on the client's worker and reused for
// every transfer (connections are kept). Plain http only ("https://" fails), no proxy from the
// environment, no redirects, HTTP/1.1. A connection that takes over 10 s, or a transfer that moves
// less than a byte a second for 30 s, fails. The caller's header lines go out as written; the
// client's own Accept, Expect and Content-Type are left out unless the caller gives them, so a
// request holds Host, the caller's lines and, for a POST without a caller Content-Length, the
// length of the body.
class CurlHttpTransport : public HttpTransport {
public:
    CurlHttpTransport();
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    HttpReply perform(const HttpRequestRecord& request) override;
    // Ends the running transfer within about a second; every later one fails at once.
    void abort() override { m_abort = true; }

private:
    static int progress(void* self, long long, long long, long long, long long);

    void* m_easy = nullptr;  // CURL*
    std::atomic<bool> m_abort{false};
};

}  // namespace engine
