#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace engine {

// What a transport sees of a request: a copy taken at send(), so the worker never touches the
// reference-counted request itself. The limits are the client's at the time of the send.
struct HttpRequestRecord {
    std::uint64_t id = 0;
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<std::string> headers;
    std::vector<char> body;
    std::string tag;
    std::chrono::milliseconds timeLimit{0};  // the whole transfer; 0: none
    std::size_t maxReplyBytes = 0;           // the reply body; 0: none
};

// The outcome of one transfer. `transferred` is false when no HTTP answer came (refused, cut off,
// not an http address, over a limit); errorText then says why.
struct HttpReply {
    bool transferred = false;
    int status = 0;
    std::vector<char> body;
    std::string errorText;

    static HttpReply withStatus(int status, const std::string& body = {});
    static HttpReply failure(const std::string& errorText);
};

// The error text of a reply body over its cap.
std::string replyTooLargeText(std::size_t maxReplyBytes);

// Performs transfers side by side for the client's worker thread. Every call but wake() comes from
// that one thread.
class HttpTransport {
public:
    using Done = std::function<void(std::uint64_t id, HttpReply reply)>;

    virtual ~HttpTransport() = default;
    // Begins a transfer; its outcome comes out of a later run().
    virtual void start(const HttpRequestRecord& request) = 0;
    // Ends a started transfer at once; its outcome never comes. An unknown id does nothing.
    virtual void cancel(std::uint64_t id) = 0;
    // Moves the started transfers on for at most `limit` (less once wake() is called) and hands
    // each one that ended to `done`.
    virtual void run(std::chrono::milliseconds limit, const Done& done) = 0;
    // Transfers started and not ended or cancelled.
    virtual std::size_t active() const = 0;
    // From any thread: a run() under way returns soon.
    virtual void wake() = 0;
};

}  // namespace engine
