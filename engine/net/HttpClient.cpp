/*
 * Copies each request sent on the main thread into a record for the worker thread and brings the
 * reply back to the main thread, where the completion runs. m_inFlight holds the requests under
 * their ids and stays on the main thread; the two threads meet in the Worker's queue, cancel list
 * and flags, under its mutex. An id no longer in m_inFlight marks a withdrawn request, so a late
 * reply to it is ignored. With the manual transport there is no worker, but its replies come
 * through deliver() too.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/net/CurlHttpTransport.h"
#include "engine/scene/MainThreadQueue.h"

namespace engine {
namespace {

// How long the worker sleeps in the transport between looks at its queue when nothing wakes it.
constexpr std::chrono::milliseconds kWorkerSlice{500};

}  // namespace

// Shared by the client, its thread and each Ticket, so a completion still queued after
// stopWorker() finds it alive. transport and maxParallel are set before the thread starts and stay
// as they are, so they are read without the mutex.
struct HttpClient::Worker {
    std::shared_ptr<HttpTransport> transport;
    std::size_t maxParallel = kDefaultMaxParallel;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable handedOver;
    std::deque<HttpRequestRecord> queue;
    std::vector<std::uint64_t> cancels;
    bool stop = false;
    int waiting = 0;  // completions in the main-thread queue, not run or dropped yet

    // Lives as long as its completion in the main-thread queue, however that ends.
    struct Ticket {
        explicit Ticket(std::shared_ptr<Worker> w) : worker(std::move(w)) {}
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;
        std::shared_ptr<Worker> worker;
        ~Ticket() {
            std::lock_guard<std::mutex> lock(worker->mutex);
            --worker->waiting;
        }
    };

    // Main thread: asks the running worker to look at its queue.
    void poke() {
        // An idle worker sleeps on the condition variable, a busy one inside transport->run(); the
        // caller can't tell which, so both are woken.
        wake.notify_one();
        transport->wake();
    }

    static void run(const std::shared_ptr<Worker>& w) {
        HttpTransport& transport = *w->transport;
        const HttpTransport::Done handOver = [&w](std::uint64_t id, HttpReply reply) {
            std::lock_guard<std::mutex> lock(w->mutex);
            if (w->stop) return;
            ++w->waiting;
            auto ticket = std::make_shared<Ticket>(w);
            postToMainThread([ticket, id, reply = std::move(reply)] { HttpClient::instance().deliver(id, reply); });
            w->handedOver.notify_all();
        };
        for (;;) {
            std::vector<std::uint64_t> cancels;
            std::vector<HttpRequestRecord> starts;
            {
                std::unique_lock<std::mutex> lock(w->mutex);
                // With transfers active there is no wait here: they move on only in run(), and the
                // queue is looked at between slices.
                if (transport.active() == 0)
                    w->wake.wait(lock, [&] { return w->stop || !w->queue.empty() || !w->cancels.empty(); });
                if (w->stop) return;
                cancels.swap(w->cancels);
                // The transport doesn't count the records taken in this pass yet, so starts.size()
                // is added: with 4 allowed and 3 active, one record is taken and the rest stay
                // queued.
                while (!w->queue.empty() && transport.active() + starts.size() < w->maxParallel) {
                    starts.push_back(std::move(w->queue.front()));
                    w->queue.pop_front();
                }
            }
            // Done without the mutex, so the transport doesn't hold up send() or cancel(). An id
            // withdrawn after its record was taken above is cancelled in a later pass, after its
            // start.
            for (std::uint64_t id : cancels) transport.cancel(id);
            for (const HttpRequestRecord& record : starts) transport.start(record);
            if (transport.active() > 0) transport.run(kWorkerSlice, handOver);
        }
    }
};

HttpClient& HttpClient::instance() {
    static auto* client = new HttpClient();  // never destroyed: the worker may outlive main()
    return *client;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    if (m_shutDown) {
        writeLog("http: the client has shut down, request \"%s\" dropped", request->tag().c_str());
        return;
    }
    HttpRequestRecord record;
    // Ids are not reused, and reset() leaves the counter alone, so a reply left in the main-thread
    // queue can't match a newer request.
    record.id = m_nextId++;
    record.method = request->method();
    record.url = request->url();
    record.headers = request->headers();
    record.body = request->body();
    record.tag = request->tag();
    // Rounded, not cut off: 1.2346 s gives 1235 ms.
    record.timeLimit = std::chrono::milliseconds(std::llround(m_timeLimitSeconds * 1000));
    record.maxReplyBytes = m_maxReplyBytes;
    m_inFlight.emplace(record.id, Retained<HttpRequest>(request));
    if (m_manual) {
        m_manual->accept(std::move(record));
        return;
    }
    // The worker starts with the first send that needs it. It copies m_maxParallel here, which is
    // why a later change waits for the next worker.
    if (!m_worker) {
        if (!m_transport) m_transport = std::make_shared<CurlHttpTransport>();
        m_worker = std::make_shared<Worker>();
        m_worker->transport = m_transport;
        m_worker->maxParallel = m_maxParallel;
        m_thread = std::thread([w = m_worker] { Worker::run(w); });
    }
    {
        std::lock_guard<std::mutex> lock(m_worker->mutex);
        m_worker->queue.push_back(std::move(record));
    }
    m_worker->poke();
}

std::size_t HttpClient::cancel(HttpRequest* request) {
    // One request may be in flight several times, each send under its own id. The ids are
    // collected first because withdraw() erases from the map being walked.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, r] : m_inFlight)
        if (r.get() == request) ids.push_back(id);
    for (std::uint64_t id : ids) withdraw(id);
    return ids.size();
}

std::size_t HttpClient::cancelOwnedBy(const RefCounted* owner) {
    // Requests without an owner have a null key, so a null owner would match all of them.
    if (!owner) return 0;
    std::vector<std::uint64_t> ids;
    for (const auto& [id, r] : m_inFlight)
        if (r->ownerKey() == owner) ids.push_back(id);
    for (std::uint64_t id : ids) withdraw(id);
    return ids.size();
}

void HttpClient::withdraw(std::uint64_t id) {
    // Released at the end of the call: its destructor may cancel more.
    Retained<HttpRequest> request;
    auto it = m_inFlight.find(id);
    if (it == m_inFlight.end()) return;
    request = std::move(it->second);
    m_inFlight.erase(it);
    if (m_manual) {
        m_manual->forget(id);
        return;
    }
    if (!m_worker) return;
    {
        std::lock_guard<std::mutex> lock(m_worker->mutex);
        auto queued = std::find_if(m_worker->queue.begin(), m_worker->queue.end(),
                                   [id](const HttpRequestRecord& r) { return r.id == id; });
        // A record still queued never reaches the transport. Otherwise the worker has taken it,
        // and its id is passed on even if the transfer has ended since, as the transport ignores
        // unknown ids.
        if (queued != m_worker->queue.end())
            m_worker->queue.erase(queued);
        else
            m_worker->cancels.push_back(id);
    }
    m_worker->poke();
}

void HttpClient::deliver(std::uint64_t id, HttpReply reply) {
    auto it = m_inFlight.find(id);
    if (it == m_inFlight.end()) return;  // cancelled, or dropped by a shutdown or a change of transport
    // Out of the map before the completion runs, so that it may send or cancel freely; the local
    // reference keeps the request alive until the return.
    Retained<HttpRequest> request = std::move(it->second);
    m_inFlight.erase(it);
    if (request->ownerGone()) {
        writeLog("http: the owner of request \"%s\" is gone, its completion is dropped", request->tag().c_str());
        return;
    }
    // Whatever transport gave it: a body over the cap never reaches the game.
    if (m_maxReplyBytes && reply.body.size() > m_maxReplyBytes) reply = HttpReply::failure(replyTooLargeText(m_maxReplyBytes));
    HttpResponse response(request.get(), std::move(reply));
    // A copy: the completion may reuse the request for another send.
    HttpRequest::Completion completion = request->completion();
    if (completion) completion(this, &response);
}

void HttpClient::setTimeLimit(double seconds) {
    // Written as a negation to catch NaN too, which fails every ordered comparison.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        writeLog("http: time limit %g s refused", seconds);
        return;
    }
    m_timeLimitSeconds = seconds;
}

void HttpClient::setMaxReplyBytes(std::size_t bytes) {
    // In a record 0 means no cap, so accepting it would lift the limit.
    if (bytes == 0) {
        writeLog("http: reply cap of 0 bytes refused");
        return;
    }
    m_maxReplyBytes = bytes;
}

// False at once without a worker. It doesn't run the completion: the caller still has to drain the
// main-thread queue.
bool HttpClient::waitForCompletion(std::chrono::milliseconds limit) {
    if (!m_worker) return false;
    std::unique_lock<std::mutex> lock(m_worker->mutex);
    return m_worker->handedOver.wait_for(lock, limit, [&] { return m_worker->waiting > 0; });
}

void HttpClient::setTransport(std::shared_ptr<HttpTransport> transport) {
    stopWorker();
    dropInFlight();
    m_manual.reset();
    // Set last, since stopWorker() clears m_transport. A null one makes the next send() create the
    // libcurl transport.
    m_transport = std::move(transport);
}

ManualHttp& HttpClient::useManualTransport() {
    // A repeated call keeps the present object with its pending and sent requests.
    if (!m_manual) {
        stopWorker();
        dropInFlight();
        m_manual = std::make_unique<ManualHttp>();
    }
    return *m_manual;
}

void HttpClient::shutdown() {
    stopWorker();
    dropInFlight();
    if (m_manual) m_manual->m_pending.clear();
    m_shutDown = true;
}

void HttpClient::reset() {
    stopWorker();
    dropInFlight();
    m_manual.reset();
    m_transport.reset();
    m_shutDown = false;
    m_timeLimitSeconds = kDefaultTimeLimitSeconds;
    m_maxReplyBytes = kDefaultMaxReplyBytes;
    m_maxParallel = kDefaultMaxParallel;
}

void HttpClient::stopWorker() {
    if (!m_worker) return;
    {
        // Under the mutex, so the worker can't miss the flag between testing its condition and
        // falling asleep. The join then waits until it has left the transport.
        std::lock_guard<std::mutex> lock(m_worker->mutex);
        m_worker->stop = true;
        m_worker->queue.clear();
    }
    m_worker->poke();
    if (m_thread.joinable()) m_thread.join();
    m_worker.reset();
    // The transport goes with its worker (ending what it still runs): the next worker gets a
    // fresh one of the same kind only when the caller installs it again.
    m_transport.reset();
}

void HttpClient::dropInFlight() {
    // Emptied by a swap, because releasing a request may run destructors that cancel others; those
    // find an empty map, not one being cleared.
    std::map<std::uint64_t, Retained<HttpRequest>> dropped;
    dropped.swap(m_inFlight);
}

}  // namespace engine
