/*
 * Remembers answers per auth id so that a repeated request body can be answered again from memory.
 * Bodies are recognised by size and SHA-256 digest and are not kept. m_sessions and m_order must
 * hold the same ids, so every insertion, eviction and clear changes both.
 */
#include "server/ReplyCache.h"

#include <openssl/evp.h>

namespace server {

namespace {

size_t bytesOf(const Attributes& attributes) {
    size_t bytes = 0;
    for (const auto& [key, value] : attributes) bytes += key.size() + value.size();
    return bytes;
}

}  // namespace

ReplyCache::Digest ReplyCache::digestOf(const std::string& body) {
    Digest digest{};
    unsigned int length = 0;
    EVP_Digest(body.data(), body.size(), digest.data(), &length, EVP_sha256(), nullptr);
    return digest;
}

// The pointer leads into the cache and is valid only until store evicts that entry or clear runs.
const ReplyCache::Answer* ReplyCache::find(const std::string& authId, const std::string& body) const {
    auto session = m_sessions.find(authId);
    if (session == m_sessions.end()) return nullptr;
    const Digest digest = digestOf(body);
    for (const Entry& entry : session->second) {
        if (entry.size == body.size() && entry.digest == digest) return &entry.answer;
    }
    return nullptr;
}

// An answer that is too large is dropped before anything is evicted for it. Sessions leave in the
// order they were first stored; find does not renew them.
void ReplyCache::store(const std::string& authId, const std::string& body, Answer answer) {
    if (authId.empty()) return;
    size_t bytes = bytesOf(answer.reply);
    for (const Attributes& row : answer.rows) bytes += bytesOf(row);
    if (bytes > kMaxAnswerBytes) return;
    auto session = m_sessions.find(authId);
    if (session == m_sessions.end()) {
        if (m_sessions.size() >= kSessions) {
            m_sessions.erase(m_order.front());
            m_order.pop_front();
        }
        session = m_sessions.emplace(authId, std::deque<Entry>()).first;
        m_order.push_back(authId);
    }
    std::deque<Entry>& entries = session->second;
    if (entries.size() >= kAnswersPerSession) entries.pop_front();
    entries.push_back({digestOf(body), body.size(), std::move(answer)});
}

void ReplyCache::clear() {
    m_sessions.clear();
    m_order.clear();
}

}  // namespace server
