#pragma once

#include <functional>
#include <string>

#include "core/CPopupFrame.h"
#include "engine/base/StringValue.h"

namespace engine {
class Node;
}

// What the popups at the end of a run share beyond the popup frame: their layouts play once (not
// looping) as they open, and they open their children over themselves in one way.
class CRunEndPopup : public CPopupFrame {
public:
    const char* typeName() const override { return "CRunEndPopup"; }

    // A label (or digit label) found by name among the node's direct children shows the text;
    // nothing when it is not there.
    static void ShowText(engine::Node* parent, const char* name, const std::string& text);
    static void ShowNumber(engine::Node* parent, const char* name, long long value) {
        ShowText(parent, name, std::to_string(value));
    }

protected:
    // The popup frame's first steps (a transparent layer, one touch at a time, the keypad) with
    // the layout's timeline played once from frame 0; onLastFrame runs at its end. The base panel
    // is found among the root's children. False when the layout or the panel is missing.
    bool InitOnce(const std::string& layout, const std::string& baseName,
                  std::function<void()> onLastFrame = {});
    // The run's four figures (RunScore, RunExp, RunGold, RunGp) on "Image_data" of the base panel.
    void ShowRunFigures();
    // CatchGold, BonusGold and their sum on "Panel_gold" of the root.
    void ShowGoldSplit();

    // Opens a child popup over this one: busy, "0" to the own handler (everything running is held
    // and kept, before the child exists, so that its own opening runs), then the child made by
    // `make`, dimmed black at alpha 180 when asked, told this popup's channel, the opener id and
    // its tag, added at the z order with the tag. Null (and nothing held) when it was not made.
    template <class Make>
    auto OpenChild(Make make, int openerId, int tag, int z, bool dim) -> decltype(make()) {
        Busy = 1;
        NotiMessage(engine::StringValue::create("0"));
        auto* child = make();
        if (child == nullptr) {
            KeptTargets.ResumeAll();
            Busy = 0;
            return nullptr;
        }
        if (dim) child->SetBKColor(Dim());
        child->SetCreate(NotiName, openerId, tag);
        addChild(child, z, tag);
        return child;
    }
};
