#include "server/ObjectData.h"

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
    const std::string inner = text.substr(1, text.size() - 2);
    size_t start = 0;
    while (start <= inner.size()) {
        size_t end = inner.find_first_of(", ", start);
        if (end == std::string::npos) end = inner.size();
        if (end > start) {
            std::string piece = inner.substr(start, end - start);
            size_t equals = piece.find('=');
            std::string key = equals == std::string::npos ? std::string() : piece.substr(0, equals);
            std::string value = equals == std::string::npos ? piece : piece.substr(equals + 1);
            bool seen = false;
            for (const auto& existing : pieces) seen = seen || existing.first == key;
            if (!seen) pieces.emplace_back(std::move(key), std::move(value));
        }
        start = end + 1;
    }
    return pieces;
}

}  // namespace server
