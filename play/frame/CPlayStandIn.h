#pragma once

#include "play/frame/CPlayScene.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

// What a mode's scene is until the mode itself is built: the frame with a plain sea, the mode's
// name, the seconds played, the pause button, a give-up button (a lost run: the defeat banner,
// then the game-over popup) and a clear button (a cleared run or stage: the clear banner, then
// figures by the seconds played and the end of a run: the stage result between stages, the
// result request and the final result with its bonus wheel and double-up). A mode with banners
// opens its run item picker first and starts with its answer; golf, which has neither, plays at
// once and leaves through the pause popup's quit.
// A mode's own issue derives its scene from CPlayScene instead and removes it from here.
class CPlayStandIn : public CPlayScene {
public:
    static constexpr const char* kLayout = "GamePlay/Frame/StandInLayer.csb";

    explicit CPlayStandIn(const PlayModeTable& table, int nameTextId)
        : CPlayScene(table), NameTextId(nameTextId) {}

    engine::Node* GetScreen() const { return Screen; }
    engine::Button* GetGiveUpButton() const { return BtnGiveUp; }
    engine::Button* GetClearButton() const { return BtnClear; }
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
    void FreezePlay() override;
    void OutClearEnd() override;
    void OnNextStage() override;
    void OnResultJobEnd() override;

private:
    void ShowTime();
    // The figures of the cleared run or stage, from the seconds played.
    void WriteFigures(int seconds);

    int NameTextId;
    engine::Node* Screen = nullptr;
    engine::Button* BtnGiveUp = nullptr;
    engine::Button* BtnClear = nullptr;
    int ClearSeconds = 0;   // the seconds played when the run or stage ended
    int StagesCleared = 0;  // the run's figures start again at the first
    engine::Label* LabelTime = nullptr;
};
