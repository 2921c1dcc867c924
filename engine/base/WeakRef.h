#pragma once

#include <memory>
#include <utility>

#include "engine/base/Object.h"

namespace engine {

// A handle that does not keep its object alive and reads null once the object is gone (its last
// release, or a delete). For a callback that may come after its target went (a server reply, a
// timer or an action that calls into another object): it finds the target through the handle, or
// is dropped. Main thread only, like the objects themselves.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* p)  // NOLINT: implicit on purpose, like a raw pointer
        : m_p(p), m_anchor(p ? static_cast<RefCounted*>(p)->anchor() : nullptr) {}
    template <class U>
    WeakRef(const WeakRef<U>& o) : m_p(o.m_p), m_anchor(o.m_anchor) {}

    // Null once the object is gone.
    T* get() const { return m_anchor && m_anchor->alive ? m_p : nullptr; }
    // Holds the object for the caller's scope, or null.
    Retained<T> lock() const { return Retained<T>(get()); }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    // Was given an object and that object is gone.
    bool expired() const { return m_anchor && !m_anchor->alive; }
    void reset() {
        m_p = nullptr;
        m_anchor.reset();
    }

private:
    template <class U>
    friend class WeakRef;

    T* m_p = nullptr;
    std::shared_ptr<RefCounted::Anchor> m_anchor;
};

// Wraps a callback so that it runs only while `owner` lives (held for the call); afterwards it
// does nothing. A null owner binds nothing: the callback always runs.
template <class Fn>
auto whileAlive(RefCounted* owner, Fn fn) {
    return [weak = WeakRef<RefCounted>(owner), bound = owner != nullptr,
            fn = std::move(fn)](auto&&... args) {
        if (!bound) return fn(std::forward<decltype(args)>(args)...);
        Retained<RefCounted> hold = weak.lock();
        if (!hold) return decltype(fn(std::forward<decltype(args)>(args)...))();
        return fn(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace engine
