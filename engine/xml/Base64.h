#pragma once

#include <string>

namespace engine {

// Base64 through libb64. The encoder's output keeps libb64's line feeds: one after every 72 output
// characters and one at the end (a final padded group never ends a line, so 53 bytes give 72
// characters and one LF, 54 bytes give 72 characters, LF, LF). The decoder skips line feeds.
std::string base64Encode(const std::string& bytes);
std::string base64Decode(const std::string& text);

}  // namespace engine
