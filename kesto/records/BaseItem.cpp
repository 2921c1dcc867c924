/*
 * Carries the four item fields that other records share, either given directly or read from a row.
 */
#include "kesto/records/BaseItem.h"

namespace Kesto {

BaseItem::BaseItem(int type, int id, int attr, int count)
    : ITEM_TYPE(type), ITEM_ID(id), ITEM_ATTR(attr), ITEM_CNT(count) {}

BaseItem::~BaseItem() = default;

// EventResult and ItemResult call this on themselves, Message on its item member.
void BaseItem::setBaseItem(const TextMap& row) {
    readField(row, "ITEM_TYPE", ITEM_TYPE);
    readField(row, "ITEM_ID", ITEM_ID);
    readField(row, "ITEM_ATTR", ITEM_ATTR);
    readField(row, "ITEM_CNT", ITEM_CNT);
}

}  // namespace Kesto
