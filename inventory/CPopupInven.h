#pragma once

#include "shop/CShopPopup.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

// The inventory: the player's nickname and points, and the doors to the item list (always the
// consumables), the fish book and the page of records. Opened by the lobby's level button; it
// stays busy from its opening until a child answers "1", and its cross closes it at any time,
// posting "3" to the opener over a Catch run (game state 2) and "1" otherwise.
class CPopupInven : public CShopPopup {
public:
    static constexpr int kTag = 10017;
    static constexpr const char* kLayout = "Popup/Inven/InvenLayer.csb";
    static constexpr const char* kNotiName = "InvenNoti";
    static constexpr int kOpenerId = 4;
    static constexpr int kPoints = 1061;
    // The chapter whose phase 2 ends on the cross of the overlay's last page.
    static constexpr int kTutoChapter = 1;
    static constexpr int kTutoPhase = 2;

    static CPopupInven* createScene() { return create(); }
    static CPopupInven* create() { return CreatePopup<CPopupInven>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupInven"; }
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;
    // "InvenNoti": "1" clears busy.
    void OnNotiCode(int code) override;

    // ---- Children ----------------------------------------------------------------------------
    void Pop_InvenList();
    void Pop_FishBook();
    void Pop_InfoDetail();
    // Members nothing in the game calls.
    void Pop_Store();
    void Pop_Sell();
    void Pop_InvenDetail();
    void Pop_GPShop();
    void Pop_Noti(int textId, int closeKind) { CShopPopup::Pop_Noti(textId, closeKind, kOpenerId); }

    engine::Button* GetExitButton() const { return BtnExit; }
    engine::Button* GetListButton() const { return BtnList; }
    engine::Button* GetFishButton() const { return BtnFish; }
    engine::Button* GetViewButton() const { return BtnView; }
    engine::Label* GetNickLabel() const { return LabelNick; }
    engine::Label* GetPointsLabel() const { return LabelPoints; }

private:
    engine::Button* BtnExit = nullptr;
    engine::Button* BtnList = nullptr;  // "Btn_2"
    engine::Button* BtnFish = nullptr;
    engine::Button* BtnView = nullptr;
    engine::Label* LabelNick = nullptr;    // "Nick_bar/Label_name2"
    engine::Label* LabelPoints = nullptr;  // "Label_CP"
};
