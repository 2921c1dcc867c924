/*
 * Converts between raw bytes and Base64 text with libb64, sizing each output buffer before the
 * call because the library writes without knowing its end.
 */
#include "engine/xml/Base64.h"

#include <climits>
#include <vector>

extern "C" {
#include <b64/cdecode.h>
#include <b64/cencode.h>
}

namespace engine {

std::string base64Encode(const std::string& bytes) {
    // libb64 counts in int; at half of INT_MAX the longer output still fits one. Larger input
    // gives an empty string.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX / 2)) return {};
    const int length = static_cast<int>(bytes.size());
    // Four characters per started group, a line feed per 72 characters, the final line feed.
    const std::size_t groups = (bytes.size() + 2) / 3;
    // For 54 bytes this reserves 72 + 1 + 2 = 75 characters, of which 74 are written.
    std::vector<char> out(groups * 4 + groups / 18 + 2);
    base64_encodestate state;
    base64_init_encodestate(&state);
    int n = base64_encode_block(bytes.data(), length, out.data(), &state);
    n += base64_encode_blockend(out.data() + n, &state);
    return std::string(out.data(), static_cast<std::size_t>(n));
}

std::string base64Decode(const std::string& text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return {};
    std::vector<char> out(text.size() / 4 * 3 + 3);
    base64_decodestate state;
    base64_init_decodestate(&state);
    const int n = base64_decode_block(text.data(), static_cast<int>(text.size()), out.data(), &state);
    return std::string(out.data(), static_cast<std::size_t>(n));
}

}  // namespace engine
