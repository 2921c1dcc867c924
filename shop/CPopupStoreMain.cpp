/*
 * Shows the records of one store kind as a row of cloned cells and routes a touched cell to the
 * purchase question or the purchase plug-in. Opening the store requests the plug-in's product
 * listing; the callback only stores it and moves GridState on, and the next idle update builds the
 * grid. StoreTab in the global data is the kind on show; ChangeStore derives mode and tab from it
 * and has to run before SetScroll whenever the mode may change. Busy holds off touches and updates
 * while a child or a payment is open, and OnNotiCode releases it.
 */
#include "shop/CPopupStoreMain.h"

#include <algorithm>

#include "core/CEncryption.h"
#include "core/CGlobalData.h"
#include "core/Cats.h"
#include "engine/base/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "platform/plugins/Ads.h"
#include "platform/plugins/Purchase.h"
#include "scenes/CLobby.h"
#include "shop/CPopupStoreQuestion.h"
#include "shop/CShopText.h"

namespace {

constexpr int kGold = 1001;
constexpr int kPearls = 1002;
constexpr int kTickets = 1141;
constexpr int kShrimp = 2001;
constexpr float kCellWidth = 178;
constexpr float kPackageWidth = 368;
constexpr float kGridHeight = 290;
constexpr float kBodyWidth = 160;
constexpr float kPackageBodyWidth = 340;
// The shrimp bait refills over six minutes.
constexpr int kShrimpPeriod = 360;

platform::plugins::Purchase& Plugin() {
    return platform::plugins::Purchase::instance();
}

// Passes null through, so lookups can be nested and a missing parent gives null instead of a
// crash; the setters below skip null in the same way.
engine::Node* Child(engine::Node* node, const char* name) {
    return node != nullptr ? node->childByName(name) : nullptr;
}

template <class T>
T* ChildAs(engine::Node* node, const char* name) {
    return dynamic_cast<T*>(Child(node, name));
}

void SetShown(engine::Node* node, bool on) {
    if (node != nullptr) node->setVisible(on);
}

void SetLabel(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) label->setText(text);
}

void SetDigits(engine::DigitLabel* label, int value) {
    if (label != nullptr) label->setText(std::to_string(value));
}

// Picks the cells of kinds 0 and 4 that are sold for real money: codes 1109 to 1111, both ends
// included, with buykind 3. They are cloned from the cash template and take their price from the
// plug-in, unlike the rest of their row.
bool IsRealMoneyCell(int kind, const tagStoreItem& r) {
    return (kind == 0 || kind == 4) && r.code >= 1109 && r.code <= 1111 && r.buykind == 3;
}

// The icon a kind's cell shows.
std::string CellIcon(int kind, int index, const tagStoreItem& r) {
    char name[48];
    switch (kind) {
        case 0:
        case 4:
            // Codes from 2000 up have numbered pictures, so 2001 gives Store/m1.png; lower codes
            // take the item's own image.
            if (r.code > 1999) {
                std::snprintf(name, sizeof name, "Store/m%d.png", r.code - 2000);
                return name;
            }
            return CBasicUtil::G_Data()->GetItemImage(r.code);
        case 3:
            // The eighth gold pack has no picture of its own: it shows the seventh.
            std::snprintf(name, sizeof name, "Store/g%d.png", index == 7 ? 7 : index + 1);
            return name;
        case 2:
            if (index < 6)
                std::snprintf(name, sizeof name, "Store/p%d.png", index + 1);
            else
                std::snprintf(name, sizeof name, "Store/bp%d.png", index - 5);
            return name;
        case 6:
            std::snprintf(name, sizeof name, "Store/i%d.png", index + 27);
            return name;
        default:
            return CBasicUtil::G_Data()->GetItemImage(r.code);
    }
}

}  // namespace

// Before C++17 a static constexpr array that is indexed at run time needs this definition outside
// the class, or linking can fail.
constexpr int CPopupStoreMain::kPurchaseAmounts[5];

CPopupStoreMain* CPopupStoreMain::createScene() {
    return create();
}

// Cells are addressed by position, while the map is keyed by idx and may have gaps, so the
// iterator is stepped from the start. With keys 3, 7 and 9, index 1 gives the record of 7. The
// pointer refers into the global map and is valid only as long as that record stays there.
const tagStoreItem* CPopupStoreMain::StoreRecord(int kind, int index) {
    if (kind < 0 || kind >= 10 || index < 0) return nullptr;
    const std::map<int, tagStoreItem>& records = CBasicUtil::G_Data()->StoreItems[kind];
    if (index >= static_cast<int>(records.size())) return nullptr;
    auto it = records.begin();
    std::advance(it, index);
    return &it->second;
}

int CPopupStoreMain::CellCount(int kind) {
    if (kind < 0 || kind >= 10) return 0;
    // The records present: a repeated idx was never inserted, whatever the section's length.
    return std::min(static_cast<int>(CBasicUtil::G_Data()->StoreItems[kind].size()), kMaxCells);
}

bool CPopupStoreMain::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::UnlessBusyOrTutorial);
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    BtnMove = BasicUtil.KvButton(BaseNode, "Btn_move", Listener());
    for (int i = 0; i < kTabPictures; ++i) {
        TabSel[i] = BasicUtil.KvImageView(BaseNode, "Image__tab_sel" + std::to_string(i + 1));
        TabUnsel[i] = BasicUtil.KvImageView(BaseNode, "Image__tab_unsel" + std::to_string(i + 1));
    }
    ScrollV = ChildAs<engine::ScrollView>(BaseNode, "ScrollV_store");

    ChangeStore();
    Cells.clear();
    GridButtons.clear();
    Content = nullptr;

    engine::Node* shrimp = Child(RootNode, "Image_shrimpbar");
    LabelShrimp = ChildAs<engine::DigitLabel>(shrimp, "ALabel_count2");
    LabelShrimpMax = ChildAs<engine::DigitLabel>(shrimp, "ALabel_count3");
    Text14 = ChildAs<engine::Label>(shrimp, "Text_14");
    LabelGold = ChildAs<engine::DigitLabel>(Child(RootNode, "Image_goldbar"), "ALabel_count");
    LabelTicket = ChildAs<engine::DigitLabel>(Child(RootNode, "Image_ticketbar"), "ALabel_count");
    LabelPearl = ChildAs<engine::DigitLabel>(Child(RootNode, "Image_Pearlbar"), "ALabel_count");
    UpdateScore();

    Busy = 0;
    // Set before the plug-in is asked below: a listing that came back at once would otherwise have
    // its kProductsArrived overwritten.
    GridState = kWaitingForProducts;
    Pending = kNoSwitch;
    ObserveShop(kNotiName);
    schedule(engine::tickHandler(&CPopupStoreMain::update), 0.1f);

    Plugin().setListener(this);
    Plugin().refreshProducts();
    Plugin().setUserSideVerification(true);

    if (G_Data()->AdFree == 0) platform::plugins::Ads::instance().hide(platform::plugins::Ads::kBanner);
    popBoing();
    return true;
}

// ---- Tabs and grid ------------------------------------------------------------------------------

void CPopupStoreMain::ChangeStore() {
    CGlobalData* g = G_Data();
    // Turns a kind into a tab position: 0 and 1 are the two tabs of mode 1, 2 to 5 the four of
    // mode 0. Kind 6 gets position 4, past the last tab, so no tab is shown as selected. Other
    // kinds, such as 7, leave CurTab and StoreMode as they were.
    static const int kTabs[7] = {0, 1, 0, 1, 2, 3, 4};
    if (g->StoreTab >= 0 && g->StoreTab <= 6) {
        CurTab = kTabs[g->StoreTab];
        g->StoreMode = g->StoreTab < 2 ? 1 : 0;
    }
    engine::Node* moveLabel = Child(BtnMove, "Label_currency");
    auto tabText = [this](int i, int id) {
        const std::string text = CBasicUtil::GetLangText(id);
        SetLabel(Child(TabSel[i], "Label_name"), text);
        SetLabel(Child(TabUnsel[i], "Label_name"), text);
    };
    if (g->StoreMode == 0) {
        TabCount = 4;
        for (int i = 2; i < 4; ++i) {
            SetShown(TabSel[i], true);
            SetShown(TabUnsel[i], true);
        }
        for (int i = 4; i < 6; ++i) {
            SetShown(TabSel[i], false);
            SetShown(TabUnsel[i], false);
        }
        SetLabel(Child(BaseNode, "Label_name"), CBasicUtil::GetLangText(2030));
        tabText(0, 1088);
        tabText(1, 1087);
        tabText(2, 1263);
        tabText(3, 1023);
        SetLabel(moveLabel, CBasicUtil::GetLangText(2031));
    } else {
        TabCount = 2;
        // ShowTabs touches only the first TabCount pictures, so the ones beyond must be hidden
        // here or they would stay on screen after a switch from mode 0.
        for (int i = 2; i < 6; ++i) {
            SetShown(TabSel[i], false);
            SetShown(TabUnsel[i], false);
        }
        SetLabel(Child(BaseNode, "Label_name"), CBasicUtil::GetLangText(2029));
        tabText(0, 1263);
        tabText(1, 1023);
        SetLabel(moveLabel, CBasicUtil::GetLangText(2032));
    }
    ShowTabs();
}

void CPopupStoreMain::ShowTabs() {
    for (int i = 0; i < TabCount; ++i) {
        SetShown(TabSel[i], i == CurTab);
        SetShown(TabUnsel[i], i != CurTab);
    }
}

void CPopupStoreMain::SetScroll(int kind) {
    CGlobalData* g = G_Data();
    engine::Node* cashTempl = Child(RootNode, "Image_1");
    engine::Node* templ = kind == 2 || kind == 3 ? cashTempl : kind == 6 ? Child(RootNode, "Image_3")
                                                                          : Child(RootNode, "Image_2");
    SetShown(templ, false);
    // The cash template is hidden as well, because kinds 0 and 4 can mix real-money cells, cloned
    // from it, with cells of their own template.
    SetShown(cashTempl, false);
    const int n = CellCount(kind);
    StartGrid((kind == 6 ? kPackageWidth : kCellWidth) * static_cast<float>(n), kGridHeight);
    if (ScrollV == nullptr) return;
    for (int i = 0; i < n; ++i) {
        const tagStoreItem* r = StoreRecord(kind, i);
        engine::Button* button = nullptr;
        engine::Node* cell = r != nullptr ? MakeCell(kind, i, *r, templ, cashTempl, button) : nullptr;
        AddCell(cell, button);
    }
    EndGrid();
    // StoreJump is a cell position to scroll to, -1 for none. It becomes a whole percentage, so
    // position 3 of 12 gives 25. An empty kind takes the first branch, which also avoids a
    // division by zero.
    if (g->StoreJump == -1 || n == 0) {
        ScrollV->snapToLeft();
    } else {
        ScrollV->snapToHorizontal(static_cast<float>(g->StoreJump * 100 / n));
    }
    g->StoreJump = -1;
}

engine::Node* CPopupStoreMain::MakeCell(int kind, int index, const tagStoreItem& r, engine::Node* templ,
                                        engine::Node* cashTempl, engine::Button*& button) {
    CGlobalData* g = G_Data();
    const bool cash = IsRealMoneyCell(kind, r);
    auto* source = dynamic_cast<engine::Widget*>(cash ? cashTempl : templ);
    if (source == nullptr) return nullptr;
    engine::Widget* cell = source->clone();
    if (cell == nullptr) return nullptr;
    // The x of the cell's centre: index 2 gives 2 * 178 + 89 = 445, or 2 * 368 + 184 = 920 for a
    // package.
    const float x = cash || kind != 6 ? kCellWidth * static_cast<float>(index) + kCellWidth / 2
                                      : kPackageWidth * static_cast<float>(index) + kPackageWidth / 2;
    cell->setPosition(x, kGridHeight / 2);

    auto info = g->ItemInfo.find(r.code);
    const std::string itemName = info != g->ItemInfo.end() ? info->second.name : std::string();
    const std::string explain2 = info != g->ItemInfo.end() ? info->second.explain2 : std::string();
    std::string name = itemName;
    if (kind == 2 || kind == 3) {
        std::string money;
        CBasicUtil::GetTextMoney(r.count, money);
        name = money + " " + itemName;
    }
    CShopText::Wrap(ChildAs<engine::Label>(cell, "Label_name"), name, kind == 6 ? kPackageBodyWidth : kBodyWidth);

    engine::Node* bonus = Child(cell, "Image_bonus");
    if (r.buykind == 0 || r.buykind == 1 || r.buykind == 3) {
        // The field percent holds the price charged: ChooseCell compares it with the gold or
        // pearls held. The reference is the figure the bonus is worked out against. Buykinds other
        // than 0, 1 and 3 leave the badge as the template has it.
        const int reference = r.buykind == 0 ? r.price : r.price2;
        int percent = 0;
        if (CShopText::BonusPercent(reference, r.percent, percent)) {
            SetShown(bonus, true);
            SetLabel(Child(bonus, "Label_name"), CShopText::BonusText(percent));
        } else {
            SetShown(bonus, false);
        }
    }

    button = BasicUtil.KvButton(cell, "Btn_money", Listener());
    if (button != nullptr) button->setTag(kCellTag + index);

    engine::Node* imageG = nullptr;
    engine::Node* imageP = nullptr;
    engine::Node* labelX = nullptr;
    engine::Node* labelCount = nullptr;
    engine::Node* buttonName = nullptr;
    // For packages these pointers stay null, and the shared code below then skips them.
    if (kind != 6) {
        imageG = Child(button, "Image_g");
        imageP = Child(button, "Image_p");
        labelX = Child(cell, "Label_x");
        labelCount = Child(cell, "Label_count");
        if (labelX != nullptr) labelX->setZOrder(10);
        if (labelCount != nullptr) {
            labelCount->setZOrder(10);
            SetLabel(labelCount, std::to_string(r.count));
        }
        buttonName = Child(button, "Label_name");
    }
    engine::Node* name1 = Child(button, "Label_name_1");
    engine::Node* currency = kind == 2 || kind == 3 || cash ? Child(button, "Label_currency") : nullptr;

    if (engine::Sprite* icon = engine::Sprite::createFromFrame(CellIcon(kind, index, r))) {
        icon->setPosition(kind == 6 ? engine::Vec2(184, 145) : engine::Vec2(83, 134));
        cell->addChild(icon, 1);
    }
    std::string cost;
    CBasicUtil::GetTextMoney(r.percent, cost);

    // For these cells the record's explain field is the product's name in the plug-in's listing,
    // and the price and currency shown come from that listing, not from the record.
    if (cash || kind == 2) {
        const int at = GetStoreCode(r.explain);
        if (at >= 0) {
            const platform::plugins::Product& p = ProductList[static_cast<std::size_t>(at)];
            SetLabel(name1, CShopText::PriceDigits(p.priceText));
            SetLabel(currency, p.currency);
        } else {
            // Not in the plug-in's listing (or the listing has not come): no price, and no sale.
            SetLabel(name1, "");
            SetLabel(currency, "");
        }
        SetShown(imageP, false);
        SetShown(imageG, false);
        SetShown(buttonName, false);
        if (kind == 2) {
            SetShown(labelX, false);
            SetShown(labelCount, false);
        }
        SetShown(Child(cell, "Image_add"), false);
    } else if (kind == 3) {
        SetLabel(buttonName, cost);
        SetShown(currency, false);
        SetShown(labelX, false);
        SetShown(labelCount, false);
        SetShown(name1, false);
        SetShown(imageG, false);
        SetShown(Child(cell, "Image_add"), false);
    } else if (kind == 6) {
        CShopText::Wrap(ChildAs<engine::Label>(cell, "Label_body"), explain2, kPackageBodyWidth);
        SetLabel(name1, cost);
        SetShown(Child(cell, "Image_add"), false);
    } else {
        CShopText::Wrap(ChildAs<engine::Label>(cell, "Label_body"), explain2, kBodyWidth);
        SetLabel(buttonName, cost);
        SetShown(name1, false);
        // Only the picture of the currency charged stays: Image_g for gold (buykind 0), Image_p
        // for pearls (buykind 1).
        if (r.buykind == 0) SetShown(imageP, false);
        if (r.buykind == 1) SetShown(imageG, false);
    }
    // SetScroll hid the template, so the copy is shown explicitly.
    cell->setVisible(true);
    return cell;
}

int CPopupStoreMain::GetStoreCode(const std::string& name) const {
    for (std::size_t i = 0; i < ProductList.size(); ++i)
        if (ProductList[i].name == name) return static_cast<int>(i);
    return -1;
}

int CPopupStoreMain::GetMainKind() const {
    return G_Data()->StoreTab < 2 ? 1 : 0;
}

engine::ImageView* CPopupStoreMain::GetTab(int i, bool selected) const {
    if (i < 0 || i >= kTabPictures) return nullptr;
    return selected ? TabSel[i] : TabUnsel[i];
}

bool CPopupStoreMain::onTouchBegan(engine::Touch* touch, engine::InputEvent*) {
    // A busy store leaves the touch unclaimed; past this point it is claimed even when no tab is
    // hit.
    if (Busy != 0) return false;
    if (Closing || touch == nullptr) return true;
    const engine::Vec2 at = touch->location();
    const auto x = static_cast<float>(static_cast<int>(at.x));
    const auto y = static_cast<float>(static_cast<int>(at.y));
    int marked = -1;
    for (int i = 0; i < TabCount; ++i) {
        engine::ImageView* tab = TabSel[i];
        if (tab == nullptr) continue;
        // Two opposite corners are taken to world space, and min and abs make a proper box even if
        // the node is mirrored. The selected picture serves for the hit test in both states, shown
        // or hidden.
        const engine::Vec2 a = tab->toWorld(engine::Vec2(0, 0));
        const engine::Vec2 b = tab->toWorld(engine::Vec2(tab->size().width, tab->size().height));
        const engine::Rect box(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
        // The current tab counts as no hit, so touching it does not rebuild the grid. With kind 6
        // CurTab is 4, so each of the four tabs can be chosen.
        if (CBasicUtil::CheckRect(box, x, y)) marked = i == CurTab ? -1 : i;
    }
    if (marked >= 0) {
        CurTab = marked;
        // Turns the tab back into a kind: the cash store's tabs start at kind 2, so its third tab
        // gives kind 4. The mode stays the same, so ChangeStore is not needed.
        G_Data()->StoreTab = G_Data()->StoreMode == 0 ? marked + 2 : marked;
        SetScroll(G_Data()->StoreTab);
        ShowTabs();
    }
    return true;
}

// ---- Buttons ------------------------------------------------------------------------------------

void CPopupStoreMain::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr || Busy != 0) return;
    CGlobalData* g = G_Data();
    if (sender == BtnExit) {
        CloseBoing();
    } else if (sender == BtnMove) {
        // Mode 0 moves to the currency store's first kind; mode 1 moves to kind 4, which is the
        // cash store's third tab.
        g->StoreTab = g->StoreMode == 0 ? 0 : 4;
        ChangeStore();
        SetScroll(g->StoreTab);
    } else {
        ChooseCell(sender);
    }
}

void CPopupStoreMain::ChooseCell(engine::RefCounted* sender) {
    CGlobalData* g = G_Data();
    const int sel = ChosenCell(sender, CellCount(g->StoreTab));
    if (sel < 0) return;
    g->StoreSel = sel;
    const tagStoreItem* r = StoreRecord(g->StoreTab, sel);
    if (r == nullptr) return;
    if ((g->StoreTab == 4 && r->code >= 1109 && r->code <= 1111 && r->buykind == 3) || g->StoreTab == 2) {
        BuyForMoney(*r);
        return;
    }
    if (r->buykind == 0) {
        if (g->GetHoldItem(kGold) >= r->percent) {
            Pop_StoreQuestion();
        } else {
            // The switch waits until the message closes: OnNotiCode then reads Pending and moves
            // to kind 3, where the gold packs are.
            Pending = kToGold;
            Pop_Noti(1089, 0);
        }
    } else if (r->buykind == 1) {
        if (g->GetHoldItem(kPearls) >= r->percent) {
            Pop_StoreQuestion();
        } else {
            Pending = kToPearls;
            Pop_Noti(1085, 0);
        }
    }
}

void CPopupStoreMain::BuyForMoney(const tagStoreItem& r) {
    CGlobalData* g = G_Data();
    const int at = GetStoreCode(r.explain);
    if (at < 0) {
        engine::writeLog("CPopupStoreMain: no product \"%s\" in the store listing", r.explain.c_str());
        return;
    }
    // Blocks further touches until the payment is settled. Canceling clears it directly; success
    // goes on to request 40 and failure to a message, and the code 1 that follows clears it in
    // OnNotiCode.
    Busy = 1;
    const platform::plugins::Product p = ProductList[static_cast<std::size_t>(at)];
    g->BillCode = p.id;
    // The listed price is stored times 100, so 5 becomes 500, and it is written through the
    // encryption object instead of being assigned directly.
    auto shop = g->ShopList.find(g->BillCode);
    // A bill code the server did not list has no price of its own.
    g->Encrypt->SetValue(&g->BillPrice, shop != g->ShopList.end() ? shop->second.price * 100 : 0);
    Plugin().purchase(p.name);
    g->PointProductID = r.count;
}

// ---- Purchase plug-in ---------------------------------------------------------------------------

void CPopupStoreMain::onInitialized(bool ok) {
    engine::writeLog("bool = %d", ok ? 1 : 0);
}

void CPopupStoreMain::onSuccess(const platform::plugins::Product& product) {
    CGlobalData* g = G_Data();
    // StoreSel still holds the cell chosen before the payment. Cell 2 records 5000; a cell outside
    // the five entries records 0 instead of reading past the table.
    const int amount = g->StoreSel >= 0 && g->StoreSel < 5 ? kPurchaseAmounts[g->StoreSel] : 0;
    g->QuestProcess(2, 0, amount);
    g->PurchaseReceipt = product.receiptCipher;
    CallNetwork(40);
}

void CPopupStoreMain::onFailure(const platform::plugins::Product&, const std::string&) {
    Pop_Noti(1026, 0);
}

void CPopupStoreMain::onCanceled(const platform::plugins::Product&) {
    // No child or request follows a canceled payment, so nothing would post code 1 and Busy has to
    // be cleared here.
    Busy = 0;
}

void CPopupStoreMain::onRestored(const platform::plugins::Product&) {}

void CPopupStoreMain::onProductRequestSuccess(const std::vector<platform::plugins::Product>& products) {
    ProductList = products;
    // The grid is not built in the callback; update does it once the store is idle. A later
    // listing sets this state again and so rebuilds the cells with its prices.
    GridState = kProductsArrived;
}

void CPopupStoreMain::onProductRequestFailure(const std::string&) {}

void CPopupStoreMain::onRestoreComplete(bool, const std::string&) {}

// ---- Notifications, update, children ------------------------------------------------------------

void CPopupStoreMain::OnNotiCode(int code) {
    if (code != 1) return;
    CGlobalData* g = G_Data();
    Busy = 0;
    // What the child did may have changed the balances, so a lobby that opened the store refreshes
    // its own display; other openers are left alone.
    if (OpenerId == CLobby::kOpenerId) {
        if (auto* lobby = dynamic_cast<CLobby*>(parent())) lobby->UpdateScore();
    }
    if (Pending == kNoSwitch) return;
    // Missing gold leads to kind 3 from either mode. Missing pearls lead to kind 2 only in mode 0;
    // in mode 1 the kind stays and its grid is built anew.
    if (Pending == kToGold) {
        g->StoreTab = 3;
    } else if (g->StoreMode == 0) {
        g->StoreTab = 2;
    }
    ChangeStore();
    SetScroll(g->StoreTab);
    Pending = kNoSwitch;
}

void CPopupStoreMain::update(float) {
    if (Busy != 0) return;
    UpdateScore();
    CGlobalData* g = G_Data();
    if (GridState == kProductsArrived) {
        SetScroll(g->StoreTab);
        GridState = kGridBuilt;
    } else if (GridState == kGridBuilt) {
        // This runs one tick after the grid was built, so the overlay comes up over finished
        // cells. Moving the state on first makes it a single check for each grid.
        GridState = kTutorialChecked;
        if (g->TutoKind == 9 && g->TutoOn == 0 && g->TutoPhase == 2) {
            Pop_Tutorial();
            if (Tutorial.IsUp()) g->TutoOn = 1;
        }
    }
}

void CPopupStoreMain::UpdateScore() {
    CGlobalData* g = G_Data();
    SetDigits(LabelShrimp, g->GetHoldItem(kShrimp));
    SetDigits(LabelShrimpMax, g->MyCats != nullptr ? g->MyCats->shrimpMax : 0);
    SetDigits(LabelGold, g->GetHoldItem(kGold));
    SetDigits(LabelTicket, g->GetHoldItem(kTickets));
    SetDigits(LabelPearl, g->GetHoldItem(kPearls));
    // ShrimpTimer holds the seconds gone by, from 0 to 360; a value outside that range starts the
    // period again. At 75 seconds 285 are left, and the label reads 04:45.
    if (g->ShrimpTimer < 0 || g->ShrimpTimer > kShrimpPeriod) g->ShrimpTimer = 0;
    const int left = kShrimpPeriod - g->ShrimpTimer;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", left / 60, left % 60);
    if (Text14 != nullptr) Text14->setInputString(text);
}

void CPopupStoreMain::Pop_StoreQuestion() {
    OpenChild<CPopupStoreQuestion>(kNotiName, OpenerId, CPopupStoreQuestion::kTag);
}

void CPopupStoreMain::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}

void CPopupStoreMain::CloseEndAction(engine::Node*) {
    // Keeps the object alive to the end of this method, since removal from the parent can drop the
    // last other reference.
    engine::Retained<CPopupStoreMain> keep(this);
    // Purchase callbacks that come after the store has gone are dropped.
    Plugin().forget(this);
    PostResult(1);
    removeFromParent(true);
}

int CPopupStoreMain::GetStoreTab() const {
    return G_Data()->StoreTab;
}
