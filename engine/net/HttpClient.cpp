#include "engine/net/HttpClient.h"

#include "engine/net/CurlHttpTransport.h"
#include "engine/base/Log.h"
#include "engine/scene/MainThreadQueue.h"

namespace engine {

struct HttpClient::Worker {
    std::shared_ptr<HttpTransport> transport;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable handedOver;
    std::deque<HttpRequestRecord> queue;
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

    static void run(const std::shared_ptr<Worker>& w) {
        for (;;) {
            HttpRequestRecord record;
            {
                std::unique_lock<std::mutex> lock(w->mutex);
                w->wake.wait(lock, [&] { return w->stop || !w->queue.empty(); });
                if (w->stop) return;
                record = std::move(w->queue.front());
                w->queue.pop_front();
            }
            HttpReply reply = w->transport->perform(record);
            std::lock_guard<std::mutex> lock(w->mutex);
            if (w->stop) return;
            ++w->waiting;
            auto ticket = std::make_shared<Ticket>(w);
            postToMainThread([ticket, id = record.id, reply = std::move(reply)] {
                HttpClient::instance().deliver(id, reply);
            });
            w->handedOver.notify_all();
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
    HttpRequestRecord record{m_nextId++,         request->method(), request->url(),
                             request->headers(), request->body(),   request->tag()};
    m_inFlight.emplace(record.id, Retained<HttpRequest>(request));
    if (m_manual) {
        m_manual->accept(std::move(record));
        return;
    }
    if (!m_worker) {
        if (!m_transport) m_transport = std::make_shared<CurlHttpTransport>();
        m_worker = std::make_shared<Worker>();
        m_worker->transport = m_transport;
        m_thread = std::thread([w = m_worker] { Worker::run(w); });
    }
    {
        std::lock_guard<std::mutex> lock(m_worker->mutex);
        m_worker->queue.push_back(std::move(record));
    }
    m_worker->wake.notify_one();
}

void HttpClient::deliver(std::uint64_t id, HttpReply reply) {
    auto it = m_inFlight.find(id);
    if (it == m_inFlight.end()) return;  // dropped by a shutdown or a change of transport
    Retained<HttpRequest> request = std::move(it->second);
    m_inFlight.erase(it);
    HttpResponse response(request.get(), std::move(reply));
    // A copy: the completion may reuse the request for another send.
    HttpRequest::Completion completion = request->completion();
    if (completion) completion(this, &response);
}

bool HttpClient::waitForCompletion(std::chrono::milliseconds limit) {
    if (!m_worker) return false;
    std::unique_lock<std::mutex> lock(m_worker->mutex);
    return m_worker->handedOver.wait_for(lock, limit, [&] { return m_worker->waiting > 0; });
}

void HttpClient::setTransport(std::shared_ptr<HttpTransport> transport) {
    stopWorker();
    dropInFlight();
    m_manual.reset();
    m_transport = std::move(transport);
}

ManualHttp& HttpClient::useManualTransport() {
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
}

void HttpClient::stopWorker() {
    if (!m_worker) return;
    {
        std::lock_guard<std::mutex> lock(m_worker->mutex);
        m_worker->stop = true;
        m_worker->queue.clear();
    }
    m_worker->wake.notify_all();
    m_worker->transport->abort();
    if (m_thread.joinable()) m_thread.join();
    m_worker.reset();
    // An aborted transport refuses further transfers: the next worker gets a fresh default one.
    m_transport.reset();
}

void HttpClient::dropInFlight() {
    std::map<std::uint64_t, Retained<HttpRequest>> dropped;
    dropped.swap(m_inFlight);
}

}  // namespace engine
