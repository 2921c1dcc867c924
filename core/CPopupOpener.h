#pragma once

namespace engine {
class Node;
}

// What a popup or the network layer calls on the node that opened it, when it hands its result
// back by a call instead of a notification. A screen or popup overrides the calls it answers; the
// others do nothing, so a layer opened by any screen (or by a test) never needs a cast to a
// concrete class.
class CPopupOpener {
public:
    virtual ~CPopupOpener() = default;

    // End of a network job for screens that take it by a call.
    virtual void CloseNetEnd() {}
    // A child popup (or the network layer's error box) closed; the argument is the popup's own.
    virtual void ClosePopup(int kind) { (void)kind; }
    // End of a job for the popups that take it with a result number.
    virtual void CloseEnd(int result) { (void)result; }
};

// The node's parent as an opener, or null when the parent answers no calls.
CPopupOpener* OpenerOf(engine::Node* node);
