/*
 * Follows a reply from the raw HTTP body to a filled packet. ReplyReader::unwrap finds the payload
 * inside the SOAP envelope, decodes or decrypts it according to its marker and puts the resulting
 * markup back in its place. SetData then looks for the element named after the packet's method,
 * copies its attributes into params and turns matching children into rows. Bad input raises no
 * error along this path; it only leaves the method element unfound. The keys and the game id come
 * from global settings, which a test must set before it unwraps.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/xml/Base64.h"
#include "kesto/packets/GameInfoPacket.h"
#include "kesto/packets/ItemsDataPacket.h"
#include "kesto/KestoConfig.h"
#include "kesto/packets/LoginPacket.h"
#include "kesto/ReplyReader.h"
#include "kesto/packets/ServerVersionPacket.h"
#include "platform/FakeJavaSide.h"
#include "platform/Settings.h"
#include "tests/kesto/KestoFixture.h"
#include "tests/kesto/WireExamples.h"

namespace {

using Kesto::ReplyReader;
using Kesto::TextMap;

using kesto_test::escapedMarkup;
using kesto_test::kGameInfoReplyDocument;
using kesto_test::replyEnvelope;

// Adds to the common fixture a shortcut that runs one body through both steps and hands back the
// packet.
class ReplyReaderTest : public kesto_test::KestoFixture {
protected:
    // Unwraps and fills a fresh packet of the given class, as the reply dispatch does.
    template <class Packet>
    static Packet read(const std::string& body, bool* found = nullptr) {
        // Construction already puts Method into params, so each expected map below contains it
        // even when the reply does not send it.
        Packet packet;
        packet.SetData(ReplyReader::unwrap(body));
        // Only meaningful after SetData, which is what looks for the element. Callers that do not
        // care leave the pointer null.
        if (found) *found = packet.hasMethodElement();
        return packet;
    }
};

// The worked replies, byte for byte as the server sends them.
TEST_F(ReplyReaderTest, GoldenReplies) {
    const std::string& gameInfoLevel1 = kesto_test::kGameInfoReply;
    const std::string& gameInfoPlain = kesto_test::kGameInfoPlainReply;
    // Ties the envelope helper to the worked reply: the other tests build their bodies with
    // replyEnvelope, so it has to produce the same bytes.
    ASSERT_EQ(gameInfoPlain, replyEnvelope("gameinfo", escapedMarkup(kGameInfoReplyDocument)));
    const std::string& loginLevel1 = kesto_test::kLoginReply;
    // The sizes guard the sample texts themselves. An accidental edit to a constant stops the test
    // here, before it can look like a parser failure.
    ASSERT_EQ(gameInfoLevel1.size(), 445u);
    ASSERT_EQ(gameInfoPlain.size(), 402u);
    ASSERT_EQ(loginLevel1.size(), 443u);

    const TextMap gameInfoParams{{"Method", "gameinfo"},
                                 {"error", "0"},
                                 {"time", "2024-05-20 09:30:00.250"},
                                 {"GM_DOWNURL", "http://127.0.0.1:8080/download"},
                                 {"GM_VER", "7"}};
    // The level 1 form and the plain form carry the same document, so both must give identical
    // params.
    for (const std::string* body : {&gameInfoLevel1, &gameInfoPlain}) {
        bool found = false;
        auto info = read<Kesto::GameInfoPacket>(*body, &found);
        EXPECT_TRUE(found);
        EXPECT_EQ(info.params, gameInfoParams);
        EXPECT_TRUE(info.rows.empty());
        EXPECT_EQ(info.getDownUrl(), "http://127.0.0.1:8080/download");
        // The method is read from the raw body, so a reply can be matched to its class before its
        // payload is unwrapped.
        EXPECT_EQ(ReplyReader::replyMethod(*body), "gameinfo");
    }
    // Unwrapping replaces only the payload: the envelope up to the opening return tag stays, the
    // document follows as real markup, and the closing tags come after it. The text before the
    // first "&lt;" of the plain reply is exactly that opening part.
    EXPECT_EQ(ReplyReader::unwrap(gameInfoLevel1), gameInfoPlain.substr(0, gameInfoPlain.find("&lt;")) +
                                                       kGameInfoReplyDocument +
                                                       "</ns:return></ns:gameinfoResponse>"
                                                       "</soapenv:Body></soapenv:Envelope>");

    auto login = read<Kesto::LoginPacket>(loginLevel1);
    EXPECT_EQ(login.getError(), 0);
    EXPECT_EQ(login.getAuthID(), "9f3c2a7d5e814b06a1c4e2f7b3d90a58");
    EXPECT_EQ(login.getAuthSeq(), "1000001");
    EXPECT_EQ(login.getFirstLogin(), 1);
    EXPECT_EQ(login.getTime(), "2024-05-20 09:30:00.250");

    // A server error arrives as an ordinary method element without children, so empty rows alone
    // do not tell a failure from an empty result; getError does.
    auto error = read<Kesto::ItemsDataPacket>(replyEnvelope(
        "itemsdata",
        escapedMarkup("<itemsdata error=\"10003\" time=\"2024-05-20%2009%3A30%3A00.250\"></itemsdata>")));
    EXPECT_EQ(error.getError(), 10003);
    EXPECT_TRUE(error.rows.empty());
}

// Only children named like the packet's row element are kept, in document order. Here that is
// item, so the "other" element is skipped and three of the four children become rows.
TEST_F(ReplyReaderTest, RowsAreTheChildrenOfTheRowElementsName) {
    const std::string document =
        "<itemsdata error=\"0\" time=\"t\"><item ITEM_ID=\"1001\" ITEM_CNT=\"500\"/><other ITEM_ID=\"9\"/>"
        "<item></item><item ITEM_ID=\"1002\" NAME=\"a%20b+c\" NOTE=\"cut%00here\"></item></itemsdata>";
    // The same document is sent once as escaped markup and once as base64 behind "S064/", and both
    // must give the same rows.
    for (const std::string& body : {replyEnvelope("itemsdata", escapedMarkup(document)),
                                    replyEnvelope("itemsdata", "S064/" + engine::base64Encode(document))}) {
        auto items = read<Kesto::ItemsDataPacket>(body);
        ASSERT_EQ(items.rows.size(), 3u);
        EXPECT_EQ(items.rows[0], (TextMap{{"ITEM_ID", "1001"}, {"ITEM_CNT", "500"}}));
        // An element without attributes still takes a place in rows, which keeps the later indexes
        // in step with the document; getResult then gives null for it.
        EXPECT_TRUE(items.rows[1].empty());
        EXPECT_EQ(items.getResult(1), nullptr);
        // A value ends at a coded zero.
        EXPECT_EQ(items.rows[2], (TextMap{{"ITEM_ID", "1002"}, {"NAME", "a b c"}, {"NOTE", "cut"}}));
    }
    // The server version has no row element: every child is a row.
    auto version = read<Kesto::ServerVersionPacket>(replyEnvelope(
        "serverversion",
        escapedMarkup("<serverversion error=\"0\" VER=\"3\"><a x=\"1\"/><b y=\"2\"/></serverversion>")));
    EXPECT_EQ(version.params.at("VER"), "3");
    ASSERT_EQ(version.rows.size(), 2u);
    EXPECT_EQ(version.rows[1], (TextMap{{"y", "2"}}));
}

// Caps how much one element can add to a packet. Attributes after the 256th are dropped without an
// error, and the limit applies to the root and to each row separately.
TEST_F(ReplyReaderTest, AtMost256AttributesPerElementAndMethodKeepsItsValue) {
    // Builds a root and one row with 300 attributes each, named k000 to k299, so k255 is the last
    // one kept and k256 the first one lost.
    std::string root = "<login";
    std::string row = "<default";
    for (int i = 0; i < 300; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "k%03d", i);
        root += std::string(" ") + name + "=\"" + std::to_string(i) + "\"";
        row += std::string(" ") + name + "=\"" + std::to_string(i) + "\"";
    }
    auto login =
        read<Kesto::LoginPacket>(replyEnvelope("login", escapedMarkup(root + ">" + row + "/></login>")));
    EXPECT_EQ(login.params.size(), 257u);  // "Method" and the first 256
    EXPECT_EQ(login.params.count("k255"), 1u);
    EXPECT_EQ(login.params.count("k256"), 0u);
    ASSERT_EQ(login.rows.size(), 1u);
    // One fewer than in params, because a row has no Method entry of its own.
    EXPECT_EQ(login.rows[0].size(), 256u);
    EXPECT_EQ(login.rows[0].count("k255"), 1u);
    EXPECT_EQ(login.rows[0].count("k256"), 0u);

    auto renamed = read<Kesto::LoginPacket>(
        replyEnvelope("login", escapedMarkup("<login Method=\"other\" a=\"1\"></login>")));
    // The Method attribute of the reply loses to the value set at construction, as params keep the
    // first value of a key.
    EXPECT_EQ(renamed.params, (TextMap{{"Method", "login"}, {"a", "1"}}));
}

// In all of these cases the packet must stay exactly as constructed, with no half-read params or
// rows.
TEST_F(ReplyReaderTest, RepliesWithoutTheMethodElementAreNotFound) {
    const std::string bodies[] = {
        "",
        "<html><body>502 Bad Gateway</body></html>",
        "<?xml version=\"1.0\"?><soapenv:Envelope xmlns:soapenv=\"x\"><soapenv:Body><soapenv:Fault>"
        "<faultstring>boom</faultstring></soapenv:Fault></soapenv:Body></soapenv:Envelope>",
        replyEnvelope("logout", escapedMarkup("<logout error=\"0\"></logout>")),  // another method's reply
        replyEnvelope("login", escapedMarkup("<Login error=\"0\"></Login>")),     // names are exact
        replyEnvelope("login", "S064/!!!!"),                                      // undecodable payload
        replyEnvelope("login", escapedMarkup("<login error=\"0\">")),             // broken document
        "<soap:Envelope><soap:Body><ns:loginResponse><ns:return>&lt;login error=\"0\"&gt;&lt;/login&gt;"
        "</ns:return></ns:loginResponse></soap:Body></soap:Envelope>",  // other prefixes
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        // Starts as true so that the check below proves the value was really written.
        bool found = true;
        auto login = read<Kesto::LoginPacket>(body, &found);
        EXPECT_FALSE(found);
        EXPECT_EQ(login.params, (TextMap{{"Method", "login"}}));
        EXPECT_TRUE(login.rows.empty());
        // Still 0, the same as for success, so a caller has to ask hasMethodElement before it
        // trusts the error code.
        EXPECT_EQ(login.getError(), 0);
    }
    // A SOAP fault and an empty body both give an empty method name.
    EXPECT_EQ(ReplyReader::replyMethod(bodies[2]), "");
    EXPECT_EQ(ReplyReader::replyMethod(""), "");
}

// Covers how each marker picks its decoding and its key, and which marker wins when several are
// present.
TEST_F(ReplyReaderTest, PayloadMarkers) {
    using platform::FakeJavaSide;
    platform::Settings::instance().set("KestoDefaultKey", "defaultkey16char");
    const std::string document = "<login error=\"0\" authid=\"A1\"></login>";

    // "S128/" is decrypted under the built-in default key.
    auto level2 = read<Kesto::LoginPacket>(
        replyEnvelope("login", "S128/" + FakeJavaSide::encrypt("defaultkey16char", document)));
    EXPECT_EQ(level2.getAuthID(), "A1");
    // Checks the key passed to the platform's decrypt call, not just the decoded result.
    EXPECT_EQ(javaSide().callsOf(platform::kDecrypt).at(0).args.at(0), "defaultkey16char");

    // "S128*": the game id's length of characters is skipped, not compared.
    Kesto::KestoConfig::gameID = "100000000";
    // "S128*" payloads use this configured key, not the default one set above.
    Kesto::KestoConfig::secretKey = "payloadkey16char";
    const std::string cipher = FakeJavaSide::encrypt("payloadkey16char", document);
    // The game id is nine characters long, so nine characters after the marker are skipped and the
    // rest is cipher text. The next line passes with nine other characters in that place.
    EXPECT_EQ(read<Kesto::LoginPacket>(replyEnvelope("login", "S128*100000000" + cipher)).getAuthID(), "A1");
    EXPECT_EQ(read<Kesto::LoginPacket>(replyEnvelope("login", "S128*XXXXXXXXX" + cipher)).getAuthID(), "A1");
    // Shorter than the game id: no cipher text, nothing decrypted.
    javaSide().clear();
    // Four characters are fewer than the nine to skip, so the payload becomes empty and the marker
    // disappears with it.
    EXPECT_EQ(ReplyReader::unwrap("<ns:return>S128*1234</ns:return>"), "<ns:return></ns:return>");
    // Depends on the clear above, since the earlier decryptions in this test were recorded as
    // well.
    EXPECT_TRUE(javaSide().calls().empty());

    // "S128/" is looked for first, wherever it stands.
    std::string both = replyEnvelope("login", "S064/" + engine::base64Encode(document) + "S128/");
    bool found = true;
    read<Kesto::LoginPacket>(both, &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(ReplyReader::payloadMarker(both), "S128/");
    // The order of search is "S128/", then "S128*", then "S064/", whatever their order in the
    // text.
    EXPECT_EQ(ReplyReader::payloadMarker("S064/ S128*"), "S128*");
    EXPECT_EQ(ReplyReader::payloadMarker("S064/"), "S064/");
    // The closing sign belongs to the marker; the bare names are ordinary text.
    EXPECT_EQ(ReplyReader::payloadMarker("S128 S064"), "");

    // A marker without an end, and a text without a marker, come back as they are.
    EXPECT_EQ(ReplyReader::unwrap("<a>S064/PGE+</a>"), "<a>S064/PGE+</a>");
    EXPECT_EQ(ReplyReader::unwrap("no marker"), "no marker");
    // Decoded bytes end at their first zero byte.
    EXPECT_EQ(
        ReplyReader::unwrap("[S064/" + engine::base64Encode(std::string("ab\0cd", 5)) + "</ns:return>]"),
        "[ab</ns:return>]");
}

}  // namespace
