/*
 * Converts payloads between raw bytes and their text forms: percent escapes, Base64 in lines, and
 * AES-128 written as hex. The stages do not call one another, so the caller decides their order,
 * and nothing but constant tables is kept between calls. The AES pair shares runCipher and reports
 * failure as an empty optional. The percent and Base64 decoders have no failure result: they pass
 * over or copy what they cannot decode.
 */
#include "server/PayloadCoding.h"

#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace server {

namespace {

const char kHexUpper[] = "0123456789ABCDEF";

// Takes both cases, though the encoders here write upper case only; -1 marks anything else.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// '_' and '~' are escaped too, and a blank becomes %20, not '+'.
bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Lets the early returns in runCipher free the OpenSSL context.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

std::optional<std::string> runCipher(std::string_view input, std::string_view key, bool encrypt) {
    // OpenSSL gets only a pointer and reads 16 bytes from it, so a shorter key would be read past
    // its end.
    if (key.size() != 16) return std::nullopt;
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Padding is on by default and adds 1 to 16 bytes, so 32 spare bytes are enough: 20 bytes of
    // input encrypt to 32, in a buffer of 52.
    std::vector<unsigned char> output(input.size() + 32);
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written,
                         reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    // When decrypting, this step checks the padding, so input that is not whole 16-byte blocks
    // fails here.
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(output.data()), static_cast<size_t>(written + finalWritten));
}

}  // namespace

std::string percentEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    percentEncodeTo(out, text);
    return out;
}

void percentEncodeTo(std::string& out, std::string_view text) {
    // Runs of plain characters go over whole.
    size_t plainFrom = 0;
    // plainFrom marks the first byte not yet copied. For "a_b" the '_' copies "a", adds "%5F" and
    // moves plainFrom to 2; the append after the loop brings "b".
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (isUnreserved(c)) continue;
        out.append(text.data() + plainFrom, i - plainFrom);
        const char escaped[] = {'%', kHexUpper[c >> 4], kHexUpper[c & 15]};
        out.append(escaped, sizeof escaped);
        plainFrom = i + 1;
    }
    out.append(text.data() + plainFrom, text.size() - plainFrom);
}

// A '%' without two hex digits after it is copied as it stands, so "%zz" and a trailing "%4"
// survive unchanged. '+' is not turned into a blank.
std::string percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            int high = hexValue(text[i + 1]);
            int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

std::string base64Encode(std::string_view bytes) {
    // libb64's layout, written here without its call per character: every reply payload goes through
    // it. The tests hold it to libb64's own output.
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    constexpr size_t kGroupsPerLine = 18;  // 72 characters
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t groups = bytes.size() / 3;
    std::string out;
    // An upper bound, cut to size at the end: 4 characters a group, a line feed for each full
    // line, and at most 5 more for the remainder and the closing line feed.
    out.resize(groups * 4 + groups / kGroupsPerLine + 6);
    char* at = out.data();
    for (size_t group = 1; group <= groups; ++group, in += 3) {
        const uint32_t bits = (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
        at[0] = alphabet[bits >> 18];
        at[1] = alphabet[(bits >> 12) & 63];
        at[2] = alphabet[(bits >> 6) & 63];
        at[3] = alphabet[bits & 63];
        at += 4;
        // A line holds 54 input bytes. The closing line feed is added regardless, so exactly 54
        // bytes end in two line feeds, and empty input gives a single one.
        if (group % kGroupsPerLine == 0) *at++ = '\n';
    }
    const size_t rest = bytes.size() % 3;
    if (rest != 0) {
        // The missing bytes count as zero bits: the single byte "A" (0x41) gives sextets 16 and
        // 16, so "QQ==".
        const uint32_t bits = (uint32_t{in[0]} << 16) | (rest == 2 ? uint32_t{in[1]} << 8 : 0);
        at[0] = alphabet[bits >> 18];
        at[1] = alphabet[(bits >> 12) & 63];
        at[2] = rest == 2 ? alphabet[(bits >> 6) & 63] : '=';
        at[3] = '=';
        at += 4;
    }
    *at++ = '\n';
    out.resize(static_cast<size_t>(at - out.data()));
    return out;
}

std::string base64Decode(std::string_view text) {
    // libb64's decoder, written here without its call per character: every request payload goes
    // through it. As there, whatever is not of the alphabet ('=', line feeds, any other byte) is
    // skipped, and bits short of a whole byte at the end are dropped. The tests hold it to libb64.
    static const auto values = [] {
        std::array<int8_t, 256> table{};
        table.fill(-1);
        const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
        return table;
    }();
    std::string out(text.size() / 4 * 3 + 3, '\0');
    char* at = out.data();
    uint32_t bits = 0;
    int held = 0;  // sextets in bits
    for (char c : text) {
        const int value = values[static_cast<unsigned char>(c)];
        if (value < 0) continue;
        bits = (bits << 6) | static_cast<uint32_t>(value);
        if (++held == 4) {
            at[0] = static_cast<char>(bits >> 16);
            at[1] = static_cast<char>(bits >> 8);
            at[2] = static_cast<char>(bits);
            at += 3;
            bits = 0;
            held = 0;
        }
    }
    // Two sextets hold 12 bits, shifted by 4 for one byte; three hold 18, shifted by 10 and then
    // by 2 for two bytes. A lone sextet is too short for a byte and is dropped.
    if (held >= 2) *at++ = static_cast<char>(bits >> (held * 6 - 8));
    if (held == 3) *at++ = static_cast<char>(bits >> 2);
    out.resize(static_cast<size_t>(at - out.data()));
    return out;
}

// Breaks up "S128/" and "S128*" with a line feed, so neither is left in the result: "S128/x"
// becomes "S128", a line feed, "/x". In Base64 text this does not change the content, as
// base64Decode skips line feeds.
std::string guardAesMarkers(std::string text) {
    size_t at = 0;
    while ((at = text.find("S128", at)) != std::string::npos) {
        at += 4;
        if (at < text.size() && (text[at] == '/' || text[at] == '*')) text.insert(at, 1, '\n');
    }
    return text;
}

// Padding always adds at least one byte, so 16 bytes of plain text become 32 of cipher and 64 hex
// digits, and empty text still gives 32 digits.
std::optional<std::string> aesEncryptHex(std::string_view plain, std::string_view key) {
    auto cipher = runCipher(plain, key, true);
    if (!cipher) return std::nullopt;
    std::string hex;
    hex.reserve(cipher->size() * 2);
    for (char ch : *cipher) {
        auto c = static_cast<unsigned char>(ch);
        hex.push_back(kHexUpper[c >> 4]);
        hex.push_back(kHexUpper[c & 15]);
    }
    return hex;
}

std::optional<std::string> aesDecryptHex(std::string_view hex, std::string_view key) {
    // Stricter than the other decoders: one wrong character refuses the whole text. Empty text is
    // refused since encryption always gives at least one block.
    if (hex.size() % 2 != 0 || hex.empty()) return std::nullopt;
    std::string cipher;
    cipher.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        int high = hexValue(hex[i]);
        int low = hexValue(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        cipher.push_back(static_cast<char>(high * 16 + low));
    }
    return runCipher(cipher, key, false);
}

}  // namespace server
