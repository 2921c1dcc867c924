#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace engine {

// What a transport sees of a request: a copy taken at send(), so the worker never touches the
// reference-counted request itself.
struct HttpRequestRecord {
    std::uint64_t id = 0;
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<std::string> headers;
    std::vector<char> body;
    std::string tag;
};

// The outcome of one transfer. `transferred` is false when no HTTP answer came (refused, cut off,
// not an http address); errorText then says why.
struct HttpReply {
    bool transferred = false;
    int status = 0;
    std::vector<char> body;
    std::string errorText;

    static HttpReply withStatus(int status, const std::string& body = {});
    static HttpReply failure(const std::string& errorText);
};

// Performs transfers for the client's worker thread, one at a time.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual HttpReply perform(const HttpRequestRecord& request) = 0;
    // Called from the main thread while perform() may be running: end it soon, as a failure.
    virtual void abort() {}
};

}  // namespace engine
