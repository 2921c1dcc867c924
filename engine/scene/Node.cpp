/*
 * Keeps a retained tree of nodes, tells subtrees when they join or leave the running scene,
 * computes transforms and advances actions and timers. Adding or removing a child passes the
 * running state down through enterTree() or exitTree(). Callbacks can change the tree or the lists
 * midway, so loops that call them walk retained snapshots or indices, and stopped entries stay in
 * place until compactTimers() or compactActions() erases them. The stepping flags hold that
 * erasure back during a step, and a serial stamp keeps new entries out of the step that added
 * them.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scheduler.h"
#include "engine/layout/Timeline.h"

namespace engine {
namespace {

// Arrival numbers order siblings of equal z. A plain counter, not a singleton object.
std::uint64_t g_nextArrival = 1;

// Exact values at multiples of 90 degrees, so that quarter turns give exact rectangles.
void sinCosDegrees(float degrees, float& s, float& c) {
    float turns = degrees / 90.0f;
    // The size limit keeps the cast to long in range; an infinite angle fails it and goes on to
    // sin and cos.
    if (turns == std::floor(turns) && std::fabs(turns) < 1e7f) {
        static const float sines[4] = {0, 1, 0, -1};
        long q = static_cast<long>(turns) % 4;
        // A C++ remainder keeps the sign: -90 degrees gives -1, made 3 here, so s = -1 and c =
        // sines[0] = 0.
        if (q < 0) q += 4;
        s = sines[q];
        c = sines[(q + 1) % 4];
        return;
    }
    double r = static_cast<double>(degrees) * M_PI / 180.0;
    s = static_cast<float>(std::sin(r));
    c = static_cast<float>(std::cos(r));
}

// Timer intervals are met with a hair of tolerance, so that six frames of 1/60 s meet 0.1 s.
constexpr double kIntervalTolerance = 1e-5;
// Most calls of one timer in a frame.
constexpr int kMaxCatchUp = 5;

}  // namespace

Node* Node::create() {
    return createObject<Node>();
}

Node::Node() = default;

Node::~Node() {
    // Children retained elsewhere outlive this node without a parent; no exit or cleanup hook is
    // called for them here.
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    // Leave no dangling entries behind in the managers.
    if (m_schedulerSlot >= 0) Runtime::instance().scheduler().remove(this);
    if (m_actionSlot >= 0) Runtime::instance().actions().remove(this);
    if (m_timeline) m_timeline->detach();
    // By index, each held: an action's onStop() may run more on this node.
    for (std::size_t i = 0; i < m_actions.size(); ++i) Retained<Action>(m_actions[i])->stop();
}

// --- Children ---------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Null is passed on, so that refusing it is left to the three-argument form.
    addChild(child, child ? child->m_z : 0, child ? child->m_tag : kNoTag);
}

void Node::addChild(Node* child, int z) {
    addChild(child, z, child ? child->m_tag : kNoTag);
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child) {
        writeLog("engine: addChild of a null node");
        return;
    }
    if (child->m_parent) {
        writeLog("engine: addChild of a node that already has a parent");
        return;
    }
    // The child has no parent at this point, so a cycle is possible only if it is this node or the
    // root of this node's tree.
    if (child == this || child->isAncestorOf(this)) {
        writeLog("engine: addChild would make a cycle");
        return;
    }
    child->retain();
    child->m_parent = this;
    child->m_z = z;
    child->m_tag = tag;
    child->m_arrival = g_nextArrival++;
    m_children.push_back(child);
    m_sortDirty = true;
    // Comes last, when the child is fully linked: its onEnter() may look at its parent and
    // siblings, or remove it again.
    if (m_running) child->enterTree();
}

Node* Node::childByTag(int tag) const {
    for (Node* c : m_children)
        if (c->m_tag == tag) return c;
    return nullptr;
}

Node* Node::childByName(const std::string& name) const {
    for (Node* c : m_children)
        if (c->m_name == name) return c;
    return nullptr;
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child wins over a direct match on the second.
Node* Node::findDescendant(const std::string& name) const {
    for (Node* c : m_children) {
        if (c->m_name == name) return c;
        if (Node* found = c->findDescendant(name)) return found;
    }
    return nullptr;
}

std::vector<Node*> Node::drawOrder() const {
    // Sorting is put off until someone asks. Until then m_sorted may still list removed children,
    // so it must not be read without this check.
    if (m_sortDirty || m_sorted.size() != m_children.size()) {
        m_sorted = m_children;
        std::sort(m_sorted.begin(), m_sorted.end(), [](const Node* a, const Node* b) {
            // Arrival numbers are unique, so no two siblings compare equal and the unstable
            // std::sort still gives one fixed order.
            return a->m_z != b->m_z ? a->m_z < b->m_z : a->m_arrival < b->m_arrival;
        });
        m_sortDirty = false;
    }
    return m_sorted;
}

std::vector<Node*> Node::touchOrder() const {
    std::vector<Node*> order = drawOrder();
    std::reverse(order.begin(), order.end());
    return order;
}

bool Node::isAncestorOf(const Node* n) const {
    for (const Node* p = n ? n->m_parent : nullptr; p; p = p->m_parent)
        if (p == this) return true;
    return false;
}

// Takes a new arrival number even when z stays the same: of two siblings at z 0 with arrivals 1
// and 2, setZOrder(0) on the first makes it 3 and draws it after the other. m_children is not
// reordered, so lookups still go by insertion.
void Node::setZOrder(int z) {
    m_z = z;
    m_arrival = g_nextArrival++;
    if (m_parent) m_parent->m_sortDirty = true;
}

// --- Removal ----------------------------------------------------------------------------------

void Node::detachChild(std::size_t index, bool cleanupChild) {
    Node* child = m_children[index];
    // Held until the end: its exit or cleanup hooks may call anything.
    Retained<Node> hold(child);
    // Exit comes before cleanup, and both run while the child is still linked, so the hooks can
    // reach the parent.
    if (child->m_running) child->exitTree();
    if (cleanupChild) child->cleanup();
    // The hooks may have changed the list: find the child again.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    // A hook has already removed the child; going on would give up the parent's reference a second
    // time.
    if (it == m_children.end()) return;
    m_children.erase(it);
    m_sortDirty = true;
    child->m_parent = nullptr;
    // Not freed here: the caller may be running inside the child or one of its descendants.
    child->autorelease();
}

void Node::removeFromParent(bool cleanupSelf) {
    if (m_parent) m_parent->removeChild(this, cleanupSelf);
}

// Null, or a node that is not a direct child, is ignored.
void Node::removeChild(Node* child, bool cleanupChild) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    detachChild(static_cast<std::size_t>(it - m_children.begin()), cleanupChild);
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* c = childByTag(tag)) removeChild(c, cleanupChild);
}

// Works on a snapshot: a child that an earlier hook took out is ignored by removeChild(), and
// children added by the hooks stay.
void Node::removeAllChildren(bool cleanupChildren) {
    std::vector<Retained<Node>> all(m_children.begin(), m_children.end());
    for (const Retained<Node>& c : all) removeChild(c.get(), cleanupChildren);
}

// This node's own work stops before onCleanup() runs, so anything the hook schedules or runs on
// this node is left in place. The children are copied after the hook, so its changes to the list
// count.
void Node::cleanup() {
    Retained<Node> hold(this);
    stopActions();
    stopTimeline();
    unscheduleAll();
    onCleanup();
    std::vector<Retained<Node>> all(m_children.begin(), m_children.end());
    for (const Retained<Node>& c : all) c->cleanup();
}

void Node::enterTree() {
    if (m_running) return;
    Retained<Node> hold(this);
    // Set before onEnter(), so a child added by the hook enters at once through addChild(); the
    // loop below then finds it running and does nothing.
    m_running = true;
    onEnter();
    std::vector<Retained<Node>> all(m_children.begin(), m_children.end());
    // An earlier hook may have moved the child elsewhere or taken this node out of the scene.
    for (const Retained<Node>& c : all)
        if (c->m_parent == this && m_running) c->enterTree();
}

void Node::exitTree() {
    if (!m_running) return;
    Retained<Node> hold(this);
    // Cleared before onExit(), so that a child added by the hook does not enter.
    m_running = false;
    onExit();
    std::vector<Retained<Node>> all(m_children.begin(), m_children.end());
    for (const Retained<Node>& c : all)
        if (c->m_parent == this) c->exitTree();
}

// --- Properties -------------------------------------------------------------------------------

void Node::setOpacity(int opacity) {
    m_opacity = static_cast<std::uint8_t>(std::clamp(opacity, 0, 255));
}

bool Node::isShown() const {
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible) return false;
    return true;
}

// Recurses upwards until a parent does not propagate. The division rounds down: 128 under a
// propagating parent with an effective 128 gives 16384 / 255 = 64.
std::uint8_t Node::effectiveOpacity() const {
    unsigned v = m_opacity;
    if (m_parent && m_parent->m_propagateOpacity) v = v * m_parent->effectiveOpacity() / 255u;
    return static_cast<std::uint8_t>(v);
}

// Works like effectiveOpacity(), channel by channel and with its own flag; a white parent changes
// nothing (200 * 255 / 255 = 200).
Rgb Node::effectiveColor() const {
    if (!m_parent || !m_parent->m_propagateColor) return m_color;
    Rgb p = m_parent->effectiveColor();
    return {static_cast<std::uint8_t>(m_color.r * p.r / 255u),
            static_cast<std::uint8_t>(m_color.g * p.g / 255u),
            static_cast<std::uint8_t>(m_color.b * p.b / 255u)};
}

// --- Geometry ---------------------------------------------------------------------------------

Transform Node::localTransform() const {
    float s, c;
    sinCosDegrees(m_rotation, s, c);
    // Clockwise rotation with y up: x' = x cos + y sin, y' = -x sin + y cos.
    Transform t{c * m_scaleX, -s * m_scaleX, s * m_scaleY, c * m_scaleY, 0, 0};
    Vec2 anchorPoint = m_ignoresAnchor ? Vec2() : Vec2(m_anchor.x * m_size.width, m_anchor.y * m_size.height);
    // The translation is still zero, so this is where the anchor lands after scale and rotation;
    // subtracting it puts the anchor on the position. With size 100 x 50, anchor (0.5, 0.5), no
    // scale or rotation and position (200, 100), shifted is (50, 25) and the node's origin goes to
    // (150, 75).
    Vec2 shifted = t.apply(anchorPoint);
    t.tx = m_position.x - shifted.x;
    t.ty = m_position.y - shifted.y;
    return t;
}

Transform Node::worldTransform() const {
    Transform t = localTransform();
    // Parents are multiplied on the left, nearest first, so a point goes through the node's own
    // transform first and the root's last. Nothing is cached: each call walks up the tree.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->localTransform() * t;
    return t;
}

Rect Node::bounds() const {
    return localTransform().apply(Rect(Vec2(), m_size));
}

Vec2 Node::toWorld(Vec2 local) const {
    return worldTransform().apply(local);
}

Vec2 Node::toLocal(Vec2 world) const {
    return worldTransform().inverse().apply(world);
}

// --- Actions ----------------------------------------------------------------------------------

Action* Node::run(Action* action) {
    if (!action) return nullptr;
    if (action->m_bound) {
        writeLog("engine: run of an action that is already running");
        return action;
    }
    ActionManager& manager = Runtime::instance().actions();
    // Run during a step, it waits for the next one.
    action->m_stamp = manager.serial();
    // Retained before start(), so the node already owns the action while its start code runs.
    m_actions.emplace_back(action);
    action->start(this);
    manager.add(this);
    return action;
}

// The pointer is only compared, so an action that is not on this node is never dereferenced.
void Node::stop(Action* action) {
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_actions[i].get() != action) continue;
        Retained<Action>(m_actions[i])->stop();
        m_actionsDirty = true;
        break;
    }
    compactActions();
}

void Node::stopTagged(int tag) {
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        Retained<Action> a = m_actions[i];  // onStop() may run more on this node
        // Finished actions can still be listed while a step holds compaction back.
        if (a->tag() != tag || a->isDone()) continue;
        a->stop();
        m_actionsDirty = true;
    }
    compactActions();
}

void Node::stopActions() {
    m_actionsPaused = false;
    // The size is read again on each pass, so an action that some onStop() runs is reached by this
    // loop too.
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        Retained<Action> a = m_actions[i];  // onStop() may run more on this node
        if (a->m_bound) a->stop();
        m_actionsDirty = true;
    }
    compactActions();
}

std::vector<Action*> Node::actions() const {
    std::vector<Action*> out;
    for (const Retained<Action>& a : m_actions)
        if (!a->isDone()) out.push_back(a.get());
    return out;
}

std::size_t Node::actionCount() const {
    std::size_t n = 0;
    for (const Retained<Action>& a : m_actions)
        if (!a->isDone()) ++n;
    return n;
}

void Node::compactActions() {
    // stepActions() may be walking the list by index; erasing now would shift entries under it, so
    // it compacts once its loop is over.
    if (m_steppingActions || !m_actionsDirty) return;
    // Unbind before dropping: onStop() may run code that looks at the node.
    std::vector<Retained<Action>> dropped;
    auto keep = std::stable_partition(m_actions.begin(), m_actions.end(),
                                      [](const Retained<Action>& a) { return !a->isDone(); });
    dropped.assign(std::make_move_iterator(keep), std::make_move_iterator(m_actions.end()));
    m_actions.erase(keep, m_actions.end());
    m_actionsDirty = false;
    for (Retained<Action>& a : dropped)
        if (a->m_bound) a->stop();
    // Checked after the onStop() calls: if one of them ran a new action, the node must stay with
    // the manager.
    if (m_actions.empty()) Runtime::instance().actions().remove(this);
}

void Node::prefetchActions() const {
    // The node itself came in a few steps earlier; its first action is what the step reads next.
    if (!m_actions.empty()) __builtin_prefetch(m_actions.front().get());
}

void Node::stepActions(float dt, std::uint64_t serial) {
    m_steppingActions = true;
    // By index, because a step may run more actions and so move the vector's storage.
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        Action* a = m_actions[i].get();
        if (a->isDone() || a->m_stamp == serial) continue;
        Retained<Action> hold(a);
        a->step(dt);
        if (a->isDone()) m_actionsDirty = true;
        // The step may have removed or paused this node; the remaining actions then wait.
        if (!m_running || m_paused || m_actionsPaused) break;
    }
    m_steppingActions = false;
    if (m_actionsDirty) compactActions();
}

// --- Timers -----------------------------------------------------------------------------------

Node::Timer* Node::findTimer(TickHandler handler) {
    // Dead timers do not match, so a callback that unschedules and schedules again gets a new
    // timer, not the old one revived.
    for (Timer& t : m_timers)
        if (!t.dead && !t.fn && t.handler == handler) return &t;
    return nullptr;
}

Node::Timer* Node::findTimer(const std::string& key) {
    for (Timer& t : m_timers)
        if (!t.dead && t.fn && t.key == key) return &t;
    return nullptr;
}

// The returned reference holds only until m_timers changes again, so callers fill it in at once.
Node::Timer& Node::addTimer(float interval) {
    Scheduler& scheduler = Runtime::instance().scheduler();
    Timer& t = m_timers.emplace_back();
    t.interval = interval;
    t.stamp = scheduler.serial();  // added during a step, it waits for the next one
    scheduler.add(this);
    return t;
}

void Node::schedule(TickHandler handler, float interval) {
    if (!handler) return;
    if (Timer* t = findTimer(handler)) {
        // The elapsed time is kept: with 0.3 s gathered, a change from 1 s to 0.5 s calls after
        // 0.2 s more.
        t->interval = interval;
        return;
    }
    addTimer(interval).handler = handler;
}

void Node::schedule(const std::string& key, std::function<void(float)> fn, float interval) {
    if (!fn) return;
    if (Timer* t = findTimer(key)) {
        t->interval = interval;
        // A new function object, not an assignment into the old one: the old function may be the
        // caller, and stepTimers() holds it until it returns.
        t->fn = std::make_shared<std::function<void(float)>>(std::move(fn));
        return;
    }
    Timer& t = addTimer(interval);
    t.key = key;
    t.fn = std::make_shared<std::function<void(float)>>(std::move(fn));
}

void Node::schedule(const std::string& key, RefCounted* owner, std::function<void(float)> fn,
                    float interval) {
    if (!fn) return;
    if (!owner) {
        schedule(key, std::move(fn), interval);
        return;
    }
    schedule(
        key,
        [this, key, weak = WeakRef<RefCounted>(owner), fn = std::move(fn)](float dt) {
            // The strong reference lasts for the whole call, so the owner cannot be destroyed
            // while fn runs.
            Retained<RefCounted> hold = weak.lock();
            if (!hold) {
                unschedule(key);
                return;
            }
            fn(dt);
        },
        interval);
}

// Only marks the timer: stepTimers() may be in the middle of calling it, so its entry must keep
// its place until compactTimers().
void Node::killTimer(Timer& t) {
    t.dead = true;
    m_timersDirty = true;
}

void Node::unschedule(TickHandler handler) {
    if (Timer* t = findTimer(handler)) killTimer(*t);
    compactTimers();
}

void Node::unschedule(const std::string& key) {
    if (Timer* t = findTimer(key)) killTimer(*t);
    compactTimers();
}

void Node::unscheduleAll() {
    for (Timer& t : m_timers) killTimer(t);
    compactTimers();
}

bool Node::isScheduled(TickHandler handler) const {
    // findTimer() changes nothing; the cast just lets a const method use it.
    return const_cast<Node*>(this)->findTimer(handler);
}

bool Node::isScheduled(const std::string& key) const {
    return const_cast<Node*>(this)->findTimer(key);
}

std::size_t Node::timerCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_timers.begin(), m_timers.end(), [](const Timer& t) { return !t.dead; }));
}

void Node::compactTimers() {
    if (m_steppingTimers || !m_timersDirty) return;
    std::vector<Timer> dropped;  // their functions may own the last reference to something
    auto keep =
        std::stable_partition(m_timers.begin(), m_timers.end(), [](const Timer& t) { return !t.dead; });
    dropped.assign(std::make_move_iterator(keep), std::make_move_iterator(m_timers.end()));
    m_timers.erase(keep, m_timers.end());
    m_timersDirty = false;
    // The dropped functions are destroyed after this, on return, so a timer scheduled by one of
    // their destructors registers the node anew.
    if (m_timers.empty() && m_schedulerSlot >= 0) Runtime::instance().scheduler().remove(this);
}

void Node::stepTimers(float dt, std::uint64_t serial) {
    m_steppingTimers = true;
    bool stopped = false;
    for (std::size_t i = 0; i < m_timers.size() && !stopped; ++i) {
        if (m_timers[i].dead || m_timers[i].stamp == serial) continue;
        m_timers[i].elapsed += dt;
        // With an interval of 0.1 and 0.35 s elapsed, this calls three times and keeps 0.05 s for
        // the next step.
        for (int calls = 0;; ++calls) {
            // The call may add timers (moving the vector) or remove this node: look again each time.
            Timer& t = m_timers[i];
            if (t.dead) break;
            float since = 0;
            if (t.interval <= 0) {
                if (calls > 0) break;
                since = static_cast<float>(t.elapsed);
                t.elapsed = 0;
            } else {
                // A call made early by the tolerance leaves elapsed just below zero, so the
                // difference is paid back and does not build up.
                if (t.elapsed + kIntervalTolerance < t.interval) break;
                // It keeps its rate at any frame rate: as many calls as the time allows, each for
                // one interval; after a long stall the time beyond a few is let go.
                if (calls == kMaxCatchUp) {
                    // For example, 1.03 s at an interval of 0.1: five calls leave 0.53, which is
                    // cut to 0.03, so the timer keeps its phase.
                    t.elapsed = std::fmod(t.elapsed, static_cast<double>(t.interval));
                    break;
                }
                since = t.interval;
                t.elapsed -= t.interval;
            }
            if (t.fn) {
                std::shared_ptr<std::function<void(float)>> fn = t.fn;
                (*fn)(since);
            } else {
                TickHandler h = t.handler;
                (this->*h)(since);
            }
            // Unspent time stays in elapsed: a pause during the first of three calls at 0.35 s
            // leaves 0.25 s for when stepping goes on.
            if (!m_running || m_paused) {
                stopped = true;
                break;
            }
        }
    }
    // Lowered first, since compactTimers() returns without erasing while it is set.
    m_steppingTimers = false;
    if (m_timersDirty) compactTimers();
}

}  // namespace engine
