#pragma once

#include "engine/input/Input.h"

namespace engine {

// Something that takes touches one at a time: a layer in TouchMode::Single, and the widgets.
//
// The input dispatcher walks the running scene topmost first and asks every node for its
// listener (Node::singleTouchListener()); a node that takes touches returns itself (or a part of
// itself) while it does, null otherwise. A widget joins the same way: it derives from Node and
// TouchListener, returns itself while it can take touches, hit-tests in touchBegan() (visible with
// its ancestors, enabled, touchable, inside its clipping ancestors) and returns true to claim, and
// says with consumesTouches() whether the touch stops there. A layer claims without a hit test.
class TouchListener {
public:
    virtual ~TouchListener() = default;

    // True claims the touch: its moved, ended or cancelled events follow here.
    virtual bool touchBegan(Touch* touch, InputEvent* event) = 0;
    virtual void touchMoved(Touch* touch, InputEvent* event) = 0;
    virtual void touchEnded(Touch* touch, InputEvent* event) = 0;
    virtual void touchCancelled(Touch* touch, InputEvent* event) = 0;
    // A claimed touch that consumes is offered to nothing below (nor to the all-touches layers).
    virtual bool consumesTouches() const = 0;
};

}  // namespace engine
