/*
 * Checks the text of SOAP requests against literal bytes, from a packet's inner document through
 * its payload to the finished body, URL and headers. Each test sets the global configuration and
 * settings, fills a packet and calls innerDocument(), payload() or build(), where build() runs the
 * whole chain and reports failure in the request's error field. The secret level picks the form:
 * levels 1 and 2 start from plain markup, the others from escaped markup. Since the level is
 * global, tests set it before they make the packets.
 */
#include <gtest/gtest.h>

#include <string>

#include "kesto/packets/GameInfoPacket.h"
#include "kesto/packets/ItemsDataPacket.h"
#include "kesto/KestoConfig.h"
#include "kesto/packets/LoginPacket.h"
#include "kesto/packets/ObjectDataPacket.h"
#include "kesto/packets/PointShopResultPacket.h"
#include "kesto/packets/RankInfoPacket.h"
#include "kesto/RequestWriter.h"
#include "kesto/SecretManager.h"
#include "kesto/packets/UserFriendsDataPacket.h"
#include "platform/DesktopJavaSide.h"
#include "platform/FakeJavaSide.h"
#include "platform/Settings.h"
#include "platform/Testing.h"
#include "tests/kesto/KestoFixture.h"
#include "tests/kesto/WireExamples.h"

namespace {

using Kesto::RequestWriter;

class RequestWriterTest : public kesto_test::KestoFixture {
protected:
    void SetUp() override {
        KestoFixture::SetUp();
        // Without this setting build() gives an error and an empty body, so it is filled in for
        // every test.
        platform::Settings::instance().set("serviceNamespace", kesto_test::kNamespace);
    }

    // These tests call RequestWriter directly, past the manager that numbers packets, so pkcount
    // is set by hand to the value in the worked body.
    static Kesto::GameInfoPacket gameInfo() {
        Kesto::GameInfoPacket p = kesto_test::exampleGameInfo();
        p.setParam("pkcount", 0);
        return p;
    }
    // The first login of a fresh process is numbered 1, which is the number kLoginRequest holds.
    static Kesto::LoginPacket login() {
        Kesto::LoginPacket p = kesto_test::exampleLogin();
        p.setParam("pkcount", 1);
        return p;
    }
};

// The worked requests, byte for byte: the first game-info and the first login of a process at the
// game's level 1.
TEST_F(RequestWriterTest, GoldenLevelOneRequests) {
    Kesto::KestoConfig::secretLevel = 1;
    struct Case {
        // Held by value, so the derived packets are sliced to BasePacket: the document has to come
        // from the base data alone.
        Kesto::BasePacket packet;
        std::string document;
        std::string body;
        std::string service;
    };
    const Case cases[] = {
        {gameInfo(),
         "<gameinfo appid=\"com.quorvix.mlw\" gameid=\"100000000\" marketid=\"1\" pkcount=\"0\"></gameinfo>",
         kesto_test::kGameInfoRequest, "Auth"},
        {login(),
         "<login appid=\"com.quorvix.mlw\" authtype=\"1\" gameid=\"100000000\" gamever=\"7\" "
         "loginid=\"g0123456789\" loginps=\"TEST%5FPASSWORD%5F16\" marketid=\"1\" pkcount=\"1\"></login>",
         kesto_test::kLoginRequest, "Auth"},
    };
    // The sizes can be traced. The login document is 72 bytes longer, which makes its Base64 219
    // characters against 122; the method name, written twice, is 3 letters shorter, so the bodies
    // differ by 97 - 6 = 91.
    const std::size_t documentBytes[] = {89, 161};
    const std::size_t bodyBytes[] = {475, 566};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.packet.method);
        EXPECT_EQ(RequestWriter::innerDocument(c.packet), c.document);
        EXPECT_EQ(c.document.size(), documentBytes[i]);
        Kesto::WireRequest request = RequestWriter::build(c.packet);
        EXPECT_EQ(request.body, c.body);
        EXPECT_EQ(request.body.size(), bodyBytes[i]);
        EXPECT_EQ(request.url, "http://127.0.0.1:8080/ZelbServer/services/" + c.service + "?wsdl");
        // The whole list is compared, so order and spelling count, including the missing blank
        // after the colon in the last two lines.
        EXPECT_EQ(request.headers,
                  (std::vector<std::string>{"Content-Type: text/xml; charset=utf-8",
                                            "SOAPAction:http://ns.example/" + c.service,
                                            "Content-Length:" + std::to_string(bodyBytes[i])}));
    }
}

TEST_F(RequestWriterTest, GoldenInnerDocuments) {
    Kesto::KestoConfig::secretLevel = 1;
    Kesto::ItemsDataPacket items;
    items.setAuthId("9f3c2a7d5e814b06a1c4e2f7b3d90a58");
    items.setParam("pkcount", 2);
    // Row attributes come out in key order, not in the order of the arguments: itemattr 0,
    // itemcount 500, itemid 1001, itemtype 1, operator 1.
    items.addItem(1, 1, 1001, 0, 500);

    // Upper-case keys sort first; every row has its own close tag.
    Kesto::PointShopResultPacket product;
    product.setAuthId("A");
    product.setParam("PRODUCT_ID", 99);
    product.setParam("pkcount", 3);
    Kesto::UserFriendsDataPacket friends;
    friends.setAuthId("A");
    friends.setParam("TYPE", 1);
    friends.addFriend("g1", "Cat Lover", "http://a/b");
    // Empty values are kept as empty attributes; they are not left out.
    friends.addFriend("g2", "", "");

    // An empty row and a row holding "Method": the element is still written whole, "Method" never.
    Kesto::ObjectDataPacket objects;
    objects.setAuthId("A");
    objects.rows.push_back({});
    objects.rows.push_back({{"Method", "x"}, {"IDX", "5"}, {"operator", "2"}});

    struct Case {
        // A reference here, so each packet keeps its own type and must outlive the table.
        const Kesto::BasePacket& packet;
        std::string document;
    };
    const Case cases[] = {
        {items,
         "<itemsdata authid=\"9f3c2a7d5e814b06a1c4e2f7b3d90a58\" pkcount=\"2\"><item itemattr=\"0\" "
         "itemcount=\"500\" itemid=\"1001\" itemtype=\"1\" operator=\"1\"></item></itemsdata>"},
        {product, "<pointshopresult PRODUCT_ID=\"99\" authid=\"A\" pkcount=\"3\"></pointshopresult>"},
        {friends,
         "<userfriendsdata TYPE=\"1\" authid=\"A\"><friend id=\"g1\" name=\"Cat%20Lover\" "
         "url=\"http%3A%2F%2Fa%2Fb\"></friend><friend id=\"g2\" name=\"\" "
         "url=\"\"></friend></userfriendsdata>"},
        {objects,
         "<objectdata authid=\"A\"><object></object><object IDX=\"5\" operator=\"2\"></object></objectdata>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packet.method);
        std::string document = RequestWriter::innerDocument(c.packet);
        EXPECT_EQ(document, c.document);
        EXPECT_EQ(document.find("Method"), std::string::npos);
        // Even an element without content gets a separate close tag, never the short form.
        EXPECT_EQ(document.find("/>"), std::string::npos);
    }
    // 65 bytes of opening tag, 82 of row and 12 of closing tag.
    EXPECT_EQ(RequestWriter::innerDocument(items).size(), 159u);
}

TEST_F(RequestWriterTest, LevelZeroEscapesTheMarkupOnly) {
    Kesto::RankInfoPacket rank;
    rank.setAuthId("A");
    rank.setParam("pkcount", 5);
    EXPECT_EQ(rank.secretLevel, 0);
    std::string document = RequestWriter::innerDocument(rank);
    EXPECT_EQ(document, "&lt;ranksinfo authid=\"A\" pkcount=\"5\"&gt;&lt;/ranksinfo&gt;");
    // Escaping belongs to innerDocument(). payload() passes level 0 through as it is; a second
    // escape would turn each "&lt;" into "&amp;lt;".
    EXPECT_EQ(RequestWriter::payload(0, document), document);

    Kesto::ItemsDataPacket items;
    items.addItem(1, 1, 1001, 0, 500);
    EXPECT_EQ(RequestWriter::innerDocument(items),
              "&lt;itemsdata&gt;&lt;item itemattr=\"0\" itemcount=\"500\" itemid=\"1001\" itemtype=\"1\" "
              "operator=\"1\"&gt;&lt;/item&gt;&lt;/itemsdata&gt;");
}

TEST_F(RequestWriterTest, LevelTwoPayloadNamesTheKeyItWasMadeWith) {
    using platform::FakeJavaSide;
    platform::Settings::instance().set("KestoDefaultKey", "defaultkey16char");
    Kesto::KestoConfig::gameID = "100000000";
    // With no payload key set, the built-in key is used and the marker ends in a slash.
    EXPECT_EQ(RequestWriter::payload(2, "<a></a>"),
              "S128/" + FakeJavaSide::encrypt("defaultkey16char", "<a></a>"));
    // A payload key takes precedence over the built-in one. The marker then ends in a star and the
    // game id, and the cipher text follows with no separator.
    Kesto::KestoConfig::secretKey = "payloadkey16char";
    EXPECT_EQ(RequestWriter::payload(2, "<a></a>"),
              "S128*100000000" + FakeJavaSide::encrypt("payloadkey16char", "<a></a>"));
    // The cipher is given the plain markup.
    Kesto::KestoConfig::secretLevel = 2;
    Kesto::RankInfoPacket rank;
    EXPECT_EQ(RequestWriter::innerDocument(rank), "<ranksinfo></ranksinfo>");
}

// Any level but 1 and 2 goes as level 0: markup escaped, no payload marker.
TEST_F(RequestWriterTest, LevelsOutsideZeroToTwoGoPlainAndEscaped) {
    for (int level : {-1, 3, 64}) {
        SCOPED_TRACE(level);
        Kesto::KestoConfig::secretLevel = level;
        Kesto::RankInfoPacket rank;
        rank.setAuthId("A");
        const std::string document = RequestWriter::innerDocument(rank);
        EXPECT_EQ(document, "&lt;ranksinfo authid=\"A\"&gt;&lt;/ranksinfo&gt;");
        EXPECT_EQ(RequestWriter::payload(level, document), document);
        const Kesto::WireRequest request = RequestWriter::build(rank);
        EXPECT_EQ(request.error, "");
        // The body carries the document unchanged, and build() adds no pkcount of its own.
        EXPECT_NE(request.body.find("<xml i:type=\"d:string\">" + document + "</xml>"), std::string::npos);
    }
}

// A level-2 payload that cannot be encrypted is no payload: "S128/" alone would go out as a call.
TEST_F(RequestWriterTest, LevelTwoWithoutAWholeKeyOrCipherMakesNoRequest) {
    struct Case {
        const char* name;
        std::string payloadKey;
        std::string defaultKey;
        std::string cipherClass;
    };
    const std::string cipher = platform::kCipherClass;
    // Level 2 needs exactly 16 bytes of key. A key of 17 bytes is refused, not cut, and a good
    // built-in key does not stand in for a bad payload key.
    const Case cases[] = {
        {"payload key of 15 bytes", "payloadkey16cha", "defaultkey16char", cipher},
        {"payload key of 17 bytes", "payloadkey16charX", "defaultkey16char", cipher},
        {"no payload key and an empty built-in key", "", "", cipher},
        {"no payload key and a short built-in key", "", "defaultkey", cipher},
        {"the cipher cannot be reached", "payloadkey16char", "defaultkey16char", "com.example.Nowhere"},
    };
    Kesto::KestoConfig::secretLevel = 2;
    Kesto::KestoConfig::gameID = "100000000";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three values are set in each round, because those of the previous case would
        // otherwise still hold.
        Kesto::KestoConfig::secretKey = c.payloadKey;
        Kesto::KestoConfig::jniPackage = c.cipherClass;
        platform::Settings::instance().set("KestoDefaultKey", c.defaultKey);
        EXPECT_EQ(RequestWriter::payload(2, "<a></a>"), std::nullopt);
        Kesto::RankInfoPacket rank;
        // build() turns the absent payload into an error and leaves the body empty, so the caller
        // has to look at the error before sending.
        const Kesto::WireRequest request = RequestWriter::build(rank);
        EXPECT_EQ(request.error, RequestWriter::kCipherFailure);
        EXPECT_EQ(request.body, "");
    }
}

TEST_F(RequestWriterTest, AnEmptyServiceNamespaceIsAnError) {
    platform::Settings::instance().set("serviceNamespace", "");
    std::string error;
    // The error comes back through the reference argument and names the setting; build() hands on
    // the same text.
    EXPECT_EQ(RequestWriter::serviceNamespace(error), "");
    EXPECT_NE(error.find("serviceNamespace"), std::string::npos) << error;
    Kesto::RankInfoPacket rank;
    const Kesto::WireRequest request = RequestWriter::build(rank);
    EXPECT_EQ(request.error, error);
    EXPECT_EQ(request.body.find("xmlns=\"\""), std::string::npos);
    EXPECT_EQ(request.body, "");
}

TEST_F(RequestWriterTest, LevelTwoPayloadDecryptsBackWithTheDesktopCipher) {
    platform::testing::resetAll();
    // The order is reset, install, then configure, so that nothing configured here is lost to the
    // reset.
    platform::DesktopJavaSide::install();
    platform::Settings::instance().set("KestoDefaultKey", "mlwdev2024DEVKEY");
    Kesto::KestoConfig::secretLevel = 2;
    Kesto::RankInfoPacket rank;
    rank.setAuthId("A");
    std::string document = RequestWriter::innerDocument(rank);
    // An absent payload becomes empty text, which fails the prefix check below instead of being
    // read.
    std::string payload = RequestWriter::payload(2, document).value_or("");
    ASSERT_EQ(payload.rfind("S128/", 0), 0u);
    ASSERT_GT(payload.size(), 5u);
    // The five characters of "S128/" are skipped. An empty key of length 0 stands for the built-in
    // key, the one this marker names.
    EXPECT_EQ(Kesto::SecretManager::_decryptAES128(payload.substr(5), "", 0), document);
}

TEST_F(RequestWriterTest, ContentLengthCountsBytes) {
    Kesto::UserFriendsDataPacket friends;
    friends.addFriend("g1", "\xC3\xA9", "");
    // The two-byte letter stays raw in the namespace but is percent-coded in the friend's name.
    // Just the raw one makes the body longer in bytes than in characters, which is what the length
    // header must count.
    platform::Settings::instance().set("serviceNamespace", "http://n\xC3\xA9.example");
    Kesto::KestoConfig::serverHost = "10.0.0.7";
    Kesto::KestoConfig::serverPort = 9000;
    Kesto::WireRequest request = RequestWriter::build(friends);
    EXPECT_EQ(request.url, "http://10.0.0.7:9000/ZelbServer/services/User?wsdl");
    EXPECT_EQ(request.headers[2], "Content-Length:" + std::to_string(request.body.size()));
    EXPECT_NE(request.body.find("%C3%A9"), std::string::npos);
}

}  // namespace
