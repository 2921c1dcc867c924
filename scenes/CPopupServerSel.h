#pragma once

#include "core/CPopupFrame.h"

namespace engine {
class Button;
}

// The server chooser of the title (the title keeps it switched off): the first server sets the
// Korean host and country, the second the global ones; either closes posting "1".
class CPopupServerSel : public CPopupFrame {
public:
    static constexpr int kTag = 10042;
    static constexpr const char* kLayout = "Popup/Sever/SeverS.csb";

    static CPopupServerSel* createScene() { return create(); }
    static CPopupServerSel* create() { return CreatePopup<CPopupServerSel>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupServerSel"; }
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;

private:
    engine::Button* BtnServer1 = nullptr;
    engine::Button* BtnServer2 = nullptr;
};

// The tester's login: a player id typed into "TField_Nickname" replaces the signed-in one when OK
// is pressed. Nothing in the game opens it.
class CPopupLogin : public CPopupFrame {
public:
    static constexpr const char* kLayout = "test/LoginLayer.csb";

    static CPopupLogin* createScene() { return create(); }
    static CPopupLogin* create() { return CreatePopup<CPopupLogin>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupLogin"; }
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;

private:
    engine::Node* Field = nullptr;
    engine::Button* BtnOk = nullptr;
};
