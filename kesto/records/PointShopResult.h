/*
 * Extends the item record with an error number and an object id, which stay 0 and empty when the
 * row lacks their keys.
 */
#pragma once

#include "kesto/records/BaseItem.h"

namespace Kesto {

// The item a point-shop purchase credited.
class PointShopResult : public BaseItem {
public:
    PointShopResult() = default;
    explicit PointShopResult(const TextMap& row);
    PointShopResult(const PointShopResult&) = default;
    PointShopResult& operator=(const PointShopResult&) = default;
    ~PointShopResult() override;

    int error = 0;
    std::string OBJECT_ID;
};

}  // namespace Kesto
