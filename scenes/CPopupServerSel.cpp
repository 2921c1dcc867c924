/*
 * Holds two small popups that write a choice into the global data and then close. One sets the
 * server host and country by the button pressed, the other replaces PlayerID with typed text. Both
 * post 1 on closing, so the opener learns what was chosen from the global data and not from the
 * result.
 */
#include "scenes/CPopupServerSel.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "platform/Settings.h"

bool CPopupServerSel::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::Always);
    BtnServer1 = BasicUtil.KvButton(BaseNode, "Btn_server1", Listener());
    BtnServer2 = BasicUtil.KvButton(BaseNode, "Btn_server2", Listener());
    popBoing();
    return true;
}

void CPopupServerSel::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended) return;
    CGlobalData* data = G_Data();
    platform::Settings& settings = platform::Settings::instance();
    if (BtnServer1 != nullptr && sender == BtnServer1) {
        data->ServerHost = settings.text("ServerKR", data->ServerHost);
        // Host and country change together, because CTitle::SetServer picks its label, flag and
        // title image by CountryCode: "KR" gives flag_1.png, "US" flag_2.png.
        data->CountryCode = "KR";
        CloseBoing();
    } else if (BtnServer2 != nullptr && sender == BtnServer2) {
        data->ServerHost = settings.text("ServerUS", data->ServerHost);
        data->CountryCode = "US";
        CloseBoing();
    }
}

void CPopupServerSel::CloseEndAction(engine::Node*) {
    engine::Retained<CPopupServerSel> keep(this);
    PostResult(1);
    removeFromParent(true);
}

bool CPopupLogin::init() {
    if (!InitFrame(kLayout, false)) return false;
    SetBackKey(BackKey::Always);
    // Kept as a plain node and cast when OK is pressed. If it is missing or is no text field, the
    // cast gives null and PlayerID stays as it was.
    Field = BaseNode->childByName("TField_Nickname");
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    popBoing();
    return true;
}

void CPopupLogin::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || BtnOk == nullptr || sender != BtnOk) return;
    auto* field = dynamic_cast<engine::TextField*>(Field);
    // An empty field keeps the present PlayerID, and the popup closes all the same.
    if (field != nullptr && !field->text().empty()) G_Data()->PlayerID = field->text();
    CloseBoing();
}

void CPopupLogin::CloseEndAction(engine::Node*) {
    engine::Retained<CPopupLogin> keep(this);
    PostResult(1);
    removeFromParent(true);
}
