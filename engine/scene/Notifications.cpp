/*
 * Keeps one shared list of observer entries and calls the matching ones directly from post().
 * Entries are shared pointers, so a post in progress can outlast their removal from the list; the
 * active flag tells it which were removed meanwhile. Targets are raw pointers and are retained
 * only around a call.
 */
#include "engine/scene/Notifications.h"

#include <algorithm>

namespace engine {

Notifications& Notifications::instance() {
    static auto* centre = new Notifications();  // never destroyed: targets may die at exit
    return *centre;
}

void Notifications::observe(RefCounted* target, Handler h, const std::string& name, Object* sender) {
    // A repeated pair keeps its first handler and sender, even if the new call names another
    // sender.
    if (!target || !h || isObserving(target, name)) return;
    auto e = std::make_shared<Entry>();
    e->target = target;
    e->name = name;
    e->sender = sender;
    e->handler = h;
    m_entries.push_back(std::move(e));
}

void Notifications::observe(RefCounted* target, Callback cb, const std::string& name, Object* sender) {
    if (!target || !cb || isObserving(target, name)) return;
    auto e = std::make_shared<Entry>();
    e->target = target;
    e->name = name;
    e->sender = sender;
    e->callback = std::move(cb);
    m_entries.push_back(std::move(e));
}

void Notifications::unobserve(RefCounted* target, const std::string& name) {
    auto it = std::remove_if(m_entries.begin(), m_entries.end(), [&](const std::shared_ptr<Entry>& e) {
        if (e->target == target && e->name == name) {
            // A post in progress may still hold this entry after the erase, and skips it by this
            // flag.
            e->active = false;
            return true;
        }
        return false;
    });
    m_entries.erase(it, m_entries.end());
}

void Notifications::unobserveAll(RefCounted* target) {
    auto it = std::remove_if(m_entries.begin(), m_entries.end(), [&](const std::shared_ptr<Entry>& e) {
        if (e->target == target) {
            e->active = false;
            return true;
        }
        return false;
    });
    m_entries.erase(it, m_entries.end());
}

bool Notifications::hasObservers(const std::string& name) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const std::shared_ptr<Entry>& e) { return e->name == name; });
}

bool Notifications::isObserving(const RefCounted* target, const std::string& name) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const std::shared_ptr<Entry>& e) {
        return e->target == target && e->name == name;
    });
}

void Notifications::post(const std::string& name, Object* object) {
    // Sharing the entries keeps erased ones readable, and lets handlers change m_entries without
    // upsetting the walk below.
    std::vector<std::shared_ptr<Entry>> snapshot;
    for (const auto& e : m_entries)
        if (e->name == name) snapshot.push_back(e);
    for (const auto& e : snapshot) {
        // Checked before the target is touched, since the target of a removed entry may already be
        // freed.
        if (!e->active) continue;
        // An entry without a sender accepts any object, null included.
        if (e->sender && e->sender != object) continue;
        // A target in its destructor is no longer live.
        if (e->target->refCount() <= 0) continue;
        // Held for the call: a handler may remove its own node (and so free it) and return.
        Retained<RefCounted> hold(e->target);
        if (e->handler)
            (e->target->*(e->handler))(object);
        else
            e->callback(object);
    }
}

void Notifications::reset() {
    // Also stops the remaining calls of a post that is under way when a handler resets.
    for (auto& e : m_entries) e->active = false;
    m_entries.clear();
}

}  // namespace engine
