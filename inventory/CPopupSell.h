#pragma once

#include <string>

#include "inventory/CInvenDealPopup.h"
#include "inventory/CInvenRules.h"

namespace engine {
class Button;
class ImageView;
class Label;
class TextField;
enum class TextFieldEvent : int;
}  // namespace engine

// The sale of one treasure (CGlobalData::InvenSelItem) for gold, pearls or bait at its fixed price
// per step: the count by the arrows (a step at a time, never more than held) or typed, then
// request 53. An item without a price row does not sell.
class CPopupSell : public CInvenDealPopup {
public:
    static constexpr int kTag = 10028;
    static constexpr const char* kLayout = "Popup/Sell/SellLayer.csb";
    static constexpr const char* kNotiName = "SellNoti";

    static CPopupSell* createScene() { return create(); }
    static CPopupSell* create() { return CreatePopup<CPopupSell>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupSell"; }
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void TextFieldEvent(engine::RefCounted* sender, engine::TextFieldEvent event);
    // The end of request 53: the sold message on the list, and the sale closes.
    void CloseNetEnd() override;
    // "SellNoti": "1" clears busy.
    void OnNotiCode(int code) override;

    // The count to sell, the price and the texts that show them.
    void SetCount(int count);

    int GetCount() const { return Count; }
    int GetTotal() const { return Total; }
    const std::string& GetTyped() const { return Typed; }
    const CInvenRules::SalePrice& GetPrice() const { return Price; }
    engine::Button* GetOkButton() const { return BtnOk; }
    engine::Button* GetCancelButton() const { return BtnCancel; }
    engine::Button* GetExitButton() const { return BtnExit; }
    engine::Button* GetUpButton() const { return BtnUp; }
    engine::Button* GetDownButton() const { return BtnDown; }
    engine::TextField* GetField() const { return Field; }
    engine::Label* GetNumLabel() const { return LabelNum; }
    engine::Label* GetPriceLabel() const { return LabelPrice; }

private:
    // Nothing chosen: the count, the price and the typed text cleared.
    void ClearEntry(const std::string& price);
    // The count of the typed text, then shown.
    void CountFromTyped();

    engine::Button* BtnOk = nullptr;
    engine::Button* BtnCancel = nullptr;
    engine::Button* BtnExit = nullptr;
    engine::Button* BtnUp = nullptr;
    engine::Button* BtnDown = nullptr;
    engine::TextField* Field = nullptr;
    engine::Label* LabelNum = nullptr;
    engine::Label* LabelItemName = nullptr;
    engine::Label* LabelPrice = nullptr;
    std::string Typed;
    int Count = 0;
    int Total = 0;
    CInvenRules::SalePrice Price;
};
