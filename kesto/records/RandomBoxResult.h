/*
 * Adds an error number, further numbers and texts to the item record; a key missing from the row
 * leaves its field at the 0 or empty text set here.
 */
#pragma once

#include "kesto/records/BaseItem.h"

namespace Kesto {

// One prize of a random-box draw.
class RandomBoxResult : public BaseItem {
public:
    RandomBoxResult() = default;
    explicit RandomBoxResult(const TextMap& row);
    RandomBoxResult(const RandomBoxResult&) = default;
    RandomBoxResult& operator=(const RandomBoxResult&) = default;
    ~RandomBoxResult() override;

    int error = 0;
    int IDX = 0;
    std::string OBJECT_ID;
    int RATE = 0;
    std::string MESSAGE;
    int OPERATOR = 0;
    std::string NAME;
};

}  // namespace Kesto
