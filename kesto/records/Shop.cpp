/*
 * Maps a store row to fields by key, the numeric ones going through atoiText; an absent key leaves
 * the default the class gives.
 */
#include "kesto/records/Shop.h"

namespace Kesto {

Shop::Shop(const TextMap& row) {
    readField(row, "IDX", IDX);
    readField(row, "SHOP_TYPE", SHOP_TYPE);
    readField(row, "ITEM_PRICE", ITEM_PRICE);
    readField(row, "ITEM_DESC", ITEM_DESC);
    readField(row, "BILL_CODE", BILL_CODE);
    readField(row, "ITEM_NAME", ITEM_NAME);
    readField(row, "IMG_URL", IMG_URL);
    readField(row, "ITEM_OPTION1", ITEM_OPTION1);
}

Shop::~Shop() = default;

}  // namespace Kesto
