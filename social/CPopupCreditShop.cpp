#include "social/CPopupCreditShop.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"

namespace {

engine::Label* LabelIn(engine::Node* node, const char* parent, const char* name) {
    engine::Node* holder = node != nullptr ? node->childByName(parent) : nullptr;
    return holder != nullptr ? dynamic_cast<engine::Label*>(holder->childByName(name)) : nullptr;
}

}  // namespace

int CPopupCreditShop::HeldCredits() {
    return G_Data()->GetHoldItem(kCredits) / 100;
}

bool CPopupCreditShop::init() {
    if (!InitFrame(kLayout, false)) return false;
    SetBackKey(BackKey::UnlessBusyOrTutorial);
    BtnMoney = BasicUtil.KvButton(BaseNode, "Btn_money", Listener());
    BtnUp = BasicUtil.KvButton(BaseNode, "Btn_up", Listener());
    BtnDown = BasicUtil.KvButton(BaseNode, "Btn_down", Listener());
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    LabelCredit = LabelIn(BaseNode, "Image_Credit", "Label_Credit_0");
    LabelAmount = LabelIn(BaseNode, "Image_chCP", "Label_CpNum");
    LabelValue = LabelIn(BaseNode, "Image_chCP_0", "Label_CpNum");
    const int held = HeldCredits();
    if (held < kStep)
        SetAmounts(held, 0);
    else
        SetAmounts(kStep, kStep);
    if (engine::Label* nick = LabelIn(BaseNode, "Nick_bar", "Label_Nick2")) {
        nick->setText(G_Data()->NickName);
        CBasicUtil::SetNickFont(nick);
    }
    if (engine::Node* bar = BaseNode->childByName("Email_bar")) {
        LabelEmail = dynamic_cast<engine::Label*>(bar->childByName("Label_Email2"));
        FieldEmail = BasicUtil.KvTextField(bar, "TField_Email",
                                           [this](engine::RefCounted* sender, engine::TextFieldEvent type) {
                                               TextFieldEvent(sender, type);
                                           });
    }
    TypedEmail.clear();
    UpdateScore();
    Busy = 0;
    ObserveShop(kNotiName);
    schedule(engine::tickHandler(&CPopupCreditShop::update), 0.1f);
    popBoing();
    return true;
}

int CPopupCreditShop::GetAmount() const {
    return G_Data()->Encrypt->GetValue(&Amount);
}

int CPopupCreditShop::GetValue() const {
    return G_Data()->Encrypt->GetValue(&Value);
}

void CPopupCreditShop::SetAmounts(int amount, int value) {
    G_Data()->Encrypt->SetValue(&Amount, amount);
    G_Data()->Encrypt->SetValue(&Value, value);
}

engine::Button* CPopupCreditShop::GetButton(const std::string& name) const {
    for (engine::Button* b : {BtnMoney, BtnUp, BtnDown, BtnExit})
        if (b != nullptr && b->name() == name) return b;
    return nullptr;
}

void CPopupCreditShop::update(float) {
    UpdateScore();
    if (LabelAmount != nullptr) LabelAmount->setText(std::to_string(GetAmount()));
    if (LabelValue != nullptr) LabelValue->setText(std::to_string(GetValue()));
}

void CPopupCreditShop::UpdateScore() {
    if (LabelCredit == nullptr) return;
    std::string held;
    CBasicUtil::GetTextMoney(HeldCredits(), held);
    LabelCredit->setText(held);
}

// The label shows the typed address, or the hint when nothing was typed; the typed text is what
// the exchange checks and sends.
void CPopupCreditShop::TextFieldEvent(engine::RefCounted* sender, engine::TextFieldEvent type) {
    if (Closing || FieldEmail == nullptr || sender != FieldEmail) return;
    if (type == engine::TextFieldEvent::AttachKeyboard) {
        TypedEmail.clear();
        if (LabelEmail != nullptr) LabelEmail->setText("");
    } else if (type == engine::TextFieldEvent::DetachKeyboard) {
        TypedEmail = FieldEmail->text();
        if (LabelEmail != nullptr)
            LabelEmail->setText(TypedEmail.empty() ? CBasicUtil::GetLangText(kNoEmailText) : TypedEmail);
        FieldEmail->setText("");
    }
}

void CPopupCreditShop::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr || Busy) return;
    const int held = HeldCredits();
    const int amount = GetAmount();
    if (sender == BtnUp) {
        if (held >= amount + kStep) SetAmounts(amount + kStep, GetValue() + kStep);
    } else if (sender == BtnDown) {
        if (amount - kStep > kStep - 1) SetAmounts(amount - kStep, GetValue() - kStep);
    } else if (sender == BtnMoney) {
        Exchange();
    } else if (sender == BtnExit) {
        CloseBoing();
    }
}

void CPopupCreditShop::Exchange() {
    CGlobalData* g = G_Data();
    if (FieldEmail != nullptr && engine::TextField::keyboardOwner() == FieldEmail) FieldEmail->closeKeyboard();
    const int amount = GetAmount();
    if (amount < kStep) {
        Pop_Noti(2011, 0);
        return;
    }
    g->CSEmail = TypedEmail;
    g->CSContent = std::to_string(amount) + " Credit Change!";
    if (g->CSEmail.empty()) {
        Pop_Noti(kNoEmailText, 0);
    } else if (g->CSEmail.size() > kEmailLimit || g->CSEmail.find('@') == std::string::npos ||
               g->CSEmail.find('.') == std::string::npos) {
        Pop_Noti(1270, 0);
    } else {
        g->CSAmount = std::to_string(amount);
        CallNetwork(96);
    }
}

void CPopupCreditShop::OnNotiCode(int code) {
    if (code == 1) {
        Busy = 0;
    } else if (code == 50 && G_Data()->NetKind == 96) {
        Pop_Noti2(2026);
        CloseBoing();
    }
}

void CPopupCreditShop::CloseEndAction(engine::Node*) {
    engine::Retained<CPopupCreditShop> keep(this);
    PostResult(1);
    removeFromParent(true);
}

void CPopupCreditShop::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kBoxOpenerId);
}
