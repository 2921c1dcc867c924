#pragma once

#include "core/CPopupFrame.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

// What the message box and the network-error box share: the layout "Popup/Notice/noticeLayer.csb"
// with its OK and close buttons under "Image_base" (either closes the box, with no busy gate), the
// message label "Label_name2", and the back key closing it always.
class CNoticeBox : public CPopupFrame {
public:
    static constexpr int kTag = 10027;
    static constexpr const char* kLayout = "Popup/Notice/noticeLayer.csb";

    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;

    engine::Label* GetMessageLabel() const { return LabelMessage; }

protected:
    // The frame's init with the layout (its timeline looping when play is set), the widgets
    // wired, then the bounce.
    bool InitNotice(bool play);
    // Sets the message; the label's box in the layout breaks it into lines that fit the panel.
    void ShowText(const std::string& text);

    engine::Button* BtnOk = nullptr;
    engine::Button* BtnExit = nullptr;
    engine::Label* LabelMessage = nullptr;
};
