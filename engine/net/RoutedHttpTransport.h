#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace engine {

// Hands the requests whose URL starts with a prefix to a function in this process (a local server's
// in-process front end) instead of a socket; every other request goes to the fallback transport, or
// fails when there is none. The route runs on the client's worker thread and answers at once, or
// never (an empty optional: a reply lost on the way). Nothing of the engine knows what answers.
class RoutedHttpTransport : public HttpTransport {
public:
    using Route = std::function<std::optional<HttpReply>(const HttpRequestRecord&)>;

    RoutedHttpTransport(std::string urlPrefix, Route route,
                        std::shared_ptr<HttpTransport> fallback = nullptr);

    void start(const HttpRequestRecord& request) override;
    void cancel(std::uint64_t id) override;
    void run(std::chrono::milliseconds limit, const Done& done) override;
    std::size_t active() const override;
    void wake() override;

private:
    std::string m_prefix;
    Route m_route;
    std::shared_ptr<HttpTransport> m_fallback;
    std::vector<std::pair<std::uint64_t, HttpReply>> m_answered;
    std::set<std::uint64_t> m_lost;
    std::mutex m_mutex;
    std::condition_variable m_woken;
    bool m_wake = false;
};

}  // namespace engine
