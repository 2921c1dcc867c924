#pragma once

#include "kesto/records/BaseItem.h"

namespace Kesto {

// The result of one item change.
class ItemResult : public BaseItem {
public:
    ItemResult() = default;
    explicit ItemResult(const TextMap& row);
    ItemResult(const ItemResult&) = default;
    ItemResult& operator=(const ItemResult&) = default;
    ~ItemResult() override;

    int error = 0;
    int operator_ = 0;
};

}  // namespace Kesto
