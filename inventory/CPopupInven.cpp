/*
 * Shows the nickname and points and opens the item list, the fish book or the page of records.
 * Each button first puts what its child reads into the game state, then opens the child, which
 * answers through "InvenNoti". While the tutorial overlay is up, touches go to it before anything
 * else. Busy doesn't block the buttons here; it bears on the back key.
 */
#include "inventory/CPopupInven.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "inventory/CInvenRows.h"
#include "inventory/CInvenRules.h"
#include "inventory/CPopupFishBook.h"
#include "inventory/CPopupInfoDetail.h"
#include "inventory/CPopupInvenList.h"
#include "inventory/CPopupSell.h"
#include "shop/CPopupStoreMain.h"
#include "social/CPopupGPShop.h"

bool CPopupInven::init() {
    if (!InitFrame(kLayout, true, "Image_bg")) return false;
    SetBackKey(BackKey::UnlessBusyOrTutorial);
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    BtnList = BasicUtil.KvButton(BaseNode, "Btn_2", Listener());
    BtnFish = BasicUtil.KvButton(BaseNode, "Btn_fish", Listener());
    BtnView = BasicUtil.KvButton(BaseNode, "Btn_view", Listener());

    CGlobalData* g = G_Data();
    LabelNick = dynamic_cast<engine::Label*>(CInvenRows::Child(CInvenRows::Child(BaseNode, "Nick_bar"), "Label_name2"));
    if (LabelNick != nullptr) {
        // When there is no special font for the nickname's language, the label keeps the layout's
        // own.
        if (const char* font = CInvenRows::NickFont(g->NickLanguage)) LabelNick->setFont(font);
        LabelNick->setText(g->NickName);
    }
    LabelPoints = dynamic_cast<engine::Label*>(CInvenRows::Child(BaseNode, "Label_CP"));
    if (LabelPoints != nullptr) LabelPoints->setText(std::to_string(g->GetHoldItem(kPoints)));

    // 0 is no category, so the kind stays unset until the list button chooses one.
    g->InvenKind = 0;
    ObserveNoti(kNotiName);
    popBoing();
    // The bounce's end leaves it busy: only a child's "1" frees it (its buttons act all the same).
    Busy = 1;
    return true;
}

void CPopupInven::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    CGlobalData* g = G_Data();
    if (Tutorial.IsUp()) {
        // A touch the overlay has used goes no further. Otherwise only the cross on the last page
        // of chapter 1, phase 2 has an effect; the remaining touches are swallowed by the return
        // below.
        if (Tutorial.Next(sender)) return;
        // The chapter's phase ends on the cross of the last page, which closes the bag.
        if (sender == BtnExit && Tutorial.OnLastPage() && g->TutoKind == kTutoChapter && g->TutoPhase == kTutoPhase) {
            Tutorial.EndPhase();
            CloseBoing();
        }
        return;
    }
    if (sender == BtnExit) {
        CloseBoing();
    } else if (sender == BtnList) {
        // Must be set before the list opens, because the list copies the kind in its init.
        g->InvenKind = CInvenRules::kConsumables;
        Pop_InvenList();
    } else if (sender == BtnFish) {
        // The book reads its selection while opening, so this makes it start at the first book
        // each time.
        g->FishBookSel = 0;
        Pop_FishBook();
    } else if (sender == BtnView) {
        Pop_InfoDetail();
    }
}

void CPopupInven::OnNotiCode(int code) {
    if (code == 1) Busy = 0;
}

void CPopupInven::CloseEndAction(engine::Node*) {
    // The popup must outlive its own removal, so a reference is held to the end of the function.
    engine::Retained<CPopupInven> keep(this);
    PostResult(G_Data()->GameState == 2 ? 3 : 1);
    removeFromParent(true);
}

void CPopupInven::Pop_InvenList() {
    OpenChild<CPopupInvenList>(kNotiName, kOpenerId, CPopupInvenList::kTag, 0);
}

void CPopupInven::Pop_FishBook() {
    OpenChild<CPopupFishBook>(kNotiName, kOpenerId, CPopupFishBook::kTag, 0);
}

void CPopupInven::Pop_InfoDetail() {
    OpenChild<CPopupInfoDetail>(kNotiName, kOpenerId, CPopupInfoDetail::kTag, 0);
}

void CPopupInven::Pop_Store() {
    // Chosen before the store is opened, so that it finds the tab already set.
    G_Data()->StoreTab = 0;
    OpenChild<CPopupStoreMain>(kNotiName, kOpenerId, CPopupStoreMain::kTag);
}

void CPopupInven::Pop_Sell() {
    OpenChild<CPopupSell>(kNotiName, kOpenerId, CPopupSell::kTag);
}

// Opens the same class as Pop_InfoDetail but under the tag 10069 instead of 10061.
void CPopupInven::Pop_InvenDetail() {
    OpenChild<CPopupInfoDetail>(kNotiName, kOpenerId, CPopupInfoDetail::kDetailTag);
}

void CPopupInven::Pop_GPShop() {
    OpenChild<CPopupGPShop>(kNotiName, kOpenerId, CPopupGPShop::kTag);
}
