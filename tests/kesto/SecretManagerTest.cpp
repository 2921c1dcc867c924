/*
 * Checks the three codings that requests and replies are built on: percent coding, Base64 and AES.
 * Percent coding maps string to string, while Base64 writes into a caller's buffer, ends it with a
 * zero and returns the count without that zero. AES is handed on to a Java class named by the
 * configuration, here a fake that records its calls, so those tests look at the arguments that
 * arrived as well as the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "kesto/KestoConfig.h"
#include "kesto/SecretManager.h"
#include "platform/FakeJavaSide.h"
#include "platform/JavaClasses.h"
#include "platform/Settings.h"
#include "tests/kesto/KestoFixture.h"

namespace {

using Kesto::SecretManager;
using SecretManagerTest = kesto_test::KestoFixture;

// Coding goes byte by byte with upper-case hex. Underscore and tilde are coded too, though URLs
// allow them bare, and a blank becomes %20, never a plus.
TEST_F(SecretManagerTest, PercentCodingKeepsOnlyLettersDigitsDashAndDot) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"", ""},
        {"Abc-1.2", "Abc-1.2"},
        {"ABCXYZ abcxyz 0189", "ABCXYZ%20abcxyz%200189"},
        {"a b&c", "a%20b%26c"},
        {"_~*", "%5F%7E%2A"},
        {"/:+", "%2F%3A%2B"},
        {"\"<>'=", "%22%3C%3E%27%3D"},
        {"%", "%25"},
        {"{a=1, b=2}", "%7Ba%3D1%2C%20b%3D2%7D"},
        {"TEST_PASSWORD_16", "TEST%5FPASSWORD%5F16"},
        {"\xC3\xA9", "%C3%A9"},                         // é in UTF-8: upper-case hex
        {std::string("\x00\x1F\x7F", 3), "%00%1F%7F"},  // control bytes
        {"\x80\xFF", "%80%FF"},
        {"\n\t", "%0A%09"},
    };
    for (const Case& c : cases) EXPECT_EQ(SecretManager::encryptURL(c.in), c.out) << c.in;
}

TEST_F(SecretManagerTest, PercentCodingOfEveryByteReadsBack) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    std::string coded = SecretManager::encryptURL(all);
    EXPECT_EQ(coded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-.%"),
              std::string::npos);
    // The kept bytes are 26 + 26 + 10 + 2 = 64, so the result is 64 + 192 * 3 = 640 characters.
    EXPECT_EQ(coded.size(), 64u + 256u * 3 - 64u * 3);  // 64 bytes kept, 192 coded
    // Every byte but the zero, which ends a text, reads back.
    EXPECT_EQ(SecretManager::decryptURL(coded), "");
    // The text starts with "%00", which ends the value at once; skipping its three characters
    // leaves bytes 1 to 255.
    EXPECT_EQ(SecretManager::decryptURL(coded.substr(3)), all.substr(1));
}

TEST_F(SecretManagerTest, PercentDecodingReadsPlusAsBlankAndKeepsStrayPercents) {
    struct Case {
        std::string in;
        std::string out;
    };
    // A percent without two hex digits stays as it is and reading goes on behind it, so "%%41"
    // gives "%A". Decoding is a single pass: the plus made from "%2B" is not turned into a blank.
    const Case cases[] = {
        {"", ""},
        {"a+b%41%6a", "a bAj"},
        {"100%", "100%"},
        {"%G1", "%G1"},
        {"%4", "%4"},
        {"%%41", "%A"},
        {"%2B+%2b", "+ +"},
        {"%C3%A9", "\xC3\xA9"},
        {"2024-05-20%2009%3A30%3A00.250", "2024-05-20 09:30:00.250"},
        {"http%3A%2F%2F127.0.0.1%3A8080%2Fdownload", "http://127.0.0.1:8080/download"},
        // Zero-terminated text: a coded or a raw zero ends the value.
        {"%00x", ""},
        {"ab%00cd", "ab"},
        {"a+b%41%00%42", "a bA"},
        {std::string("ab\0%41", 6), "ab"},
    };
    for (const Case& c : cases) EXPECT_EQ(SecretManager::decryptURL(c.in), c.out) << c.in;
}

TEST_F(SecretManagerTest, Base64KeepsTheLineFeedsOfItsLayout) {
    struct Case {
        std::size_t bytes;
        std::size_t chars;  // including the line feeds
        std::size_t feeds;
    };
    // A line feed after every 72 characters of complete groups, and one at the end; a padded last
    // group never ends a line.
    const Case cases[] = {{0, 1, 1}, {3, 5, 1}, {53, 73, 1}, {54, 74, 2}, {55, 78, 2}, {161, 219, 3}};
    // 54 bytes are 18 complete groups, 72 characters, so they get a line feed there and another at
    // the end: 74. 53 bytes also fill 72 characters, but their last group is padded, so just the
    // final feed follows: 73. Empty input still gives one feed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::string input(c.bytes, 'x');
        char out[512];
        std::size_t n = SecretManager::encryptBASE64(input.data(), input.size(), out, sizeof out);
        std::string text(out, n);
        EXPECT_EQ(n, c.chars);
        EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), c.feeds);
        EXPECT_EQ(text.back(), '\n');
        // At 53 bytes index 72 holds the final feed; from 54 bytes on it is the feed of the first
        // full line.
        if (c.bytes >= 54) {
            EXPECT_EQ(text[72], '\n');
        }
    }
    char out[16];
    ASSERT_EQ(SecretManager::encryptBASE64("abc", 3, out, sizeof out), 5u);
    EXPECT_STREQ(out, "YWJj\n");
}

TEST_F(SecretManagerTest, Base64CutsToTheBufferAndStaysTerminated) {
    // Filled beforehand, so the zero at the end must come from the call. Four places hold three
    // characters and the zero, and the fourth character and the line feed are dropped.
    char out[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(SecretManager::encryptBASE64("abc", 3, out, sizeof out), 3u);
    EXPECT_STREQ(out, "YWJ");
    char small[3];
    EXPECT_EQ(SecretManager::decryptBASE64("YWJj", small, sizeof small), 2u);
    EXPECT_STREQ(small, "ab");
    // With no room or no buffer there is no place even for the zero, and the result is 0.
    EXPECT_EQ(SecretManager::encryptBASE64("abc", 3, out, 0), 0u);
    EXPECT_EQ(SecretManager::decryptBASE64("YWJj", nullptr, 8), 0u);
}

TEST_F(SecretManagerTest, Base64DecodingSkipsLineFeeds) {
    std::string input;
    for (int i = 0; i < 200; ++i) input.push_back(static_cast<char>('A' + i % 26));
    char coded[400];
    std::size_t n = SecretManager::encryptBASE64(input.data(), input.size(), coded, sizeof coded);
    std::string withFeeds(coded, n);
    std::string without = withFeeds;
    without.erase(std::remove(without.begin(), without.end(), '\n'), without.end());
    // Guards the test itself: without feeds in the first text, both decodings would get the same
    // input.
    ASSERT_NE(withFeeds, without);
    char a[256], b[256];
    std::size_t na = SecretManager::decryptBASE64(withFeeds, a, sizeof a);
    std::size_t nb = SecretManager::decryptBASE64(without, b, sizeof b);
    EXPECT_EQ(std::string(a, na), input);
    EXPECT_EQ(std::string(b, nb), input);
}

TEST_F(SecretManagerTest, AesGoesToTheJavaClassWithKeyFirst) {
    using platform::FakeJavaSide;
    platform::Settings::instance().set("KestoDefaultKey", "defaultkey16char");

    // An empty key with length 0 selects the KestoDefaultKey setting.
    EXPECT_EQ(SecretManager::_encryptAES128("<a></a>", "", 0),
              FakeJavaSide::encrypt("defaultkey16char", "<a></a>"));
    EXPECT_EQ(SecretManager::_encryptAES128("t", "0123456789abcdef", 16),
              FakeJavaSide::encrypt("0123456789abcdef", "t"));
    std::string cipher = FakeJavaSide::encrypt("defaultkey16char", "plain");
    EXPECT_EQ(SecretManager::_decryptAES128(cipher, "", 0), "plain");

    // Copied before the cut-key call further down, so it holds two encryptions. The expected texts
    // made with FakeJavaSide::encrypt() are not recorded as calls.
    auto encrypts = javaSide().callsOf(platform::kEncrypt);
    auto decrypts = javaSide().callsOf(platform::kDecrypt);
    ASSERT_EQ(encrypts.size(), 2u);
    ASSERT_EQ(decrypts.size(), 1u);
    EXPECT_EQ(encrypts[0].cls, "com.hestrel.Kesto");
    EXPECT_EQ(encrypts[0].signature, "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    EXPECT_EQ(encrypts[0].args, (std::vector<std::string>{"defaultkey16char", "<a></a>"}));
    EXPECT_EQ(encrypts[1].args, (std::vector<std::string>{"0123456789abcdef", "t"}));
    EXPECT_EQ(decrypts[0].args, (std::vector<std::string>{"defaultkey16char", cipher}));
    // A key longer than its given length is cut to it.
    SecretManager::_encryptAES128("t", "0123456789abcdefXYZ", 16);
    // The key handed in has 19 characters; the Java side sees the first 16.
    EXPECT_EQ(javaSide().callsOf(platform::kEncrypt).back().args[0], "0123456789abcdef");
    // The keys never reach the log.
    for (const std::string& line : logLines()) {
        EXPECT_EQ(line.find("defaultkey16char"), std::string::npos);
        EXPECT_EQ(line.find("0123456789abcdef"), std::string::npos);
    }
}

TEST_F(SecretManagerTest, AesGivesEmptyTextWhenTheJavaClassIsMissing) {
    // The fake does not answer to this class name. Empty text is the sole sign of failure: no call
    // is recorded and no line is logged, so callers have to check the result.
    Kesto::KestoConfig::jniPackage = "com.hestrel.Other";
    EXPECT_EQ(SecretManager::_encryptAES128("t", "0123456789abcdef", 16), "");
    EXPECT_EQ(SecretManager::_decryptAES128("t", "0123456789abcdef", 16), "");
    EXPECT_TRUE(javaSide().calls().empty());
    EXPECT_TRUE(logLines().empty());
}

}  // namespace
