#pragma once

#include "aquarium/CCatchConfirm.h"

namespace engine {
class Button;
class CheckBox;
}  // namespace engine

// The question before the whole catch of a multi-catch result is sold: "Btn_cancel" sells every
// catch (request 73, then "51": the grid closes too), with "CB_Kor" ticked after writing that the
// player is not to be asked again; "Btn_ok", the cross and the back key close with "1".
class CPopupResultFishnetSellNoti : public CCatchConfirm {
public:
    static constexpr int kTag = 10057;
    static constexpr const char* kLayout = "GamePlay/Result/SellAllLayer.csb";
    static constexpr const char* kBase = "popup_notice";
    static constexpr const char* kNotiName = "PopupResultFishnetSellNoti";
    static constexpr int kOpenerId = 51;

    static CPopupResultFishnetSellNoti* createScene() { return create(); }
    static CPopupResultFishnetSellNoti* create() { return CreatePopup<CPopupResultFishnetSellNoti>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupResultFishnetSellNoti"; }
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void OnBackKey() override;
    // "PopupResultFishnetSellNoti": "1" frees it; "50" (request 73 ended) closes it.
    void FishnetSellNotiNotification(engine::Object* value) { NotiMessage(value); }

    engine::Button* GetSellButton() const { return BtnCancel; }
    engine::Button* GetOkButton() const { return BtnOk; }
    engine::Button* GetExitButton() const { return BtnExit; }
    engine::CheckBox* GetNoAskBox() const { return CheckKor; }

private:
    void Sell();

    engine::Button* BtnCancel = nullptr;
    engine::Button* BtnOk = nullptr;
    engine::Button* BtnExit = nullptr;
    engine::CheckBox* CheckKor = nullptr;
    int Opened = 0;
};
