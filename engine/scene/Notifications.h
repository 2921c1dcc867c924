#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

// Synchronous notification centre. post() calls the observers of a name in registration order over
// a snapshot: observers removed during the post (directly or because their target was deleted) are
// skipped, observers added during it wait for the next post.
class Notifications {
public:
    using Callback = std::function<void(Object*)>;

    static Notifications& instance();

    // A (target, name) pair counts once: a second observe() for it is ignored.
    void observe(RefCounted* target, Handler handler, const std::string& name, Object* sender = nullptr);
    void observe(RefCounted* target, Callback callback, const std::string& name, Object* sender = nullptr);
    void unobserve(RefCounted* target, const std::string& name);
    void unobserveAll(RefCounted* target);
    bool hasObservers(const std::string& name) const;
    bool isObserving(const RefCounted* target, const std::string& name) const;

    // A name nobody observes is dropped. The sender filter, when set, must match `object`.
    void post(const std::string& name, Object* object = nullptr);

    void reset();

private:
    struct Entry {
        RefCounted* target = nullptr;
        std::string name;
        Object* sender = nullptr;
        Handler handler = nullptr;
        Callback callback;
        bool active = true;
    };
    std::vector<std::shared_ptr<Entry>> m_entries;
};

}  // namespace engine
