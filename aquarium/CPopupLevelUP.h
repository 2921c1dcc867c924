#pragma once

#include "core/CPopupFrame.h"

namespace engine {
class Button;
class DigitLabel;
class ImageView;
}  // namespace engine

// The player's new level, over the aquarium: the level, a fanfare, and at the end of its bounce
// request 34 (the shrimp bait refilled to the level's maximum, the cat and its records saved). OK
// closes it and posts "1"; the back key does the same once the request has ended.
class CPopupLevelUP : public CPopupFrame {
public:
    static constexpr int kTag = 10019;
    static constexpr const char* kLayout = "Popup/Levelup/LevelupLayer.csb";
    static constexpr const char* kNotiName = "LevelUpNoti";
    static constexpr int kOpenerId = 33;
    static constexpr const char* kSound = "snd/s13.wav";
    // From this level on the cat shows its proudest face.
    static constexpr int kProudFrom = 26;

    static CPopupLevelUP* createScene() { return create(); }
    static CPopupLevelUP* create() { return CreatePopup<CPopupLevelUP>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupLevelUP"; }
    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;
    // "LevelUpNoti": "1" (request 34 ended) clears busy.
    void OnNotiCode(int code) override;

    engine::Button* GetOkButton() const { return BtnOk; }
    engine::DigitLabel* GetLevelLabel() const { return LabelLevel; }
    engine::ImageView* GetCatPicture() const { return ImageTr; }

private:
    engine::Button* BtnOk = nullptr;
    engine::DigitLabel* LabelLevel = nullptr;
    engine::ImageView* ImageTr = nullptr;
};
