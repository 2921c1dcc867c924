/*
 * Fills the inherited item part from the reply row, then the result's own two fields.
 */
#include "kesto/records/PointShopResult.h"

namespace Kesto {

PointShopResult::PointShopResult(const TextMap& row) {
    setBaseItem(row);
    readField(row, "error", error);
    readField(row, "OBJECT_ID", OBJECT_ID);
}

PointShopResult::~PointShopResult() = default;

}  // namespace Kesto
