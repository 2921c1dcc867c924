#pragma once

#include "core/CGlobalData.h"
#include "play/frame/CPlayPopup.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

// What tells the three mode choice popups apart.
struct ModeChoiceFamily {
    const char* className;
    int tag;
    const char* layout;
    bool playTimeline;
    const char* notiName;  // its own channel (its message box, the store, its job)
    int openerId;          // its own opener id
    int gameState;         // the scene the choice leads into
    int modeTickets[4];    // the rows' own tickets
    bool boxPrizes;        // each row shows the run's box prize
    bool stages;           // it writes the stage range
    int stageIndex[4];
    int stageCount[4];
    int CGlobalData::*entryCounter;  // counted at every entry, saved in "record"
    int questTarget;
    int request;           // the entry request that takes the tickets
    bool emptiesRunCatch;  // before the scene change
};

extern const ModeChoiceFamily kCatchChoice;
extern const ModeChoiceFamily kBombChoice;
extern const ModeChoiceFamily kReefstormChoice;

// The mode choice of Catch, Bomb or Reefstorm over the lobby: four rows, the mode's four tiers. A
// row is paid with one of its own tickets when one is held, otherwise with general tickets
// (1, 1, 3, 5 by row; holding exactly that many is enough). The choice is written into the game
// state, the entry request takes the tickets on the server, and its "50" changes to the mode's
// scene. Short of tickets, the message box leads to the store and back here.
class CPopupSelMode : public CPlayPopup {
public:
    static constexpr int kRows = 4;
    static constexpr int kTicket = 1141;
    static constexpr int kGold = 1001;
    static constexpr int kNotEnoughTickets = 1110;  // text id
    static constexpr int kFreeText = 2246;          // "%d free a day"
    static constexpr int kGeneralCost[kRows] = {1, 1, 3, 5};
    static constexpr int kFreeCount[kRows] = {10, 7, 4, 1};
    static constexpr int kBoxPrize[kRows] = {1000, 2000, 5000, 10000};

    explicit CPopupSelMode(const ModeChoiceFamily& family) : Family(family) {}
    ~CPopupSelMode() override;

    bool init() override;
    const char* typeName() const override { return Family.className; }
    void update(float dt) override;

    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void boingEndAction(engine::Node* node) override;
    void OnNotiCode(int code) override;
    // Posts "1" to the lobby and goes.
    void CloseEndAction(engine::Node* node) override;
    void Pop_Noti(int textId, int closeKind);

    // Row r chosen (its "Btn_go").
    void ChooseRow(int row);

    const ModeChoiceFamily& GetFamily() const { return Family; }
    engine::Button* GetRowButton(int row) const { return row >= 0 && row < kRows ? RowGo[row] : nullptr; }
    engine::Button* GetExitButton() const { return BtnExit; }
    engine::Label* GetTicketLabel() const { return LabelTickets; }
    engine::Label* GetRowTicketLabel(int row) const { return row >= 0 && row < kRows ? RowTickets[row] : nullptr; }

private:
    void ShowCounts();

    const ModeChoiceFamily& Family;
    engine::Button* BtnExit = nullptr;
    engine::Label* LabelTickets = nullptr;
    engine::Button* RowGo[kRows] = {};
    engine::Label* RowTickets[kRows] = {};
};

// The three twins, by the names the lobby opens them by.
class CPopupSelCatch : public CPopupSelMode {
public:
    static constexpr int kTag = 10094;
    static CPopupSelCatch* createScene() { return CreatePopup<CPopupSelCatch>(); }
    CPopupSelCatch() : CPopupSelMode(kCatchChoice) {}
};

class CPopupSelBomb : public CPopupSelMode {
public:
    static constexpr int kTag = 10099;
    static CPopupSelBomb* createScene() { return CreatePopup<CPopupSelBomb>(); }
    CPopupSelBomb() : CPopupSelMode(kBombChoice) {}
};

class CPopupSelAttack : public CPopupSelMode {
public:
    static constexpr int kTag = 10089;
    static CPopupSelAttack* createScene() { return CreatePopup<CPopupSelAttack>(); }
    CPopupSelAttack() : CPopupSelMode(kReefstormChoice) {}
};
