#pragma once

#include "aquarium/CAquaTankView.h"
#include "core/CPopupFrame.h"

namespace engine {
class Button;
class DigitLabel;
class Label;
class ParticleSystem;
}  // namespace engine
struct tagFriendInfo;

// A friend's aquarium, to look at only: the friend's owned tanks, the chosen tank's fish as rows
// and swimming over the water (the aquarium's own tank view), the friend's level and nickname.
// Every control of the player's own aquarium that would change something is hidden. The friends
// open it when a visit has loaded the friend's tanks; the day's visit reward is told here.
class CPopupFriendAqua : public CPopupFrame {
public:
    static constexpr int kTag = 10060;
    static constexpr const char* kNotiName = "PopupFriendAquaNoti";
    static constexpr int kOpenerId = 8;
    static constexpr int kNotiTag = 10027;
    static constexpr int kRewardText = 2211;
    static constexpr float kPanelOut = 655;
    // In, the panel stands where the aquarium's own does: the shared layout is drawn for that place.
    static constexpr float kPanelIn = 450;

    static CPopupFriendAqua* createScene() { return create(); }
    static CPopupFriendAqua* create() { return CreatePopup<CPopupFriendAqua>(); }

    ~CPopupFriendAqua() override;
    bool init() override;
    const char* typeName() const override { return "CPopupFriendAqua"; }
    void update(float dt) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    bool onTouchBegan(engine::Touch* touch, engine::InputEvent* event) override;
    void OnBackKey() override;
    // "PopupFriendAquaNoti": "1" frees it; "2" frees it and shows the tank again.
    void OnNotiCode(int code) override;
    void PopupFriendAquaNotification(engine::Object* value);

    void SetAquaBtn();
    void SetScroll(int tank);
    void Pop_Noti(int textId);
    void CallNetwork(int code);
    void ClosePopup(int) override {}
    void CloseNetEnd() override {}
    void SetFreeBtn() {}

    // The visited friend (the entry the visit loaded); null when it has gone.
    static tagFriendInfo* Friend();
    int GetOwned() const { return Owned; }
    const CAquaTankView& GetView() const { return View; }
    engine::Button* GetBackButton() const { return BtnBack; }

private:
    void Close();

    CAquaTankView View;
    engine::Button* BtnBack = nullptr;
    engine::DigitLabel* LabelLevel = nullptr;
    int Owned = 0;
};
