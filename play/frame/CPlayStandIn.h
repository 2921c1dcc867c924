#pragma once

#include "play/frame/CPlayScene.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

// What a mode's scene is until the mode itself is built: the frame with a plain sea, the mode's
// name, the seconds played, the pause button and a give-up button (a lost run: the defeat banner,
// then the game-over popup). A mode with banners opens its run item picker first and starts with
// its answer; golf, which has neither, plays at once and leaves through the pause popup's quit.
// A mode's own issue derives its scene from CPlayScene instead and removes it from here.
class CPlayStandIn : public CPlayScene {
public:
    static constexpr const char* kLayout = "GamePlay/Frame/StandInLayer.csb";

    explicit CPlayStandIn(const PlayModeTable& table, int nameTextId) : CPlayScene(table), NameTextId(nameTextId) {}

    engine::Node* GetScreen() const { return Screen; }
    engine::Button* GetGiveUpButton() const { return BtnGiveUp; }
    engine::Label* GetTimeLabel() const { return LabelTime; }

protected:
    bool BuildScreen() override;
    void StartRun() override;
    void PlayUpdate(float dt) override;
    void OnButton(engine::RefCounted* sender) override;
    void OnContinue() override;
    void OnRunItemsChosen() override;
    // The mode's run item picker; none by default.
    virtual void OpenItemPicker() {}

private:
    void ShowTime();

    int NameTextId;
    engine::Node* Screen = nullptr;
    engine::Button* BtnGiveUp = nullptr;
    engine::Label* LabelTime = nullptr;
};
