#include "kesto/SecretManager.h"

#include <algorithm>
#include <cstring>

#include "engine/Base64.h"
#include "kesto/KestoConfig.h"
#include "platform/JavaBridge.h"
#include "platform/JavaClasses.h"
#include "platform/Settings.h"

namespace Kesto {
namespace {

const char kHexUpper[] = "0123456789ABCDEF";

bool keptByPercentCoding(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Zero-fills the buffer and copies what fits, keeping room for the terminator.
std::size_t copyOut(const std::string& result, char* out, std::size_t outSize) {
    if (!out || outSize == 0) return 0;
    std::memset(out, 0, outSize);
    std::size_t n = std::min(result.size(), outSize - 1);
    std::memcpy(out, result.data(), n);
    return n;
}

std::string callCipher(const char* name, const std::string& text, const std::string& key,
                       std::size_t keyLength) {
    // The built-in default key is a setting, so that it is never part of the program.
    std::string useKey =
        keyLength == 0 ? platform::Settings::instance().text("KestoDefaultKey") : key.substr(0, keyLength);
    auto result = platform::JavaBridge::instance().callText(KestoConfig::jniPackage, name,
                                                            platform::kSignatureCipher, {useKey, text});
    return result ? *result : std::string();
}

}  // namespace

SecretManager::~SecretManager() = default;

std::string SecretManager::encryptURL(const std::string& text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (keptByPercentCoding(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHexUpper[c >> 4]);
            out.push_back(kHexUpper[c & 0x0F]);
        }
    }
    return out;
}

std::string SecretManager::decryptURL(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < n && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::size_t SecretManager::encryptBASE64(const char* bytes, std::size_t count, char* out,
                                         std::size_t outSize) {
    std::string input = bytes ? std::string(bytes, count) : std::string();
    return copyOut(engine::base64Encode(input), out, outSize);
}

std::size_t SecretManager::decryptBASE64(const std::string& text, char* out, std::size_t outSize) {
    return copyOut(engine::base64Decode(text), out, outSize);
}

std::string SecretManager::_encryptAES128(const std::string& text, const std::string& key,
                                          std::size_t keyLength) {
    return callCipher(platform::kEncrypt, text, key, keyLength);
}

std::string SecretManager::_decryptAES128(const std::string& text, const std::string& key,
                                          std::size_t keyLength) {
    return callCipher(platform::kDecrypt, text, key, keyLength);
}

}  // namespace Kesto
