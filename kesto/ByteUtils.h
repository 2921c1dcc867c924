#pragma once

#include <cstddef>
#include <string>

namespace Kesto {

// Reading and writing numbers in the platform's own byte order, and hexadecimal text.
class ByteUtils {
public:
    static int toInt(const unsigned char* bytes, std::size_t offset = 0);
    static unsigned toUInt(const unsigned char* bytes, std::size_t offset = 0);
    static long long toInt64(const unsigned char* bytes, std::size_t offset = 0);
    // Each returns the number of bytes written (4 or 8).
    static int toByte(int value, unsigned char* bytes, std::size_t offset = 0);
    static int toByte(unsigned value, unsigned char* bytes, std::size_t offset = 0);
    static int toByte(long long value, unsigned char* bytes, std::size_t offset = 0);
    // out[k] = the hex pair at 2k, for k < length / 2 (and never past the end of hex).
    static void toBytesFromHexByte(const std::string& hex, unsigned char* out, std::size_t length);
    static std::string toHexString(unsigned char byte);  // two lower-case digits
    static std::string toHexString(const unsigned char* bytes, std::size_t n);
    static std::string toHexString(const unsigned char* bytes, std::size_t offset, std::size_t n);
    // Same pointer: true; one null: false; else the same zero-terminated bytes.
    static bool equals(const char* a, const char* b);
};

}  // namespace Kesto
