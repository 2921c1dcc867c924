#pragma once

#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

enum class ScrollDirection { None, Vertical, Horizontal, Both };

// A clipping view onto a larger inner node. Its content lives in the inner node: addChild, the
// lookups by name and tag and the removals act on the inner node's children.
//
// The inner node's bottom left corner sits at its position in the view; along a scrolling axis
// that position stays between (view - inner) and 0, so the content always covers the view.
// A finger dragging over the view (or over a widget inside it) moves the inner node by the
// finger's movement, clamped, before the widget under the finger hears of the move. The view
// never cancels a press inside it: the game does that.
//
// Lifted while moving, the finger flings the content on: it goes on at the finger's speed (over
// its last tenth of a second), slowing down by friction, e^(-4 t), so that a fling of v pixels a
// second travels about v / 4 pixels. Flung against an end it bounces: past the end by a stretch
// that grows with its speed (at most an eighth of the view), then back to rest exactly there. It
// all runs on the frame clock; a finger coming down again, a jump or a new inner size stops it.
class ScrollView : public Widget {
public:
    static ScrollView* create();
    ScrollView();
    bool init() override;
    const char* typeName() const override { return "ScrollView"; }

    void setDirection(ScrollDirection d) { m_direction = d; }
    ScrollDirection direction() const { return m_direction; }
    // The view size: the inner size is raised to it again and the position clamped. (A size set
    // through a plain Node pointer is taken up by the next setInnerSize, jump or drag.)
    void setSize(Size s);
    void setSize(float w, float h) { setSize(Size(w, h)); }
    // Raised to the view size on each axis (a short list behaves as one that fills the view).
    // Keeps the distance from the view's top to the inner node's top, then clamps.
    void setInnerSize(Size s);
    void setInnerSize(float w, float h) { setInnerSize(Size(w, h)); }
    // The size given, before raising.
    Size requestedInnerSize() const { return m_requestedInner; }
    Size innerSize() const;
    Node* inner() const { return m_inner.get(); }
    void setScrollBarVisible(bool on) { m_scrollBarVisible = on; }
    bool isScrollBarVisible() const { return m_scrollBarVisible; }
    // Flinging on after the finger lifts (on by default); off, the content stops with the finger.
    void setInertia(bool on);
    bool hasInertia() const { return m_inertia; }
    // Bouncing at the ends (on by default); off, a fling stops at the end.
    void setBounce(bool on) { m_bounce = on; }
    bool hasBounce() const { return m_bounce; }
    // Flung or bouncing, not yet at rest.
    bool isMoving() const { return m_moving; }
    // The speed of the fling, in the view's space (pixels a second).
    Vec2 velocity() const { return m_velocity; }

    // Jumps (no animation).
    // The inner node's top at the view's top: y = viewH - innerH.
    void snapToTop();
    // y = 0.
    void snapToBottom();
    // x = 0.
    void snapToLeft();
    // x = -(innerW - viewW) * percent / 100, percent clamped to 0..100.
    void snapToHorizontal(float percent);

    // Content goes into the inner node.
    using Node::addChild;
    void addChild(Node* child, int z, int tag) override;
    Node* childByTag(int tag) const override;
    Node* childByName(const std::string& name) const override;
    void removeChild(Node* child, bool cleanup) override;
    void removeAllChildren(bool cleanup) override;

    bool touchBegan(Touch* touch, InputEvent* event) override;
    void touchMoved(Touch* touch, InputEvent* event) override;
    void touchEnded(Touch* touch, InputEvent* event) override;
    void touchCancelled(Touch* touch, InputEvent* event) override;

protected:
    Widget* newInstance() const override;
    void copyFrom(const Widget& from) override;
    void cloneChildrenInto(Widget& copy) const override;
    void onCleanup() override;

private:
    friend class Widget;
    struct Sample {
        double time;
        Vec2 at;  // in the view's space
    };
    struct Finger {
        int id;
        Vec2 last;  // where the inner node was last moved for it
        std::vector<Sample> samples;  // its recent places, for the speed at the lift
    };
    // One axis of a bounce: out past the end, then back to it.
    struct Bounce {
        bool on = false;
        float end = 0;
        float stretch = 0;  // signed: how far past the end it goes
        float time = 0;
    };
    // A finger that began on this view or on a widget inside it.
    void followFinger(const Touch& touch);
    // Moves the inner node by the finger's movement since its last move here. Called by every
    // widget that has the finger (the one under it first), so each movement counts once.
    void dragWith(const Touch& touch);
    // The finger lifted (fling) or was cancelled.
    void releaseFinger(const Touch& touch, bool fling = false);
    void syncInner();
    Vec2 clamped(Vec2 p) const;
    bool scrolls(bool horizontal) const;
    void startMoving();
    void stopMoving();
    // A frame of the fling and the bounce.
    void stepMotion(float dt);
    static float bounceOffset(const Bounce& b);

    Retained<Node> m_inner;
    Size m_requestedInner;
    ScrollDirection m_direction = ScrollDirection::Vertical;
    bool m_scrollBarVisible = true;
    std::vector<Finger> m_fingers;
    bool m_inertia = true;
    bool m_bounce = true;
    bool m_moving = false;
    Vec2 m_velocity;
    Bounce m_bounceX, m_bounceY;
};

}  // namespace engine
