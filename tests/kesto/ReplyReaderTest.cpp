#include <gtest/gtest.h>

#include <string>

#include "engine/Base64.h"
#include "kesto/GameInfoPacket.h"
#include "kesto/ItemsDataPacket.h"
#include "kesto/KestoConfig.h"
#include "kesto/LoginPacket.h"
#include "kesto/ReplyReader.h"
#include "kesto/ServerVersionPacket.h"
#include "platform/FakeJavaSide.h"
#include "platform/Settings.h"
#include "tests/kesto/KestoFixture.h"

namespace {

using Kesto::ReplyReader;
using Kesto::TextMap;

std::string envelope(const std::string& method, const std::string& payload) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soapenv:Envelope "
           "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><ns:" +
           method + "Response xmlns:ns=\"http://ns.example\"><ns:return>" + payload +
           "</ns:return></ns:" + method + "Response></soapenv:Body></soapenv:Envelope>";
}

// Level 0: the inner document with its markup escaped.
std::string plainPayload(std::string document) {
    std::string out;
    for (char c : document) out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
    return out;
}

const std::string kGameInfoDocument =
    "<gameinfo error=\"0\" time=\"2024-05-20%2009%3A30%3A00.250\" "
    "GM_DOWNURL=\"http%3A%2F%2F127.0.0.1%3A8080%2Fdownload\" GM_VER=\"7\"></gameinfo>";

class ReplyReaderTest : public kesto_test::KestoFixture {
protected:
    // Unwraps and fills a fresh packet of the given class.
    template <class Packet>
    static Packet read(const std::string& body, bool* found = nullptr) {
        Packet packet;
        bool ok = ReplyReader::fill(ReplyReader::unwrap(body), packet);
        if (found) *found = ok;
        return packet;
    }
};

// The worked replies, byte for byte as the server sends them.
TEST_F(ReplyReaderTest, GoldenReplies) {
    const std::string gameInfoLevel1 =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soapenv:Envelope "
        "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><ns:gameinfoResponse "
        "xmlns:ns=\"http://ns.example\"><ns:return>"
        "S064/PGdhbWVpbmZvIGVycm9yPSIwIiB0aW1lPSIyMDI0LTA1LTIwJTIwMDklM0EzMCUzQTAwLjI1\n"
        "MCIgR01fRE9XTlVSTD0iaHR0cCUzQSUyRiUyRjEyNy4wLjAuMSUzQTgwODAlMkZkb3dubG9h\n"
        "ZCIgR01fVkVSPSI3Ij48L2dhbWVpbmZvPg==\n"
        "</ns:return></ns:gameinfoResponse></soapenv:Body></soapenv:Envelope>";
    const std::string gameInfoPlain = envelope("gameinfo", plainPayload(kGameInfoDocument));
    const std::string loginLevel1 =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soapenv:Envelope "
        "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><ns:loginResponse "
        "xmlns:ns=\"http://ns.example\"><ns:return>"
        "S064/PGxvZ2luIGVycm9yPSIwIiB0aW1lPSIyMDI0LTA1LTIwJTIwMDklM0EzMCUzQTAwLjI1MCIg\n"
        "YXV0aGlkPSI5ZjNjMmE3ZDVlODE0YjA2YTFjNGUyZjdiM2Q5MGE1OCIgYXV0aHNlcT0iMTAw\n"
        "MDAwMSIgZmlyc3Rsb2dpbj0iMSI+PC9sb2dpbj4=\n"
        "</ns:return></ns:loginResponse></soapenv:Body></soapenv:Envelope>";
    ASSERT_EQ(gameInfoLevel1.size(), 445u);
    ASSERT_EQ(gameInfoPlain.size(), 402u);
    ASSERT_EQ(loginLevel1.size(), 443u);

    const TextMap gameInfoParams{{"Method", "gameinfo"},
                                 {"error", "0"},
                                 {"time", "2024-05-20 09:30:00.250"},
                                 {"GM_DOWNURL", "http://127.0.0.1:8080/download"},
                                 {"GM_VER", "7"}};
    for (const std::string* body : {&gameInfoLevel1, &gameInfoPlain}) {
        bool found = false;
        auto info = read<Kesto::GameInfoPacket>(*body, &found);
        EXPECT_TRUE(found);
        EXPECT_EQ(info.params, gameInfoParams);
        EXPECT_TRUE(info.rows.empty());
        EXPECT_EQ(info.getDownUrl(), "http://127.0.0.1:8080/download");
        EXPECT_EQ(ReplyReader::replyMethod(*body), "gameinfo");
    }
    EXPECT_EQ(ReplyReader::unwrap(gameInfoLevel1), gameInfoPlain.substr(0, gameInfoPlain.find("&lt;")) +
                                                       kGameInfoDocument +
                                                       "</ns:return></ns:gameinfoResponse>"
                                                       "</soapenv:Body></soapenv:Envelope>");

    auto login = read<Kesto::LoginPacket>(loginLevel1);
    EXPECT_EQ(login.getError(), 0);
    EXPECT_EQ(login.getAuthID(), "9f3c2a7d5e814b06a1c4e2f7b3d90a58");
    EXPECT_EQ(login.getAuthSeq(), "1000001");
    EXPECT_EQ(login.getFirstLogin(), 1);
    EXPECT_EQ(login.getTime(), "2024-05-20 09:30:00.250");

    auto error = read<Kesto::ItemsDataPacket>(envelope(
        "itemsdata",
        plainPayload("<itemsdata error=\"10003\" time=\"2024-05-20%2009%3A30%3A00.250\"></itemsdata>")));
    EXPECT_EQ(error.getError(), 10003);
    EXPECT_TRUE(error.rows.empty());
}

TEST_F(ReplyReaderTest, RowsAreTheChildrenOfTheRowElementsName) {
    const std::string document =
        "<itemsdata error=\"0\" time=\"t\"><item ITEM_ID=\"1001\" ITEM_CNT=\"500\"/><other ITEM_ID=\"9\"/>"
        "<item></item><item ITEM_ID=\"1002\" NAME=\"a%20b+c\"></item></itemsdata>";
    for (const std::string& body : {envelope("itemsdata", plainPayload(document)),
                                    envelope("itemsdata", "S064/" + engine::base64Encode(document))}) {
        auto items = read<Kesto::ItemsDataPacket>(body);
        ASSERT_EQ(items.rows.size(), 3u);
        EXPECT_EQ(items.rows[0], (TextMap{{"ITEM_ID", "1001"}, {"ITEM_CNT", "500"}}));
        EXPECT_TRUE(items.rows[1].empty());
        EXPECT_EQ(items.getResult(1), nullptr);
        EXPECT_EQ(items.rows[2], (TextMap{{"ITEM_ID", "1002"}, {"NAME", "a b c"}}));
    }
    // The server version has no row element: every child is a row.
    auto version = read<Kesto::ServerVersionPacket>(envelope(
        "serverversion",
        plainPayload("<serverversion error=\"0\" VER=\"3\"><a x=\"1\"/><b y=\"2\"/></serverversion>")));
    EXPECT_EQ(version.params.at("VER"), "3");
    ASSERT_EQ(version.rows.size(), 2u);
    EXPECT_EQ(version.rows[1], (TextMap{{"y", "2"}}));
}

TEST_F(ReplyReaderTest, AtMost256AttributesPerElementAndMethodKeepsItsValue) {
    std::string root = "<login";
    std::string row = "<default";
    for (int i = 0; i < 300; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "k%03d", i);
        root += std::string(" ") + name + "=\"" + std::to_string(i) + "\"";
        row += std::string(" ") + name + "=\"" + std::to_string(i) + "\"";
    }
    auto login = read<Kesto::LoginPacket>(envelope("login", plainPayload(root + ">" + row + "/></login>")));
    EXPECT_EQ(login.params.size(), 257u);  // "Method" and the first 256
    EXPECT_EQ(login.params.count("k255"), 1u);
    EXPECT_EQ(login.params.count("k256"), 0u);
    ASSERT_EQ(login.rows.size(), 1u);
    EXPECT_EQ(login.rows[0].size(), 256u);
    EXPECT_EQ(login.rows[0].count("k255"), 1u);
    EXPECT_EQ(login.rows[0].count("k256"), 0u);

    auto renamed =
        read<Kesto::LoginPacket>(envelope("login", plainPayload("<login Method=\"other\" a=\"1\"></login>")));
    EXPECT_EQ(renamed.params, (TextMap{{"Method", "login"}, {"a", "1"}}));
}

TEST_F(ReplyReaderTest, RepliesWithoutTheMethodElementAreNotFound) {
    const std::string bodies[] = {
        "",
        "<html><body>502 Bad Gateway</body></html>",
        "<?xml version=\"1.0\"?><soapenv:Envelope xmlns:soapenv=\"x\"><soapenv:Body><soapenv:Fault>"
        "<faultstring>boom</faultstring></soapenv:Fault></soapenv:Body></soapenv:Envelope>",
        envelope("logout", plainPayload("<logout error=\"0\"></logout>")),  // another method's reply
        envelope("login", plainPayload("<Login error=\"0\"></Login>")),     // names are exact
        envelope("login", "S064/!!!!"),                                     // undecodable payload
        envelope("login", plainPayload("<login error=\"0\">")),             // broken document
        "<soap:Envelope><soap:Body><ns:loginResponse><ns:return>&lt;login error=\"0\"&gt;&lt;/login&gt;"
        "</ns:return></ns:loginResponse></soap:Body></soap:Envelope>",  // other prefixes
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        bool found = true;
        auto login = read<Kesto::LoginPacket>(body, &found);
        EXPECT_FALSE(found);
        EXPECT_EQ(login.params, (TextMap{{"Method", "login"}}));
        EXPECT_TRUE(login.rows.empty());
        EXPECT_EQ(login.getError(), 0);
    }
    EXPECT_EQ(ReplyReader::replyMethod(bodies[2]), "");
    EXPECT_EQ(ReplyReader::replyMethod(""), "");
}

TEST_F(ReplyReaderTest, PayloadMarkers) {
    using platform::FakeJavaSide;
    platform::Settings::instance().set("KestoDefaultKey", "defaultkey16char");
    const std::string document = "<login error=\"0\" authid=\"A1\"></login>";

    // "S128/" is decrypted under the built-in default key.
    auto level2 = read<Kesto::LoginPacket>(
        envelope("login", "S128/" + FakeJavaSide::encrypt("defaultkey16char", document)));
    EXPECT_EQ(level2.getAuthID(), "A1");
    EXPECT_EQ(javaSide().callsOf(platform::kDecrypt).at(0).args.at(0), "defaultkey16char");

    // "S128*": the game id's length of characters is skipped, not compared.
    Kesto::KestoConfig::gameID = "100000000";
    Kesto::KestoConfig::secretKey = "payloadkey16char";
    const std::string cipher = FakeJavaSide::encrypt("payloadkey16char", document);
    EXPECT_EQ(read<Kesto::LoginPacket>(envelope("login", "S128*100000000" + cipher)).getAuthID(), "A1");
    EXPECT_EQ(read<Kesto::LoginPacket>(envelope("login", "S128*XXXXXXXXX" + cipher)).getAuthID(), "A1");
    // Shorter than the game id: no cipher text, nothing decrypted.
    javaSide().clear();
    EXPECT_EQ(ReplyReader::unwrap("<ns:return>S128*1234</ns:return>"), "<ns:return></ns:return>");
    EXPECT_TRUE(javaSide().calls().empty());

    // "S128/" is looked for first, wherever it stands.
    std::string both = envelope("login", "S064/" + engine::base64Encode(document) + "S128/");
    bool found = true;
    read<Kesto::LoginPacket>(both, &found);
    EXPECT_FALSE(found);

    // A marker without an end, and a text without a marker, come back as they are.
    EXPECT_EQ(ReplyReader::unwrap("<a>S064/PGE+</a>"), "<a>S064/PGE+</a>");
    EXPECT_EQ(ReplyReader::unwrap("no marker"), "no marker");
    // Decoded bytes end at their first zero byte.
    EXPECT_EQ(
        ReplyReader::unwrap("[S064/" + engine::base64Encode(std::string("ab\0cd", 5)) + "</ns:return>]"),
        "[ab</ns:return>]");
}

}  // namespace
