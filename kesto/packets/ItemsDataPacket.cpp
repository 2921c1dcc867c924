/*
 * Collects item changes as request rows and turns reply rows into ItemResult records. Both live in
 * rows, so call getResult only after SetData has taken the reply; until then row n is the one
 * addItem queued.
 */
#include "kesto/packets/ItemsDataPacket.h"

#include <string>

namespace Kesto {

ItemsDataPacket::ItemsDataPacket() : BasePacket("itemsdata", "item", "Item") {}

ItemsDataPacket::~ItemsDataPacket() = default;

void ItemsDataPacket::addItem(int operation, int type, int id, int attr, long count) {
    rows.push_back({{"itemtype", std::to_string(type)},
                    {"itemid", std::to_string(id)},
                    {"itemattr", std::to_string(attr)},
                    {"operator", std::to_string(operation)},
                    {"itemcount", std::to_string(count)}});
}

std::unique_ptr<ItemResult> ItemsDataPacket::getResult(int n) const {
    const TextMap* row = filledRow(n);
    return row ? std::make_unique<ItemResult>(*row) : nullptr;
}

}  // namespace Kesto
