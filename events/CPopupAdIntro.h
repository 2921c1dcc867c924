#pragma once

#include <string>

#include "core/CPopupFrame.h"

namespace engine {
class Button;
}

// The intro panel with a share button, which only the video ladder's Pop_AdIntro opens, and nothing
// calls that. It fetches the page of the event "FBIntroURL" and keeps the picture address it names;
// nothing shows it, and the share button does nothing.
class CPopupAdIntro : public CPopupFrame {
public:
    static constexpr int kTag = 10054;
    static constexpr const char* kLayout = "Popup/Adpopup/FaceAD.csb";
    static constexpr const char* kNotiName = "PopupAdIntroNoti";
    static constexpr int kOpenerId = 46;

    static CPopupAdIntro* createScene() { return create(); }
    static CPopupAdIntro* create() { return CreatePopup<CPopupAdIntro>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupAdIntro"; }
    void boingEndAction(engine::Node* node) override;
    void update(float dt) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;
    // "PopupAdIntroNoti": "1" frees it, "50" frees and closes it.
    void OnNotiCode(int code) override;

    // Never called: the panel sends no request and shows no message of its own.
    void CallNetwork(int code);
    void Pop_Noti(int textId);

    const std::string& GetPictureAddress() const { return PictureUrl; }
    engine::Button* GetShareButton() const { return BtnShare; }
    engine::Button* GetExitButton() const { return BtnExit; }

private:
    engine::Button* BtnShare = nullptr;
    engine::Button* BtnExit = nullptr;
    std::string Text;
    std::string PictureUrl;
};
