/*
 * Collects a category, a reply address and a message, and sends them with request 17. Each text
 * field hands its text to TypedEmail or TypedContent when its keyboard closes, and a label then
 * shows it in place of the field. Send copies those two strings to the global data, checks them
 * and either makes the request or opens a notice over the form. Busy blocks touches and the back
 * key while such a notice is open, and CloseCode carries the reason for closing to CloseEndAction.
 */
#include "social/CPopupCS.h"

#include "core/CGlobalData.h"
#include "engine/base/StringValue.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "scenes/CPopupNoti.h"
#include "shop/CShopText.h"

namespace {

// Indexed by the Category values, so the order must stay that of kCash, kBug and kEtc.
constexpr const char* kCategories[3] = {"Cash", "Bug", "Etc"};
constexpr float kContentWidth = 470;
constexpr int kContentLines = 4;

}  // namespace

// An empty text fails too, as it has no "@", so Send needs no separate test for a missing address.
bool CPopupCS::IsEmail(const std::string& text) {
    return text.size() <= kEmailLimit && text.find('@') != std::string::npos &&
           text.find('.') != std::string::npos;
}

std::string CPopupCS::Cut(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // With a limit of 3000 and a three-byte character at bytes 2999 to 3001, text[3000] is a
    // continuation byte, so the cut steps back to 2999 and the whole character is dropped.
    std::size_t at = limit;
    // Back to the start of the character that would be split.
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return text.substr(0, at);
}

bool CPopupCS::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::Own);
    BtnSend = BasicUtil.KvButton(BaseNode, "Btn_send", Listener());
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    Boxes[kCash] = BasicUtil.KvCheckBox(BaseNode, "Bar_Pay", "CB_Pay", Listener());
    Boxes[kBug] = BasicUtil.KvCheckBox(BaseNode, "Bar_Bug", "CB_Bug", Listener());
    Boxes[kEtc] = BasicUtil.KvCheckBox(BaseNode, "Bar_Pay_Etc", "CB_Etc", Listener());
    auto fieldListener = [this](engine::RefCounted* sender, engine::TextFieldEvent type) {
        TextFieldEvent(sender, type);
    };
    FieldEmail = BasicUtil.KvTextField(BaseNode, "TField_Email", fieldListener);
    FieldContent = BasicUtil.KvTextField(BaseNode, "TField_content", fieldListener);
    if (engine::Node* bar = BaseNode->childByName("Nick_bar"))
        LabelNick = dynamic_cast<engine::Label*>(bar->childByName("Label_name2"));
    if (engine::Node* bar = BaseNode->childByName("Email_bar"))
        LabelEmail = dynamic_cast<engine::Label*>(bar->childByName("Label_name2"));
    LabelContent = dynamic_cast<engine::Label*>(BaseNode->childByName("Label_content"));
    CGlobalData* g = G_Data();
    // A form sent without touching a category box goes out as "Cash".
    g->CSCategory = kCategories[kCash];
    if (LabelNick != nullptr) {
        LabelNick->setText(g->NickName);
        CBasicUtil::SetNickFont(LabelNick);
    }
    TypedEmail.clear();
    TypedContent.clear();
    CloseCode = 1;
    ObserveShop(kNotiName);
    popBoing();
    return true;
}

void CPopupCS::Select(int category) {
    // The touched box flips itself once its touch has been handled, so it is left unticked here
    // and ends ticked; the others are cleared.
    for (int i = 0; i < 3; ++i)
        if (Boxes[i] != nullptr) Boxes[i]->setSelected(false);
    G_Data()->CSCategory = kCategories[category];
}

void CPopupCS::ShowContent(const std::string& text) {
    CShopText::Wrap(LabelContent, text, kContentWidth, kContentLines);
}

void CPopupCS::TextFieldEvent(engine::RefCounted* sender, engine::TextFieldEvent type) {
    // A keyboard event that arrives once the form is closing no longer changes the typed text or
    // the labels.
    if (Closing || sender == nullptr) return;
    const bool email = sender == FieldEmail;
    if (!email && sender != FieldContent) return;
    engine::TextField* field = email ? FieldEmail : FieldContent;
    engine::Label* label = email ? LabelEmail : LabelContent;
    std::string& typed = email ? TypedEmail : TypedContent;
    const int hint = email ? kNoEmailText : kNoContentText;
    if (type == engine::TextFieldEvent::AttachKeyboard) {
        // Opening a field starts its text afresh: what was typed there before is dropped, not
        // offered for editing.
        typed.clear();
        if (label != nullptr) label->setText("");
        // While the player types, the field shows the text, or its hint while it is empty.
        field->setPlaceholder(CBasicUtil::GetLangText(hint));
    } else if (type == engine::TextFieldEvent::DetachKeyboard) {
        // Only the message is cut. A shortened address would be a different address, so it is kept
        // whole and left for IsEmail to refuse.
        typed = email ? field->text() : Cut(field->text(), kContentLimit);
        // The hint goes to the label alone. The typed string stays empty, which is how Send can
        // tell that nothing was entered.
        const std::string shown = !typed.empty() ? typed : CBasicUtil::GetLangText(hint);
        if (email) {
            if (label != nullptr) label->setText(shown);
        } else {
            ShowContent(shown);
        }
        // The label is what the player sees: the field under it shows nothing more.
        field->setText("");
        field->setPlaceholder("");
    }
}

void CPopupCS::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr || Busy) return;
    for (int i = 0; i < 3; ++i)
        if (Boxes[i] != nullptr && sender == Boxes[i]) {
            Select(i);
            return;
        }
    if (sender == BtnSend) {
        Send();
    } else if (sender == BtnExit) {
        CloseBoing(1);
    }
}

// What the player typed is checked and sent, never the labels' placeholders.
void CPopupCS::Send() {
    CGlobalData* g = G_Data();
    // A field still open gives up its text first.
    if (engine::TextField* open = engine::TextField::keyboardOwner();
        open != nullptr && (open == FieldEmail || open == FieldContent))
        open->closeKeyboard();
    // The typed strings are filled when a keyboard closes, so this copy has to come after the open
    // field has been closed.
    g->CSEmail = TypedEmail;
    g->CSContent = TypedContent;
    // The address is checked first, so when both parts are missing the player is told about the
    // address only. A message that is just the word "null" counts as empty.
    if (!IsEmail(g->CSEmail)) {
        Pop_Noti2(kBadEmailText);
    } else if (!g->CSContent.empty() && g->CSContent != "null") {
        CallNetwork(17);
    } else {
        Pop_Noti2(kNoContentText);
    }
}

void CPopupCS::ClosePopup(int flag) {
    // With any other flag the form stays open and keeps what was typed.
    if (flag != 0) return;
    Busy = 0;
    Pop_Noti(kSentText);
    CloseBoing(2);
}

void CPopupCS::CloseBoing(int code) {
    // The first call decides the code: a later one, made while the form is closing, cannot turn a
    // 2 back into a 1.
    if (Closing) return;
    CloseCode = code;
    CPopupFrame::CloseBoing();
}

void CPopupCS::CloseEndAction(engine::Node*) {
    engine::Retained<CPopupCS> keep(this);
    // Code 2 means that the message was sent and its notice stands on the opener, so the form
    // posts no result of its own.
    if (CloseCode != 2) PostResult(CloseCode);
    removeFromParent(true);
}

void CPopupCS::OnBackKey() {
    if (Busy == 0) CloseBoing(1);
}

void CPopupCS::OnNotiCode(int code) {
    if (code == 1) Busy = 0;
}

void CPopupCS::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId, NetPause::None);
}

void CPopupCS::Pop_Noti(int textId) {
    Pop_NotiOnOpener(textId, kOpenerId);
}

// The box answers the form itself: a "1" to the opener would free the opener under a form that
// is still open.
void CPopupCS::Pop_Noti2(int textId) {
    CPopupNoti* box = CPopupNoti::createScene();
    // Busy is set only once the box exists, because it is the box's answer that clears it in
    // OnNotiCode.
    if (box == nullptr) return;
    box->SetBKColor(Dim(0));
    box->SetCreate(kNotiName, kBoxOpenerId, kNotiTag);
    box->SetMessage(textId);
    Busy = 1;
    addChild(box, kPopupZ, kNotiTag);
}
