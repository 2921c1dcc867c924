/*
 * Lets the player choose how many of one item to turn into the item with the next id, then runs
 * the trade in two requests. The arrows change Used and Made together through SetAmounts, which
 * also copies them to the shared data, and update redraws the labels from the members on a timer.
 * OK checks the held amounts and sends request 64; CloseNetEnd compares the stock with the made
 * count and only then sends 63.
 */
#include "inventory/CPopupUpgrade.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "inventory/CInvenRows.h"
#include "inventory/CInvenRules.h"

bool CPopupUpgrade::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::UnlessBusy);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    BtnCancel = BasicUtil.KvButton(BaseNode, "Btn_cancel", Listener());
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    BtnUp = BasicUtil.KvButton(BaseNode, "Btn_up", Listener());
    BtnDown = BasicUtil.KvButton(BaseNode, "Btn_down", Listener());
    LabelNum = dynamic_cast<engine::Label*>(CInvenRows::Child(BaseNode, "Label_num"));
    LabelPrice = dynamic_cast<engine::Label*>(CInvenRows::Child(BaseNode, "Label_price"));

    CGlobalData* g = G_Data();
    Item = g->InvenSelItem;
    auto info = g->ItemInfo.find(Item);
    CInvenRows::SetText(CInvenRows::Child(BaseNode, "Label_itemname"),
                        info != g->ItemInfo.end() ? info->second.name : std::string());
    CInvenRows::SetFrame(CInvenRows::Child(BaseNode, "Image_p"), g->GetItemImage(Item + 1));
    CInvenRows::SetFrame(CInvenRows::Child(BaseNode, "Image_item"), g->GetItemImage(Item));
    Need = g->UpgradeNeed;
    // The product is the next id, so item 5 is upgraded to item 6.
    g->InvenGainItem = Item + 1;
    SetAmounts(Need, 1);
    // Fills the labels at once; the first scheduled tick comes 0.1 seconds later.
    update(0);
    ObserveNoti(kNotiName);
    schedule(engine::tickHandler(&CPopupUpgrade::update), 0.1f);
    Busy = 0;
    popBoing();
    return true;
}

// The one place that changes the amounts, which keeps the members and the shared counts in step.
// The made count goes through Encrypt, so it must be read back with GetValue.
void CPopupUpgrade::SetAmounts(int used, int made) {
    CGlobalData* g = G_Data();
    Used = used;
    Made = made;
    g->InvenTakeCount = used;
    g->Encrypt->SetValue(&g->InvenGainCount, made);
}

void CPopupUpgrade::update(float) {
    if (LabelNum != nullptr) LabelNum->setInputString(std::to_string(Used));
    if (LabelPrice != nullptr) LabelPrice->setInputString(std::to_string(Made));
}

void CPopupUpgrade::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    CGlobalData* g = G_Data();
    if (sender == BtnUp) {
        // With Need 3 and 8 held, Used goes from 3 to 6 but not to 9. A Need of 0 would raise Made
        // at no cost, hence the first test.
        if (Need > 0 && g->GetHoldItem(Item) >= Used + Need) SetAmounts(Used + Need, Made + 1);
    } else if (sender == BtnDown) {
        // Stops at one upgrade, so Used never falls below Need.
        if (Used > Need) SetAmounts(Used - Need, Made - 1);
    } else if (sender == BtnOk) {
        const int made = g->Encrypt->GetValue(&g->InvenGainCount);
        if (Need <= 0 || g->GetHoldItem(Item) < Used) {
            // Nothing to combine (or no longer enough of it): nothing is made from nothing.
            Pop_Noti(1322);
        } else if (CInvenRules::UpgradeFits(g->GetHoldItem(Item + 1), made)) {
            CallNetwork(64);
        } else {
            Pop_Noti(1337);
        }
    } else if (sender == BtnCancel || sender == BtnExit) {
        CloseBoing();
    }
}

void CPopupUpgrade::CloseNetEnd() {
    JobOver();
    CGlobalData* g = G_Data();
    if (g->NetKind == 64) {
        // A missing stock entry counts as 0 and gives message 1384; a stock above 0 but below the
        // made count gives 1385.
        const int* stock = g->GetAdminStock(Item + 1);
        const int left = stock != nullptr ? *stock : 0;
        const int made = g->Encrypt->GetValue(&g->InvenGainCount);
        if (left < made) {
            Pop_Noti(left > 0 ? 1385 : 1384);
        } else {
            CallNetwork(63);
        }
    } else if (g->NetKind == 63) {
        Pop_Noti(1318);
        CloseBoing();
    }
}

void CPopupUpgrade::OnNotiCode(int code) {
    if (code == 1) Busy = 0;
}
