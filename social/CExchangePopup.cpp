/*
 * Runs an exchange from choosing an amount to sending the request, with a Form supplying what
 * differs between exchanges. InitExchange sets the starting amounts, the arrows change them
 * through SetAmounts, and a timer redraws the labels. Exchange checks the amount and the typed
 * address, fills the CS fields of the global data and sends the request, whose result comes back
 * through OnNotiCode.
 */
#include "social/CExchangePopup.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"

namespace {

engine::Label* LabelIn(engine::Node* node, const char* parent, const char* name) {
    // A missing holder or label gives null, and the users of these labels test for that, so a
    // layout may leave them out.
    engine::Node* holder = node != nullptr ? node->childByName(parent) : nullptr;
    return holder != nullptr ? dynamic_cast<engine::Label*>(holder->childByName(name)) : nullptr;
}

}  // namespace

bool CExchangePopup::InitExchange(const Form& form) {
    // Stored first, because the layout, buttons, channel and later the request are all read from
    // Kind.
    Kind = form;
    if (!InitFrame(Kind.layout, Kind.playTimeline)) return false;
    SetBackKey(BackKey::UnlessBusyOrTutorial);
    BtnExchange = AddButton(Kind.exchangeButton);
    BtnUp = AddButton("Btn_up");
    BtnDown = AddButton("Btn_down");
    BtnExit = AddButton("Btn_exit");
    if (engine::Node* bar = BaseNode->childByName("Email_bar")) {
        FieldEmail = BasicUtil.KvTextField(bar, "TField_Email",
                                           [this](engine::RefCounted* sender, engine::TextFieldEvent type) {
                                               TextFieldEvent(sender, type);
                                           });
        LabelEmail = dynamic_cast<engine::Label*>(bar->childByName("Label_Email2"));
    }
    LabelCredit = LabelIn(BaseNode, "Image_Credit", "Label_Credit_0");
    LabelAmount = LabelIn(BaseNode, "Image_chCP", "Label_CpNum");
    LabelValue = LabelIn(BaseNode, "Image_chCP_0", "Label_CpNum");
    if (engine::Label* nick = LabelIn(BaseNode, "Nick_bar", "Label_Nick2")) {
        nick->setText(G_Data()->NickName);
        CBasicUtil::SetNickFont(nick);
    }
    const int held = Held();
    // Below one step the whole holding is shown against a value of 0, and Exchange refuses it:
    // 7500 held gives 7500 and 0. With 25000 held the start is 10000 and 10000.
    if (held < kStep)
        SetAmounts(held, 0);
    else
        SetAmounts(kStep, kStep);
    TypedEmail.clear();
    UpdateScore();
    Busy = 0;
    ObserveShop(Kind.notiName);
    schedule(engine::tickHandler(&CExchangePopup::update), 0.1f);
    popBoing();
    return true;
}

engine::Button* CExchangePopup::AddButton(const char* name) {
    engine::Button* button = BasicUtil.KvButton(BaseNode, name, Listener());
    // Only buttons found in the layout are listed, so GetButton can read each name without a null
    // test.
    if (button != nullptr) Buttons.push_back(button);
    return button;
}

int CExchangePopup::GetAmount() const {
    return G_Data()->Encrypt->GetValue(&Amount);
}

int CExchangePopup::GetValue() const {
    return G_Data()->Encrypt->GetValue(&Value);
}

void CExchangePopup::SetAmounts(int amount, int value) {
    // Both numbers are kept scrambled, so they have to be written here and read through GetAmount
    // and GetValue, not directly.
    G_Data()->Encrypt->SetValue(&Amount, amount);
    G_Data()->Encrypt->SetValue(&Value, value);
}

engine::Button* CExchangePopup::GetButton(const std::string& name) const {
    for (engine::Button* b : Buttons)
        if (b->name() == name) return b;
    return nullptr;
}

void CExchangePopup::update(float) {
    UpdateScore();
    // With amountsAtOnce set, UpdateScore has already drawn the amounts.
    if (!Kind.amountsAtOnce) ShowAmounts();
}

void CExchangePopup::UpdateScore() {
    if (LabelCredit != nullptr) {
        std::string held;
        CBasicUtil::GetTextMoney(Held(), held);
        LabelCredit->setText(held);
    }
    if (Kind.amountsAtOnce) ShowAmounts();
}

void CExchangePopup::ShowAmounts() {
    if (LabelAmount != nullptr) LabelAmount->setText(std::to_string(GetAmount()));
    if (LabelValue != nullptr) LabelValue->setText(std::to_string(GetValue()));
}

// The label shows the typed address, or the hint when nothing was typed; the typed text is what
// the exchange checks and sends.
void CExchangePopup::TextFieldEvent(engine::RefCounted* sender, engine::TextFieldEvent type) {
    if (Closing || FieldEmail == nullptr || sender != FieldEmail) return;
    if (type == engine::TextFieldEvent::AttachKeyboard) {
        // Opening the keyboard discards the earlier address; closing it again without typing
        // leaves none.
        TypedEmail.clear();
        if (LabelEmail != nullptr) LabelEmail->setText("");
        if (Kind.hintWhileTyping) FieldEmail->setPlaceholder(CBasicUtil::GetLangText(kNoEmailText));
    } else if (type == engine::TextFieldEvent::DetachKeyboard) {
        // Taken before the field is emptied below, which would lose the text.
        TypedEmail = FieldEmail->text();
        if (LabelEmail != nullptr)
            LabelEmail->setText(TypedEmail.empty() ? CBasicUtil::GetLangText(kNoEmailText) : TypedEmail);
        // The label is what the player sees: the field under it shows nothing more.
        FieldEmail->setText("");
        if (Kind.hintWhileTyping) FieldEmail->setPlaceholder("");
    }
}

void CExchangePopup::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr || Busy) return;
    const int held = Held();
    const int amount = GetAmount();
    if (sender == BtnUp) {
        // The next step must be covered by what is held: with 25000, 10000 goes up to 20000 and
        // stays there, as 30000 is too much.
        if (held >= amount + kStep) SetAmounts(amount + kStep, GetValue() + kStep);
    } else if (sender == BtnDown) {
        // One step is the lowest amount: 20000 goes down to 10000, and 10000 stays.
        if (amount - kStep >= kStep) SetAmounts(amount - kStep, GetValue() - kStep);
    } else if (sender == BtnExchange) {
        Exchange();
    } else if (sender == BtnExit) {
        CloseBoing();
    } else {
        OnButton(sender);
    }
    if (Kind.amountsAtOnce) UpdateScore();
}

void CExchangePopup::Exchange() {
    CGlobalData* g = G_Data();
    // TypedEmail is filled when the keyboard detaches, so a keyboard still open on the field is
    // closed before the address is read.
    if (FieldEmail != nullptr && engine::TextField::keyboardOwner() == FieldEmail) FieldEmail->closeKeyboard();
    const int amount = GetAmount();
    if (amount < kStep) {
        Pop_Noti(Kind.tooFewText, 0);
        return;
    }
    g->CSEmail = TypedEmail;
    g->CSContent = std::to_string(amount) + Kind.content;
    if (g->CSEmail.empty()) {
        Pop_Noti(kNoEmailText, 0);
    } else if (g->CSEmail.size() > kEmailLimit || g->CSEmail.find('@') == std::string::npos ||
               g->CSEmail.find('.') == std::string::npos) {
        Pop_Noti(1270, 0);
    } else {
        // Set only once every check has passed, and before the request starts.
        g->CSAmount = std::to_string(amount);
        CallNetwork(Kind.request);
    }
}

void CExchangePopup::OnNotiCode(int code) {
    if (code == 1) {
        // This also ends the wait after a refusal, since Pop_Noti sets Busy while its box is open.
        Busy = 0;
    } else if (code == 50 && G_Data()->NetKind == Kind.request) {
        // The message goes up first, while this popup still has a parent to put it on. Busy is not
        // cleared on this path.
        Pop_Noti2(2026);
        CloseBoing();
    }
}

void CExchangePopup::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, Kind.requestOpenerId);
}

void CExchangePopup::CloseEndAction(engine::Node*) {
    // Keeps the object alive through the post and the removal, either of which could release it.
    engine::Retained<CExchangePopup> keep(this);
    PostResult(1);
    removeFromParent(true);
}
