/*
 * Fills an item effect from one text row, keeping ITEM_EFF as text for callers to interpret.
 */
#include "kesto/records/ItemEffect.h"

namespace Kesto {

ItemEffect::ItemEffect(const TextMap& row) {
    readField(row, "ITEM_NAME", ITEM_NAME);
    readField(row, "ITEM_EFF", ITEM_EFF);
    readField(row, "ITEM_TYPE", ITEM_TYPE);
    readField(row, "ITEM_ID", ITEM_ID);
}

ItemEffect::~ItemEffect() = default;

}  // namespace Kesto
