#pragma once

#include <string>

#include "shop/CShopPopup.h"

namespace engine {
class Button;
class DigitLabel;
class Node;
}  // namespace engine

// What the two roulettes share: the layout whose own timeline is the entrance, the ticket bar with
// its way to the store, the level badge with its way to the bag, the way back, the wheel's turn to
// a slot, the stop on the slot of the first prize drawn, and the close at once.
class CRoulettePopup : public CShopPopup {
public:
    enum State { kOpening = 0, kReady = 1, kTurning = 2, kTurned = 3 };

    const char* typeName() const override { return "CRoulettePopup"; }
    void CloseEndAction(engine::Node* node) override;

    // The prize display closed: ready again.
    void ResultData();
    void CallNetwork(int code);
    void Pop_Inven();

    int GetState() const { return State; }
    engine::Button* GetStartButton() const { return BtnStart; }
    engine::Button* GetBackButton() const { return BtnBack; }
    engine::Button* GetLevelButton() const { return BtnLV; }
    engine::Button* GetStoreButton() const { return BtnRoullet; }

protected:
    // The layout with its entrance playing once (its end calls CSBEndAction), the buttons wired and
    // the ticket and level counts shown. False when the layout does not load.
    bool InitRoulette(const std::string& layout, const std::string& notiName, int ownId, int ticketItem);
    virtual void CSBEndAction() = 0;
    virtual void RouletteEndAction() = 0;
    // The buttons shown (ready) or hidden (the wheel at work).
    virtual void ShowButtons(bool on) = 0;
    // The slot of the first prize drawn: the last of the first `slots` slots that holds it; an
    // empty draw or a prize on no slot leaves the slot of the last spin.
    static void FindWinSlot(int slots);
    // The wheel to its angle over 3 s, a rest of 1 s, then RouletteEndAction; the wheel's sound.
    void TurnWheel(engine::Node* wheel, int angle);
    // The ticket bar shows this count.
    void ShowTickets(int count);

    engine::Button* BtnStart = nullptr;
    engine::Button* BtnBack = nullptr;
    engine::Button* BtnLV = nullptr;
    engine::Button* BtnRoullet = nullptr;
    engine::DigitLabel* LabelTickets = nullptr;
    int State = kOpening;
    int OwnId = 0;
    int TicketItem = 0;
};
