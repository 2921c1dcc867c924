/*
 * Answers requests whose URL starts with a prefix from a route function and passes the others to a
 * fallback transport, or fails them without one. start() only stores an answer, and the next run()
 * hands it out. A route that gives no reply makes the request lost: it stays active, without an
 * outcome, until it is cancelled.
 */
#include "engine/net/RoutedHttpTransport.h"

#include <algorithm>

namespace engine {

RoutedHttpTransport::RoutedHttpTransport(std::string urlPrefix, Route route,
                                         std::shared_ptr<HttpTransport> fallback)
    : m_prefix(std::move(urlPrefix)), m_route(std::move(route)), m_fallback(std::move(fallback)) {}

void RoutedHttpTransport::start(const HttpRequestRecord& request) {
    if (request.url.rfind(m_prefix, 0) != 0) {
        if (m_fallback) return m_fallback->start(request);
        m_answered.emplace_back(request.id, HttpReply::failure("no route to " + request.url));
        return;
    }
    std::optional<HttpReply> reply = m_route ? m_route(request) : std::nullopt;
    if (!reply) {
        m_lost.insert(request.id);
        return;
    }
    if (request.maxReplyBytes && reply->body.size() > request.maxReplyBytes)
        reply = HttpReply::failure(replyTooLargeText(request.maxReplyBytes));
    m_answered.emplace_back(request.id, std::move(*reply));
}

void RoutedHttpTransport::cancel(std::uint64_t id) {
    m_lost.erase(id);
    const auto before = m_answered.size();
    std::erase_if(m_answered, [id](const auto& entry) { return entry.first == id; });
    // An id not among the stored answers may belong to the fallback; for a lost one this call does
    // nothing there.
    if (m_fallback && before == m_answered.size()) m_fallback->cancel(id);
}

void RoutedHttpTransport::run(std::chrono::milliseconds limit, const Done& done) {
    // Stored answers go out at once, without waiting or running the fallback, which gets its turn
    // in a later call.
    if (m_answered.empty()) {
        if (m_fallback && m_fallback->active() > 0) {
            m_fallback->run(limit, done);
        } else {
            // Only lost replies are out: nothing to do until a new request or the limit.
            std::unique_lock<std::mutex> lock(m_mutex);
            // The flag keeps a wake() that came before this wait, which then returns at once.
            m_woken.wait_for(lock, limit, [this] { return m_wake; });
            m_wake = false;
        }
    }
    std::vector<std::pair<std::uint64_t, HttpReply>> answered;
    answered.swap(m_answered);
    for (auto& [id, reply] : answered) done(id, std::move(reply));
}

std::size_t RoutedHttpTransport::active() const {
    // Lost requests count too, so each takes up one of the worker's parallel places.
    return m_answered.size() + m_lost.size() + (m_fallback ? m_fallback->active() : 0);
}

void RoutedHttpTransport::wake() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_wake = true;
    }
    m_woken.notify_all();
    if (m_fallback) m_fallback->wake();
}

}  // namespace engine
