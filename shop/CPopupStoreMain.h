#pragma once

#include <string>
#include <vector>

#include "core/Records.h"
#include "platform/plugins/PurchaseListener.h"
#include "shop/CShopPopup.h"

namespace engine {
class Button;
class DigitLabel;
class ImageView;
class Label;
class Node;
class ScrollView;
}  // namespace engine

// The tabbed store: one store kind at a time (CGlobalData::StoreTab) as a scrolling row of product
// cells. Kinds 0 and 1 are the currency store's two tabs, 2 to 5 the cash store's four, 6
// (packages) and 7 are shown without a tab of their own; "Btn_move" switches between the two
// stores. A product paid in gold or pearls goes through the purchase question and request 20; one
// paid in real money through the purchase plug-in, whose listener the store is while it is open,
// and request 40. Closing posts "1" to the opener.
class CPopupStoreMain : public CShopPopup, public platform::plugins::PurchaseListener {
public:
    static constexpr int kTag = 10022;
    static constexpr const char* kLayout = "Store/StoreLayer.csb";
    static constexpr const char* kNotiName = "StoreNoti";
    static constexpr int kOpenerId = 13;
    static constexpr int kMaxCells = 50;
    static constexpr int kTabPictures = 6;
    // What quest kind 2 records for a real-money purchase, by the chosen cell.
    static constexpr int kPurchaseAmounts[5] = {1000, 3000, 5000, 10000, 18000};

    enum GridState { kWaitingForProducts = 0, kProductsArrived = 1, kGridBuilt = 2, kTutorialChecked = 3 };
    enum PendingSwitch { kNoSwitch = 0, kToGold = 1, kToPearls = 2 };

    static CPopupStoreMain* createScene();
    static CPopupStoreMain* create() { return CreatePopup<CPopupStoreMain>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupStoreMain"; }
    void update(float dt) override;
    // The tabs.
    bool onTouchBegan(engine::Touch* touch, engine::InputEvent* event) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;

    // ---- Purchase plug-in ----------------------------------------------------------------------
    void onInitialized(bool ok) override;
    void onSuccess(const platform::plugins::Product& product) override;
    void onFailure(const platform::plugins::Product& product, const std::string& message) override;
    void onCanceled(const platform::plugins::Product& product) override;
    void onRestored(const platform::plugins::Product& product) override;
    void onProductRequestSuccess(const std::vector<platform::plugins::Product>& products) override;
    void onProductRequestFailure(const std::string& message) override;
    void onRestoreComplete(bool ok, const std::string& message) override;

    // ---- The store ---------------------------------------------------------------------------
    // StoreTab to the store mode, the tabs and their texts.
    void ChangeStore();
    // The grid of a store kind, built anew.
    void SetScroll(int kind);
    // The top bar: shrimp bait and its maximum, the refill countdown, gold, tickets, pearls.
    void UpdateScore();
    // The index in the product list of the first product named so; -1 when there is none.
    int GetStoreCode(const std::string& name) const;
    // 1 while the currency store's kinds are shown.
    int GetMainKind() const;
    // "StoreNoti": "1" (a child closed, request 40 ended) frees the store and applies a pending
    // switch of kind.
    void OnNotiCode(int code) override;

    void Pop_Noti(int textId, int closeKind) { CShopPopup::Pop_Noti(textId, closeKind, kOpenerId); }
    void Pop_StoreQuestion();
    void CallNetwork(int code);

    // The record at a position of a kind's records in ascending idx; null when there is none.
    static const tagStoreItem* StoreRecord(int kind, int index);
    // The records a kind's grid shows: those present, at most the grid's cells.
    static int CellCount(int kind);

    // ---- For the tests -----------------------------------------------------------------------
    int GetStoreTab() const;
    int GetTabCount() const { return TabCount; }
    int GetCurrentTab() const { return CurTab; }
    int GetGridState() const { return GridState; }
    int GetPendingSwitch() const { return Pending; }
    engine::Button* GetMoveButton() const { return BtnMove; }
    engine::Button* GetExitButton() const { return BtnExit; }
    engine::ImageView* GetTab(int i, bool selected) const;
    const std::vector<platform::plugins::Product>& GetProductList() const { return ProductList; }

private:
    // One cell of the grid: a clone of its template, filled from the record, with its button.
    engine::Node* MakeCell(int kind, int index, const tagStoreItem& r, engine::Node* templ,
                           engine::Node* cashTempl, engine::Button*& button);
    // The selected and unselected pictures as the current tab has them.
    void ShowTabs();
    void ChooseCell(engine::RefCounted* sender);
    void BuyForMoney(const tagStoreItem& r);

    engine::Button* BtnMove = nullptr;
    engine::Button* BtnExit = nullptr;
    engine::ImageView* TabSel[kTabPictures] = {};
    engine::ImageView* TabUnsel[kTabPictures] = {};
    engine::DigitLabel* LabelShrimp = nullptr;
    engine::DigitLabel* LabelShrimpMax = nullptr;
    engine::Label* Text14 = nullptr;
    engine::DigitLabel* LabelGold = nullptr;
    engine::DigitLabel* LabelTicket = nullptr;
    engine::DigitLabel* LabelPearl = nullptr;
    int GridState = kWaitingForProducts;
    int Pending = kNoSwitch;
    int TabCount = 4;
    // -1 until a store kind with a tab is shown (kind 7 has none).
    int CurTab = -1;
    std::vector<platform::plugins::Product> ProductList;
};
