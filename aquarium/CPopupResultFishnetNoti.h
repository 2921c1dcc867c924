#pragma once

#include "aquarium/CCatchConfirm.h"
#include "shop/CTutorialOverlay.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

// The keep confirmation of a multi-catch result: the keep policy the grid chose (CatchKeepPolicy)
// spread over the free places of the owned tanks (CCatchRules::Distribute), the free places and
// the fish to keep shown, and the rest sold. OK sells and keeps (request 73, then "51": the grid
// closes too); cancel, the cross and the back key close with "1"; while the fish to keep are more
// than the free places and a tank is still to buy, a button leads to the aquarium, and the free
// places are counted again when the player comes back.
class CPopupResultFishnetNoti : public CCatchConfirm {
public:
    static constexpr int kTag = 10056;
    static constexpr const char* kLayout = "GamePlay/Result/AllResultLayer.csb";
    static constexpr const char* kNotiName = "PopupResultFishnetNoti";
    static constexpr int kOpenerId = 50;
    static constexpr int kQuestionText = 1383;
    static constexpr float kRecount = 0.1f;

    static CPopupResultFishnetNoti* createScene() { return create(); }
    static CPopupResultFishnetNoti* create() { return CreatePopup<CPopupResultFishnetNoti>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupResultFishnetNoti"; }
    void update(float dt) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void OnBackKey() override;
    // "PopupResultFishnetNoti": "1" frees it; "50" (request 73 ended) keeps the fish and closes.
    void FishnetNotiNotification(engine::Object* value) { NotiMessage(value); }

    // The distribution of the chosen policy (also the kept count it returns).
    int Result();

    int GetKeptCount() const { return KeptCount; }
    engine::Button* GetOkButton() const { return BtnOk; }
    engine::Button* GetCancelButton() const { return BtnCancle; }
    engine::Button* GetExitButton() const { return BtnExit; }
    engine::Button* GetAquariumButton() const { return BtnRef; }

private:
    void ShowPlaces();
    void Confirm();

    engine::Button* BtnOk = nullptr;
    engine::Button* BtnCancle = nullptr;
    engine::Button* BtnExit = nullptr;
    engine::Button* BtnRef = nullptr;
    CTutorialOverlay Tutorial;
    int KeptCount = 0;
    float Clock = 0;
};
