#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/scene/MainThreadQueue.h"

namespace platform::plugins {

// What every plug-in front shares: the installed backend (desktop or test fake) and the one
// listener, which callbacks reach through the main-thread queue, never from inside the call that
// caused them. Main thread only.
//
// A callback is bound to the listener attached when it is queued: when that listener is replaced,
// detached (a null listener) or destroyed (each listener interface detaches itself in its
// destructor) before the callback runs, the callback is dropped. A callback queued while no
// listener is attached goes to the one attached when it runs, if any (the desktop push plug-in
// reports its ids right after init, before the game has set its listener).
template <class Derived, class Backend, class Listener>
class PluginFront {
public:
    // Never destroyed: listeners that live to the end of the program detach from it at exit.
    static Derived& instance() {
        static auto* plugin = new Derived();
        return *plugin;
    }

    void setBackend(std::shared_ptr<Backend> backend) { m_backend = std::move(backend); }
    Backend* backend() const { return m_backend.get(); }

    // Setting the listener that is already attached changes nothing: its queued callbacks stay.
    void setListener(Listener* listener) {
        if (listener == m_listener) return;
        m_listener = listener;
        ++m_generation;
    }
    Listener* listener() const { return m_listener; }
    // From the listener's destructor.
    void forget(const Listener* listener) {
        if (m_listener == listener) {
            m_listener = nullptr;
            ++m_generation;
        }
    }

    void deliver(std::function<void(Listener&)> callback) {
        if (!callback) return;
        const std::uint64_t generation = m_listener ? m_generation : kAnyListener;
        engine::postToMainThread([this, generation, callback = std::move(callback)] {
            if (!m_listener || (generation != kAnyListener && generation != m_generation)) {
                ++m_dropped;
                return;
            }
            callback(*m_listener);
        });
    }
    // Callbacks that found their listener gone.
    int droppedCallbacks() const { return m_dropped; }

    void resetFront() {
        m_backend.reset();
        m_listener = nullptr;
        ++m_generation;
        m_dropped = 0;
    }

protected:
    PluginFront() = default;

private:
    static constexpr std::uint64_t kAnyListener = ~std::uint64_t{0};

    std::shared_ptr<Backend> m_backend;
    Listener* m_listener = nullptr;
    std::uint64_t m_generation = 0;
    int m_dropped = 0;
};

}  // namespace platform::plugins
