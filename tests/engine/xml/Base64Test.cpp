/*
 * Pins down the exact text that the engine's Base64 encoder writes and what its decoder accepts.
 * The encoder breaks the line after 72 characters and ends every result with one more line feed,
 * so even empty input gives a line feed. A table of payloads runs through both directions, and the
 * separate tests cover the line boundary, arbitrary bytes and characters outside the alphabet.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/xml/Base64.h"

namespace {

// The description also becomes the test's name, so it must stay distinct once everything but
// letters and digits is dropped.
struct Case {
    const char* what;
    std::string plain;
    std::string encoded;
};

// The payloads of the first requests and replies of a session, as the server reads and writes them.
const Case kCases[] = {
    {"empty", "", "\n"},
    {"three bytes", "abc", "YWJj\n"},
    {"gameinfo request",
     R"(<gameinfo appid="com.quorvix.mlw" gameid="100000000" marketid="1" pkcount="0"></gameinfo>)",
     "PGdhbWVpbmZvIGFwcGlkPSJjb20ucXVvcnZpeC5tbHciIGdhbWVpZD0iMTAwMDAwMDAwIiBt\n"
     "YXJrZXRpZD0iMSIgcGtjb3VudD0iMCI+PC9nYW1laW5mbz4=\n"},
    {"gameinfo reply",
     R"(<gameinfo error="0" time="2024-05-20%2009%3A30%3A00.250" )"
     R"(GM_DOWNURL="http%3A%2F%2F127.0.0.1%3A8080%2Fdownload" GM_VER="7"></gameinfo>)",
     "PGdhbWVpbmZvIGVycm9yPSIwIiB0aW1lPSIyMDI0LTA1LTIwJTIwMDklM0EzMCUzQTAwLjI1\n"
     "MCIgR01fRE9XTlVSTD0iaHR0cCUzQSUyRiUyRjEyNy4wLjAuMSUzQTgwODAlMkZkb3dubG9h\n"
     "ZCIgR01fVkVSPSI3Ij48L2dhbWVpbmZvPg==\n"},
    // 161 bytes: three full lines, the last one ended by the final line feed alone.
    {"login request",
     R"(<login appid="com.quorvix.mlw" authtype="1" gameid="100000000" gamever="7" )"
     R"(loginid="g0123456789" loginps="TEST%5FPASSWORD%5F16" marketid="1" pkcount="1"></login>)",
     "PGxvZ2luIGFwcGlkPSJjb20ucXVvcnZpeC5tbHciIGF1dGh0eXBlPSIxIiBnYW1laWQ9IjEw\n"
     "MDAwMDAwMCIgZ2FtZXZlcj0iNyIgbG9naW5pZD0iZzAxMjM0NTY3ODkiIGxvZ2lucHM9IlRF\n"
     "U1QlNUZQQVNTV09SRCU1RjE2IiBtYXJrZXRpZD0iMSIgcGtjb3VudD0iMSI+PC9sb2dpbj4=\n"},
    {"login reply",
     R"(<login error="0" time="2024-05-20%2009%3A30%3A00.250" )"
     R"(authid="9f3c2a7d5e814b06a1c4e2f7b3d90a58" authseq="1000001" firstlogin="1"></login>)",
     "PGxvZ2luIGVycm9yPSIwIiB0aW1lPSIyMDI0LTA1LTIwJTIwMDklM0EzMCUzQTAwLjI1MCIg\n"
     "YXV0aGlkPSI5ZjNjMmE3ZDVlODE0YjA2YTFjNGUyZjdiM2Q5MGE1OCIgYXV0aHNlcT0iMTAw\n"
     "MDAwMSIgZmlyc3Rsb2dpbj0iMSI+PC9sb2dpbj4=\n"},
};

class Base64Cases : public ::testing::TestWithParam<Case> {};

TEST_P(Base64Cases, EncodesWithLineFeedsAndDecodesBack) {
    const Case& c = GetParam();
    EXPECT_EQ(engine::base64Encode(c.plain), c.encoded);
    EXPECT_EQ(engine::base64Decode(c.encoded), c.plain);
}

INSTANTIATE_TEST_SUITE_P(Payloads, Base64Cases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Test names may not hold spaces, so "login reply" becomes
                             // "loginreply". The cast matters because isalnum() is undefined for
                             // negative values, which a plain char can have.
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST(Base64, LineEndsAfterSeventyTwoCharactersButNotOnAPaddedGroup) {
    // 53 bytes are 17 full groups and a padded one, 72 characters in all. The padded group gets no
    // line break of its own, so only the final line feed follows.
    const std::string encoded53 = engine::base64Encode(std::string(53, 'x'));
    ASSERT_EQ(encoded53.size(), 73u);
    EXPECT_EQ(encoded53.find('\n'), 72u);

    // 54 bytes are 18 full groups, again 72 characters, but now the full line is broken and the
    // final line feed comes on top: 72 + 2 = 74.
    const std::string encoded54 = engine::base64Encode(std::string(54, 'x'));
    ASSERT_EQ(encoded54.size(), 74u);
    EXPECT_EQ(encoded54.substr(72), "\n\n");
    EXPECT_EQ(encoded54.substr(0, 72).find('\n'), std::string::npos);
}

TEST(Base64, BinaryBytesSurviveARoundTrip) {
    std::string bytes;
    // 37 is odd, so 256 steps in a row visit every byte value once, zero included. The 1000 bytes
    // leave a remainder of one after the groups of three, so padding is covered too.
    for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 37 % 256);
    EXPECT_EQ(engine::base64Decode(engine::base64Encode(bytes)), bytes);
}

TEST(Base64, DecoderSkipsLineFeedsAndForeignCharacters) {
    // The line feed falls inside a group of four, so the decoder must carry a half-read group
    // across it.
    EXPECT_EQ(engine::base64Decode("YW\nJj\n"), "abc");
    EXPECT_EQ(engine::base64Decode("Y\xC3\xA9W J\rj"), "abc");
    EXPECT_EQ(engine::base64Decode(""), "");
}

}  // namespace
