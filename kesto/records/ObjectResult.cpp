/*
 * Reads the outcome of an object write from one row.
 */
#include "kesto/records/ObjectResult.h"

namespace Kesto {

ObjectResult::ObjectResult(const TextMap& row) {
    readField(row, "error", error);
    readField(row, "operator", operator_);
    // IDX takes readTruncatedField here, whereas ObjectInfo uses readField.
    readTruncatedField(row, "IDX", IDX);
    readField(row, "OBJECT_NAME", OBJECT_NAME);
}

ObjectResult::~ObjectResult() = default;

}  // namespace Kesto
