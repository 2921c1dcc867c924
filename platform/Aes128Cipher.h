#pragma once

#include <string>

namespace platform {

// The payload cipher behind the Java side's "CallKesto_Encrypt" and "CallKesto_decrypt":
// AES-128-ECB with PKCS#7 padding, the key being the 16 characters given. The cipher text travels
// as upper-case hexadecimal digit pairs; decoding takes either case. A key that is not 16 bytes, a
// cipher text of odd length or with a non-hex digit, or bad padding gives empty text and a log line
// (which never holds the key or the text).
class Aes128Cipher {
public:
    static std::string encrypt(const std::string& key, const std::string& text);
    static std::string decrypt(const std::string& key, const std::string& hexText);
};

}  // namespace platform
