#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Pixel rows composed by the software renderer, put off until the frame needs them and then done
// a band of rows at a time on a few threads. Each job writes only the rows it is given, in the
// order jobs were added, so a band's pixels are what one thread doing every job in turn would
// make: the output does not depend on how many threads there are.
//
// The threads touch nothing but pixel rows and each band's own scratch rows; nodes, textures and
// every cache stay the main thread's, and run() returns only when every band is done.
namespace engine {

class RowJobs {
public:
    // Rows a job may use for itself, one set per thread.
    struct Scratch {
        std::vector<std::uint32_t> a, b;
        std::vector<float> f;
        std::uint32_t* rowA(std::size_t n) {
            if (a.size() < n) a.resize(n);
            return a.data();
        }
        std::uint32_t* rowB(std::size_t n) {
            if (b.size() < n) b.resize(n);
            return b.data();
        }
    };
    // Does rows [y0, y1) of its job (always within the rows it was added for).
    using Job = std::function<void(int y0, int y1, Scratch& scratch)>;

    RowJobs();
    ~RowJobs();
    RowJobs(const RowJobs&) = delete;
    RowJobs& operator=(const RowJobs&) = delete;

    // Threads doing the bands, the calling one among them (1: all on the caller). Clamped to 1..16.
    void setThreads(int n);
    int threads() const { return m_threads; }

    // A job over rows [y0, y1); empty ranges are dropped.
    void add(int y0, int y1, Job job);
    // The jobs after it start on a row only when every job before it is done on every row (one
    // that reads rows another writes, as a ripple reads its picture around each row).
    void barrier();
    bool empty() const { return m_jobs.empty(); }
    // Does every job put off, then forgets them.
    void run();

private:
    struct Entry {
        int y0, y1;
        Job job;  // empty: a barrier
    };
    void start();
    void stop();
    void worker(int index);
    void doBands(int scratch);
    void runSegment(std::size_t from, std::size_t to, int y0, int y1);

    std::vector<Entry> m_jobs;
    int m_threads = 1;
    std::vector<Scratch> m_scratch;  // one per thread; [0] the caller's

    // The segment being done: jobs [m_from, m_to), its bands.
    std::size_t m_from = 0, m_to = 0;
    int m_rowsFrom = 0, m_rowsTo = 0, m_bandRows = 32, m_bands = 0;
    std::atomic<int> m_nextBand{0};
    std::atomic<int> m_bandsDone{0};

    std::vector<std::thread> m_workers;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    std::uint64_t m_generation = 0;  // under m_mutex: a new segment to help with
    int m_active = 0;                // under m_mutex: helpers inside a segment
    bool m_quit = false;
};

}  // namespace engine
