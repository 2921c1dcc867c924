/*
 * Sells four chances to multiply the GP of the current catch. A touched offer goes to Chance,
 * which checks the price against the holding, makes the draw at once, writes a win into the catch
 * and sends the payment as request 100. The outcome waits in InvenSelItem until code 50 reports
 * that request, and OnNotiCode then shows the win or the loss. Prices and values come from the
 * catch's row in GPValues and are read through Encrypt.
 */
#include "events/CPopupGPChance.h"

#include "core/CGlobalData.h"
#include "engine/base/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/Label.h"
#include "shop/CPopupStoreMain.h"

namespace {

// The offers' panels and the buttons on them, by offer.
constexpr const char* kPanels[4] = {"Image_10pearl", "Image_100pearl", "Image_10GP", "Image_100GP"};
// This table, the panels above and the factors below are indexed by Offer, so a change of order
// must be made in all three and in the enum.
constexpr const char* kButtons[4] = {"Btn_Puse", "Btn_Puse", "Btn_GPuse", "Btn_GPuse"};
constexpr int kFactor[4] = {10, 100, 10, 100};

std::string Money(int value) {
    std::string text;
    CBasicUtil::GetTextMoney(value, text);
    return text;
}

void SetLabel(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) label->setText(text);
}

engine::Node* Child(engine::Node* node, const char* name) {
    return node != nullptr ? node->childByName(name) : nullptr;
}

// The GP figures of the catch shown: those of its special item.
const tagGPValue* CatchValues() {
    const CGlobalData* g = CBasicUtil::G_Data();
    // The key is the special item's id, not the fish's code. Without a row the three getters below
    // give 0.
    auto row = g->GPValues.find(g->GetSpecialItemID(g->CatchFish.code));
    return row != g->GPValues.end() ? &row->second : nullptr;
}

}  // namespace

bool CPopupGPChance::Draw(int k, int n) {
    // Keeps randomInt from being asked for an empty range.
    if (n < 1) return false;
    // With k 3 and n 10 the draws 7, 8 and 9 win, three of ten. A k of 0 never wins, and a k equal
    // to n wins on each draw.
    return engine::randomInt(0, n - 1) >= n - k;
}

int CPopupGPChance::PearlPrice() const {
    const tagGPValue* e = CatchValues();
    return e != nullptr ? G_Data()->Encrypt->GetValue(&e->pearlprice) : 0;
}

int CPopupGPChance::GpPrice() const {
    const tagGPValue* e = CatchValues();
    return e != nullptr ? G_Data()->Encrypt->GetValue(&e->gpprice) : 0;
}

int CPopupGPChance::GpValue() const {
    const tagGPValue* e = CatchValues();
    return e != nullptr ? G_Data()->Encrypt->GetValue(&e->gpvalue) : 0;
}

bool CPopupGPChance::init() {
    if (!InitFrame(kLayout, true, "Image_invenB")) return false;
    SetBackKey(BackKey::UnlessBusyOrTutorial);
    for (int offer = 0; offer < 4; ++offer) {
        engine::Node* panel = BaseNode->childByName(kPanels[offer]);
        // Searched inside its own panel, because two panels share each button name.
        Offers[offer] = panel != nullptr ? BasicUtil.KvButton(panel, kButtons[offer], Listener()) : nullptr;
        const bool pearls = offer == kPearl10 || offer == kPearl100;
        SetLabel(Child(Offers[offer], "Label_price"), Money(pearls ? PearlPrice() : GpPrice()));
        // Shows what the offer could bring: a value of 50 becomes 500 at x10 and 5000 at x100.
        // Child and SetLabel accept null, so a missing panel just leaves its figures unset.
        SetLabel(Child(Child(panel, "Image_Fbar"), "Label_Data"), Money(GpValue() * kFactor[offer]));
    }
    engine::Node* gpBar = BaseNode->childByName("Image_GPbar");
    LabelGp = dynamic_cast<engine::Label*>(Child(gpBar, "Label_Credit_0"));
    engine::Node* pearlBar = BaseNode->childByName("Image_Pearlbar");
    LabelPearls = dynamic_cast<engine::DigitLabel*>(Child(pearlBar, "ALabel_count"));
    BtnPearl = pearlBar != nullptr ? BasicUtil.KvButton(pearlBar, "Btn_Pearl", Listener()) : nullptr;
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    UpdateScore();
    Busy = 0;
    ObserveShop(kNotiName);
    schedule(engine::tickHandler(&CPopupGPChance::update), 0.1f);
    popBoing();
    return true;
}

void CPopupGPChance::update(float) {
    // Polling lets a balance changed by a payment or in the store appear without a message to this
    // panel.
    UpdateScore();
}

void CPopupGPChance::UpdateScore() {
    const CGlobalData* g = G_Data();
    if (LabelGp != nullptr) LabelGp->setText(Money(g->GetHoldItem(kGp)));
    if (LabelPearls != nullptr) LabelPearls->setText(std::to_string(g->GetHoldItem(kChancePearls)));
}

void CPopupGPChance::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr || Busy) return;
    if (sender == BtnExit) {
        CloseBoing();
        return;
    }
    if (sender == BtnPearl) {
        Pop_Store(2);
        return;
    }
    for (int offer = 0; offer < 4; ++offer)
        if (Offers[offer] != nullptr && sender == Offers[offer]) {
            Chance(offer);
            return;
        }
}

void CPopupGPChance::Chance(int offer) {
    CGlobalData* g = G_Data();
    const bool pearls = offer == kPearl10 || offer == kPearl100;
    const int price = pearls ? PearlPrice() : GpPrice();
    // Holding exactly the price is enough. Both refusals return before the draw, so neither the
    // catch nor the payment is touched.
    if (pearls && g->GetHoldItem(kChancePearls) < price) {
        Pop_Noti(2094, 1);
        return;
    }
    if (!pearls && g->GetHoldItem(kGp) < price) {
        Pop_Noti(2040, 0);
        return;
    }
    const bool x10 = offer == kPearl10 || offer == kGp10;
    // The settings hold two pairs of wins and draws: 0 and 1 for x10, 2 and 3 for x100. Pearl and
    // GP offers of one factor thus have equal odds and differ in price.
    const int k = x10 ? g->GPChanceValues[0] : g->GPChanceValues[2];
    const int n = x10 ? g->GPChanceValues[1] : g->GPChanceValues[3];
    if (Draw(k, n)) {
        const int factor = kFactor[offer];
        g->CatchFish.GpChanceKind = offer + 1;
        // The figure is kept encoded, so it is read, multiplied and written back: 30 at x10
        // becomes 300.
        g->Encrypt->SetValue(&g->CatchFish.gp, g->Encrypt->GetValue(&g->CatchFish.gp) * factor);
        auto row = g->ResultFish.find(g->CatchSel);
        // The catch also stands in the result list under CatchSel; both copies take the same mark
        // and factor so that they agree.
        if (row != g->ResultFish.end()) {
            row->second.GpChanceKind = offer + 1;
            g->Encrypt->SetValue(&row->second.gp, g->Encrypt->GetValue(&row->second.gp) * factor);
        }
        g->InvenSelItem = 1;
    } else {
        g->InvenSelItem = 0;
    }
    // Reached after a win and a loss alike, and before request 100 goes out, which needs the
    // payment filled in.
    if (pearls) {
        g->SetNetItem(2, 1, kChancePearls, 0, price);
    } else {
        g->Encrypt->SetValue(&g->InvenGainCount, price);
        g->SetNetItem(2, 1, kGp, 0, price);
    }
    CallNetwork(100);
}

void CPopupGPChance::OnNotiCode(int code) {
    if (code == 1) {
        Busy = 0;
    } else if (code == 50 && G_Data()->NetKind == 100) {
        if (G_Data()->InvenSelItem == 0) {
            Busy = 0;
            Pop_Noti(2056, 0);
        } else {
            // Placed on the opener because this panel is about to be removed, and a box on it
            // would go too.
            Pop_Noti2(2055);
            CloseBoing();
        }
    }
}

void CPopupGPChance::Pop_Noti2(int textId) {
    Pop_NotiOnOpener(textId, kOpenerId);
}

void CPopupGPChance::Pop_Store(int kind) {
    // Set first, so that the tab is in place when the store is created.
    G_Data()->StoreTab = kind;
    OpenChild<CPopupStoreMain>(kNotiName, kOpenerId, CPopupStoreMain::kTag);
}

void CPopupGPChance::CloseEndAction(engine::Node*) {
    engine::Retained<CPopupGPChance> keep(this);
    PostResult(10);
    removeFromParent(true);
}

void CPopupGPChance::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}
