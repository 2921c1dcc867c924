#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Runtime.h"

namespace engine {
namespace {

// The speed at the lift is the finger's over this last stretch of time.
constexpr double kSpeedWindow = 0.1;
// A fling slows by e^(-kFriction t): it travels v / kFriction.
constexpr float kFriction = 4;
// Slower than this (pixels a second) a fling rests; a lift slower than kMinFling flings nothing.
constexpr float kRestSpeed = 10;
constexpr float kMinFling = 50;
// A bounce goes past the end by kStretchPerSpeed of the speed, at most kMaxStretch of the view,
// in kBounceOut seconds, and comes back in kBounceBack seconds.
constexpr float kStretchPerSpeed = 0.03f;
constexpr float kMaxStretch = 0.125f;
constexpr float kBounceOut = 0.1f;
constexpr float kBounceBack = 0.3f;
const char* const kMotionKey = "scrollview.motion";

double now() {
    return Runtime::instance().clock().seconds();
}

}  // namespace

ScrollView* ScrollView::create() {
    return createObject<ScrollView>();
}

ScrollView::ScrollView() {
    setTouchable(true);
    setClipping(true);
}

bool ScrollView::init() {
    Node* inner = Node::create();
    if (!inner) return false;
    m_inner = inner;
    addInternalChild(inner, 0);
    syncInner();
    return true;
}

// --- Geometry ---------------------------------------------------------------------------------

Vec2 ScrollView::clamped(Vec2 p) const {
    Size view = size();
    Size in = innerSize();
    p.x = std::clamp(p.x, view.width - in.width, 0.0f);
    p.y = std::clamp(p.y, view.height - in.height, 0.0f);
    return p;
}

void ScrollView::syncInner() {
    if (!m_inner) return;
    Size view = size();
    Size old = m_inner->size();
    Vec2 p = m_inner->position();
    // Distance from the view's top down to the inner node's top: kept, so the rows in sight stay.
    float topGap = view.height - (p.y + old.height);
    Size raised(std::max(m_requestedInner.width, view.width), std::max(m_requestedInner.height, view.height));
    m_inner->setSize(raised);
    m_inner->setPosition(clamped(Vec2(p.x, view.height - raised.height - topGap)));
}

void ScrollView::setSize(Size s) {
    Node::setSize(s);
    syncInner();
}

void ScrollView::setInnerSize(Size s) {
    stopMoving();
    m_requestedInner = s;
    syncInner();
}

Size ScrollView::innerSize() const {
    return m_inner ? m_inner->size() : Size();
}

void ScrollView::snapToTop() {
    if (!m_inner) return;
    stopMoving();
    syncInner();
    m_inner->setPosition(clamped(Vec2(m_inner->position().x, size().height - innerSize().height)));
}

void ScrollView::snapToBottom() {
    if (!m_inner) return;
    stopMoving();
    syncInner();
    m_inner->setPosition(clamped(Vec2(m_inner->position().x, 0)));
}

void ScrollView::snapToLeft() {
    if (!m_inner) return;
    stopMoving();
    syncInner();
    m_inner->setPosition(clamped(Vec2(0, m_inner->position().y)));
}

void ScrollView::snapToHorizontal(float percent) {
    if (!m_inner) return;
    stopMoving();
    syncInner();
    float p = std::clamp(percent, 0.0f, 100.0f);
    float x = -(innerSize().width - size().width) * p / 100.0f;
    m_inner->setPosition(clamped(Vec2(x, m_inner->position().y)));
}

// --- Content ----------------------------------------------------------------------------------

void ScrollView::addChild(Node* child, int z, int tag) {
    if (m_inner)
        m_inner->addChild(child, z, tag);
    else
        Node::addChild(child, z, tag);
}

Node* ScrollView::childByTag(int tag) const {
    return m_inner ? m_inner->childByTag(tag) : Node::childByTag(tag);
}

Node* ScrollView::childByName(const std::string& name) const {
    return m_inner ? m_inner->childByName(name) : Node::childByName(name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (m_inner && child && child->parent() == m_inner.get())
        m_inner->removeChild(child, cleanup);
    else
        Node::removeChild(child, cleanup);
}

void ScrollView::removeAllChildren(bool cleanup) {
    if (m_inner)
        m_inner->removeAllChildren(cleanup);
    else
        Node::removeAllChildren(cleanup);
}

// --- Dragging ---------------------------------------------------------------------------------

void ScrollView::followFinger(const Touch& touch) {
    // A finger on the content catches it.
    stopMoving();
    syncInner();
    const Sample first{now(), toLocal(touch.location())};
    for (Finger& f : m_fingers) {
        if (f.id != touch.id()) continue;
        f.last = touch.location();
        f.samples.assign(1, first);
        return;
    }
    m_fingers.push_back({touch.id(), touch.location(), {first}});
}

void ScrollView::dragWith(const Touch& touch) {
    auto it =
        std::find_if(m_fingers.begin(), m_fingers.end(), [&](const Finger& f) { return f.id == touch.id(); });
    if (it == m_fingers.end() || !m_inner) return;
    // In the view's own space, so a scaled view follows the finger exactly.
    Vec2 delta = toLocal(touch.location()) - toLocal(it->last);
    it->last = touch.location();
    const double t = now();
    it->samples.push_back({t, toLocal(touch.location())});
    // Only the last stretch of time counts (and the place just before it).
    while (it->samples.size() > 2 && it->samples[1].time < t - kSpeedWindow)
        it->samples.erase(it->samples.begin());
    Vec2 p = m_inner->position();
    if (m_direction == ScrollDirection::Horizontal || m_direction == ScrollDirection::Both) p.x += delta.x;
    if (m_direction == ScrollDirection::Vertical || m_direction == ScrollDirection::Both) p.y += delta.y;
    m_inner->setPosition(clamped(p));
}

void ScrollView::releaseFinger(const Touch& touch, bool fling) {
    auto it =
        std::find_if(m_fingers.begin(), m_fingers.end(), [&](const Finger& f) { return f.id == touch.id(); });
    if (it == m_fingers.end()) return;
    Finger finger = std::move(*it);
    m_fingers.erase(it);
    if (!fling || !m_inertia || !m_inner || !m_fingers.empty() || finger.samples.empty()) return;
    // The finger's speed over its last tenth of a second: from its first place in that time (or
    // the one just before, when it held still) to where it lifted.
    const double t = now();
    const Sample last{t, toLocal(touch.location())};
    const Sample* from = nullptr;
    for (const Sample& s : finger.samples)
        if (s.time >= t - kSpeedWindow && s.time < t) {
            from = &s;
            break;
        }
    if (!from && finger.samples.back().time < t) from = &finger.samples.back();
    if (!from) return;  // no time went by: no speed to go on with
    const float span = static_cast<float>(t - from->time);
    Vec2 v((last.at.x - from->at.x) / span, (last.at.y - from->at.y) / span);
    if (!scrolls(true)) v.x = 0;
    if (!scrolls(false)) v.y = 0;
    if (std::hypot(v.x, v.y) < kMinFling) return;
    m_velocity = v;
    startMoving();
}

bool ScrollView::scrolls(bool horizontal) const {
    if (horizontal) return m_direction == ScrollDirection::Horizontal || m_direction == ScrollDirection::Both;
    return m_direction == ScrollDirection::Vertical || m_direction == ScrollDirection::Both;
}

void ScrollView::setInertia(bool on) {
    m_inertia = on;
    if (!on) stopMoving();
}

void ScrollView::startMoving() {
    m_moving = true;
    schedule(
        kMotionKey, [this](float dt) { stepMotion(dt); }, 0);
}

void ScrollView::stopMoving() {
    if (!m_moving) return;
    m_moving = false;
    m_velocity = Vec2();
    if (m_inner) {
        // A bounce cut short rests at its end.
        Vec2 p = m_inner->position();
        if (m_bounceX.on) p.x = m_bounceX.end;
        if (m_bounceY.on) p.y = m_bounceY.end;
        m_inner->setPosition(p);
    }
    m_bounceX = Bounce();
    m_bounceY = Bounce();
    unschedule(kMotionKey);
}

float ScrollView::bounceOffset(const Bounce& b) {
    if (b.time < kBounceOut) {
        const float f = b.time / kBounceOut;
        return b.stretch * (1 - (1 - f) * (1 - f));  // out, slowing
    }
    const float f = std::min(1.0f, (b.time - kBounceOut) / kBounceBack);
    return b.stretch * (1 - f * f * (3 - 2 * f));  // back, easing in and out
}

void ScrollView::stepMotion(float dt) {
    if (!m_inner) {
        stopMoving();
        return;
    }
    const Size view = size(), in = innerSize();
    Vec2 p = m_inner->position();
    const float decay = std::exp(-kFriction * dt);
    auto axis = [&](float& pos, float& v, Bounce& b, float lo, float extent) {
        if (b.on) {
            b.time += dt;
            pos = b.end + bounceOffset(b);
            if (b.time >= kBounceOut + kBounceBack) {
                pos = b.end;
                b = Bounce();
            }
            return;
        }
        if (v == 0) return;
        pos += v * dt;
        v *= decay;
        if (pos > 0 || pos < lo) {
            const float end = pos > 0 ? 0 : lo;
            if (m_bounce) {
                // Past the end: out a little with what speed is left, and back.
                const float most = kMaxStretch * extent;
                b.on = true;
                b.end = end;
                b.stretch = std::clamp(v * kStretchPerSpeed + (pos - end), -most, most);
                b.time = 0;
            }
            pos = end;
            v = 0;
            return;
        }
        if (std::abs(v) < kRestSpeed) v = 0;
    };
    axis(p.x, m_velocity.x, m_bounceX, view.width - in.width, view.width);
    axis(p.y, m_velocity.y, m_bounceY, view.height - in.height, view.height);
    m_inner->setPosition(p);
    if (m_velocity.x == 0 && m_velocity.y == 0 && !m_bounceX.on && !m_bounceY.on) {
        m_moving = false;
        unschedule(kMotionKey);
    }
}

bool ScrollView::touchBegan(Touch* touch, InputEvent* event) {
    if (!touch || !hitTest(touch->location())) return false;
    followFinger(*touch);
    return Widget::touchBegan(touch, event);
}

void ScrollView::touchMoved(Touch* touch, InputEvent* event) {
    // A finger that a widget inside already moved the content for moves it no further here.
    if (touch) dragWith(*touch);
    Widget::touchMoved(touch, event);
}

void ScrollView::touchEnded(Touch* touch, InputEvent* event) {
    Widget::touchEnded(touch, event);
    if (touch) releaseFinger(*touch, true);
}

void ScrollView::touchCancelled(Touch* touch, InputEvent* event) {
    Widget::touchCancelled(touch, event);
    if (touch) releaseFinger(*touch);
}

void ScrollView::onCleanup() {
    Widget::onCleanup();
    m_fingers.clear();
    m_moving = false;
    m_velocity = Vec2();
    m_bounceX = Bounce();
    m_bounceY = Bounce();
}

// --- Clone ------------------------------------------------------------------------------------

Widget* ScrollView::newInstance() const {
    return ScrollView::create();
}

void ScrollView::copyFrom(const Widget& from) {
    Widget::copyFrom(from);
    const auto& v = static_cast<const ScrollView&>(from);
    m_direction = v.m_direction;
    m_scrollBarVisible = v.m_scrollBarVisible;
    m_inertia = v.m_inertia;
    m_bounce = v.m_bounce;
    m_requestedInner = v.m_requestedInner;
    if (m_inner && v.m_inner) {
        m_inner->setSize(v.m_inner->size());
        m_inner->setPosition(v.m_inner->position());
    }
    syncInner();
}

void ScrollView::cloneChildrenInto(Widget& copy) const {
    if (!m_inner) return;
    for (const Node* child : m_inner->drawOrder())
        if (Node* c = cloneNode(*child)) copy.addChild(c, child->zOrder(), child->tag());
}

}  // namespace engine
