/*
 * Builds the error text, remembers the mode given with it, and on closing either quits or calls
 * the opener back. SetMessage has to run before the close, since Mode stays 0 until then.
 */
#include "scenes/CPopupNetErr.h"

#include "core/CGlobalData.h"
#include "engine/scene/Runtime.h"

CPopupNetErr* CPopupNetErr::createScene() {
    return create();
}

void CPopupNetErr::SetMessage(int id, int mode) {
    Mode = mode;
    std::string text = CBasicUtil::GetLangText(id);
    // With NetErrCode 7, a text "Failed" is shown as "Failed 7".
    if (id != kTextWithoutCode && id != kNameTakenText) text += " " + std::to_string(G_Data()->NetErrCode);
    ShowText(text);
}

void CPopupNetErr::CloseEndAction(engine::Node*) {
    if (Mode == kModeEndApp) {
        engine::Runtime::instance().quit();
        return;
    }
    if (CPopupOpener* opener = Opener()) opener->ClosePopup(0);
    if (Mode == kModeRemove) removeFromParent(true);
}
