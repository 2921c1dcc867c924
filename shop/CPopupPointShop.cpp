/*
 * Shows a popup with a horizontal row of goods paid for with points and opens a confirmation popup
 * for the one chosen. init binds the frame, the exit button and the balance label; boingEndAction
 * later builds the row by cloning a template cell for each store record. Touches go through
 * touch_Message, which either feeds the tutorial or stores the selection in the global data before
 * opening the question. Busy blocks touches until a notification with code 1 clears it.
 */
#include "shop/CPopupPointShop.h"

#include <algorithm>

#include "core/CGlobalData.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "shop/CPopupStoreMain.h"
#include "shop/CPopupStoreQuestion.h"
#include "shop/CShopText.h"

namespace {

// Cells are centred in slots of this width: three cells make a grid 534 wide with centres at 89,
// 267 and 445.
constexpr float kCellWidth = 178;
constexpr float kGridHeight = 290;
constexpr float kBodyWidth = 160;
constexpr int kStoreChapter = 9;

// Passes null through, so lookups can be nested and a missing layout node simply gives null at the
// end of the chain.
engine::Node* Child(engine::Node* node, const char* name) {
    return node != nullptr ? node->childByName(name) : nullptr;
}

void SetLabel(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) label->setText(text);
}

}  // namespace

bool CPopupPointShop::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::UnlessBusyOrTutorial);
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    LabelPoints = dynamic_cast<engine::DigitLabel*>(Child(Child(BaseNode, "Image_CP"), "ALabel_count"));
    UpdateScore();
    Busy = 0;
    ObserveShop(kNotiName);
    // The balance is polled ten times a second, so the label follows the held points without being
    // told of a change.
    schedule(engine::tickHandler(&CPopupPointShop::update), 0.1f);
    popBoing();
    return true;
}

void CPopupPointShop::update(float) {
    UpdateScore();
}

void CPopupPointShop::UpdateScore() {
    if (LabelPoints != nullptr) LabelPoints->setText(std::to_string(G_Data()->GetHoldItem(kPoints)));
}

// TutoOn becomes 1 only if the overlay really came up, because touch_Message hands touches to the
// tutorial on that value and drops them otherwise while TutoKind is set.
void CPopupPointShop::boingEndAction(engine::Node*) {
    SetScroll(kKind);
    CGlobalData* g = G_Data();
    if (g->TutoKind == kStoreChapter && g->TutoOn == 0 && g->TutoPhase == 4) {
        Pop_Tutorial();
        if (Tutorial.IsUp()) g->TutoOn = 1;
    }
}

void CPopupPointShop::SetScroll(int kind) {
    CGlobalData* g = G_Data();
    ScrollV = dynamic_cast<engine::ScrollView*>(Child(BaseNode, "ScrollV_store"));
    auto* templ = dynamic_cast<engine::Widget*>(Child(RootNode, "Image_2"));
    if (templ != nullptr) templ->setVisible(false);
    const int n = std::min(CPopupStoreMain::CellCount(kind), kMaxCells);
    StartGrid(kCellWidth * static_cast<float>(n), kGridHeight);
    if (ScrollV == nullptr || templ == nullptr) return;
    for (int i = 0; i < n; ++i) {
        // A skipped record leaves its slot empty: position and tag both use i, so later cells keep
        // the index of their own record.
        const tagStoreItem* r = CPopupStoreMain::StoreRecord(kind, i);
        if (r == nullptr) continue;
        engine::Widget* cell = templ->clone();
        if (cell == nullptr) continue;
        cell->setPosition(kCellWidth * static_cast<float>(i) + kCellWidth / 2, kGridHeight / 2);
        auto info = g->ItemInfo.find(r->code);
        const bool known = info != g->ItemInfo.end();
        CShopText::Wrap(dynamic_cast<engine::Label*>(Child(cell, "Label_name")),
                        known ? info->second.name : std::string(), kBodyWidth);
        engine::Node* bonus = Child(cell, "Image_bonus");
        int percent = 0;
        // In this shop r->percent is the cost in points: it is shown on the button and compared
        // with the balance. The bonus shown is worked out from it and r->price into the local
        // percent.
        if (CShopText::BonusPercent(r->price, r->percent, percent)) {
            if (bonus != nullptr) bonus->setVisible(true);
            SetLabel(Child(bonus, "Label_name"), CShopText::BonusText(percent));
        } else if (bonus != nullptr) {
            bonus->setVisible(false);
        }
        engine::Button* button = BasicUtil.KvButton(cell, "Btn_money", Listener());
        // The tag carries the record index, offset by kCellTag.
        if (button != nullptr) button->setTag(kCellTag + i);
        // The name and count labels' order of 10 keeps them above the icon, which is added at 1.
        if (engine::Node* x = Child(cell, "Label_x")) x->setZOrder(10);
        if (engine::Node* count = Child(cell, "Label_count")) {
            count->setZOrder(10);
            SetLabel(count, std::to_string(r->count));
        }
        std::string cost;
        CBasicUtil::GetTextMoney(r->percent, cost);
        SetLabel(Child(button, "Label_name"), cost);
        if (engine::Sprite* icon = engine::Sprite::createFromFrame(g->GetItemImage(r->code))) {
            icon->setPosition(83, 134);
            cell->addChild(icon, 1);
        }
        CShopText::Wrap(dynamic_cast<engine::Label*>(Child(cell, "Label_body")),
                        known ? info->second.explain2 : std::string(), kBodyWidth);
        // The template was hidden before cloning, so each finished cell is shown explicitly.
        cell->setVisible(true);
        AddCell(cell, button);
    }
    EndGrid();
    ScrollV->snapToLeft();
}

// Acts only on the end of a touch and only while not busy. An active tutorial takes precedence
// over the shop's own buttons, including exit.
void CPopupPointShop::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr || Busy != 0) return;
    CGlobalData* g = G_Data();
    if (g->TutoKind != 0) {
        if (g->TutoOn == 1) TutorialTouch(sender);
        return;
    }
    if (sender == BtnExit) {
        CloseBoing();
        return;
    }
    const int sel = ChosenCell(sender, CPopupStoreMain::CellCount(kKind));
    if (sel < 0) return;
    g->StoreSel = sel;
    const tagStoreItem* r = CPopupStoreMain::StoreRecord(g->StoreTab, sel);
    if (r == nullptr) return;
    // The comparison is strict, so a balance equal to the cost is enough: 500 points buy an item
    // costing 500, while 499 bring up the notice.
    if (g->GetHoldItem(kPoints) < r->percent) {
        Pop_Noti(1319, 0);
    } else {
        Pop_StoreQuestion();
    }
}

// Next gets the touch first, and a true result ends the handling. After that only the exit button
// on the last page closes the phase and the popup.
void CPopupPointShop::TutorialTouch(engine::RefCounted* sender) {
    CGlobalData* g = G_Data();
    if (Tutorial.Next(sender)) return;
    if (Tutorial.IsUp() && CTutorialOverlay::OnLastPage() && g->TutoKind == kStoreChapter && g->TutoPhase == 4 &&
        sender == BtnExit) {
        Tutorial.EndPhase();
        CloseBoing();
    }
}

void CPopupPointShop::OnNotiCode(int code) {
    if (code == 1) Busy = 0;
}

void CPopupPointShop::Pop_StoreQuestion() {
    OpenChild<CPopupStoreQuestion>(kNotiName, OpenerId, CPopupStoreQuestion::kTag);
}

void CPopupPointShop::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}

// The result is posted before removal, since removing the popup from its parent may release it.
void CPopupPointShop::CloseEndAction(engine::Node*) {
    PostResult(1);
    removeFromParent(true);
}
