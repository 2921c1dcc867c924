/*
 * Runs the life of counted objects: release() deletes at zero, the pool postpones a release until
 * drain(), and a shared anchor tells weak handles when their object has gone.
 */
#include "engine/base/Object.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Notifications.h"

namespace engine {

RefCounted::~RefCounted() {
    // Needed here too, since an object whose init() fails is deleted without release().
    markDead();
    Notifications::instance().unobserveAll(this);
}

std::shared_ptr<RefCounted::Anchor> RefCounted::anchor() {
    if (!m_anchor) m_anchor = std::make_shared<Anchor>();
    return m_anchor;
}

void RefCounted::markDead() {
    if (m_anchor) m_anchor->alive = false;
}

void RefCounted::retain() {
    assert(m_refCount > 0);
    ++m_refCount;
}

void RefCounted::release() {
    assert(m_refCount > 0 && "release of a dead object");
    if (m_refCount <= 0) {
        writeLog("engine: release of an object whose count is %d", m_refCount);
        return;
    }
    if (--m_refCount == 0) {
        // Before the derived destructors run: a weak handle never reaches a half-destroyed object.
        markDead();
        delete this;
    }
}

RefCounted* RefCounted::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static auto* pool = new AutoreleasePool();  // never destroyed: statics may release at exit
    return *pool;
}

// Takes over a reference without retaining, so an object added twice is released twice.
void AutoreleasePool::add(RefCounted* object) { m_objects.push_back(object); }

void AutoreleasePool::drain() {
    std::vector<RefCounted*> objects;
    // Releasing can run destructors that autorelease more objects; the swap sends those to the
    // emptied list, not the one being walked.
    objects.swap(m_objects);
    for (RefCounted* o : objects) o->release();
}

bool AutoreleasePool::contains(const RefCounted* object) const {
    for (const RefCounted* o : m_objects)
        if (o == object) return true;
    return false;
}

}  // namespace engine
