/*
 * Holds the bytes on the wire to fixed examples and to second opinions. Messages are built in
 * layers, a document with percent-coded attributes, a payload made from it, and an envelope around
 * that, and the first tests compare the finished bodies with worked ones. The same bodies then go
 * through a server, whose clock and settings must match the examples for the replies to be equal.
 * The coding tests set base64 against libb64 and try the percent and AES coding on small inputs.
 * The parse tests go the other way, from envelope to payload and from document to rows.
 */
#include <gtest/gtest.h>

extern "C" {
#include <b64/cdecode.h>
#include <b64/cencode.h>
}

#include "server/PayloadCoding.h"
#include "server/Wire.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/WireExamples.h"

namespace servertest {
namespace {

using wire_examples::kGameInfoPlainReply;
using wire_examples::kGameInfoReply;
using wire_examples::kGameInfoRequest;
using wire_examples::kGoldenAuthId;
using wire_examples::kLoginReply;
using wire_examples::kLoginRequest;

TEST(WireGolden, ClientWritersGiveTheWorkedRequests) {
    server::ServerConfig config = exampleConfig();
    std::string gameInfo = clientBody(
        "gameinfo",
        {{"appid", "com.quorvix.mlw"}, {"gameid", "100000000"}, {"marketid", "1"}, {"pkcount", "0"}}, {}, 1,
        config);
    EXPECT_EQ(gameInfo, kGameInfoRequest);
    // Equality alone would still pass if the writer and the shared example changed together. The
    // size pins the example itself.
    EXPECT_EQ(gameInfo.size(), 475u);
    std::string login = clientBody("login",
                                   {{"appid", "com.quorvix.mlw"},
                                    {"authtype", "1"},
                                    {"gameid", "100000000"},
                                    {"gamever", "7"},
                                    {"loginid", "g0123456789"},
                                    {"loginps", "TEST_PASSWORD_16"},
                                    {"marketid", "1"},
                                    {"pkcount", "1"}},
                                   {}, 1, config);
    EXPECT_EQ(login, kLoginRequest);
    EXPECT_EQ(login.size(), 566u);
}

TEST(WireGolden, ReplyBuilderGivesTheWorkedReplies) {
    server::PayloadKeys keys;
    // error and time come first, then the parameters in name order, so GM_DOWNURL precedes GM_VER
    // although it is passed second. The colons and the blank in the time are percent-coded, while
    // its dashes and dot stay.
    std::string inner =
        server::buildReplyDocument("gameinfo", "default", 0, "2024-05-20 09:30:00.250",
                                   {{"GM_VER", "7"}, {"GM_DOWNURL", "http://127.0.0.1:8080/download"}}, {});
    EXPECT_EQ(inner,
              "<gameinfo error=\"0\" time=\"2024-05-20%2009%3A30%3A00.250\" "
              "GM_DOWNURL=\"http%3A%2F%2F127.0.0.1%3A8080%2Fdownload\" GM_VER=\"7\"></gameinfo>");
    EXPECT_EQ(inner.size(), 133u);
    std::string payload;
    ASSERT_TRUE(server::encodeReplyPayload(inner, server::PayloadForm::Base64, keys, payload));
    std::string body = server::buildReplyEnvelope("gameinfo", "http://ns.example", payload);
    EXPECT_EQ(body, kGameInfoReply);
    // The 133 bytes of the document become 180 base64 characters, 3 line feeds and the 5 of
    // "S064/", 188 in all. The plain form below is the 133 plus 3 more for each of its four angle
    // brackets, 145. That is the 43 bytes between 445 and 402.
    EXPECT_EQ(body.size(), 445u);
    ASSERT_TRUE(server::encodeReplyPayload(inner, server::PayloadForm::Plain, keys, payload));
    body = server::buildReplyEnvelope("gameinfo", "http://ns.example", payload);
    EXPECT_EQ(body, kGameInfoPlainReply);
    EXPECT_EQ(body.size(), 402u);

    inner = server::buildReplyDocument(
        "login", "default", 0, "2024-05-20 09:30:00.250",
        {{"authid", kGoldenAuthId}, {"authseq", "1000001"}, {"firstlogin", "1"}}, {});
    EXPECT_EQ(inner.size(), 137u);
    ASSERT_TRUE(server::encodeReplyPayload(inner, server::PayloadForm::Base64, keys, payload));
    body = server::buildReplyEnvelope("login", "http://ns.example", payload);
    EXPECT_EQ(body, kLoginReply);
    EXPECT_EQ(body.size(), 443u);

    EXPECT_EQ(server::buildReplyDocument("itemsdata", "item", 10003, "2024-05-20 09:30:00.250", {}, {}),
              "<itemsdata error=\"10003\" time=\"2024-05-20%2009%3A30%3A00.250\"></itemsdata>");
}

TEST(WireGolden, RequestDocumentsOfTheMoreVectors) {
    std::string items = server::buildRequestDocument(
        "itemsdata", "item", {{"authid", kGoldenAuthId}, {"pkcount", "2"}},
        {{{"itemattr", "0"}, {"itemcount", "500"}, {"itemid", "1001"}, {"itemtype", "1"}, {"operator", "1"}}},
        false);
    EXPECT_EQ(items,
              "<itemsdata authid=\"9f3c2a7d5e814b06a1c4e2f7b3d90a58\" pkcount=\"2\"><item itemattr=\"0\" "
              "itemcount=\"500\" itemid=\"1001\" itemtype=\"1\" operator=\"1\"></item></itemsdata>");
    EXPECT_EQ(items.size(), 159u);
    // The last argument turns the angle brackets into entities and leaves the quotes alone. The
    // Method parameter is dropped from the attributes, as the element's own name already says it.
    EXPECT_EQ(
        server::buildRequestDocument("ranksinfo", "rank",
                                     {{"Method", "ranksinfo"}, {"authid", "A"}, {"pkcount", "5"}}, {}, true),
        "&lt;ranksinfo authid=\"A\" pkcount=\"5\"&gt;&lt;/ranksinfo&gt;");
}

class GoldenExchange : public ServerTest {};

TEST_F(GoldenExchange, GameInfoRequestGetsTheWorkedReply) {
    Reply reply = sendRaw("/ZelbServer/services/Auth?wsdl", kGameInfoRequest);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, kGameInfoReply);
}

TEST_F(GoldenExchange, GameInfoAtLevelZeroGetsThePlainReply) {
    std::string body = clientBody(
        "gameinfo",
        {{"appid", "com.quorvix.mlw"}, {"gameid", "100000000"}, {"marketid", "1"}, {"pkcount", "0"}}, {}, 0,
        m_config);
    // Makes sure the request really went out in the plain form. The reply takes its form from the
    // request, so a base64 request would not get the plain example back.
    EXPECT_NE(body.find("&lt;gameinfo appid=\"com.quorvix.mlw\""), std::string::npos);
    Reply reply = sendRaw("/ZelbServer/services/Auth?wsdl", body);
    EXPECT_EQ(reply.body, kGameInfoPlainReply);
}

TEST_F(GoldenExchange, LoginRequestGetsTheWorkedReplyForANewAccount) {
    Reply raw = sendRaw("/ZelbServer/services/Auth?wsdl", kLoginRequest);
    Reply reply = parseReply(raw.status, raw.body, "login", m_config);
    ASSERT_EQ(reply.error(), 0);
    std::string authId = reply.param("authid");
    ASSERT_EQ(authId.size(), 32u);
    EXPECT_EQ(authId.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Every byte but the auth id (which comes from the draws) is the worked reply's.
    std::string document = reply.document;
    // The id cannot be swapped in the raw body, where base64 hides it. It is replaced in the
    // decoded document by the example's id, also 32 characters long, and the document is then
    // encoded and wrapped again.
    document.replace(document.find(authId), authId.size(), kGoldenAuthId);
    std::string payload;
    ASSERT_TRUE(server::encodeReplyPayload(document, server::PayloadForm::Base64, {}, payload));
    EXPECT_EQ(server::buildReplyEnvelope("login", "http://ns.example", payload), kLoginReply);
}

TEST(PayloadCoding, Base64LayoutFollowsLibb64) {
    struct Case {
        size_t bytes;
        std::vector<size_t> lineLengths;  // characters between line feeds, the final LF included
    };
    // A full line is 72 characters, made from 54 bytes, and gets its line feed at once; another
    // feed closes the text. So 54 bytes end in an empty line, {72, 0}, while 53 fill their 72
    // characters with padding and get the closing feed alone, {72}.
    const Case cases[] = {
        {0, {0}}, {3, {4}}, {53, {72}}, {54, {72, 0}}, {55, {72, 4}}, {107, {72, 72}}, {108, {72, 72, 0}},
    };
    for (const Case& c : cases) {
        std::string input(c.bytes, 'x');
        std::string encoded = server::base64Encode(input);
        std::vector<size_t> lines;
        size_t start = 0;
        for (size_t at = encoded.find('\n'); at != std::string::npos; at = encoded.find('\n', start)) {
            lines.push_back(at - start);
            start = at + 1;
        }
        EXPECT_EQ(start, encoded.size()) << c.bytes << " bytes: text after the last line feed";
        EXPECT_EQ(lines, c.lineLengths) << c.bytes << " bytes";
        EXPECT_EQ(server::base64Decode(encoded), input);
    }
    EXPECT_EQ(server::base64Encode("abc"), "YWJj\n");
}

TEST(PayloadCoding, Base64EncoderWritesWhatLibb64Writes) {
    // Every length over several lines, every byte value, both partial groups.
    std::string input;
    uint32_t state = 12345;
    for (size_t length = 0; length <= 400; ++length) {
        // Room for 4 characters per full group of 3 bytes, one line feed per 54 bytes, and 8 more
        // for a partial group and the closing feed. At 400 bytes that is 532 + 7 + 8 = 547, and
        // 544 are written.
        std::string expected(length / 3 * 4 + length / 54 + 8, '\0');
        base64_encodestate libb64;
        base64_init_encodestate(&libb64);
        int written =
            base64_encode_block(input.data(), static_cast<int>(input.size()), expected.data(), &libb64);
        written += base64_encode_blockend(expected.data() + written, &libb64);
        expected.resize(static_cast<size_t>(written));
        ASSERT_EQ(server::base64Encode(input), expected) << length << " bytes";
        state = state * 1103515245u + 12345u;
        // The input grows by one byte a round, so its size equals length. The first 256 bytes are
        // the values 0 to 255 in order, the rest the top byte of the generator's state.
        input.push_back(static_cast<char>(length < 256 ? length : state >> 24));
    }
}

TEST(PayloadCoding, Base64DecoderSkipsLineFeedsAndPaddingAnywhere) {
    EXPECT_EQ(server::base64Decode("YW\nJj\nZG=Vm\n"), "abcdef");
    EXPECT_EQ(server::base64Decode("=Y=W=J=j="), "abc");
    EXPECT_EQ(server::base64Decode(""), "");
}

TEST(PayloadCoding, Base64DecoderReadsWhatLibb64Reads) {
    // Encoded texts of every length, cut anywhere, with stray bytes of every value put in.
    uint32_t state = 777;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 24;
    };
    for (int round = 0; round < 600; ++round) {
        std::string bytes(static_cast<size_t>(next() % 90), '\0');
        for (char& c : bytes) c = static_cast<char>(next());
        std::string text = server::base64Encode(bytes);
        // Cuts up to five characters, and fewer than the text has. The text is never empty here,
        // since even no bytes encode to one line feed, so the remainder is not taken by zero.
        text.resize(text.size() - next() % std::min<size_t>(text.size(), 6));
        for (uint32_t stray = next() % 6; stray > 0; --stray) {
            // Rounds 0 to 255 use their own number as the stray byte, later rounds a drawn one.
            // The + 1 allows a place after the last character.
            text.insert(text.begin() + next() % (text.size() + 1), static_cast<char>(round < 256 ? round : next()));
        }
        std::string expected(text.size() / 4 * 3 + 3, '\0');
        base64_decodestate libb64;
        base64_init_decodestate(&libb64);
        int written = base64_decode_block(text.data(), static_cast<int>(text.size()), expected.data(), &libb64);
        expected.resize(static_cast<size_t>(written));
        ASSERT_EQ(server::base64Decode(text), expected) << "round " << round;
    }
}

TEST(PayloadCoding, PercentCodingTables) {
    // Letters, digits, dash and dot stay as they are; underscore and tilde are coded, unlike in
    // common URL coding. A blank becomes %20, not a plus, and coding goes byte by byte, so the two
    // bytes of one UTF-8 letter give two escapes.
    const std::pair<const char*, const char*> encode[] = {
        {"Abc-1.2", "Abc-1.2"}, {"a b&c", "a%20b%26c"}, {"", ""},     {"_~*/:+", "%5F%7E%2A%2F%3A%2B"},
        {"\xC3\xA9", "%C3%A9"}, {"\"<>", "%22%3C%3E"},  {"%", "%25"}, {" a b ", "%20a%20b%20"},
    };
    for (const auto& [plain, coded] : encode) EXPECT_EQ(server::percentEncode(plain), coded) << plain;
    // Hex digits count in either case, and a plus stays a plus. An escape that is cut short or not
    // hex is kept as text instead of failing.
    const std::pair<const char*, const char*> decode[] = {
        {"a%20b", "a b"}, {"%41%6a", "Aj"}, {"a+b", "a+b"},         {"100%", "100%"},
        {"%G1", "%G1"},   {"%4", "%4"},     {"%C3%A9", "\xC3\xA9"},
    };
    for (const auto& [coded, plain] : decode) EXPECT_EQ(server::percentDecode(coded), plain) << coded;
}

TEST(PayloadCoding, AesMarkerGuardBreaksEveryStrayMarker) {
    // A line feed goes between S128 and a following slash or star, which breaks the marker but is
    // skipped by the base64 decoder. S128 before anything else is left alone.
    EXPECT_EQ(server::guardAesMarkers("abS128/cdS128*S128xS128"), "abS128\n/cdS128\n*S128xS128");
    // Base64 of these bytes holds "S128/"; the guarded payload must not, and must decode the same.
    const std::string document = std::string("<a b=\"") + "K]\xBC\xFC  " + "\"></a>";
    std::string raw = server::base64Encode(document);
    ASSERT_NE(raw.find("S128/"), std::string::npos);
    std::string payload;
    ASSERT_TRUE(server::encodeReplyPayload(document, server::PayloadForm::Base64, {}, payload));
    EXPECT_EQ(payload.find("S128/"), std::string::npos);
    EXPECT_EQ(server::base64Decode(payload.substr(5)), document);
}

TEST(PayloadCoding, AesRoundTripInUpperCaseHex) {
    auto cipher = server::aesEncryptHex("<a></a>", "abcdef1234ABCDEF");
    ASSERT_TRUE(cipher);
    // The seven bytes are padded to 16, and each byte takes two hex digits. Failures below, such
    // as an odd number of digits or a key of five characters, come back as an empty optional.
    EXPECT_EQ(cipher->size(), 32u);  // one padded block
    EXPECT_EQ(cipher->find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(server::aesDecryptHex(*cipher, "abcdef1234ABCDEF").value_or(""), "<a></a>");
    EXPECT_FALSE(server::aesDecryptHex(*cipher, "0000000000000000"));
    EXPECT_FALSE(server::aesDecryptHex("ABC", "abcdef1234ABCDEF"));
    EXPECT_FALSE(server::aesEncryptHex("x", "short"));
}

TEST(WireParse, EnvelopesReadTheSameInTheClientsFormAndAnyOther) {
    const std::string ns = "http://ns.example";
    auto client = [&](const std::string& method, const std::string& payload) {
        return server::buildRequestEnvelope(method, ns, payload);
    };
    const std::string level1 =
        "S064/PGdhbWVpbmZvIGFwcGlkPSJjb20ucXVvcnZpeC5tbHciIGdhbWVpZD0iMTAwMDAwMDAwIiBt\nYXJr\n";
    std::string spaced = client("itemsinfo", "S064/AB");
    spaced.replace(spaced.find(" id="), 4, "  id=");
    std::string prefixed = client("itemsinfo", "S064/AB");
    for (const char* name : {"v:Envelope", "v:Header", "v:Body"}) {
        // Each replacement turns one "v:" into "soap:", after which that place no longer matches,
        // so the loop ends once the opening and closing tags are all renamed.
        for (size_t at; (at = prefixed.find(name)) != std::string::npos;) prefixed.replace(at, 2, "soap:");
    }
    struct Case {
        const char* what;
        std::string body;
        bool ok;
        std::string method;
        std::string payload;
    };
    // A payload of nothing but blanks reads as empty, yet a leading blank before real text is
    // kept. In the last case the length 8 is given by hand, because a string made from the bare
    // literal would stop at the NUL.
    const Case cases[] = {
        {"client, level 1", client("gameinfo", level1), true, "gameinfo", level1},
        {"client, empty payload", client("logout", ""), true, "logout", ""},
        {"method with a digit", client("items2info", "S064/AB"), true, "items2info", "S064/AB"},
        {"level 0: entities decoded once", client("gameinfo", "&lt;gameinfo a=\"1\"&gt;&lt;/gameinfo&gt;"),
         true, "gameinfo", "<gameinfo a=\"1\"></gameinfo>"},
        {"CR LF becomes LF", client("gameinfo", "S064/AB\r\nCD"), true, "gameinfo", "S064/AB\nCD"},
        {"leading blank kept", client("gameinfo", " S064/AB"), true, "gameinfo", " S064/AB"},
        {"blank only", client("gameinfo", "\n"), true, "gameinfo", ""},
        {"other spacing", spaced, true, "itemsinfo", "S064/AB"},
        {"other prefix", prefixed, true, "itemsinfo", "S064/AB"},
        {"entity in the namespace", server::buildRequestEnvelope("gameinfo", "http://a&amp;b", "S064/AB"),
         true, "gameinfo", "S064/AB"},
        {"line feed after the envelope", client("gameinfo", "S064/AB") + "\n", true, "gameinfo", "S064/AB"},
        {"closing tag of another method",
         client("gameinfo", "S064/AB")
             .replace(client("gameinfo", "S064/AB").find("</gameinfo>"), 11, "</login>"),
         false, "", ""},
        {"NUL in the payload", client("gameinfo", std::string("S064/A\0B", 8)), false, "", ""},
    };
    for (const Case& c : cases) {
        server::Envelope envelope = server::parseEnvelope(c.body);
        EXPECT_EQ(envelope.ok, c.ok) << c.what << ": " << envelope.error;
        if (!c.ok) continue;
        EXPECT_EQ(envelope.method, c.method) << c.what;
        EXPECT_EQ(envelope.payload, c.payload) << c.what;
    }
}

TEST(WireParse, DocumentLimitsAndRowElement) {
    server::Document document;
    std::string error;
    EXPECT_TRUE(server::parseDocument("<itemsinfo a=\"1\"><item b=\"%41\"></item><other/><item/></itemsinfo>",
                                      "itemsinfo", "item", document, error));
    // The element named other is passed over, while the empty item still counts as a row without
    // attributes. Below, 1001 rows or 257 attributes on one element make the whole document fail.
    ASSERT_EQ(document.rows.size(), 2u);
    EXPECT_EQ(document.rows[0].at("b"), "A");
    EXPECT_TRUE(document.rows[1].empty());
    server::Document wrongRoot;
    EXPECT_FALSE(server::parseDocument("<login></login>", "itemsinfo", "item", wrongRoot, error));
    std::string many = "<itemsdata>";
    for (int i = 0; i < 1001; ++i) many += "<item></item>";
    many += "</itemsdata>";
    server::Document tooMany;
    EXPECT_FALSE(server::parseDocument(many, "itemsdata", "item", tooMany, error));
    std::string wide = "<itemsdata";
    for (int i = 0; i < 257; ++i) wide += " a" + std::to_string(i) + "=\"1\"";
    wide += "></itemsdata>";
    server::Document tooWide;
    EXPECT_FALSE(server::parseDocument(wide, "itemsdata", "item", tooWide, error));
}

TEST(WireParse, TheClientsOwnFormReadsAsTheXmlReaderReadsIt) {
    // Each document as it stands (the client's form is read without the XML reader) and behind an
    // XML declaration (which sends it to the reader) must read the same, or fail both ways.
    const char* documents[] = {
        "<itemsinfo authid=\"abc\" category=\"0\" pkcount=\"2\" value=\"0\"></itemsinfo>",
        "<itemsinfo a=\"1\"/>",
        "<itemsinfo></itemsinfo>",
        "<itemsdata a=\"%41%20b\"><item x=\"1\" y=\"\"></item><item/><item z=\"2\"/></itemsdata>",
        "<itemsdata><item a=\"1\"></item><other b=\"2\"></other><item c=\"3\"></item></itemsdata>",
        "<itemsdata a=\"1\" a=\"2\"></itemsdata>",
        "<itemsdata a=\"x&amp;y\" b=\"<\"></itemsdata>",
        "<itemsdata a=\"1\"  b=\"2\" c = \"3\" d='4'></itemsdata>",
        "<itemsdata a=\"1\"><item>text</item></itemsdata>",
        "<itemsdata a=\"1\"> <item/> </itemsdata> ",
        "<itemsdata a=\"1\"><item></itemX></itemsdata>",
        "<itemsdata a=\"1\"><item/></itemsdata><extra/>",
        "<itemsdata a=\"1\"><item/>",
        "<itemsdataX a=\"1\"></itemsdataX>",
        "<itemsdata _a=\"1\" b.c=\"2\" d-e=\"3\"></itemsdata>",
        "<itemsdata a=\"=,!();@~*+/:\"></itemsdata>",
    };
    for (const std::string text : documents) {
        const std::string method = text.rfind("<itemsinfo", 0) == 0 ? "itemsinfo" : "itemsdata";
        server::Document direct, read;
        std::string directError, readError;
        const bool directOk = server::parseDocument(text, method, "item", direct, directError);
        const bool readOk =
            server::parseDocument("<?xml version=\"1.0\"?>" + text, method, "item", read, readError);
        ASSERT_EQ(directOk, readOk) << text;
        // These comparisons also run where both reads failed, so whatever a failed read leaves in
        // its document must be the same both ways. The error texts are not compared.
        EXPECT_EQ(direct.method, read.method) << text;
        EXPECT_EQ(direct.params, read.params) << text;
        EXPECT_EQ(direct.rows, read.rows) << text;
    }
    // Every child is a row where the method names no row element.
    server::Document any;
    std::string error;
    ASSERT_TRUE(server::parseDocument("<serverversion><a x=\"1\"/><b/></serverversion>", "serverversion", "", any,
                                      error));
    EXPECT_EQ(any.rows.size(), 2u);
}

}  // namespace
}  // namespace servertest
