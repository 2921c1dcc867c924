#pragma once

#include "play/frame/CPlayPopup.h"
#include "play/golf/GolfRules.h"

namespace engine {
class Button;
class DigitLabel;
class Label;
}  // namespace engine

// A hole's balls ran out: the holes of the course with the cleared ones marked, the continues left
// (text 2188 for unlimited) and the price of one in general tickets (1, 2, 3, 5 by course; holding
// exactly the price is enough). "Btn_tried" buys a continue through request 103, whose "50" closes
// the popup with "11": the same hole with a full ball count, its hits kept. Without the tickets it
// opens the store (which answers the scene), as "Btn_Pearl" does; "Btn_cancle" gives the course up
// for the lobby. With no continue left only giving up remains. The back key does nothing.
class CPopupGolfContinue : public CPlayPopup {
public:
    static constexpr int kTag = 10085;
    static constexpr const char* kLayout = "GamePlay/Golf/FailLayer.csb";
    static constexpr const char* kNotiName = "PopupGolfContinueNoti";
    static constexpr int kOpenerId = 77;
    static constexpr int kContinueRequest = 103;
    static constexpr int kUnlimitedText = 2188;

    static CPopupGolfContinue* createScene() { return create(); }
    static CPopupGolfContinue* create() { return CreatePopup<CPopupGolfContinue>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupGolfContinue"; }
    void update(float dt) override;
    void boingEndAction(engine::Node* node) override { (void)node; }
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void OnNotiCode(int code) override;
    void PopupGolfContinueNotification(engine::Object* value) { NotiMessage(value); }
    // Posts "11" to the scene and goes.
    void CloseEndAction(engine::Node* node) override;
    void Pop_Store();
    // The continue cost of the course (GetTicketCount).
    static int GetTicketCount();

    engine::Button* GetRetryButton() const { return BtnTried; }
    engine::Button* GetGiveUpButton() const { return BtnCancle; }
    engine::Button* GetStoreButton() const { return BtnPearl; }
    engine::DigitLabel* GetTicketLabel() const { return LabelTickets; }
    engine::Label* GetContinuesLabel() const { return LabelCount; }
    engine::Label* GetFinishLabel() const { return LabelFinish; }
    engine::Label* GetPriceLabel() const { return LabelPrice; }
    engine::Node* GetLock(int i) const { return i >= 0 && i < Golf::kHoles ? Locks[i] : nullptr; }
    engine::Node* GetSave(int i) const { return i >= 0 && i < Golf::kHoles ? Saves[i] : nullptr; }

private:
    engine::Button* BtnCancle = nullptr;
    engine::Button* BtnTried = nullptr;
    engine::Button* BtnPearl = nullptr;
    engine::DigitLabel* LabelTickets = nullptr;
    engine::Label* LabelStageN = nullptr;
    engine::Label* LabelCount = nullptr;
    engine::Label* LabelFinish = nullptr;
    engine::Label* LabelPrice = nullptr;
    engine::Node* Locks[Golf::kHoles] = {};
    engine::Node* Saves[Golf::kHoles] = {};
};
