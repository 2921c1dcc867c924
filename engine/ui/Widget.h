#pragma once

#include <functional>
#include <vector>

#include "engine/graphics/Picture.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/input/TouchListener.h"

namespace engine {

class NodeDrawer;

class ScrollView;
class Sprite;
struct Picture;

// What a widget's touch listener is told. The values are the ones the game compares.
enum class TouchStage : int { Began = 0, Moved = 1, Ended = 2, Canceled = 3 };

// The sender is the widget the touch is on (a clone reports itself, not its template).
using TouchCallback = std::function<void(RefCounted* sender, TouchStage stage)>;
using ClickCallback = std::function<void(RefCounted* sender)>;

// A node that takes touches one at a time and tells its listener.
//
// Hit test: the point lies in the widget's rectangle; the widget and all its ancestors are
// visible; it is enabled and touchable and every widget above it is enabled; the point lies in
// every clipping ancestor.
//
// Flow of one finger:
//   began   hit: highlight, Began (the finger is claimed); no hit: the finger passes on.
//   moved   each scroll view above moves its content first, then highlight = hit test, then Moved.
//   ended   unhighlight; Ended when it was highlighted and the lift is over it (then the widget's
//           own reaction, such as a check box flipping, then the click listener), else Canceled.
//   cancel  (by the system) unhighlight, Canceled.
// The unhighlight comes before the listener so that whatever the listener does to the look
// (disable the button, set a scale) is what stays.
//
// Looks: normal, pressed (highlighted) and disabled; each kind of widget shows them its way.
// " normal=frame:\"Popup/btn_ok.png\"" for the tree dump; nothing for an empty picture.
void describePicture(std::string& out, const char* what, const Picture& picture);

class Widget : public Node, public TouchListener {
public:
    static Widget* create();
    Widget();
    ~Widget() override;
    const char* typeName() const override { return "Widget"; }
    void acceptDrawer(NodeDrawer& drawer) const override;
    void describeState(std::string& out) const override;

    // --- Flags ------------------------------------------------------------------------------
    void setTouchable(bool on);
    bool isTouchable() const { return m_touchable; }
    // Also sets the look: off shows the disabled look, on the normal one (white). Ends a highlight.
    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    // The look only: the widget still takes touches as before.
    void setDisabledLook(bool on);
    bool hasDisabledLook() const { return m_disabledLook; }
    // Pressed look on, or back to normal; nothing happens when it is already so.
    void setHighlighted(bool on);
    bool isHighlighted() const { return m_highlighted; }
    // A claimed touch that consumes is offered to nothing below (default on). Cells of a grid
    // switch it off so that the scroll view under them still takes the finger.
    void setConsumesTouches(bool on) { m_consumesTouches = on; }
    bool consumesTouches() const override { return m_consumesTouches; }
    // Children outside this widget's rectangle are cut off and cannot be touched.
    void setClipping(bool on) { m_clipping = on; }
    bool isClipping() const { return m_clipping; }

    // --- Listeners --------------------------------------------------------------------------
    // One of each; setting one replaces the previous, an empty function removes it.
    void onTouch(TouchCallback fn) { m_touchListener = std::move(fn); }
    void onClick(ClickCallback fn) { m_clickListener = std::move(fn); }
    bool hasTouchListener() const { return static_cast<bool>(m_touchListener); }
    bool hasClickListener() const { return static_cast<bool>(m_clickListener); }

    // --- Touch ------------------------------------------------------------------------------
    // The full hit test above, for a point in design space.
    bool hitTest(Vec2 world) const;
    // Only the rectangle: the point in this widget's content rectangle (edges inside).
    bool containsPoint(Vec2 world) const;
    // Ends a press from code: unhighlight (a button goes back to normal) and Canceled at once.
    // The finger is still followed: coming back over the widget highlights it again, and a lift
    // without that sends a second Canceled and no Ended.
    void TouchCencel();
    // Fingers this widget has claimed and not yet seen end.
    int trackedTouches() const { return static_cast<int>(m_fingers.size()); }

    // The single-touch side, called by the input dispatcher. A widget takes part while it is
    // touchable, and while it follows a finger it claimed (so that a press ends cleanly even when
    // the widget was made untouchable meanwhile).
    TouchListener* singleTouchListener() override;
    bool touchBegan(Touch* touch, InputEvent* event) override;
    void touchMoved(Touch* touch, InputEvent* event) override;
    void touchEnded(Touch* touch, InputEvent* event) override;
    void touchCancelled(Touch* touch, InputEvent* event) override;

    // --- Clone ------------------------------------------------------------------------------
    // A new widget of the same type with the same name, tag, properties, pictures, text style,
    // percent, selection, flags, user pointer and int, touch and click listeners, and children
    // (cloned recursively). Not copied: actions, timers, timelines, and the button's rest scale.
    // Autoreleased, without a parent.
    Widget* clone() const;

protected:
    enum class Look { Normal, Pressed, Disabled };
    // The look last shown.
    Look look() const { return m_look; }
    // Shows a look; each kind of widget draws them its way (the base shows nothing). Called on
    // every change of the flags that set the look, also when the look stays the same.
    virtual void applyLook(Look look) { (void)look; }
    // After a valid Ended was delivered, before the click listener.
    virtual void onReleasedInside() {}
    void sendTouch(TouchStage stage);
    void onCleanup() override;

    // Clone parts. newInstance() makes an empty widget of the same type; copyFrom() copies what
    // the type adds (each calls its base first); cloneChildrenInto() clones the children that
    // are content (not the widget's own internal parts).
    virtual Widget* newInstance() const;
    virtual void copyFrom(const Widget& from);
    virtual void cloneChildrenInto(Widget& copy) const;
    // A child that is part of the widget itself (a button's pictures, a scroll view's inner node):
    // not cloned as content.
    void addInternalChild(Node* child, int z);
    void removeInternalChild(Node* child);
    bool isInternalChild(const Node* child) const;
    // Puts a sprite of `picture` in `slot` (none for an empty name) in place of the one there, as
    // an internal child at z, at the widget's centre; with `takeSize` the widget takes its size
    // (when it has one: a missing picture leaves the size alone).
    Sprite* replacePicture(Retained<Sprite>& slot, const Picture& picture, int z, bool takeSize);
    // Copies a node's own properties (not its children, actions or timers) to another node.
    static void copyNodeProperties(const Node& from, Node& to);
    // Clones any node of a widget tree: widgets through clone(), plain nodes and sprites property
    // by property.
    // Null (with a log line) for a kind of node that cannot be cloned.
    static Node* cloneNode(const Node& node);

private:
    // The look the flags ask for.
    Look wantedLook() const;
    void showLook(Look look);
    void forgetFinger(int id);
    bool tracks(int id) const;
    // Each scroll view above this widget, nearest first.
    void forEachScrollAncestor(const std::function<void(ScrollView&)>& fn) const;

    bool m_touchable = false;
    bool m_enabled = true;
    bool m_disabledLook = false;
    bool m_highlighted = false;
    bool m_consumesTouches = true;
    bool m_clipping = false;
    Look m_look = Look::Normal;
    TouchCallback m_touchListener;
    ClickCallback m_clickListener;
    std::vector<int> m_fingers;              // ids
    std::vector<Retained<Node>> m_internal;  // held: no address is ever taken for another
};

}  // namespace engine
