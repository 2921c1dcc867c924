/*
 * Reads the inherited item part, then the error and object id, from one row.
 */
#include "kesto/records/ShopResult.h"

namespace Kesto {

ShopResult::ShopResult(const TextMap& row) {
    setBaseItem(row);
    readField(row, "error", error);
    readField(row, "OBJECT_ID", OBJECT_ID);
}

ShopResult::~ShopResult() = default;

}  // namespace Kesto
