#pragma once

#include "play/frame/CPlayPopup.h"
#include "play/golf/GolfRules.h"

namespace engine {
class Button;
class ImageView;
class Label;
}  // namespace engine

// A hole of the first four cleared (after request 105): the course's holes with this one marked,
// the hole's reward times the play type, and the course's gold so far. Its button and the back key
// (outside a tutorial) go on to the next hole: GolfHole + 1, the item popup due, "12".
class CPopupGolfResult : public CPlayPopup {
public:
    static constexpr int kTag = 10086;
    static constexpr const char* kLayout = "GamePlay/Golf/SuccesLayer.csb";
    static constexpr const char* kNotiName = "PopupGolfResultNoti";
    static constexpr int kOpenerId = 78;

    static CPopupGolfResult* createScene() { return create(); }
    static CPopupGolfResult* create() { return CreatePopup<CPopupGolfResult>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupGolfResult"; }
    void boingEndAction(engine::Node* node) override { (void)node; }
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void OnBackKey() override;
    void OnNotiCode(int code) override;
    void PopupGolfResultNotification(engine::Object* value) { NotiMessage(value); }
    // Posts "12" to the scene and goes.
    void CloseEndAction(engine::Node* node) override;

    engine::Button* GetNextButton() const { return BtnCancle; }
    engine::ImageView* GetItemImage() const { return ImageItem; }
    engine::Label* GetRewardLabel() const { return LabelCount; }
    engine::Label* GetGoldLabel() const { return LabelCount2; }
    engine::Node* GetLock(int i) const { return i >= 0 && i < Golf::kHoles ? Locks[i] : nullptr; }
    engine::Node* GetSave(int i) const { return i >= 0 && i < Golf::kHoles ? Saves[i] : nullptr; }

private:
    void Next();

    engine::Button* BtnCancle = nullptr;
    engine::ImageView* ImageItem = nullptr;
    engine::Label* LabelCount = nullptr;
    engine::Label* LabelCount2 = nullptr;
    engine::Node* Locks[Golf::kHoles] = {};
    engine::Node* Saves[Golf::kHoles] = {};
};
