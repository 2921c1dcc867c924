/*
 * Extends an item with the outcome of granting it, so a reward can be used wherever a BaseItem is
 * expected.
 */
#pragma once

#include "kesto/records/BaseItem.h"

namespace Kesto {

// One reward of an event or coupon.
class EventResult : public BaseItem {
public:
    EventResult() = default;
    explicit EventResult(const TextMap& row);
    EventResult(const EventResult&) = default;
    EventResult& operator=(const EventResult&) = default;
    ~EventResult() override;

    int GAMEBOARD_IDX = 0;
    std::string MESSAGE;
    // Kept as text, unlike the integer ITEM_ID in the base.
    std::string OBJECT_ID;
    int OPERATOR = 0;
    int OPT_RESULT = 0;
    int error = 0;
};

}  // namespace Kesto
