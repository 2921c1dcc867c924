#pragma once

#include <string>

#include "kesto/records/TextMap.h"

namespace Kesto {

// The object data text that carries a saved object's data and a design-table record's effect:
// "{" + key "=" value pairs in key order joined by ", " + "}". An empty map gives "{}".
std::string writeObjectDataText(const TextMap& map);

// The two readers differ only in where they cut the text between the braces.
enum class ObjectDataCut {
    EveryCommaAndBlank,  // saved objects: a value holding a blank or comma is cut there
    CommaBlankPairs,     // design-table records: values may hold blanks and lone commas
};

// Drops the first and last character, cuts, drops empty pieces and splits each piece at its first
// "=" (no "=": empty key, the piece is the value). A key met again keeps its first value. A text
// shorter than two characters reads as an empty map.
TextMap readObjectDataText(const std::string& text, ObjectDataCut cut);

}  // namespace Kesto
