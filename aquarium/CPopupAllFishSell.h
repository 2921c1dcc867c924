#pragma once

#include "core/CPopupFrame.h"

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

// The sale of every fish of the aquarium's shown tank (CGlobalData::AquaSel): the number of fish,
// the exp and gold they bring (CGlobalData::SellExp, SellGold, set by the opener) and the bonus
// items they carry, in up to ten slots. Selling runs request 66 and, at its end, empties the tank
// and closes with "2"; the cross closes with "1". The back key acts only after a request ended.
class CPopupAllFishSell : public CPopupFrame {
public:
    static constexpr int kTag = 10052;
    static constexpr const char* kLayout = "MainIcon/Aquarium/AFishSellLayer.csb";
    static constexpr const char* kNotiName = "AllFishSellNoti";
    static constexpr int kOpenerId = 44;
    static constexpr int kSlots = 10;

    static CPopupAllFishSell* createScene() { return create(); }
    static CPopupAllFishSell* create() { return CreatePopup<CPopupAllFishSell>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupAllFishSell"; }
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;
    // "AllFishSellNoti": "1" clears busy.
    void OnNotiCode(int code) override;
    // The end of request 66: the tank is empty now.
    void CloseNetEnd() override;

    int IsSold() const { return Sold; }
    engine::Button* GetSellButton() const { return BtnSell; }
    engine::Button* GetExitButton() const { return BtnExit; }
    // Slot 1..10's picture, its "x" and its count.
    engine::Node* GetSlotItem(int slot) const;
    engine::Node* GetSlotX(int slot) const;
    engine::Node* GetSlotCount(int slot) const;

private:
    void FillBonus();

    engine::Button* BtnSell = nullptr;
    engine::Button* BtnExit = nullptr;
    engine::Node* Bonus = nullptr;  // "Panel_Bouns"
    int Sold = 0;
};
