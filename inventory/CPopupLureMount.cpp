/*
 * Builds one row per offered bait from a hidden template, then equips the bait the player taps or
 * opens the store when none of it is held. The rows are made once, in init. After that a tick
 * every 0.1 seconds refreshes the held counts, while the buttons are painted again only by
 * SetButton, at the build and on code 1. A tap is matched to its row by button pointer, and the
 * choice is written to CGlobalData::EquipBait before the list closes. While a tutorial chapter is
 * set, taps go to its pages alone.
 */
#include "inventory/CPopupLureMount.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "inventory/CInvenRows.h"
#include "shop/CPopupStoreMain.h"

namespace {

constexpr int kFirstBait = 2001;
constexpr int kLastBait = 2008;
constexpr int kButtonTag = 3000;

// The chapters and phases that show their pages over the list.
bool TutorialPhase(const CGlobalData* g) {
    return (g->TutoKind == 2 && g->TutoPhase == 4) || (g->TutoKind == 3 && g->TutoPhase == 2);
}

}  // namespace

bool CPopupLureMount::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::UnlessBusy);
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    schedule(engine::tickHandler(&CPopupLureMount::update), 0.1f);
    SetRows();
    popBoing();
    ObserveNoti(kNotiName);
    // Only a child's "1" frees it.
    Busy = 1;
    return true;
}

const CPopupLureMount::Row* CPopupLureMount::GetRow(int k) const {
    return k >= 0 && k < static_cast<int>(Rows.size()) ? &Rows[static_cast<std::size_t>(k)] : nullptr;
}

void CPopupLureMount::SetRows() {
    ScrollV = dynamic_cast<engine::ScrollView*>(CInvenRows::Child(BaseNode, "ScrollV_list"));
    auto* templ = dynamic_cast<engine::Widget*>(RootNode->findDescendant("Image_Mibar"));
    if (templ != nullptr) templ->setVisible(false);
    // Cleared before the early return, so that update and SetButton walk an empty list when the
    // layout has no scroll view or template.
    Rows.clear();
    StartGrid(kWidth, kHeight);
    if (ScrollV == nullptr || templ == nullptr) return;
    const CGlobalData* g = G_Data();
    int k = 0;
    for (int r = 0; r < kBaits; ++r) {
        if (r == 1) continue;  // the second bait has no row
        engine::Widget* node = templ->clone();
        if (node == nullptr) continue;
        const int item = kFirstBait + r;
        // Placed by k, the count of rows made, not by r, so the skipped bait leaves no gap: bait 2
        // is row 1 at y = 475 - 73 = 402.
        node->setPosition(115, 475 - 73 * static_cast<float>(k));
        Row row;
        row.bait = r;
        row.node = node;
        row.button = BasicUtil.KvButton(node, "Btn_equip", Listener());
        if (row.button != nullptr) row.button->setTag(kButtonTag + r);
        auto info = g->ItemInfo.find(item);
        // The picture goes by the idx of the item's info, or by the item number itself when there
        // is no info.
        const int icon = info != g->ItemInfo.end() ? info->second.idx : item;
        CInvenRows::FillItemRow(node, item, g->GetItemImage(icon), "Image_Item");
        node->setVisible(true);
        Rows.push_back(row);
        AddCell(node, row.button);
        ++k;
    }
    EndGrid();
    ScrollV->snapToTop();
    SetButton();
}

void CPopupLureMount::SetButton() {
    const CGlobalData* g = G_Data();
    for (const Row& row : Rows) {
        const int item = kFirstBait + row.bait;
        const CInvenRows::Bait state = CInvenRows::BaitState(row.bait, g->EquipBait, g->GetHoldItem(item));
        CInvenRows::PaintBaitButton(row.button, state);
        if (row.button == nullptr || state == CInvenRows::Bait::Equipped) continue;
        // The last bait cannot be bought: its button goes while none is held.
        row.button->setVisible(state == CInvenRows::Bait::Held || item != kLastBait);
    }
}

void CPopupLureMount::update(float) {
    for (const Row& row : Rows) CInvenRows::SetCount(row.node, kFirstBait + row.bait);
}

void CPopupLureMount::boingEndAction(engine::Node*) {
    CGlobalData* g = G_Data();
    // TutoOn goes to 1 only once the pages are really up; if they did not open it stays 0.
    if (g->TutoOn == 0 && TutorialPhase(g)) {
        Pop_Tutorial();
        if (Tutorial.IsUp()) g->TutoOn = 1;
    }
}

void CPopupLureMount::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    CGlobalData* g = G_Data();
    if (g->TutoKind != 0) {
        if (Tutorial.IsUp()) TutorialTouch(sender);
        return;
    }
    if (sender == BtnExit) {
        CloseBoing();
        return;
    }
    for (const Row& row : Rows) {
        if (row.button == nullptr || sender != row.button) continue;
        if (g->GetHoldItem(kFirstBait + row.bait) > 0) {
            // EquipBait holds the bait's index, not its item number: item 2003 is stored as 2.
            g->EquipBait = row.bait;
            CloseBoing();
        } else {
            g->StoreTab = 0;
            Pop_Store();
        }
        return;
    }
}

void CPopupLureMount::TutorialTouch(engine::RefCounted* sender) {
    if (Tutorial.Next(sender)) return;
    // The pages have first claim on the tap. Exit counts only on the last page of a phase listed
    // above, and it ends that phase before closing.
    if (sender == BtnExit && Tutorial.OnLastPage() && TutorialPhase(G_Data())) {
        Tutorial.EndPhase();
        CloseBoing();
    }
}

void CPopupLureMount::OnNotiCode(int code) {
    if (code == 1) {
        Busy = 0;
        SetButton();
    }
}

void CPopupLureMount::CloseEndAction(engine::Node*) {
    engine::Retained<CPopupLureMount> keep(this);
    // Posted before the removal, while the popup is still in the tree.
    PostResult(3);
    removeFromParent(true);
}

void CPopupLureMount::Pop_Store() {
    OpenChild<CPopupStoreMain>(kNotiName, kOpenerId, CPopupStoreMain::kTag);
}
