#include "kesto/SecretManager.h"

#include <algorithm>
#include <cstring>

#include "engine/xml/Base64.h"
#include "kesto/KestoConfig.h"
#include "platform/JavaBridge.h"
#include "platform/JavaClasses.h"
#include "platform/Settings.h"

namespace Kesto {
namespace {

const char kHexUpper[] = "0123456789ABCDEF";

// Per byte: its hex digit value (-1 for none), and whether percent coding keeps it as it is.
struct ByteClasses {
    signed char hex[256] = {};
    bool kept[256] = {};
    constexpr ByteClasses() {
        for (int c = 0; c < 256; ++c) {
            hex[c] = -1;
            kept[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.';
        }
        for (int d = 0; d < 10; ++d) hex['0' + d] = static_cast<signed char>(d);
        for (int d = 0; d < 6; ++d) {
            hex['A' + d] = static_cast<signed char>(10 + d);
            hex['a' + d] = static_cast<signed char>(10 + d);
        }
    }
};
constexpr ByteClasses kBytes;

int hexValue(char c) {
    return kBytes.hex[static_cast<unsigned char>(c)];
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
    std::string out(text.size() * 3, '\0');
    char* w = out.data();
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (kBytes.kept[c]) {
            *w++ = ch;
        } else {
            *w++ = '%';
            *w++ = kHexUpper[c >> 4];
            *w++ = kHexUpper[c & 0x0F];
        }
    }
    out.resize(static_cast<std::size_t>(w - out.data()));
    return out;
}

std::string SecretManager::decryptURL(const std::string& text) {
    std::string out(text);
    decryptURLInPlace(out);
    return out;
}

void SecretManager::decryptURLInPlace(std::string& text) {
    char* w = text.data();
    const char* end = text.data() + text.size();
    // Most values hold nothing to decode.
    while (w < end && *w != '%' && *w != '+' && *w != '\0') ++w;
    // The result is never longer than the text, so it is written over it. Like the text it came
    // from it is zero-terminated: a "%00" (or a zero byte) ends it.
    const char* r = w;
    while (r < end) {
        char c = *r++;
        int high = 0, low = 0;
        if (c == '+') {
            c = ' ';
        } else if (c == '%' && end - r >= 2 && (high = hexValue(r[0])) >= 0 && (low = hexValue(r[1])) >= 0) {
            c = static_cast<char>(high * 16 + low);
            r += 2;
        }
        if (c == '\0') break;
        *w++ = c;
    }
    text.resize(static_cast<std::size_t>(w - text.data()));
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
