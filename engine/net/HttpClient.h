#pragma once

#include <chrono>
#include <condition_variable>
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

// The one shared HTTP client. One worker thread performs the transfers one at a time, first in
// first out; each completion runs on the main thread (through the main-thread queue) in request
// order, never from inside send(). The transport is libcurl unless another one is installed.
// shutdown() (at the end of the program) stops the worker and drops every completion not run yet.
// Everything but waitForCompletion() is for the main thread.
class HttpClient {
public:
    static HttpClient& instance();

    void send(HttpRequest* request);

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
    void stopWorker();
    void dropInFlight();

    std::map<std::uint64_t, Retained<HttpRequest>> m_inFlight;
    std::uint64_t m_nextId = 1;
    bool m_shutDown = false;
    std::shared_ptr<HttpTransport> m_transport;
    std::shared_ptr<Worker> m_worker;
    std::thread m_thread;
    std::unique_ptr<ManualHttp> m_manual;
};

}  // namespace engine
