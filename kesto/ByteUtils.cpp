/*
 * Converts between raw bytes, integers and hexadecimal text. The number functions all go through
 * readAt and writeAt, which copy bytes unchanged, so the result depends on the platform's byte
 * order. No function checks a buffer's size: the caller must provide enough bytes after the
 * offset.
 */
#include "kesto/ByteUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Kesto {
namespace {

// Copying with memcpy allows any offset, even one not aligned for T, where a cast pointer would be
// undefined behaviour.
template <class T>
T readAt(const unsigned char* bytes, std::size_t offset) {
    T value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

// Returns the size of the value without the offset, so a caller can add it to its own position.
template <class T>
int writeAt(T value, unsigned char* bytes, std::size_t offset) {
    std::memcpy(bytes + offset, &value, sizeof value);
    return static_cast<int>(sizeof value);
}

// Reads like strtol over the two characters: hex digits until the first other one.
unsigned char hexPair(char a, char b) {
    // "1f" gives 31, "4g" gives 4 and "g4" gives 0, because the loop stops at the first character
    // that is not a hex digit.
    unsigned value = 0;
    for (char c : {a, b}) {
        int d = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
        if (d < 0) break;
        value = value * 16 + static_cast<unsigned>(d);
    }
    return static_cast<unsigned char>(value);
}

}  // namespace

int ByteUtils::toInt(const unsigned char* bytes, std::size_t offset) {
    return readAt<std::int32_t>(bytes, offset);
}

unsigned ByteUtils::toUInt(const unsigned char* bytes, std::size_t offset) {
    return readAt<std::uint32_t>(bytes, offset);
}

long long ByteUtils::toInt64(const unsigned char* bytes, std::size_t offset) {
    return readAt<std::int64_t>(bytes, offset);
}

int ByteUtils::toByte(int value, unsigned char* bytes, std::size_t offset) {
    return writeAt<std::int32_t>(value, bytes, offset);
}

int ByteUtils::toByte(unsigned value, unsigned char* bytes, std::size_t offset) {
    return writeAt<std::uint32_t>(value, bytes, offset);
}

int ByteUtils::toByte(long long value, unsigned char* bytes, std::size_t offset) {
    return writeAt<std::int64_t>(value, bytes, offset);
}

void ByteUtils::toBytesFromHexByte(const std::string& hex, unsigned char* out, std::size_t length) {
    // The length counts hex characters, not output bytes: 32 characters fill 16 bytes. An odd last
    // character is dropped, so 5 characters give 2 bytes, and the rest of out stays untouched.
    std::size_t pairs = std::min(length, hex.size()) / 2;
    for (std::size_t k = 0; k < pairs; ++k) out[k] = hexPair(hex[2 * k], hex[2 * k + 1]);
}

std::string ByteUtils::toHexString(unsigned char byte) {
    static const char digits[] = "0123456789abcdef";
    // The high half comes first: 0xA5 gives "a5".
    return {digits[byte >> 4], digits[byte & 0x0F]};
}

std::string ByteUtils::toHexString(const unsigned char* bytes, std::size_t n) {
    return toHexString(bytes, 0, n);
}

std::string ByteUtils::toHexString(const unsigned char* bytes, std::size_t offset, std::size_t n) {
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) out += toHexString(bytes[offset + i]);
    return out;
}

bool ByteUtils::equals(const char* a, const char* b) {
    // The pointer test comes first so that two nulls count as equal; after it, one null is enough
    // to return false before strcmp reads either.
    if (a == b) return true;
    if (!a || !b) return false;
    return std::strcmp(a, b) == 0;
}

}  // namespace Kesto
