#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread by other threads (the HTTP worker, plug-in callbacks). The frame
// drains it in FIFO order; post() is safe from any thread.
class MainThreadQueue {
public:
    static MainThreadQueue& instance();

    void post(std::function<void()> fn);
    // Runs what was queued before the call; work queued while draining waits for the next drain.
    // Main thread only; a drain from inside a drained call does nothing.
    void drain();
    std::size_t pending() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_queue;
    // Reused by every drain, so that a frame with an empty queue allocates nothing.
    std::vector<std::function<void()>> m_batch;
    bool m_draining = false;
};

inline void postToMainThread(std::function<void()> fn) {
    MainThreadQueue::instance().post(std::move(fn));
}

}  // namespace engine
