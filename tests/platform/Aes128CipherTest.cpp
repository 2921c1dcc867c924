/*
 * Checks the AES-128 text cipher against fixed vectors, a long binary round trip and a table of
 * inputs it must refuse. Encryption turns plain bytes into upper-case hex and decryption turns hex
 * back into bytes, so most tests feed one into the other or compare both with known text. A
 * refusal shows as an empty result plus one log line, while the vector test also demands that
 * success logs nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/xml/Base64.h"
#include "platform/Aes128Cipher.h"
#include "tests/support/Harness.h"

namespace {

using platform::Aes128Cipher;
using Aes128CipherTest = engine::testing::Harness;

// Computed with: printf TEXT | openssl enc -aes-128-ecb -K <hex of KEY> | xxd -p -u
struct Vector {
    const char* key;
    std::string plain;
    const char* hex;
    const char* base64;  // the same bytes in Base64 (libb64 ends with a line feed), where known
};

// Padding fills the last block: "hello" is 5 bytes and becomes 16, or 32 hex digits; the
// 31-character gameinfo text needs one byte more and becomes 32, or 64 digits.
const Vector kVectors[] = {
    {"0123456789abcdef", "hello", "674C7EF38E78CABD9CEC9C125823A639", "Z0x+8454yr2c7JwSWCOmOQ==\n"},
    {"0123456789abcdef", "", "377222E061A924C591CD9C27EA163ED4", "N3Ii4GGpJMWRzZwn6hY+1A==\n"},
    // A whole block of text gains a whole block of padding.
    {"0123456789abcdef", "0123456789abcdef",
     "72727E881EDCFD0100A718687909B565377222E061A924C591CD9C27EA163ED4", nullptr},
    {"YELLOW SUBMARINE", R"(<gameinfo error="0"></gameinfo>)",
     "1826BA9B34E28D14CF16AB07AB667BF15A6C5F8A63CE21598FEE7A6D702353D7", nullptr},
};

std::string bytesOfHex(const std::string& hex) {
    std::string out;
    // Takes two digits a step, so "674C" gives the bytes 0x67 and 0x4C. A single digit left at the
    // end is dropped, and std::stoi throws on a pair that does not start with a hex digit.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

TEST_F(Aes128CipherTest, KnownVectorsBothWays) {
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(v.hex);
        EXPECT_EQ(Aes128Cipher::encrypt(v.key, v.plain), v.hex);
        EXPECT_EQ(Aes128Cipher::decrypt(v.key, v.hex), v.plain);
        if (v.base64) {
            EXPECT_EQ(engine::base64Encode(bytesOfHex(v.hex)), v.base64);
        }
    }
    EXPECT_TRUE(logLines().empty());
}

TEST_F(Aes128CipherTest, DecryptionTakesLowerCaseDigits) {
    EXPECT_EQ(Aes128Cipher::decrypt("0123456789abcdef", "67467f4737631836c4641ee098ca457c"), "hello");
}

TEST_F(Aes128CipherTest, ThousandBinaryBytesRoundTrip) {
    std::string text;
    // 131 is odd, so any 256 consecutive values of i give all 256 byte values, the zero byte
    // included: 0, 131, 6 and so on.
    for (int i = 0; i < 1000; ++i) text += static_cast<char>(i * 131 % 256);
    const std::string cipher = Aes128Cipher::encrypt("mlwdev2024DEVKEY", text);
    // 1000 bytes are padded to 63 blocks of 16, which is 1008, and each byte takes two hex digits.
    EXPECT_EQ(cipher.size(), 2u * 1008u);
    EXPECT_EQ(cipher.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(Aes128Cipher::decrypt("mlwdev2024DEVKEY", cipher), text);
}

struct Refusal {
    const char* what;
    bool encrypting;
    std::string key;
    std::string text;
};

TEST_F(Aes128CipherTest, RefusalsGiveEmptyTextAndALogLineWithoutKeyOrText) {
    const Refusal refusals[] = {
        {"15-character key", true, "0123456789abcde", "hello"},
        {"17-character key", true, "0123456789abcdefg", "hello"},
        {"empty key", false, "", "674C7EF38E78CABD9CEC9C125823A639"},
        {"odd text", false, "0123456789abcdef", "abc"},
        {"not hex", false, "0123456789abcdef", "674C7EF38E78CABD9CEC9C125823A6ZZ"},
        {"not a whole block", false, "0123456789abcdef", "674C7EF3"},
        {"empty cipher text", false, "0123456789abcdef", ""},
        {"wrong key, bad padding", false, "fedcba9876543210", "674C7EF38E78CABD9CEC9C125823A639"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        clearLog();
        const std::string result =
            r.encrypting ? Aes128Cipher::encrypt(r.key, r.text) : Aes128Cipher::decrypt(r.key, r.text);
        EXPECT_EQ(result, "");
        // An empty string can also be a valid decryption, so the log line is what marks a refusal.
        // The ASSERT guards the indexing below.
        ASSERT_EQ(logLines().size(), 1u);
        // Searching for an empty string succeeds at position 0, so the check would fail for the
        // case without a key.
        if (!r.key.empty()) {
            EXPECT_EQ(logLines()[0].find(r.key), std::string::npos);
        }
        // Very short texts such as "abc" are left out, as they could turn up in a message by
        // chance.
        if (r.text.size() > 3) {
            EXPECT_EQ(logLines()[0].find(r.text), std::string::npos);
        }
    }
}

}  // namespace
