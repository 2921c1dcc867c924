/*
 * Lets the player choose how many of one item to sell, then starts request 53. The arrows and the
 * typed digits both end in SetCount, which keeps the count, the total, the two labels and the sale
 * fields of CGlobalData in step; ClearEntry resets that same set. Typed holds the digits as
 * entered and may differ from Count, which is worked out from them by the price step and the
 * holding. Item and price are read once in init, so InvenSelItem must be set before the popup is
 * created.
 */
#include "inventory/CPopupSell.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "inventory/CInvenRows.h"

namespace {

constexpr int kEnterAmount = 1326;

}  // namespace

bool CPopupSell::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::UnlessBusy);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    BtnCancel = BasicUtil.KvButton(BaseNode, "Btn_cancel", Listener());
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    BtnUp = BasicUtil.KvButton(BaseNode, "Btn_up", Listener());
    BtnDown = BasicUtil.KvButton(BaseNode, "Btn_down", Listener());
    // Field events are dropped once the popup is closing, so that a late keyboard event cannot
    // change the amounts in CGlobalData.
    Field = BasicUtil.KvTextField(BaseNode, "TextField_1",
                                  [this](engine::RefCounted* sender, engine::TextFieldEvent event) {
                                      if (!Closing) TextFieldEvent(sender, event);
                                  });
    LabelNum = dynamic_cast<engine::Label*>(RootNode->findDescendant("Label_num"));
    LabelItemName = dynamic_cast<engine::Label*>(CInvenRows::Child(BaseNode, "Label_itemname"));
    LabelPrice = dynamic_cast<engine::Label*>(CInvenRows::Child(BaseNode, "Label_price"));

    CGlobalData* g = G_Data();
    const int item = g->InvenSelItem;
    auto info = g->ItemInfo.find(item);
    if (LabelItemName != nullptr) LabelItemName->setText(info != g->ItemInfo.end() ? info->second.name : "");
    CInvenRows::SetFrame(CInvenRows::Child(BaseNode, "Image_item"), g->GetItemImage(item));
    Price = CInvenRules::SalePriceOf(item);
    g->InvenGainItem = Price.currency;
    Count = 0;
    Total = 0;
    g->InvenTakeCount = 0;
    if (LabelPrice != nullptr) LabelPrice->setText("");
    const struct {
        const char* name;
        int currency;
    } icons[] = {{"Image_g", 1001}, {"Image_p", 1002}, {"Image_s", 2002}};
    for (const auto& icon : icons) {
        // Only the icon of the price's currency shows: 1002 leaves Image_p visible and hides the
        // other two. A currency outside the table hides all three.
        if (engine::Node* node = CInvenRows::Child(BaseNode, icon.name)) node->setVisible(icon.currency == Price.currency);
    }
    ObserveNoti(kNotiName);
    Busy = 0;
    popBoing();
    return true;
}

void CPopupSell::SetCount(int count) {
    CGlobalData* g = G_Data();
    Count = count;
    Total = CInvenRules::SaleTotal(Price, count);
    g->InvenTakeCount = count;
    // InvenGainCount is written through Encrypt, here and in ClearEntry; a plain assignment would
    // bypass that.
    g->Encrypt->SetValue(&g->InvenGainCount, Total);
    Typed = std::to_string(count);
    if (LabelNum != nullptr) LabelNum->setText(Typed);
    if (LabelPrice != nullptr) LabelPrice->setText(std::to_string(Total));
}

void CPopupSell::ClearEntry(const std::string& price) {
    CGlobalData* g = G_Data();
    Typed.clear();
    Count = 0;
    Total = 0;
    g->InvenTakeCount = 0;
    g->Encrypt->SetValue(&g->InvenGainCount, 0);
    // The prompt stands in place of a number. The price text is the caller's: "0" while typing,
    // empty when the keyboard leaves nothing behind.
    if (LabelNum != nullptr) LabelNum->setText(CBasicUtil::GetLangText(kEnterAmount));
    if (LabelPrice != nullptr) LabelPrice->setText(price);
}

void CPopupSell::CountFromTyped() {
    const int held = G_Data()->GetHoldItem(G_Data()->InvenSelItem);
    SetCount(CInvenRules::CountFor(CInvenRules::ParseCount(Typed), Price.step, held));
}

void CPopupSell::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    CGlobalData* g = G_Data();
    if (sender == BtnUp) {
        // The whole next step must be held: with a step of 5 and 14 held, a count of 10 stays,
        // while 15 held lets it go to 15.
        if (Price.step > 0 && g->GetHoldItem(g->InvenSelItem) >= Count + Price.step) SetCount(Count + Price.step);
    } else if (sender == BtnDown) {
        // Strictly more than one step, so the arrow stops at one step and never reaches 0: with a
        // step of 5, 10 goes to 5 and 5 stays.
        if (Price.step > 0 && Count > Price.step) SetCount(Count - Price.step);
    } else if (sender == BtnOk) {
        // An item without a price row has no step: it does not sell.
        const int typed = CInvenRules::ParseCount(Typed);
        // Both the digits and the count must reach one step: with a step of 5, a typed 3 is
        // refused whatever count is shown.
        if (Price.step <= 0 || typed < Price.step || Count < Price.step) {
            Pop_Noti(1322);
        } else {
            CallNetwork(53);
        }
    } else if (sender == BtnCancel || sender == BtnExit) {
        CloseBoing();
    }
}

void CPopupSell::TextFieldEvent(engine::RefCounted* sender, engine::TextFieldEvent event) {
    if (Field == nullptr || sender != Field) return;
    switch (event) {
        case engine::TextFieldEvent::AttachKeyboard:
            ClearEntry("0");
            return;
        case engine::TextFieldEvent::InsertText: {
            // The digits typed so far stay as typed, so that "2" then "5" read 25 (the count shows
            // what 25 gives), not the count of the first digit followed by the second.
            const std::string typed = Typed + CInvenRules::Digits(Field->text());
            // Emptied after each insert, since the text is added to Typed: were "2" left in the
            // field, a following "5" would read "25" and give "225".
            Field->setText("");
            Typed = typed;
            CountFromTyped();
            // SetCount has replaced Typed with the resulting count, so the digits are put back.
            Typed = typed;
            return;
        }
        case engine::TextFieldEvent::DetachKeyboard:
            // A count already set is kept. With none, text still in the field is taken now, or the
            // entry is cleared if it has no digits.
            if (G_Data()->InvenTakeCount == 0) {
                Typed = CInvenRules::Digits(Field->text());
                if (!Typed.empty()) {
                    CountFromTyped();
                } else {
                    ClearEntry("");
                }
            }
            Field->setText("");
            return;
        case engine::TextFieldEvent::DeleteBackward:
            // The typed digits stay whole: the count is worked out from all of them again.
            if (Typed.size() > 1) {
                CountFromTyped();
            } else {
                ClearEntry("0");
            }
            return;
    }
}

void CPopupSell::CloseNetEnd() {
    JobOver();
    Pop_Noti(1269);
    CloseBoing();
}

void CPopupSell::OnNotiCode(int code) {
    // The chosen amount is left alone, so the player returns from a message to the same count.
    if (code == 1) Busy = 0;
}
