/*
 * Functions posted under a mutex wait in a queue until drain() runs them, in posting order, on the
 * thread that calls it.
 */
#include "engine/MainThreadQueue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::instance() {
    // Never deleted, so it outlives every static object that might still post at exit.
    static auto* queue = new MainThreadQueue();
    return *queue;
}

void MainThreadQueue::post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.push_back(std::move(fn));
}

void MainThreadQueue::drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        batch.swap(m_queue);
    }
    // Run without the lock, so a function may post; what it posts waits for the next drain.
    for (auto& fn : batch) fn();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.size();
}

void MainThreadQueue::clear() {
    // Declared before the lock, so the functions are destroyed after it is released and their
    // captures' destructors may post.
    std::deque<std::function<void()>> dropped;
    std::lock_guard<std::mutex> lock(m_mutex);
    dropped.swap(m_queue);
}

}  // namespace engine
