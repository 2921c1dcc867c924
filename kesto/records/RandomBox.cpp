/*
 * Turns a reply row into a random box: the plain fields are read key by key, and two pairs of
 * comma lists become item vectors through itemList.
 */
#include "kesto/records/RandomBox.h"

#include <algorithm>

#include "kesto/Utils.h"

namespace Kesto {
namespace {

// Ids and counts pair up by position; a missing list reads as the single number 0.
std::vector<BaseItem> itemList(const TextMap& row, const char* idKey, const char* countKey) {
    std::vector<int> ids = Utils::parseCommaString(textAt(row, idKey));
    std::vector<int> counts = Utils::parseCommaString(textAt(row, countKey));
    std::vector<BaseItem> items;
    // The shorter list sets the length, so neither index runs past its end: ids "5,6,7" with
    // counts "1,2" give two items, and 7 is dropped.
    std::size_t n = std::min(ids.size(), counts.size());
    items.reserve(n);
    for (std::size_t k = 0; k < n; ++k) items.emplace_back(0, ids[k], 0, counts[k]);
    return items;
}

}  // namespace

RandomBox::RandomBox(const TextMap& row) {
    readField(row, "IDX", IDX);
    readField(row, "TYPE", TYPE);
    readField(row, "NAME", NAME);
    readField(row, "DESC", DESC);
    readField(row, "OPT_RESULT", OPT_RESULT);
    readField(row, "OPT_TYPE", OPT_TYPE);
    readField(row, "OPT_VALUE", OPT_VALUE);
    initItems = itemList(row, "INIT_ITEMID", "INIT_ITEMCNT");
    pointItems = itemList(row, "POINT_ITEMID", "POINT_ITEMCNT");
}

}  // namespace Kesto
