#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/HttpTransport.h"
#include "engine/net/ManualHttp.h"

namespace engine {

// The one shared HTTP client. One worker thread runs the transfers side by side, a few at a time
// (the rest wait, first in first out), so one stuck server delays nothing else. Each completion
// runs on the main thread (through the main-thread queue) as its transfer ends, never from inside
// send(). Every request has a total time limit and a cap on its reply body; a request whose owner
// is gone, or that was cancelled, completes never. The transport is libcurl unless another one is
// installed. shutdown() (at the end of the program) stops the worker and drops every completion not
// run yet. Everything but waitForCompletion() is for the main thread.
class HttpClient {
public:
    static constexpr double kDefaultTimeLimitSeconds = 30;
    static constexpr std::size_t kDefaultMaxReplyBytes = 16u << 20;  // 16 MiB
    static constexpr std::size_t kDefaultMaxParallel = 4;

    static HttpClient& instance();

    void send(HttpRequest* request);

    // Withdraws a request, or every request of an owner (HttpRequest::setOwner): a waiting one
    // never starts, a running one is ended, and no completion of theirs runs. Returns how many.
    std::size_t cancel(HttpRequest* request);
    std::size_t cancelOwnedBy(const RefCounted* owner);

    // Limits for the requests sent from now on. A time limit of 0 or less, or a cap of 0, is
    // refused with a log line.
    void setTimeLimit(double seconds);
    double timeLimit() const { return m_timeLimitSeconds; }
    void setMaxReplyBytes(std::size_t bytes);
    std::size_t maxReplyBytes() const { return m_maxReplyBytes; }
    // Transfers run at once (at least 1); takes effect with the next worker.
    void setMaxParallel(std::size_t count) { m_maxParallel = count ? count : 1; }

    // Both drop whatever is in flight. A transport runs on the worker; the manual one (tests) keeps
    // the requests until the test answers them.
    void setTransport(std::shared_ptr<HttpTransport> transport);
    ManualHttp& useManualTransport();

    // Requests sent whose completion has not run yet.
    std::size_t inFlight() const { return m_inFlight.size(); }
    // Blocks until the worker has handed a completion to the main thread that has not run yet, or
    // the limit has passed. For loops that have nothing else to do (loopback tests).
    bool waitForCompletion(std::chrono::milliseconds limit);

    // Ends the worker and drops pending work; later sends are dropped with a log line.
    void shutdown();
    bool isShutDown() const { return m_shutDown; }
    // Back to the start state (tests).
    void reset();

private:
    friend class ManualHttp;
    struct Worker;

    HttpClient() = default;
    void deliver(std::uint64_t id, HttpReply reply);
    void withdraw(std::uint64_t id);
    void stopWorker();
    void dropInFlight();

    std::map<std::uint64_t, Retained<HttpRequest>> m_inFlight;
    std::uint64_t m_nextId = 1;
    bool m_shutDown = false;
    double m_timeLimitSeconds = kDefaultTimeLimitSeconds;
    std::size_t m_maxReplyBytes = kDefaultMaxReplyBytes;
    std::size_t m_maxParallel = kDefaultMaxParallel;
    std::shared_ptr<HttpTransport> m_transport;
    std::shared_ptr<Worker> m_worker;
    std::thread m_thread;
    std::unique_ptr<ManualHttp> m_manual;
};

}  // namespace engine
