#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "server/Wire.h"

namespace server {

// The answers of each session's last few packets. A client that lost a reply sends the packet again
// byte for byte (its own retry, or its HTTP client's on a connection that closed): such a packet is
// answered as it was the first time and applied only once. Packets are told apart by their session
// and a digest of their bytes (which hold the packet number). Bounded: a few answers a session, a
// few hundred sessions, and no answer larger than kMaxAnswerBytes (those are lists, which apply
// nothing). Callers hold the server lock.
class ReplyCache {
public:
    static constexpr size_t kAnswersPerSession = 8;
    static constexpr size_t kSessions = 512;
    static constexpr size_t kMaxAnswerBytes = 256 * 1024;

    struct Answer {
        int error = 0;
        int64_t nowMs = 0;
        int64_t account = 0;
        Attributes reply;
        std::vector<Attributes> rows;
    };

    // The answer of an earlier packet with these bytes in this session; null when there is none.
    const Answer* find(const std::string& authId, const std::string& body) const;
    void store(const std::string& authId, const std::string& body, Answer answer);
    void clear();
    size_t sessions() const { return m_sessions.size(); }

private:
    using Digest = std::array<unsigned char, 32>;
    struct Entry {
        Digest digest;
        size_t size = 0;
        Answer answer;
    };
    static Digest digestOf(const std::string& body);

    std::map<std::string, std::deque<Entry>> m_sessions;
    std::deque<std::string> m_order;  // sessions, the first stored first
};

}  // namespace server
