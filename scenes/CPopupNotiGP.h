#pragma once

#include "core/CPopupFrame.h"

namespace engine {
class Button;
}

// GP paid out for items the game no longer uses: the held counts of the four item groups and the
// GP they came to. Any close posts "1" to the opener, which frees the title.
class CPopupNotiGP : public CPopupFrame {
public:
    static constexpr int kTag = 10082;
    static constexpr const char* kLayout = "Popup/Notice/1.6.3noticeLayer.csb";

    static CPopupNotiGP* createScene() { return create(); }
    static CPopupNotiGP* create() { return CreatePopup<CPopupNotiGP>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupNotiGP"; }
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;

private:
    engine::Button* BtnOk = nullptr;
    engine::Button* BtnExit = nullptr;
};
