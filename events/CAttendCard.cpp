/*
 * Fills an attendance card from its layout: a numbered cell with up to two rewards for each day,
 * and a stamp on the days already counted. InitCard() loads the frame, starts its timeline and
 * then goes through the days, finding nodes by names built from the day number. StampsShown()
 * reads the result back from the nodes themselves, so no separate count is stored.
 */
#include "events/CAttendCard.h"

#include <algorithm>
#include <cstdio>

#include "core/CGlobalData.h"
#include "engine/graphics/Sprite.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/Label.h"

namespace {

// snprintf cuts off whatever exceeds the buffer. The longest use here, an item path with an
// 11-character number, takes 25 characters and fits.
std::string Numbered(const char* format, int day) {
    char name[32];
    std::snprintf(name, sizeof name, format, day);
    return name;
}

}  // namespace

// Padded to two digits: day 7 gives "Spr_C07" and day 12 gives "Spr_C12".
std::string CAttendCard::StampName(int day) {
    return Numbered("Spr_C%02d", day);
}

std::string CAttendCard::CellName(int day) {
    return Numbered("Spr_day%02d", day);
}

bool CAttendCard::InitCard(const std::string& layout, bool loop, int days,
                           const std::map<int, tagAttendReward>& rewards, int count) {
    if (!InitFrame(layout, false, "Spr_base")) return false;
    if (engine::Timeline* timeline = BasicUtil.GetSCBTimeline(layout)) {
        RootNode->runTimeline(timeline);
        timeline->playFrom(0, loop);
    }
    // Must be set before the loop, because GetStamp() and GetDayCell() return null for a day above
    // Days.
    Days = days;
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    for (int day = 1; day <= days; ++day) {
        auto row = rewards.find(day);
        // A day without a row passes null, which leaves its number in place and hides its reward
        // nodes. With 7 days and a count of 3, stamps 1 to 3 show and 4 to 7 are hidden.
        FillCell(GetDayCell(day), day, row != rewards.end() ? &row->second : nullptr);
        // Counts outside the card's days show no stamp of their own.
        if (engine::Node* stamp = GetStamp(day)) stamp->setVisible(day <= count);
    }
    return true;
}

engine::Node* CAttendCard::GetStamp(int day) const {
    return BaseNode != nullptr && day >= 1 && day <= Days ? BaseNode->childByName(StampName(day)) : nullptr;
}

engine::Node* CAttendCard::GetDayCell(int day) const {
    return BaseNode != nullptr && day >= 1 && day <= Days ? BaseNode->childByName(CellName(day)) : nullptr;
}

// Counts stamps that exist and are visible, so a count of 10 on a 7-day card gives at most 7.
int CAttendCard::StampsShown() const {
    int shown = 0;
    for (int day = 1; day <= Days; ++day) {
        const engine::Node* stamp = GetStamp(day);
        if (stamp != nullptr && stamp->isVisible()) ++shown;
    }
    return shown;
}

// The day's first reward on the left and a second one, when the day has two, on the right; a day
// with one reward shows it in the middle.
void CAttendCard::FillCell(engine::Node* cell, int day, const tagAttendReward* reward) {
    if (cell == nullptr) return;
    if (auto* number = dynamic_cast<engine::DigitLabel*>(cell->childByName("ALabel_day")))
        number->setText(std::to_string(day));
    // The cell has two slots, so a third pair and beyond are not shown.
    const int pairs = reward == nullptr ? 0 : std::min(reward->paircount, 2);
    const char* icons[2] = {"Img_Item", "Img_Item2"};
    const char* counts[2] = {"Label_count", "Label_count2"};
    // Both slots are visited even when fewer are used, so that the unused nodes are hidden. The
    // reward is read only when `shown` is true, which also keeps a null reward from being touched.
    for (int pair = 0; pair < 2; ++pair) {
        auto* icon = dynamic_cast<engine::Sprite*>(cell->childByName(icons[pair]));
        auto* count = dynamic_cast<engine::Label*>(cell->childByName(counts[pair]));
        const bool shown = pair < pairs;
        if (icon != nullptr) {
            icon->setVisible(shown);
            if (shown) CBasicUtil::spriteChange(icon, Numbered("Item/item_%d.png", reward->codes[pair]));
        }
        if (count != nullptr) {
            count->setVisible(shown);
            if (shown) count->setText("x" + std::to_string(reward->counts[pair]));
        }
    }
    if (pairs == 1) {
        // The lone reward in the middle of its cell.
        engine::Node* icon = cell->childByName("Img_Item");
        engine::Node* count = cell->childByName("Label_count");
        // Only x changes: in a cell 120 wide both nodes move to x = 60 and keep their own height.
        const float mid = cell->size().width / 2;
        if (icon != nullptr) icon->setPosition(mid, icon->position().y);
        if (count != nullptr) count->setPosition(mid, count->position().y);
    }
}
