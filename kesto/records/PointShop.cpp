/*
 * Fills a point shop product from one text row.
 */
#include "kesto/records/PointShop.h"

namespace Kesto {

PointShop::PointShop(const TextMap& row) {
    readField(row, "PRODUCT_ID", PRODUCT_ID);
    readField(row, "PRODUCT_TYPE", PRODUCT_TYPE);
    readField(row, "PRODUCT_NAME", PRODUCT_NAME);
    readField(row, "POINT_ITEMID", POINT_ITEMID);
    readField(row, "PRODUCT_PRICE", PRODUCT_PRICE);
    // Both prices are read independently; neither is derived from the other here.
    readField(row, "PRODUCT_SALE_PRICE", PRODUCT_SALE_PRICE);
}

PointShop::~PointShop() = default;

}  // namespace Kesto
