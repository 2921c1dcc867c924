/*
 * Keeps recent requests in memory. add shortens the long texts, measures the entry, makes room by
 * dropping the oldest and appends it; the readers return copies, so a caller can go through them
 * without the lock. One mutex guards all the state. The deque of sizes runs parallel to the deque
 * of entries, and m_bytes is the sum of those sizes.
 */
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

namespace {

// The length is taken before the cut and the note comes on top: a text of 70000 bytes keeps its
// first 65536 and ends in "... (70000 bytes)".
void cut(std::string& text) {
    if (text.size() <= RequestLog::kMaxTextBytes) return;
    const size_t whole = text.size();
    text.resize(RequestLog::kMaxTextBytes);
    text += "... (" + std::to_string(whole) + " bytes)";
}

size_t attributeBytes(const Attributes& attributes) {
    size_t bytes = 0;
    for (const auto& [key, value] : attributes) bytes += key.size() + value.size();
    return bytes;
}

}  // namespace

size_t RequestLog::sizeOf(const RequestLogEntry& entry) {
    size_t bytes = sizeof(RequestLogEntry) + entry.frontEnd.size() + entry.url.size() + entry.body.size() +
                   entry.document.size() + entry.method.size() + entry.pkcount.size() + entry.pkcountNote.size() +
                   entry.reply.size() + attributeBytes(entry.params);
    for (const auto& [name, value] : entry.headers) bytes += name.size() + value.size();
    for (const Attributes& row : entry.rows) bytes += attributeBytes(row);
    for (const std::string& fault : entry.faults) bytes += fault.size();
    for (const std::string& finding : entry.strictFindings) bytes += finding.size();
    return bytes;
}

void RequestLog::setByteLimit(size_t bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_byteLimit = bytes;
    evictWhileOver(kCapacity, m_byteLimit);
}

size_t RequestLog::bytes() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bytes;
}

// The caller holds m_mutex, which is not recursive. Subtracting the stored size, not a new
// measurement, brings m_bytes back to 0 when the last entry goes.
void RequestLog::evictWhileOver(size_t entries, size_t bytes) {
    while (!m_entries.empty() && (m_entries.size() > entries || m_bytes > bytes)) {
        m_bytes -= m_sizes.front();
        m_entries.pop_front();
        m_sizes.pop_front();
    }
}

void RequestLog::add(RequestLogEntry entry) {
    cut(entry.body);
    cut(entry.document);
    cut(entry.reply);
    // Measured after the cuts, so that the budget counts what is kept, and before the lock, which
    // is not held for it.
    const size_t size = sizeOf(entry);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_enabled) return;
    // A request that arrives while the log is off uses up no number.
    entry.sequence = m_next++;
    // Room for the new one first; one alone beyond the budget is still kept, as the latest.
    evictWhileOver(kCapacity - 1, m_byteLimit > size ? m_byteLimit - size : 0);
    m_entries.push_back(std::move(entry));
    m_sizes.push_back(size);
    m_bytes += size;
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
    m_sizes.clear();
    m_bytes = 0;
}

}  // namespace server
