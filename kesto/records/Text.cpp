/*
 * Reads one text row; its two numbers saturate at the int limits.
 */
#include "kesto/records/Text.h"

namespace Kesto {

Text::Text(const TextMap& row) {
    readField(row, "TEXT_TYPE", TEXT_TYPE);
    readField(row, "TEXT_ID", TEXT_ID);
    readField(row, "TEXT", TEXT);
}

Text::~Text() = default;

}  // namespace Kesto
