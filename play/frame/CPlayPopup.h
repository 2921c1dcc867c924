#pragma once

#include <functional>

#include "core/CPopupFrame.h"
#include "engine/base/StringValue.h"

// What the popups of a run share on top of the popup frame: a child of their own (the message
// box, the store) opened over them on their own channel and opener id, and the close that posts
// their result and goes.
class CPlayPopup : public CPopupFrame {
protected:
    CPlayPopup() = default;

    // Busy, "0" to the own handler, then the child made by P::createScene() over this popup with
    // the own channel and id; `setup` runs before it is added. Null when it did not open (the
    // popup is idle again).
    template <class P>
    P* OpenOwn(int tag, const char* ownName, int ownId, const std::function<void(P*)>& setup = {}) {
        Busy = 1;
        NotiMessage(engine::StringValue::create("0"));
        P* child = P::createScene();
        if (child == nullptr) {
            KeptTargets.ResumeAll();
            Busy = 0;
            return nullptr;
        }
        child->SetBKColor(Dim());
        child->SetCreate(ownName, ownId, tag);
        if (setup) setup(child);
        addChild(child, kPopupZ, tag);
        return child;
    }
    // The message box with a text and a close kind.
    void OpenOwnNoti(int textId, int closeKind, const char* ownName, int ownId);
    // Posts the result to the opener and removes the popup.
    void PostAndGo(int code);
};
