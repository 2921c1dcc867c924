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
// finger's movement, clamped, without inertia, before the widget under the finger hears of the
// move. The view never cancels a press inside it: the game does that.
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
    struct Finger {
        int id;
        Vec2 last;  // where the inner node was last moved for it
    };
    // A finger that began on this view or on a widget inside it.
    void followFinger(const Touch& touch);
    // Moves the inner node by the finger's movement since its last move here. Called by every
    // widget that has the finger (the one under it first), so each movement counts once.
    void dragWith(const Touch& touch);
    void releaseFinger(const Touch& touch);
    void syncInner();
    Vec2 clamped(Vec2 p) const;

    Retained<Node> m_inner;
    Size m_requestedInner;
    ScrollDirection m_direction = ScrollDirection::Vertical;
    bool m_scrollBarVisible = true;
    std::vector<Finger> m_fingers;
};

}  // namespace engine
