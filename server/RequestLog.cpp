#include "server/RequestLog.h"

namespace server {

void RequestLog::setEnabled(bool enabled) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_enabled = enabled;
}

bool RequestLog::enabled() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_enabled;
}

void RequestLog::add(RequestLogEntry entry) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_enabled) return;
    entry.sequence = m_next++;
    if (m_entries.size() == kCapacity) m_entries.pop_front();
    m_entries.push_back(std::move(entry));
}

std::vector<RequestLogEntry> RequestLog::entries() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return {m_entries.begin(), m_entries.end()};
}

std::vector<RequestLogEntry> RequestLog::find(const std::string& method, int64_t account) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<RequestLogEntry> found;
    for (const RequestLogEntry& entry : m_entries) {
        if (entry.method == method && (account == 0 || entry.account == account)) found.push_back(entry);
    }
    return found;
}

void RequestLog::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.clear();
}

}  // namespace server
