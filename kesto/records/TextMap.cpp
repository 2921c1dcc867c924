/*
 * Converts the text values of reply rows into typed fields. The record constructors call the field
 * readers, which look a key up once and write only when it is found, so defaults survive. Integers
 * go through strtoll and a clamp, truncated numbers through strtod and range tests. Bad text
 * raises no error: it reads as 0, the same as a real zero.
 */
#include "kesto/records/TextMap.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Kesto {
namespace {

template <class T>
T clampLong(long long v) {
    // Compared in long long, before narrowing: 3000000000 becomes 2147483647 for int instead of
    // wrapping.
    if (v > static_cast<long long>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    if (v < static_cast<long long>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    return static_cast<T>(v);
}

}  // namespace

int atoiText(const std::string& text) {
    // strtoll saturates at the long long limits; the clamp finishes the job for int.
    return clampLong<int>(std::strtoll(text.c_str(), nullptr, 10));
}

long atolText(const std::string& text) {
    return clampLong<long>(std::strtoll(text.c_str(), nullptr, 10));
}

int truncatedText(const std::string& text) {
    double v = std::strtod(text.c_str(), nullptr);
    // NaN would fail both range tests below and reach the cast, which is undefined for it.
    if (std::isnan(v)) return 0;
    // Tested before the cast, which is undefined outside the int range: "3e9" gives 2147483647,
    // while "-2.9" passes both tests and becomes -2.
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

long truncatedLongText(const std::string& text) {
    double v = std::strtod(text.c_str(), nullptr);
    if (std::isnan(v)) return 0;
    // 2^63 as a double: the first value a long cannot hold.
    if (v >= 9223372036854775808.0) return LONG_MAX;
    if (v <= static_cast<double>(LONG_MIN)) return LONG_MIN;
    return static_cast<long>(v);
}

void readField(const TextMap& row, const char* key, int& field) {
    auto it = row.find(key);
    if (it != row.end()) field = atoiText(it->second);
}

void readField(const TextMap& row, const char* key, long& field) {
    auto it = row.find(key);
    if (it != row.end()) field = atolText(it->second);
}

void readField(const TextMap& row, const char* key, std::string& field) {
    auto it = row.find(key);
    if (it != row.end()) field = it->second;
}

void readTruncatedField(const TextMap& row, const char* key, int& field) {
    auto it = row.find(key);
    if (it != row.end()) field = truncatedText(it->second);
}

void readTruncatedField(const TextMap& row, const char* key, long& field) {
    auto it = row.find(key);
    if (it != row.end()) field = truncatedLongText(it->second);
}

std::string textAt(const TextMap& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second;
}

}  // namespace Kesto
