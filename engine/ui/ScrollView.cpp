#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace engine {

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
    m_requestedInner = s;
    syncInner();
}

Size ScrollView::innerSize() const {
    return m_inner ? m_inner->size() : Size();
}

void ScrollView::snapToTop() {
    if (!m_inner) return;
    syncInner();
    m_inner->setPosition(clamped(Vec2(m_inner->position().x, size().height - innerSize().height)));
}

void ScrollView::snapToBottom() {
    if (!m_inner) return;
    syncInner();
    m_inner->setPosition(clamped(Vec2(m_inner->position().x, 0)));
}

void ScrollView::snapToLeft() {
    if (!m_inner) return;
    syncInner();
    m_inner->setPosition(clamped(Vec2(0, m_inner->position().y)));
}

void ScrollView::snapToHorizontal(float percent) {
    if (!m_inner) return;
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
    syncInner();
    for (Finger& f : m_fingers) {
        if (f.id != touch.id()) continue;
        f.last = touch.location();
        return;
    }
    m_fingers.push_back({touch.id(), touch.location()});
}

void ScrollView::dragWith(const Touch& touch) {
    auto it =
        std::find_if(m_fingers.begin(), m_fingers.end(), [&](const Finger& f) { return f.id == touch.id(); });
    if (it == m_fingers.end() || !m_inner) return;
    // In the view's own space, so a scaled view follows the finger exactly.
    Vec2 delta = toLocal(touch.location()) - toLocal(it->last);
    it->last = touch.location();
    Vec2 p = m_inner->position();
    if (m_direction == ScrollDirection::Horizontal || m_direction == ScrollDirection::Both) p.x += delta.x;
    if (m_direction == ScrollDirection::Vertical || m_direction == ScrollDirection::Both) p.y += delta.y;
    m_inner->setPosition(clamped(p));
}

void ScrollView::releaseFinger(const Touch& touch) {
    m_fingers.erase(std::remove_if(m_fingers.begin(), m_fingers.end(),
                                   [&](const Finger& f) { return f.id == touch.id(); }),
                    m_fingers.end());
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
    if (touch) releaseFinger(*touch);
}

void ScrollView::touchCancelled(Touch* touch, InputEvent* event) {
    Widget::touchCancelled(touch, event);
    if (touch) releaseFinger(*touch);
}

void ScrollView::onCleanup() {
    Widget::onCleanup();
    m_fingers.clear();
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
