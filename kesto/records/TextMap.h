#pragma once

#include <map>
#include <string>

namespace Kesto {

// Parameters, rows and object data: text keys in byte-wise order (std::string compares as
// unsigned bytes, so upper-case keys sort before lower-case ones, as the server expects).
using TextMap = std::map<std::string, std::string>;

// Number readers of reply values. They follow the C library's rules (leading blanks, an optional
// sign, then digits up to the first other character; none gives 0), but saturate at the type's
// limits where C would wrap or be undefined.
int atoiText(const std::string& text);
long atolText(const std::string& text);
// strtod rules (fraction and exponent allowed), truncated toward zero; NaN reads 0.
int truncatedText(const std::string& text);
long truncatedLongText(const std::string& text);

// Field readers: a key missing from the row leaves the field as it is.
void readField(const TextMap& row, const char* key, int& field);
void readField(const TextMap& row, const char* key, long& field);
void readField(const TextMap& row, const char* key, std::string& field);
void readTruncatedField(const TextMap& row, const char* key, int& field);
void readTruncatedField(const TextMap& row, const char* key, long& field);

// The value under key, or empty text when absent.
std::string textAt(const TextMap& map, const std::string& key);

}  // namespace Kesto
