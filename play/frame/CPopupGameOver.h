#pragma once

#include "play/frame/CPlayPopup.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

// What tells the three game-over popups apart.
struct GameOverFamily {
    const char* className;
    int tag;
    const char* layout;
    const char* notiName;  // the popup's own channel (its message box, the store, its job)
    int openerId;          // its own opener id
};

extern const GameOverFamily kCatchGameOver;
extern const GameOverFamily kBombGameOver;
extern const GameOverFamily kReefstormGameOver;

// A lost Catch run, or a lost Bomb or Reefstorm stage: continue for general tickets (item 1141) by
// the run's mode, or give up and go back to the lobby. A continue needs more tickets held than it
// costs; it is charged on the server (request 114) and then "5" goes to the scene, which plays
// again. Short of tickets, the message box leads to the store and back here.
class CPopupGameOver : public CPlayPopup {
public:
    static constexpr int kTicket = 1141;
    static constexpr int kNotEnoughTickets = 1110;  // text id
    static constexpr int kContinueRequest = 114;

    static CPopupGameOver* create(const GameOverFamily& family) {
        return engine::createObject<CPopupGameOver>(family);
    }
    explicit CPopupGameOver(const GameOverFamily& family) : Family(family) {}

    bool init() override;
    const char* typeName() const override { return Family.className; }

    // The continue's cost in tickets for a mode row: 1, 1, 3, 5; any other row 0.
    static int GetTicketCount(int playMode);
    int GetTicketCount() const;

    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void OnBackKey() override;
    void OnNotiCode(int code) override;
    void boingEndAction(engine::Node* node) override;
    // Posts "5" to the scene and goes.
    void CloseEndAction(engine::Node* node) override;

    void Pop_Noti(int textId, int closeKind);

    const GameOverFamily& GetFamily() const { return Family; }
    engine::Button* GetContinueButton() const { return BtnGo; }

private:
    void GiveUp();

    const GameOverFamily& Family;
    engine::Button* BtnExit = nullptr;
    engine::Button* BtnGo = nullptr;
    engine::Button* BtnGiveUp = nullptr;  // "Btn_ok_0"
    bool Continued = false;  // request 114 ended: the popup only closes from here on
};

// The three twins, by the names the scenes open them by.
struct CPopupCatchGameOver {
    static CPopupGameOver* createScene() { return CPopupGameOver::create(kCatchGameOver); }
};
struct CPopupBombGameOver {
    static CPopupGameOver* createScene() { return CPopupGameOver::create(kBombGameOver); }
};
struct CPopupReefstormGameOver {
    static CPopupGameOver* createScene() { return CPopupGameOver::create(kReefstormGameOver); }
};
