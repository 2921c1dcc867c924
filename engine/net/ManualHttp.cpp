/*
 * Keeps sent requests in a pending list and posts the given answers to the main-thread queue, from
 * where they enter HttpClient::deliver() like a worker's.
 */
#include "engine/net/ManualHttp.h"

#include "engine/net/HttpClient.h"
#include "engine/base/Log.h"
#include "engine/scene/MainThreadQueue.h"

namespace engine {

void ManualHttp::accept(HttpRequestRecord record) {
    m_sent.push_back(record);
    m_pending.push_back(std::move(record));
}

void ManualHttp::forget(std::uint64_t id) {
    std::erase_if(m_pending, [id](const HttpRequestRecord& r) { return r.id == id; });
}

// The reference points into the pending list, so it holds only until the next send, answer or
// cancel.
const HttpRequestRecord& ManualHttp::request(std::size_t index) const {
    static const HttpRequestRecord none;
    if (index < m_pending.size()) return m_pending[index];
    writeLog("http fake: no pending request %zu", index);
    return none;
}

void ManualHttp::complete(std::size_t index, HttpReply reply) {
    if (index >= m_pending.size()) {
        writeLog("http fake: no pending request %zu to answer", index);
        return;
    }
    const std::uint64_t id = m_pending[index].id;
    // Later requests move down by one: after answering index 0, the former index 1 is the new 0.
    m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(index));
    postToMainThread([id, reply = std::move(reply)] { HttpClient::instance().deliver(id, reply); });
}

void ManualHttp::fail(std::size_t index, const std::string& errorText) {
    complete(index, HttpReply::failure(errorText));
}

void ManualHttp::serveAll(const Handler& handler) {
    std::vector<HttpRequestRecord> batch;
    // Swapped out so that a handler may send without changing the batch. If it cancels a request
    // of the batch, deliver() ignores that answer.
    batch.swap(m_pending);
    for (const HttpRequestRecord& record : batch) {
        HttpReply reply = handler ? handler(record) : HttpReply::failure("no handler");
        postToMainThread(
            [id = record.id, reply = std::move(reply)] { HttpClient::instance().deliver(id, reply); });
    }
}

}  // namespace engine
