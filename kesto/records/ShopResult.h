#pragma once

#include "kesto/records/BaseItem.h"

namespace Kesto {

// The item a store purchase credited.
class ShopResult : public BaseItem {
public:
    ShopResult() = default;
    explicit ShopResult(const TextMap& row);
    ShopResult(const ShopResult&) = default;
    ShopResult& operator=(const ShopResult&) = default;
    ~ShopResult() override;

    int error = 0;
    std::string OBJECT_ID;
};

}  // namespace Kesto
