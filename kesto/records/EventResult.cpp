/*
 * Fills a reward from one flat row that holds both the item and the outcome.
 */
#include "kesto/records/EventResult.h"

namespace Kesto {

EventResult::EventResult(const TextMap& row) {
    // Fills the inherited ITEM_ fields from the same row.
    setBaseItem(row);
    readField(row, "GAMEBOARD_IDX", GAMEBOARD_IDX);
    readField(row, "MESSAGE", MESSAGE);
    readField(row, "OBJECT_ID", OBJECT_ID);
    readField(row, "OPERATOR", OPERATOR);
    readField(row, "OPT_RESULT", OPT_RESULT);
    readField(row, "error", error);
}

EventResult::~EventResult() = default;

}  // namespace Kesto
