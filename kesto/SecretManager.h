#pragma once

#include <cstddef>
#include <string>

namespace Kesto {

// Codings of the server protocol: percent coding of every attribute value both ways, Base64 for
// level-1 payloads and AES-128 for level-2 payloads (performed by the app's Java side). No state:
// every operation is static.
class SecretManager {
public:
    virtual ~SecretManager();

    // Keeps A-Z a-z 0-9 "-" "."; every other byte becomes "%" and two upper-case hex digits.
    static std::string encryptURL(const std::string& text);
    // "+" reads as a blank, "%" and two hex digits (either case) as that byte; any other "%" stays.
    // The result is zero-terminated text: it ends at the first zero, "%00" included.
    static std::string decryptURL(const std::string& text);
    static void decryptURLInPlace(std::string& text);

    // Base64 with a line feed after every 72 characters and one at the end. The output buffer is
    // zero-filled and receives at most outSize - 1 characters; returns how many it received.
    static std::size_t encryptBASE64(const char* bytes, std::size_t count, char* out, std::size_t outSize);
    // Skips characters outside the alphabet (line feeds, "="). Same buffer rules as above.
    static std::size_t decryptBASE64(const std::string& text, char* out, std::size_t outSize);

    // AES-128 through the Java class named by KestoConfig::jniPackage, called with (key, text). A key
    // length of 0 selects the built-in default key. Empty text when the method cannot be reached.
    static std::string _encryptAES128(const std::string& text, const std::string& key, std::size_t keyLength);
    static std::string _decryptAES128(const std::string& text, const std::string& key, std::size_t keyLength);
};

}  // namespace Kesto
