/*
 * Takes a nickname from a text field, checks it and sends it through the network layer. Field
 * events keep EnteredName current and decide when OK appears; a press of OK checks the name again,
 * stores it in the global data and starts request 4. ClosePopup begins the closing, and
 * CloseEndAction tells the opener before the popup leaves its parent.
 */
#include "scenes/CPopupNickName.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "network/CNetworkLayer.h"
#include "network/CallNetwork.h"
#include "scenes/CPopupNoti.h"

namespace {

// Drops the space character and nothing else: "a b" becomes "ab", while a tab stays and is refused
// later by HoldsForbidden.
std::string WithoutBlanks(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != ' ') out += c;
    }
    return out;
}

// Characters, not bytes: a name of two Korean letters is two characters long.
std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. The three bytes EA
        // B0 80 make one character: EA masks to C0 and counts, B0 and 80 mask to 80 and do not.
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

bool HoldsForbidden(const std::string& text) {
    // The bytes must be read as unsigned: as signed values those from 0x80 up would be negative,
    // fall under the 0x20 test and refuse every Korean name.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F || c == ' ' || c == ',' || c == '=' || c == '{' || c == '}' || c == '%' ||
            c == '<' || c == '>' || c == '&' || c == '"' || c == '\'')
            return true;
    }
    return false;
}

}  // namespace

bool CPopupNickName::IsAcceptable(const std::string& name) {
    const std::size_t length = CharacterCount(name);
    return length >= 2 && length <= static_cast<std::size_t>(kMaxLength) && name != "null" && !HoldsForbidden(name);
}

bool CPopupNickName::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::None);
    TFieldNickname = BasicUtil.KvTextField(
        BaseNode, "TField_Nickname",
        [this](engine::RefCounted* sender, engine::TextFieldEvent type) { TextFieldEvent(sender, type); });
    // The field stops where the server does, so a long name is never typed only to be refused.
    if (TFieldNickname) TFieldNickname->setMaxLength(kMaxLength);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    EnteredName.clear();
    if (BtnOk) BtnOk->setVisible(false);
    popBoing();
    return true;
}

void CPopupNickName::TextFieldEvent(engine::RefCounted* sender, engine::TextFieldEvent type) {
    if (TFieldNickname == nullptr || sender != TFieldNickname || Closing) return;
    if (type == engine::TextFieldEvent::InsertText) {
        EnteredName = WithoutBlanks(TFieldNickname->text());
        if (IsAcceptable(EnteredName) && BtnOk) BtnOk->setVisible(true);
    } else if (type == engine::TextFieldEvent::DeleteBackward) {
        EnteredName = TFieldNickname->text();
        if ((EnteredName.empty() || EnteredName == "null") && BtnOk) BtnOk->setVisible(false);
    }
}

void CPopupNickName::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || BtnOk == nullptr || sender != BtnOk) return;
    // One request at a time: OK does nothing while the name is on its way.
    if (childByTag(CNetworkLayer::kTag) != nullptr) return;
    // A visible OK does not prove the name acceptable. Typing "abc" shows the button, and deleting
    // back to "a" leaves it visible, since only an empty name or "null" hides it.
    if (!IsAcceptable(EnteredName)) {
        Pop_Noti(kRefusedText);
        return;
    }
    CGlobalData* data = G_Data();
    // The call below passes just the request code, so the name and its language are stored first.
    data->NickName = EnteredName;
    data->NickLanguage = data->LanguageIdx;
    CallNetwork(4);
}

void CPopupNickName::CallNetwork(int code) {
    NetOpener opener;
    opener.node = this;
    opener.name = "";
    opener.id = 1;
    opener.pause = NetPause::None;
    ::CallNetwork(opener, code);
}

// The notice is added to this popup's parent, as a sibling. Its empty opener name makes CPopupNoti
// close without posting a result, so this popup stays open for another try.
void CPopupNickName::Pop_Noti(int id) {
    engine::Node* title = parent();
    if (title == nullptr) return;
    CPopupNoti* box = CPopupNoti::createScene();
    if (box == nullptr) return;
    box->SetBKColor(Dim());
    box->SetCreate("", 1, kNotiTag);
    box->SetMessage(id);
    title->addChild(box, kPopupZ, kNotiTag);
}

void CPopupNickName::ClosePopup(int) {
    CloseBoing();
}

void CPopupNickName::CloseEndAction(engine::Node*) {
    // Removal may drop the last reference to the popup, so it is held until the function returns.
    engine::Retained<CPopupNickName> keep(this);
    if (CPopupOpener* opener = Opener()) opener->ClosePopup(0);
    removeFromParent(true);
}
