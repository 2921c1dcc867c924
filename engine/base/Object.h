#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// Base of everything that travels as a notification payload. Plain values (server packets) derive
// from it directly; on-screen objects derive from RefCounted.
class Object {
public:
    virtual ~Object() = default;
};

// Reference-counted engine object. The count starts at 1; create() hands the object to the
// autorelease pool, a parent retains its children, removal releases them.
class RefCounted : public Object {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    // Withdraws every notification observer registered for this target, so that a late post
    // (a server reply, a plug-in callback) never reaches freed memory.
    ~RefCounted() override;

    void retain();
    void release();
    // Gives one reference to the pool; it is released when the pool drains at the end of the frame.
    RefCounted* autorelease();
    int refCount() const { return m_refCount; }

private:
    template <class T>
    friend class WeakRef;
    // Shared with the weak handles of this object; marked dead the moment the object starts to go.
    struct Anchor {
        bool alive = true;
    };
    std::shared_ptr<Anchor> anchor();
    void markDead();

    int m_refCount = 1;
    std::shared_ptr<Anchor> m_anchor;  // made by the first weak handle
};

// A retaining handle: holds one reference for its lifetime.
template <class T>
class Retained {
public:
    Retained() = default;
    Retained(T* p) : m_p(p) {  // NOLINT: implicit on purpose, like a raw pointer
        if (m_p) m_p->retain();
    }
    Retained(const Retained& o) : Retained(o.m_p) {}
    Retained(Retained&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    template <class U>
    Retained(const Retained<U>& o) : Retained(o.get()) {}
    ~Retained() { reset(); }
    Retained& operator=(Retained o) noexcept {
        std::swap(m_p, o.m_p);
        return *this;
    }
    void reset() {
        if (m_p) std::exchange(m_p, nullptr)->release();
    }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    bool operator==(const Retained& o) const { return m_p == o.m_p; }
    bool operator==(const T* p) const { return m_p == p; }

private:
    T* m_p = nullptr;
};

// Member-function handlers, the form the game registers its callbacks in.
using Handler = void (RefCounted::*)(Object*);
using TickHandler = void (RefCounted::*)(float);

template <class C>
Handler handler(void (C::*f)(Object*)) {
    return static_cast<Handler>(f);
}
template <class C>
TickHandler tickHandler(void (C::*f)(float)) {
    return static_cast<TickHandler>(f);
}

// The game's create(): allocate, construct, init(); success hands the object to the pool,
// failure deletes it and gives null.
template <class T, class... Args>
T* createObject(Args&&... args) {
    T* p = new (std::nothrow) T(std::forward<Args>(args)...);
    if (!p) return nullptr;
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

}  // namespace engine
