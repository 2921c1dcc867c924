/*
 * Holds one point-shop product as public values: numbers start at 0 and text empty, copies are
 * memberwise, and the virtual destructor lets the class serve as a base.
 */
#pragma once

#include <string>

#include "kesto/records/TextMap.h"

namespace Kesto {

// One point-shop product.
class PointShop {
public:
    PointShop() = default;
    explicit PointShop(const TextMap& row);
    PointShop(const PointShop&) = default;
    PointShop& operator=(const PointShop&) = default;
    virtual ~PointShop();

    int PRODUCT_ID = 0;
    int PRODUCT_TYPE = 0;
    std::string PRODUCT_NAME;
    int POINT_ITEMID = 0;
    int PRODUCT_PRICE = 0;
    int PRODUCT_SALE_PRICE = 0;
};

}  // namespace Kesto
