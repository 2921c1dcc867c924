/*
 * Reads the changed item and its outcome from one row.
 */
#include "kesto/records/ItemResult.h"

namespace Kesto {

ItemResult::ItemResult(const TextMap& row) {
    setBaseItem(row);
    readField(row, "error", error);
    // "operator" is a C++ keyword, hence the underscore.
    readField(row, "operator", operator_);
}

ItemResult::~ItemResult() = default;

}  // namespace Kesto
