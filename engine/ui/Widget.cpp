/*
 * Turns the touches of single fingers into a highlight, stage callbacks and clicks on a scene
 * node, and deep-copies trees of such nodes. touchBegan claims a finger by hit test and keeps its
 * id in m_fingers; the move, end and cancel handlers ignore an id that is not there. The flags
 * feed wantedLook(), and showLook() stores the result and passes it to the virtual applyLook(),
 * where a derived widget draws it. Parts a widget adds for itself are listed in m_internal, which
 * lets cloning tell them from content.
 */
#include "engine/ui/Widget.h"

#include <algorithm>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/graphics/Picture.h"
#include "engine/ui/ScrollView.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrames.h"

namespace engine {

Widget* Widget::create() {
    return createObject<Widget>();
}

Widget::Widget() {
    setAnchor(Vec2(0.5f, 0.5f));
    // A widget's tint and fade reach its pictures and children, as on every loaded node.
    setPropagateOpacity(true);
    setPropagateColor(true);
}

Widget::~Widget() = default;

// --- Flags ------------------------------------------------------------------------------------

void Widget::setTouchable(bool on) {
    m_touchable = on;
}

// Disabled outranks pressed: with both flags set the result is Look::Disabled, and a highlight
// still on shows once the disabled look is switched off.
Widget::Look Widget::wantedLook() const {
    if (m_disabledLook) return Look::Disabled;
    return m_highlighted ? Look::Pressed : Look::Normal;
}

// m_look is stored before the virtual call, so an override that asks look() already reads the new
// value.
void Widget::showLook(Look look) {
    m_look = look;
    applyLook(look);
}

// All three flags are written before the single showLook(), so a pressed widget goes straight to
// Disabled without passing through Normal. Claimed fingers stay in m_fingers: a lift while the
// widget is disabled fails the hit test and arrives as Canceled.
void Widget::setEnabled(bool on) {
    m_enabled = on;
    m_disabledLook = !on;
    m_highlighted = false;
    showLook(wantedLook());
}

void Widget::setDisabledLook(bool on) {
    m_disabledLook = on;
    showLook(wantedLook());
}

// The early return keeps applyLook() from running again on each move of a finger that stays over
// the widget. The flag changes even under the disabled look, because touchEnded reads it to tell a
// press from a cancel.
void Widget::setHighlighted(bool on) {
    if (m_highlighted == on) return;
    m_highlighted = on;
    // A widget that looks disabled keeps that look.
    if (!m_disabledLook) showLook(wantedLook());
}

void Widget::describeState(std::string& out) const {
    out += m_enabled ? " enabled" : " disabled";
    out += m_touchable ? " touchable" : " untouchable";
}

void describePicture(std::string& out, const char* what, const Picture& picture) {
    if (picture.empty()) return;
    out += std::string(" ") + what + "=" + (picture.source == PictureSource::Frame ? "frame:" : "file:") + "\"" +
           picture.name + "\"";
}

// --- Touch ------------------------------------------------------------------------------------

bool Widget::containsPoint(Vec2 world) const {
    // Through the inverse transform: a widget squashed to nothing contains no point.
    Vec2 local = toLocal(world);
    return Rect(Vec2(), size()).contains(local);
}

bool Widget::hitTest(Vec2 world) const {
    if (!m_touchable || !m_enabled || !isShown() || !containsPoint(world)) return false;
    // Plain nodes on the way up have no enabled or clipping flag to ask and are passed over. One
    // disabled widget anywhere above blocks the touch, although this widget's own m_enabled is
    // still true. With a clipping ancestor, a widget half outside it reacts only on the half that
    // lies inside.
    for (const Node* n = parent(); n; n = n->parent()) {
        const auto* w = dynamic_cast<const Widget*>(n);
        if (!w) continue;
        if (!w->isEnabled()) return false;
        if (w->isClipping() && !w->containsPoint(world)) return false;
    }
    return true;
}

bool Widget::tracks(int id) const {
    return std::find(m_fingers.begin(), m_fingers.end(), id) != m_fingers.end();
}

void Widget::forgetFinger(int id) {
    m_fingers.erase(std::remove(m_fingers.begin(), m_fingers.end(), id), m_fingers.end());
}

// The views are collected and retained before the first call. The callbacks move content and may
// change the tree, so the parent chain must not be walked while they run, and no view may be freed
// before its turn.
void Widget::forEachScrollAncestor(const std::function<void(ScrollView&)>& fn) const {
    std::vector<Retained<ScrollView>> views;
    for (Node* n = parent(); n; n = n->parent())
        if (auto* v = dynamic_cast<ScrollView*>(n)) views.emplace_back(v);
    for (const Retained<ScrollView>& v : views) fn(*v);
}

void Widget::sendTouch(TouchStage stage) {
    if (!m_touchListener) return;
    // The listener may release the last other reference to this widget; the hold keeps it alive
    // until the call returns.
    Retained<Widget> hold(this);
    TouchCallback fn = m_touchListener;  // the listener may replace itself
    fn(this, stage);
}

TouchListener* Widget::singleTouchListener() {
    return m_touchable || !m_fingers.empty() ? this : nullptr;
}

// Returning false claims nothing and leaves no trace of the finger. On a hit the id is recorded
// first, so the widget already counts as tracking when the scroll views and the listener are
// called. Each scroll view above hears of the finger here, before the dragWith() and
// releaseFinger() calls that follow.
bool Widget::touchBegan(Touch* touch, InputEvent*) {
    if (!touch || !hitTest(touch->location())) return false;
    Retained<Widget> hold(this);
    if (!tracks(touch->id())) m_fingers.push_back(touch->id());
    forEachScrollAncestor([&](ScrollView& v) { v.followFinger(*touch); });
    setHighlighted(true);
    sendTouch(TouchStage::Began);
    return true;
}

void Widget::touchMoved(Touch* touch, InputEvent*) {
    if (!touch || !tracks(touch->id())) return;
    Retained<Widget> hold(this);
    // The content moves first, so that the listener sees where the finger took it.
    forEachScrollAncestor([&](ScrollView& v) { v.dragWith(*touch); });
    // Tested after the scroll views have moved, so it uses the widget's new place. Sliding off
    // ends the highlight and sliding back restores it, while Moved is sent in both cases.
    setHighlighted(hitTest(touch->location()));
    sendTouch(TouchStage::Moved);
}

void Widget::touchEnded(Touch* touch, InputEvent*) {
    if (!touch || !tracks(touch->id())) return;
    Retained<Widget> hold(this);
    // The finger is dropped before any callback runs, so a listener that asks trackedTouches() no
    // longer counts it.
    forgetFinger(touch->id());
    // Lifted while moving, the finger flings the content it dragged.
    forEachScrollAncestor([&](ScrollView& v) { v.releaseFinger(*touch, true); });
    // A lift away from the widget is no press, even without a move before it.
    bool inside = m_highlighted && hitTest(touch->location());
    // This clears m_highlighted, which is why `inside` is worked out before it.
    setHighlighted(false);
    if (!inside) {
        sendTouch(TouchStage::Canceled);
        return;
    }
    sendTouch(TouchStage::Ended);
    // The widget's own reaction comes between Ended and the click, so a click listener sees the
    // state after it. The click function is copied before the call for the same reason as in
    // sendTouch().
    onReleasedInside();
    if (m_clickListener) {
        ClickCallback fn = m_clickListener;
        fn(this);
    }
}

// Ends like a lift outside the widget, but the scroll views are released without the fling
// argument, and neither onReleasedInside() nor the click listener runs.
void Widget::touchCancelled(Touch* touch, InputEvent*) {
    if (!touch || !tracks(touch->id())) return;
    Retained<Widget> hold(this);
    forgetFinger(touch->id());
    forEachScrollAncestor([&](ScrollView& v) { v.releaseFinger(*touch); });
    setHighlighted(false);
    sendTouch(TouchStage::Canceled);
}

void Widget::TouchCencel() {
    Retained<Widget> hold(this);
    setHighlighted(false);
    sendTouch(TouchStage::Canceled);
}

void Widget::onCleanup() {
    // Out of the input, like a cleaned-up layer.
    m_touchable = false;
    // Clearing the touchable flag is not enough, since singleTouchListener() keeps the widget
    // taking part while a finger is tracked. With the list empty, later events for those fingers
    // are ignored.
    m_fingers.clear();
}

// --- Clone ------------------------------------------------------------------------------------

void Widget::addInternalChild(Node* child, int z) {
    if (!child) return;
    // Calls the Node version by name, so an addChild() of a derived widget is bypassed. The child
    // is listed as internal only if it really ended up under this widget.
    Node::addChild(child, z, child->tag());
    if (child->parent() == this) m_internal.emplace_back(child);
}

// The hold keeps the child alive between its detachment and the erase that compares against it.
// The entry is erased even when the child has already left this parent.
void Widget::removeInternalChild(Node* child) {
    if (!child) return;
    Retained<Node> hold(child);
    if (child->parent() == this) Node::removeChild(child, true);
    m_internal.erase(std::remove(m_internal.begin(), m_internal.end(), Retained<Node>(child)),
                     m_internal.end());
}

// The old sprite goes first, so when no node can be made for the new picture the slot is left
// empty. The size is taken before the sprite is placed, because the centre is computed from it: a
// widget of 100 by 40 puts the sprite at (50, 20).
Sprite* Widget::replacePicture(Retained<Sprite>& slot, const Picture& picture, int z, bool takeSize) {
    if (slot) removeInternalChild(slot.get());
    slot.reset();
    Sprite* sprite = createPictureNode(picture);
    if (!sprite) return nullptr;
    slot = sprite;
    // A picture that is not there has no size to give.
    if (takeSize && sprite->size() != Size()) setSize(sprite->size());
    sprite->setPosition(size().width / 2, size().height / 2);
    addInternalChild(sprite, z);
    return sprite;
}

bool Widget::isInternalChild(const Node* child) const {
    for (const Retained<Node>& n : m_internal)
        if (n.get() == child) return true;
    return false;
}

void Widget::copyNodeProperties(const Node& from, Node& to) {
    to.setName(from.name());
    to.setTag(from.tag());
    to.setTrackTag(from.trackTag());
    to.setZOrder(from.zOrder());
    to.setPosition(from.position());
    to.setAnchor(from.anchor());
    to.setSize(from.size());
    to.setScale(from.scaleX(), from.scaleY());
    to.setRotation(from.rotation());
    to.setVisible(from.isVisible());
    to.setOpacity(from.opacity());
    to.setColor(from.color());
    to.setPropagateOpacity(from.propagatesOpacity());
    to.setPropagateColor(from.propagatesColor());
    to.setUserPointer(from.userPointer());
    to.setUserInt(from.userInt());
}

namespace {

// A sprite showing what `from` shows: its frame (by name, as the cache has it) or its texture,
// with the same region and flip.
Sprite* copySprite(const Sprite& from) {
    Sprite* copy = nullptr;
    if (!from.frameName().empty()) {
        if (SpriteFrame* frame = SpriteFrames::instance().find(from.frameName())) {
            copy = createObject<Sprite>();
            if (copy) copy->setFrame(frame);
        }
    } else if (from.texture()) {
        copy = Sprite::createFromTexture(from.texture());
    }
    // Reached without a copy when, for instance, the frame name is not in the cache or the source
    // has no texture. An empty sprite then stands in, so that properties and children still have a
    // node to go to.
    if (!copy) copy = createObject<Sprite>();
    if (!copy) return nullptr;
    if (from.texture() && copy->textureRegion() != from.textureRegion())
        copy->setTextureRegion(from.textureRegion());
    copy->setFlipX(from.isFlippedX());
    return copy;
}

}  // namespace

// Widgets of every kind go through their virtual clone(). Other nodes are matched by exact type,
// because a class derived from Sprite would otherwise come back as a plain Sprite without what it
// adds. A node that cannot be cloned takes its whole subtree with it.
Node* Widget::cloneNode(const Node& node) {
    if (const auto* w = dynamic_cast<const Widget*>(&node)) return w->clone();
    Node* copy = nullptr;
    if (typeid(node) == typeid(Node))
        copy = Node::create();
    else if (typeid(node) == typeid(Sprite))
        copy = copySprite(static_cast<const Sprite&>(node));
    else
        writeLog("engine: a %s cannot be cloned; left out of the clone", node.typeName());
    if (!copy) return nullptr;
    copyNodeProperties(node, *copy);
    for (const Node* child : node.drawOrder())
        if (Node* c = cloneNode(*child)) copy->addChild(c, child->zOrder(), child->tag());
    return copy;
}

Widget* Widget::newInstance() const {
    return Widget::create();
}

// Fields are set directly instead of through the setters, so no applyLook() runs. m_fingers is not
// copied, as a finger held on the original is not the clone's. A source caught while pressed gives
// Look::Normal here.
void Widget::copyFrom(const Widget& from) {
    m_touchable = from.m_touchable;
    m_enabled = from.m_enabled;
    m_disabledLook = from.m_disabledLook;
    m_highlighted = false;  // a clone is not pressed
    m_look = m_disabledLook ? Look::Disabled : Look::Normal;
    m_consumesTouches = from.m_consumesTouches;
    m_clipping = from.m_clipping;
    m_touchListener = from.m_touchListener;
    m_clickListener = from.m_clickListener;
}

void Widget::cloneChildrenInto(Widget& copy) const {
    for (const Node* child : drawOrder()) {
        if (isInternalChild(child)) continue;
        if (Node* c = cloneNode(*child)) copy.addChild(c, child->zOrder(), child->tag());
    }
}

// newInstance() is virtual, so the copy has the type of this widget. Its null result is passed on,
// and cloneNode() callers then skip the child.
Widget* Widget::clone() const {
    Widget* copy = newInstance();
    if (!copy) return nullptr;
    copyNodeProperties(*this, *copy);
    // The type's own state, then the content. The look is taken over as it shows (copied
    // colour, pictures shown as here) without being applied again: applying the normal look
    // would snap a button to its rest scale.
    copy->copyFrom(*this);
    cloneChildrenInto(*copy);
    return copy;
}

}  // namespace engine
