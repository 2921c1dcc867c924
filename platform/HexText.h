#pragma once

#include <optional>
#include <string>

namespace platform {

// Bytes as upper-case hexadecimal digit pairs, the cipher's wire form.
std::string toHex(const std::string& bytes);
// Either case; empty when the length is odd or a character is not a hex digit.
std::optional<std::string> fromHex(const std::string& hex);

}  // namespace platform
