/*
 * Shows the text of the one mail picked in the mailbox and offers to keep or delete it. The mail
 * is read once, in init, so the label doesn't follow later changes to MailRecent. OK starts the
 * closing at once; Delete runs request 14 first and closes from CloseNetEnd. Both ways end in
 * CloseEndAction.
 */
#include "social/CPopupPostView.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "shop/CShopText.h"
#include "social/CPopupPost.h"

namespace {

constexpr float kTextWidth = 360;

}  // namespace

bool CPopupPostView::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::UnlessBusy);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    BtnDel = BasicUtil.KvButton(BaseNode, "Btn_del", Listener());
    LabelCs = dynamic_cast<engine::Label*>(BaseNode->childByName("Label_cs"));
    schedule(engine::tickHandler(&CPopupPostView::update), 0.1f);
    ObserveShop(kNotiName);
    const CGlobalData* g = G_Data();
    std::string text;
    // An index outside the list leaves the text empty; the popup still opens.
    if (g->MailIndex >= 0 && g->MailIndex < static_cast<int>(g->MailRecent.size())) {
        const tagMESSAGE& mail = g->MailRecent[static_cast<std::size_t>(g->MailIndex)];
        const int code = CPopupPost::MailCode(mail);
        // Code 0 marks a mail that brings its own text. From 1000 up the code is itself the
        // language text's id, so 1005 shows text 1005; a code from 1 to 999 shows nothing.
        if (code == 0) {
            text = CPopupPost::MailBody(mail);
        } else if (code >= 1000) {
            text = CBasicUtil::GetLangText(code);
        }
    }
    CShopText::Wrap(LabelCs, text, kTextWidth);
    Busy = 0;
    popBoing();
    return true;
}

void CPopupPostView::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr || Busy != 0) return;
    if (sender == BtnOk) {
        CloseBoing();
    } else if (sender == BtnDel) {
        CallNetwork(14);
    }
}

void CPopupPostView::CloseEndAction(engine::Node*) {
    PostResult(1);
    removeFromParent(true);
}

void CPopupPostView::OnNotiCode(int code) {
    if (code == 1) Busy = 0;
}

void CPopupPostView::CloseNetEnd() {
    CloseBoing();
}

void CPopupPostView::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}
