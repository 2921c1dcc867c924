#pragma once

#include <map>
#include <string>

#include "core/CPopupFrame.h"
#include "core/Records.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

// What the attendance card and the new-player gift card share: the card on its "Spr_base", a cell
// per day showing that day's reward from its table, the stamp "Spr_C%02d" on every day counted so
// far, and the cross.
class CAttendCard : public CPopupFrame {
public:
    const char* typeName() const override { return "CAttendCard"; }

    // The stamp of a day, or null when the card has none for it.
    engine::Node* GetStamp(int day) const;
    // How many stamps show.
    int StampsShown() const;
    engine::Node* GetDayCell(int day) const;
    engine::Button* GetExitButton() const { return BtnExit; }

    static std::string StampName(int day);
    static std::string CellName(int day);

protected:
    // The layout (its timeline once, or looping), the day cells filled from the table, the stamps of
    // days 1 to `count` shown and the others hidden, the cross wired. False when the layout or its
    // card is missing.
    bool InitCard(const std::string& layout, bool loop, int days,
                  const std::map<int, tagAttendReward>& rewards, int count);

    engine::Button* BtnExit = nullptr;
    int Days = 0;

private:
    void FillCell(engine::Node* cell, int day, const tagAttendReward* reward);
};
