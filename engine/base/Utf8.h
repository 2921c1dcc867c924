#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// One character of UTF-8 text.
struct Utf8Char {
    std::uint32_t code;  // U+FFFD for a byte that starts no valid sequence
    std::size_t length;  // its bytes; 1 for such a byte
};

// The character that starts at s[i] (i < s.size()).
Utf8Char utf8At(const std::string& s, std::size_t i);

// The UTF-8 bytes of one code point.
void appendUtf8(std::string& out, std::uint32_t code);

}  // namespace engine
