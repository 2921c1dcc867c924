#pragma once

#include "play/frame/CPlayPopup.h"
#include "shop/CTutorialOverlay.h"

namespace engine {
class Button;
class CheckBox;
class Label;
}  // namespace engine

// The golf items before a hole, over the golf scene: the zone (1138, a wider perfect zone), the
// big target (1139, targets half as large again) and the calm (1140, no wind), each with its count
// held and a box to tick. Ticking one that is not held opens the store on its row; the store's
// close ticks it when one was bought and unticks it otherwise. "Btn_start" runs request 104, which
// takes one of each ticked item on the server, and "10" starts the hole; "Btn_exit" abandons the
// run for the lobby. Tutorial chapter 12 shows its page here in phase 2: it must be read to its last
// page, where "Btn_start" ends the phase. The back key does nothing.
class CPopupGolfItem : public CPlayPopup {
public:
    static constexpr int kTag = 10084;
    static constexpr const char* kLayout = "GamePlay/Golf/ItemLayer.csb";
    static constexpr const char* kNotiName = "PopupGolfItemNoti";
    static constexpr int kOpenerId = 76;
    static constexpr int kItemsRequest = 104;
    static constexpr int kItems = 3;
    static constexpr int kFirstItem = 1138;
    static constexpr int kStoreTab = 1;
    static constexpr int kStoreRows[kItems] = {0, 2, 4};
    static constexpr int kTutorialChapter = 12;
    static constexpr int kTutorialPhase = 2;

    static CPopupGolfItem* createScene() { return create(); }
    static CPopupGolfItem* create() { return CreatePopup<CPopupGolfItem>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupGolfItem"; }
    void update(float dt) override;
    void boingEndAction(engine::Node* node) override { (void)node; }
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void OnNotiCode(int code) override;
    void PopupGolfItemNotification(engine::Object* value) { NotiMessage(value); }
    // Posts "10" to the scene and goes.
    void CloseEndAction(engine::Node* node) override;
    void Pop_Store();

    engine::Button* GetStartButton() const { return BtnStart; }
    engine::Button* GetExitButton() const { return BtnExit; }
    engine::CheckBox* GetBox(int i) const { return i >= 0 && i < kItems ? Boxes[i] : nullptr; }
    engine::Label* GetCount(int i) const { return i >= 0 && i < kItems ? Counts[i] : nullptr; }
    const CTutorialOverlay& GetTutorial() const { return Tutorial; }

private:
    // The flag of item i (GolfItemZone, GolfItemBigTarget, GolfItemNoWind).
    static int& Flag(int i);
    void TutorialTouch(engine::RefCounted* sender);
    void BoxTouched(int i);

    engine::Button* BtnStart = nullptr;
    engine::Button* BtnExit = nullptr;
    engine::Node* Bars[kItems] = {};
    engine::Label* Counts[kItems] = {};
    engine::CheckBox* Boxes[kItems] = {};
    CTutorialOverlay Tutorial;
};
