#include "social/CPopupGPShop.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "shop/CPopupStoreQuestion.h"
#include "social/CPopupGPGetList.h"
#include "social/CPopupGPUseList.h"

namespace {

engine::Node* Child(engine::Node* node, const char* name) {
    return node != nullptr ? node->childByName(name) : nullptr;
}

engine::Label* LabelIn(engine::Node* node, const char* parent, const char* name) {
    return dynamic_cast<engine::Label*>(Child(Child(node, parent), name));
}

}  // namespace

bool CPopupGPShop::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::UnlessBusyOrTutorial);
    BtnGpchange = BasicUtil.KvButton(BaseNode, "Btn_Gpchange", Listener());
    BtnUp = BasicUtil.KvButton(BaseNode, "Btn_up", Listener());
    BtnDown = BasicUtil.KvButton(BaseNode, "Btn_down", Listener());
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    BtnGPget = BasicUtil.KvButton(BaseNode, "Btn_GPget", Listener());
    BtnGPuse = BasicUtil.KvButton(BaseNode, "Btn_GPuse", Listener());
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
    const int held = G_Data()->GetHoldItem(kGp);
    if (held < kStep)
        SetAmounts(held, 0);
    else
        SetAmounts(kStep, kStep);
    TypedEmail.clear();
    UpdateScore();
    Busy = 0;
    ObserveShop(kNotiName);
    schedule(engine::tickHandler(&CPopupGPShop::update), 0.1f);
    popBoing();
    return true;
}

int CPopupGPShop::GetAmount() const {
    return G_Data()->Encrypt->GetValue(&Amount);
}

int CPopupGPShop::GetValue() const {
    return G_Data()->Encrypt->GetValue(&Value);
}

void CPopupGPShop::SetAmounts(int amount, int value) {
    G_Data()->Encrypt->SetValue(&Amount, amount);
    G_Data()->Encrypt->SetValue(&Value, value);
}

engine::Button* CPopupGPShop::GetButton(const std::string& name) const {
    for (engine::Button* b : {BtnGpchange, BtnUp, BtnDown, BtnExit, BtnGPget, BtnGPuse})
        if (b != nullptr && b->name() == name) return b;
    return nullptr;
}

void CPopupGPShop::update(float) {
    UpdateScore();
}

void CPopupGPShop::UpdateScore() {
    if (LabelCredit != nullptr) {
        std::string held;
        CBasicUtil::GetTextMoney(G_Data()->GetHoldItem(kGp), held);
        LabelCredit->setText(held);
    }
    if (LabelAmount != nullptr) LabelAmount->setText(std::to_string(GetAmount()));
    if (LabelValue != nullptr) LabelValue->setText(std::to_string(GetValue()));
}

void CPopupGPShop::TextFieldEvent(engine::RefCounted* sender, engine::TextFieldEvent type) {
    if (Closing || FieldEmail == nullptr || sender != FieldEmail) return;
    if (type == engine::TextFieldEvent::AttachKeyboard) {
        TypedEmail.clear();
        if (LabelEmail != nullptr) LabelEmail->setText("");
        // While the player types, the field shows the text, or its hint while it is empty.
        FieldEmail->setPlaceholder(CBasicUtil::GetLangText(kNoEmailText));
    } else if (type == engine::TextFieldEvent::DetachKeyboard) {
        TypedEmail = FieldEmail->text();
        if (LabelEmail != nullptr)
            LabelEmail->setText(TypedEmail.empty() ? CBasicUtil::GetLangText(kNoEmailText) : TypedEmail);
        // The label is what the player sees: the field under it shows nothing more.
        FieldEmail->setText("");
        FieldEmail->setPlaceholder("");
    }
}

void CPopupGPShop::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr || Busy) return;
    const int held = G_Data()->GetHoldItem(kGp);
    const int amount = GetAmount();
    if (sender == BtnUp) {
        if (held >= amount + kStep) SetAmounts(amount + kStep, GetValue() + kStep);
    } else if (sender == BtnDown) {
        if (amount - kStep >= kStep) SetAmounts(amount - kStep, GetValue() - kStep);
    } else if (sender == BtnGpchange) {
        Exchange();
    } else if (sender == BtnGPget) {
        Pop_GPGetList();
    } else if (sender == BtnGPuse) {
        Pop_GPUseList();
    } else if (sender == BtnExit) {
        CloseBoing();
    }
    UpdateScore();
}

// The typed address is checked and sent, never the label's placeholder.
void CPopupGPShop::Exchange() {
    CGlobalData* g = G_Data();
    if (engine::TextField::keyboardOwner() == FieldEmail && FieldEmail != nullptr)
        FieldEmail->closeKeyboard();
    const int amount = GetAmount();
    if (amount <= 9999) {
        Pop_Noti(2040, 0);
        return;
    }
    g->CSEmail = TypedEmail;
    g->CSContent = std::to_string(amount) + " GP Change!";
    if (g->CSEmail.empty()) {
        Pop_Noti(kNoEmailText, 0);
    } else if (g->CSEmail.size() > kEmailLimit || g->CSEmail.find('@') == std::string::npos ||
               g->CSEmail.find('.') == std::string::npos) {
        Pop_Noti(1270, 0);
    } else {
        g->CSAmount = std::to_string(amount);
        CallNetwork(97);
    }
}

void CPopupGPShop::OnNotiCode(int code) {
    if (code == 1) {
        Busy = 0;
    } else if (code == 50 && G_Data()->NetKind == 97) {
        Pop_Noti2(2026);
        CloseBoing();
    }
}

void CPopupGPShop::Pop_Noti2(int textId) {
    Pop_NotiOnOpener(textId, kBoxOpenerId);
}

void CPopupGPShop::Pop_GPGetList() {
    OpenChild<CPopupGPGetList>(kNotiName, kOpenerId, CPopupGPGetList::kTag);
}

void CPopupGPShop::Pop_GPUseList() {
    OpenChild<CPopupGPUseList>(kNotiName, kOpenerId, CPopupGPUseList::kTag);
}

void CPopupGPShop::Pop_StoreQuestion() {
    OpenChild<CPopupStoreQuestion>(kNotiName, kOpenerId, CPopupStoreQuestion::kTag);
}

void CPopupGPShop::CloseEndAction(engine::Node*) {
    engine::Retained<CPopupGPShop> keep(this);
    PostResult(1);
    removeFromParent(true);
}

void CPopupGPShop::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}
