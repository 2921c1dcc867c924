/*
 * Lists the items of one category as rows cloned from the layout's templates and carries out what
 * their buttons do. The category is read from the game state at the start, the rows are built when
 * the bounce ends, and a timer keeps the counts current. A touch is matched to its row by the
 * button's pointer, then handled by category: equip, buy or use, sell or upgrade, or open a box.
 * Choices for child popups and requests travel through the game state, so they are set before the
 * call; answers come back to OnNotiCode.
 */
#include "inventory/CPopupInvenList.h"

#include <algorithm>
#include <cstdio>

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "events/CPopupRouletteResult2.h"
#include "inventory/CInvenRows.h"
#include "inventory/CPopupSell.h"
#include "inventory/CPopupTutoResult.h"
#include "inventory/CPopupUpgrade.h"
#include "shop/CPopupStoreMain.h"

namespace {

constexpr int kCatchPlay = 2;
// Tags are an offset plus the item code, or plus the row index for baits: item 910 gets 2910 on
// its first button and 6910 on its second, and bait row 1 gets 3001.
constexpr int kButtonTag = 2000;
constexpr int kSecondTag = 6000;
constexpr int kBaitTag = 3000;

}  // namespace

bool CPopupInvenList::init() {
    if (!InitFrame(kLayout, true, "Image_invenB")) return false;
    SetBackKey(BackKey::UnlessBusy);
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    LabelName = dynamic_cast<engine::Label*>(CInvenRows::Child(BaseNode, "Label_name"));

    // Copied once, so the open list keeps its category even if the game state's kind changes. A
    // kind without a category leaves Items empty and the list without rows.
    Kind = G_Data()->InvenKind;
    if (const CInvenRules::Category* category = CInvenRules::GetCategory(Kind)) {
        Items = category->items;
        // The size is tested first because resize would otherwise pad a shorter list with zeros.
        if (Items.size() > static_cast<std::size_t>(kMaxItems)) Items.resize(kMaxItems);
        if (LabelName != nullptr) LabelName->setText(CBasicUtil::GetLangText(category->titleText));
    }
    schedule(engine::tickHandler(&CPopupInvenList::update), 0.1f);
    popBoing();
    ObserveNoti(kNotiName);
    Busy = 1;
    return true;
}

void CPopupInvenList::boingEndAction(engine::Node*) {
    Busy = 0;
    SetScroll();
    CGlobalData* g = G_Data();
    if (g->TutoKind == kTutoChapter && g->TutoOn == 0 && g->TutoPhase == kTutoPhase) {
        Pop_Tutorial();
        // Marked as on only when the overlay really came up, so a failed opening doesn't count as
        // shown.
        if (Tutorial.IsUp()) g->TutoOn = 1;
    }
}

// The pointer holds only until SetScroll rebuilds Rows.
const CPopupInvenList::Row* CPopupInvenList::GetRow(int i) const {
    return i >= 0 && i < static_cast<int>(Rows.size()) ? &Rows[static_cast<std::size_t>(i)] : nullptr;
}

void CPopupInvenList::SetScroll() {
    ScrollV = dynamic_cast<engine::ScrollView*>(CInvenRows::Child(BaseNode, "ScrollV_list"));
    // The templates, found once: later the rows carry the same names.
    for (CInvenRules::RowKind kind : {CInvenRules::RowKind::Mibar, CInvenRules::RowKind::Itembar20,
                                      CInvenRules::RowKind::Itembar2, CInvenRules::RowKind::Itembar,
                                      CInvenRules::RowKind::PRbar}) {
        if (Templates.count(kind) != 0) continue;
        auto* templ = dynamic_cast<engine::Widget*>(RootNode->findDescendant(CInvenRules::TemplateName(kind)));
        if (templ != nullptr) templ->setVisible(false);
        // A template that wasn't found is stored as null too, so it isn't searched for again; its
        // rows are skipped below.
        Templates[kind] = templ;
    }
    Rows.clear();
    const int n = static_cast<int>(Items.size());
    StartGrid(kRowWidth, CInvenRules::ListHeight(n));
    if (ScrollV == nullptr) return;
    const CGlobalData* g = G_Data();
    for (int i = 0; i < n; ++i) {
        const int item = Items[static_cast<std::size_t>(i)];
        const CInvenRules::RowKind kind = CInvenRules::RowOf(Kind, item);
        engine::Widget* templ = Templates[kind];
        if (templ == nullptr) continue;
        engine::Widget* node = templ->clone();
        if (node == nullptr) continue;
        // With 5 rows the container is 365 high: row 0 is placed at 365 - 36 = 329 and row 4 at 73
        // - 36 = 37. Positions follow the item's index, so a skipped row leaves a gap.
        node->setPosition(CInvenRules::RowX(Kind, kind), CInvenRules::RowY(n, i));
        Row row;
        row.item = item;
        row.node = node;
        row.button = BasicUtil.KvButton(node, "Btn_equip", Listener());
        if (row.button != nullptr) row.button->setTag(Kind == CInvenRules::kBaits ? kBaitTag + i : item + kButtonTag);
        if (kind == CInvenRules::RowKind::Itembar20 || kind == CInvenRules::RowKind::Itembar2) {
            row.second = BasicUtil.KvButton(node, "Btn_equip_0", Listener());
            if (row.second != nullptr) {
                row.second->setTag(item + kSecondTag);
                // Among tradables the second button is the upgrade, which not every item has; a
                // consumable's use button stays as the layout has it.
                if (Kind == CInvenRules::kTradables) row.second->setVisible(CInvenRules::Upgradable(item));
            }
        }
        std::string icon = g->GetItemImage(item);
        if (Kind == CInvenRules::kBaits) {
            char frame[32];
            // Bait pictures are numbered from the item code: 2002 gives "Store/m2.png".
            std::snprintf(frame, sizeof frame, "Store/m%d.png", item - 2000);
            icon = frame;
        }
        CInvenRows::FillItemRow(node, item, icon, "Image_item");
        // These rows show their button only while the item is held. It is decided here, when the
        // row is built; RefreshRows doesn't revisit it.
        if (Kind == CInvenRules::kSpecials && kind == CInvenRules::RowKind::Mibar && row.button != nullptr) {
            CInvenRows::SetText(CInvenRows::Child(row.button, "Label_equip"), CBasicUtil::GetLangText(1238));
            row.button->setVisible(g->GetHoldItem(item) > 0);
        }
        // The clone comes from a hidden template, so it has to be shown.
        node->setVisible(true);
        Rows.push_back(row);
        AddCell(node, row.button);
    }
    EndGrid();
    ScrollV->snapToTop();
    RefreshRows();
    if (Kind == CInvenRules::kBaits) SetButton();
}

// EquipBait is a row index, not an item code, which is why the index goes to BaitState beside the
// held count.
void CPopupInvenList::SetButton() {
    const CGlobalData* g = G_Data();
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        const Row& row = Rows[i];
        CInvenRows::PaintBaitButton(row.button,
                                    CInvenRows::BaitState(static_cast<int>(i), g->EquipBait, g->GetHoldItem(row.item)));
    }
}

// Runs on each idle tick as well as after a build, so sales and purchases show without rebuilding
// the rows. The "Image_max" mark is for tradables alone: hidden at 109 held, shown at 110.
void CPopupInvenList::RefreshRows() {
    const CGlobalData* g = G_Data();
    for (const Row& row : Rows) {
        CInvenRows::SetCount(row.node, row.item);
        if (Kind != CInvenRules::kTradables) continue;
        if (engine::Node* max = CInvenRows::Child(row.node, "Image_max"))
            max->setVisible(g->GetHoldItem(row.item) >= CInvenRules::kMaxShownFrom);
    }
}

void CPopupInvenList::update(float) {
    if (Busy != 0) return;
    const CGlobalData* g = G_Data();
    // Phase kTutoPhase + 1 with the overlay off means the list's own phase is over, so its result
    // is shown in place of a refresh. Waiting for Busy to be 0 keeps it from opening over another
    // step.
    if (g->TutoKind == kTutoChapter && g->TutoOn == 0 && g->TutoPhase == kTutoPhase + 1) {
        Pop_TutoResult();
        return;
    }
    RefreshRows();
}

void CPopupInvenList::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    // During a tutorial chapter the cross and the rows don't respond, even when the overlay isn't
    // up.
    if (G_Data()->TutoKind != 0) {
        if (Tutorial.IsUp()) TutorialTouch(sender);
        return;
    }
    if (sender == BtnExit) {
        CloseBoing();
        return;
    }
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        const Row& row = Rows[i];
        if (row.button != nullptr && sender == row.button) {
            RowTouch(static_cast<int>(i), false);
            return;
        }
        if (row.second != nullptr && sender == row.second) {
            RowTouch(static_cast<int>(i), true);
            return;
        }
    }
}

void CPopupInvenList::TutorialTouch(engine::RefCounted* sender) {
    CGlobalData* g = G_Data();
    if (sender != Tutorial.NextButton()) return;
    // This phase is the one that its own Next ends, on the last page.
    if (Tutorial.OnLastPage() && g->TutoKind == kTutoChapter && g->TutoPhase == kTutoPhase) {
        Tutorial.EndPhase();
        return;
    }
    Tutorial.Next(sender);
}

// The held count is read at the touch, not taken from the row's label, which may lag by a tick.
void CPopupInvenList::RowTouch(int index, bool second) {
    CGlobalData* g = G_Data();
    const int item = Rows[static_cast<std::size_t>(index)].item;
    const int held = g->GetHoldItem(item);
    switch (Kind) {
        case CInvenRules::kBaits:
            BaitTouch(index);
            return;
        case CInvenRules::kConsumables:
            if (!second) {
                // The tab must be set before the store opens, so that it starts at the kind that
                // sells this item.
                g->StoreTab = CInvenRules::StoreTabOf(item);
                Pop_Store();
            } else {
                int effect = 0;
                if (CInvenRules::EffectKindOf(item, effect)) g->InvenEffectKind = effect;
                CallNetwork(28);
            }
            return;
        case CInvenRules::kTradables:
            if (!second && held > 0) {
                g->InvenSelItem = item;
                // For a need of 10, holding 9 brings up the notice and holding 10 opens the
                // upgrade. The item is selected before either popup opens, since the choice
                // reaches it through InvenSelItem.
                Pop_Sell();
            } else if (second && g->UpgradeNeed > 0 && held >= g->UpgradeNeed) {
                // An upgrade that needs nothing would make items from none: refused like a shortage.
                g->InvenSelItem = item;
                Pop_Upgrade();
            } else {
                Pop_Noti(1322);
            }
            return;
        case CInvenRules::kSpecials:
            if (held > 0) g->InvenSelItem = item;
            return;
        case CInvenRules::kBoxes:
            if (held > 0) {
                // Set before the request, because both ways the answer can arrive, "50" and "1",
                // check it to decide whether to show the prize. Item 910 asks for product 910 -
                // 909 = 1.
                BoxPending = true;
                g->PointProductID = CInvenRules::BoxProductOf(item);
                CallNetwork(20);
            } else {
                BoxPending = false;
                Pop_Noti(1322);
            }
            return;
        default:
            return;
    }
}

// The order of the tests decides the answer: a Catch run with FishingKind 0 refuses every bait,
// then a bait that isn't held leads to the store, and only a held one in row 1 meets the second
// refusal. What is left gets equipped.
void CPopupInvenList::BaitTouch(int index) {
    CGlobalData* g = G_Data();
    const int item = Rows[static_cast<std::size_t>(index)].item;
    const bool catchPlay = g->GameState == kCatchPlay;
    if (catchPlay && g->FishingKind == 0) {
        Pop_Noti(1265);
    } else if (g->GetHoldItem(item) <= 0) {
        g->StoreTab = 0;
        Pop_Store();
    } else if (catchPlay && index == 1) {
        Pop_Noti(1187);
    } else {
        // Stores the row's index, and the repaint moves the equipped look to this row at once.
        g->EquipBait = index;
        SetButton();
    }
}

void CPopupInvenList::OnNotiCode(int code) {
    CGlobalData* g = G_Data();
    if (code == 1) {
        Busy = 0;
        // The child may have been the store, so the buttons are repainted for the new counts.
        if (Kind == CInvenRules::kBaits) SetButton();
        // A purchase that an error ended reports "1" with the error set: nothing was opened.
        if (Kind == CInvenRules::kBoxes && BoxPending && g->NetErr == 0) Pop_RouletteResult2();
        // Cleared after each "1", so that closing some later popup doesn't show a box prize again.
        BoxPending = false;
    } else if (code == 2) {
        Busy = 0;
    } else if (code == 50) {
        switch (g->NetKind) {
            case 36:
                Pop_TutoResult();
                break;
            case 28:
                g->SceneChange(5);
                break;
            case 20:
                // Checked and then cleared, so the "1" that follows doesn't open the display a
                // second time.
                if (BoxPending) Pop_RouletteResult2();
                BoxPending = false;
                break;
            default:
                break;
        }
    }
}

void CPopupInvenList::CloseEndAction(engine::Node*) {
    // The reference keeps the list valid while it posts its result and leaves its parent.
    engine::Retained<CPopupInvenList> keep(this);
    PostResult(1);
    removeFromParent(true);
}

void CPopupInvenList::Pop_Store() {
    OpenChild<CPopupStoreMain>(kNotiName, kOpenerId, CPopupStoreMain::kTag);
}

void CPopupInvenList::Pop_Sell() {
    OpenChild<CPopupSell>(kNotiName, kOpenerId, CPopupSell::kTag);
}

void CPopupInvenList::Pop_Upgrade() {
    OpenChild<CPopupUpgrade>(kNotiName, kOpenerId, CPopupUpgrade::kTag);
}

void CPopupInvenList::Pop_TutoResult() {
    OpenChild<CPopupTutoResult>(kNotiName, kOpenerId, CPopupTutoResult::kTag);
}

void CPopupInvenList::Pop_RouletteResult2() {
    // The display is filled after it has been opened, and only when OpenChild returned one.
    if (auto* display = OpenChild<CPopupRouletteResult2>(kNotiName, kOpenerId, CPopupRouletteResult2::kTag))
        display->SetRouletteInit();
}

void CPopupInvenList::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}
