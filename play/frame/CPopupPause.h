#pragma once

#include <string>

#include "play/frame/CPlayPopup.h"

namespace engine {
class Button;
class Timeline;
}  // namespace engine

// The pause box of every play scene: resume posts "2" (the scene moves its run clock on by the
// time paused), quit goes straight to the lobby and the run is lost without a word to the server.
// In tutorial chapter 2, phase 21, its page set leads the player to quit.
class CPopupPause : public CPlayPopup {
public:
    static constexpr int kTag = 10037;
    static constexpr const char* kLayout = "Popup/Pause/Pause.csb";
    static constexpr int kTutorialChapter = 2;
    static constexpr int kTutorialPhase = 21;

    static CPopupPause* createScene() { return create(); }
    static CPopupPause* create() { return CreatePopup<CPopupPause>(); }
    ~CPopupPause() override;

    bool init() override;
    const char* typeName() const override { return "CPopupPause"; }

    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;
    // The tutorial's page set over the box.
    void Pop_Tutorial();

    // "Tutorial/Tutorial02/TutoLayer21.csb" for chapter 2, phase 21.
    static std::string TutorialFile(int chapter, int phase);

    engine::Button* GetQuitButton() const { return BtnOk; }
    engine::Button* GetResumeButton() const { return BtnCancel; }
    engine::Node* GetTutorial() const { return Tutorial; }
    engine::Button* GetTutoNext() const { return TutoNext; }

private:
    void Quit();
    void CloseTutorial();

    engine::Button* BtnOk = nullptr;      // quit
    engine::Button* BtnCancel = nullptr;  // resume
    engine::Node* Tutorial = nullptr;     // held by the box as its child
    engine::Timeline* TutoTimeline = nullptr;  // held by the page set it runs on
    engine::Button* TutoNext = nullptr;
};
