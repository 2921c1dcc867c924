/*
 * Runs queued jobs over ranges of rows, either on the calling thread or split into bands shared
 * with helper threads. Barriers divide the queue into segments that run one after another; within
 * a band, jobs keep the order they were added in. Helpers start at the first segment that needs
 * them, sleep between segments and are joined by stop().
 */
#include "engine/graphics/RowJobs.h"

#include <algorithm>
#include <utility>

namespace engine {

RowJobs::RowJobs() : m_scratch(1) {}

RowJobs::~RowJobs() {
    stop();
}

void RowJobs::setThreads(int n) {
    n = std::clamp(n, 1, 16);
    if (n == m_threads) return;
    // Queued jobs finish first, and the helpers must be gone before the resize, since each holds a
    // reference into m_scratch.
    run();
    stop();
    m_threads = n;
    m_scratch.resize(std::size_t(n));
}

void RowJobs::add(int y0, int y1, Job job) {
    if (y0 >= y1) return;
    m_jobs.push_back(Entry{y0, y1, std::move(job)});
}

void RowJobs::barrier() {
    // A barrier is an entry with an empty job; one at the front or right after another would
    // separate nothing.
    if (!m_jobs.empty() && m_jobs.back().job) m_jobs.push_back(Entry{0, 0, Job()});
}

void RowJobs::run() {
    if (m_jobs.empty()) return;
    std::size_t from = 0;
    while (from < m_jobs.size()) {
        std::size_t to = from;
        int y0 = 0, y1 = 0;
        for (; to < m_jobs.size() && m_jobs[to].job; ++to) {
            const Entry& e = m_jobs[to];
            y0 = to == from ? e.y0 : std::min(y0, e.y0);
            y1 = to == from ? e.y1 : std::max(y1, e.y1);
        }
        if (to > from) runSegment(from, to, y0, y1);
        from = to + 1;  // past the barrier
    }
    // Threads refer to entries in place, so the queue is cleared only after the last segment, and
    // a job must not add to it.
    m_jobs.clear();
}

void RowJobs::runSegment(std::size_t from, std::size_t to, int y0, int y1) {
    // Rows are independent between barriers, so one thread does each job whole.
    if (m_threads == 1 || y1 - y0 <= m_bandRows) {
        for (std::size_t i = from; i < to; ++i) m_jobs[i].job(m_jobs[i].y0, m_jobs[i].y1, m_scratch[0]);
        return;
    }
    if (m_workers.empty()) start();
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // A helper that woke late for the last segment leaves before this one is set out.
        m_done.wait(lock, [&] { return m_active == 0; });
        m_from = from, m_to = to;
        m_rowsFrom = y0, m_rowsTo = y1;
        // Rounded up: 100 rows in bands of 16 make 7, the last with 4 rows.
        m_bands = (y1 - y0 + m_bandRows - 1) / m_bandRows;
        m_nextBand.store(0);
        m_bandsDone.store(0);
        ++m_generation;
    }
    m_wake.notify_all();
    doBands(0);
    std::unique_lock<std::mutex> lock(m_mutex);
    // Finished bands are not enough: a helper may still be reading the segment's fields.
    m_done.wait(lock, [&] { return m_bandsDone.load() == m_bands && m_active == 0; });
}

void RowJobs::doBands(int scratch) {
    Scratch& mine = m_scratch[std::size_t(scratch)];
    for (;;) {
        const int band = m_nextBand.fetch_add(1);
        if (band >= m_bands) return;
        const int y0 = m_rowsFrom + band * m_bandRows, y1 = std::min(y0 + m_bandRows, m_rowsTo);
        for (std::size_t i = m_from; i < m_to; ++i) {
            Entry& e = m_jobs[i];
            if (e.y1 <= y0 || e.y0 >= y1) continue;
            e.job(std::max(e.y0, y0), std::min(e.y1, y1), mine);
        }
        if (m_bandsDone.fetch_add(1) + 1 == m_bands) {
            // Taking the lock keeps this notice from falling between the waiter's test and its
            // sleep.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done.notify_all();
        }
    }
}

void RowJobs::worker(int index) {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [&] { return m_quit || m_generation != seen; });
            if (m_quit) return;
            seen = m_generation;
            ++m_active;
        }
        doBands(index);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (--m_active == 0) m_done.notify_all();
    }
}

void RowJobs::start() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Without this, helpers started after a stop() would quit at once.
        m_quit = false;
    }
    for (int i = 1; i < m_threads; ++i) m_workers.emplace_back([this, i] { worker(i); });
}

void RowJobs::stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    // Joined without the lock, which the helpers need to wake and see m_quit.
    for (std::thread& t : m_workers) t.join();
    m_workers.clear();
}

}  // namespace engine
