/*
 * Converts between raw bytes and hexadecimal text, two digits per byte with the high half first.
 * Empty input is valid in both directions and gives an empty string.
 */
#include "platform/HexText.h"

namespace platform {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string toHex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        // Where char is signed, a byte such as 0xE9 would be negative and index outside the table;
        // unsigned gives 14 and 9, hence "E9".
        const auto b = static_cast<unsigned char>(c);
        out += digits[b >> 4];
        out += digits[b & 0x0F];
    }
    return out;
}

std::optional<std::string> fromHex(const std::string& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = hexDigit(hex[i]);
        const int lo = hexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "4" and "1" give 4 << 4 | 1, which is 0x41.
        out += static_cast<char>(hi << 4 | lo);
    }
    return out;
}

}  // namespace platform
