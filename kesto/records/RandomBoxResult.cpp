/*
 * Builds one prize from a row, the inherited item part first.
 */
#include "kesto/records/RandomBoxResult.h"

namespace Kesto {

RandomBoxResult::RandomBoxResult(const TextMap& row) {
    setBaseItem(row);
    readField(row, "error", error);
    // Read by strtod rules: "1.2e1" gives 12, where readField would stop at the dot and give 1.
    readTruncatedField(row, "IDX", IDX);
    readField(row, "OBJECT_ID", OBJECT_ID);
    readField(row, "RATE", RATE);
    readField(row, "MESSAGE", MESSAGE);
    readField(row, "OPERATOR", OPERATOR);
    readField(row, "NAME", NAME);
}

RandomBoxResult::~RandomBoxResult() = default;

}  // namespace Kesto
