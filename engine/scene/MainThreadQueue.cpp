/*
 * Carries functions from other threads to the main one: post() appends under the lock, and drain()
 * swaps the queue out and runs the batch unlocked, so a function may itself post().
 */
#include "engine/scene/MainThreadQueue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::instance() {
    static auto* queue = new MainThreadQueue();
    return *queue;
}

void MainThreadQueue::post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.push_back(std::move(fn));
}

void MainThreadQueue::drain() {
    if (m_draining) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_queue.empty()) return;
        m_batch.swap(m_queue);
    }
    m_draining = true;
    for (auto& fn : m_batch) fn();
    m_batch.clear();
    m_draining = false;
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.size();
}

void MainThreadQueue::clear() {
    // Declared before the lock, so destroyed after it is released: destructors of captured objects
    // may post().
    std::vector<std::function<void()>> dropped;
    std::lock_guard<std::mutex> lock(m_mutex);
    dropped.swap(m_queue);
}

}  // namespace engine
