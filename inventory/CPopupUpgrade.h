#pragma once

#include "inventory/CInvenDealPopup.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

// The upgrade of a treasure X (CGlobalData::InvenSelItem): CGlobalData::UpgradeNeed of X make one
// X + 1, by the arrows as many times as the held X allow. OK reads the shared stock of X + 1
// (request 64), and when it has enough the upgrade goes through (request 63); no more than 110 of
// X + 1 may be held.
class CPopupUpgrade : public CInvenDealPopup {
public:
    static constexpr int kTag = 10029;
    static constexpr const char* kLayout = "Popup/Sell/UpgradeLayer.csb";
    static constexpr const char* kNotiName = "UpgradeNoti";

    static CPopupUpgrade* createScene() { return create(); }
    static CPopupUpgrade* create() { return CreatePopup<CPopupUpgrade>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupUpgrade"; }
    void update(float dt) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    // After request 64: the stock decides between a message and request 63; after 63: the upgrade
    // message on the list, and the popup closes.
    void CloseNetEnd() override;
    void OnNotiCode(int code) override;

    int GetUsed() const { return Used; }
    int GetMade() const { return Made; }
    int GetNeed() const { return Need; }
    engine::Button* GetOkButton() const { return BtnOk; }
    engine::Button* GetCancelButton() const { return BtnCancel; }
    engine::Button* GetExitButton() const { return BtnExit; }
    engine::Button* GetUpButton() const { return BtnUp; }
    engine::Button* GetDownButton() const { return BtnDown; }
    engine::Label* GetNumLabel() const { return LabelNum; }
    engine::Label* GetPriceLabel() const { return LabelPrice; }

private:
    void SetAmounts(int used, int made);

    engine::Button* BtnOk = nullptr;
    engine::Button* BtnCancel = nullptr;
    engine::Button* BtnExit = nullptr;
    engine::Button* BtnUp = nullptr;
    engine::Button* BtnDown = nullptr;
    engine::Label* LabelNum = nullptr;    // the number used
    engine::Label* LabelPrice = nullptr;  // the number made
    int Item = 0;
    int Used = 0;
    int Made = 0;
    int Need = 0;
};
