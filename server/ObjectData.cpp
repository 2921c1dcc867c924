/*
 * Writes and reads the brace-wrapped text of saved objects. The two are inverse only while keys
 * and values hold no comma or blank and keys no "=", since nothing is escaped.
 */
#include "server/ObjectData.h"

#include <string_view>
#include <unordered_set>

namespace server {

std::string writeObjectData(const std::map<std::string, std::string>& data) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : data) {
        if (!first) out += ", ";
        first = false;
        out += key;
        out += '=';
        out += value;
    }
    out += '}';
    return out;
}

std::vector<std::pair<std::string, std::string>> readObjectData(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> pieces;
    if (text.size() < 2) return pieces;
    // The outer characters are dropped unchecked; "{}" leaves an empty text and no pieces.
    const std::string inner = text.substr(1, text.size() - 2);
    std::unordered_set<std::string_view> seen;
    size_t start = 0;
    while (start <= inner.size()) {
        // Either character cuts: "{a=1, b=x y, a=2}" gives a=1, b=x and y under an empty key, and
        // the second a is dropped.
        size_t end = inner.find_first_of(", ", start);
        if (end == std::string::npos) end = inner.size();
        if (end > start) {
            std::string piece = inner.substr(start, end - start);
            size_t equals = piece.find('=');
            std::string key = equals == std::string::npos ? std::string() : piece.substr(0, equals);
            std::string value = equals == std::string::npos ? piece : piece.substr(equals + 1);
            // Keys point into `inner`, which outlives the set: one look-up a piece, not a pass.
            std::string_view keyText(inner.data() + start, equals == std::string::npos ? 0 : equals);
            // Empty keys count as repeats too, so only the first piece without a key stays.
            if (seen.insert(keyText).second) pieces.emplace_back(std::move(key), std::move(value));
        }
        start = end + 1;
    }
    return pieces;
}

}  // namespace server
