/*
 * Describes one store product as public values with 0 and empty defaults, so a row that lacks some
 * keys still gives a fully initialised record.
 */
#pragma once

#include <string>

#include "kesto/records/TextMap.h"

namespace Kesto {

// One store product.
class Shop {
public:
    Shop() = default;
    explicit Shop(const TextMap& row);
    Shop(const Shop&) = default;
    Shop& operator=(const Shop&) = default;
    virtual ~Shop();

    int IDX = 0;
    int SHOP_TYPE = 0;
    int ITEM_PRICE = 0;
    std::string ITEM_DESC;
    std::string BILL_CODE;
    std::string ITEM_NAME;
    std::string IMG_URL;
    int ITEM_OPTION1 = 0;
};

}  // namespace Kesto
