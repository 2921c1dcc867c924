/*
 * Asks for held items by category and value, then converts reply rows to ItemInfo.
 */
#include "kesto/packets/ItemsInfoPacket.h"

namespace Kesto {

ItemsInfoPacket::ItemsInfoPacket() : BasePacket("itemsinfo", "item", "Item") {}

ItemsInfoPacket::~ItemsInfoPacket() = default;

// The first category set stays; calling again does not change it.
void ItemsInfoPacket::setCategory(int category) {
    setParam("category", category);
}
void ItemsInfoPacket::setValue(int value) {
    setParam("value", value);
}

std::unique_ptr<ItemInfo> ItemsInfoPacket::getResult(int n) const {
    const TextMap* row = filledRow(n);
    if (!row) return nullptr;
    auto item = std::make_unique<ItemInfo>();
    item->setBaseItem(*row);
    // UP_TIME is read separately, after setBaseItem has taken the row.
    readField(*row, "UP_TIME", item->UP_TIME);
    return item;
}

}  // namespace Kesto
