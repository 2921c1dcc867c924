/*
 * Checks how engine::XmlDocument decodes entities, parses text and hands out elements and
 * attributes. A table of text pairs drives unescape alone, while the other tests parse small
 * documents and walk them by name, sibling or index. Several share kReply, a SOAP reply that
 * carries a second, escaped document, and reach that inner document through methodElement. Failed
 * lookups and broken input give null elements that can still be asked for children, names and
 * counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/xml/XmlDocument.h"

namespace {

struct UnescapeCase {
    const char* text;
    const char* plain;
};

class XmlUnescape : public ::testing::TestWithParam<UnescapeCase> {};

TEST_P(XmlUnescape, DecodesEachEntityOnce) {
    EXPECT_EQ(engine::XmlDocument::unescape(GetParam().text), GetParam().plain);
}

// Numeric references become UTF-8: &#233; gives the two bytes C3 A9, &#x20AC; three bytes and
// &#x1F41F; four. Text that is no valid reference stays as written: an unknown name, a lone
// ampersand, missing digits, zero, a surrogate, a value above 0x10FFFF or a missing semicolon.
INSTANTIATE_TEST_SUITE_P(
    Entities, XmlUnescape,
    ::testing::Values(UnescapeCase{"&lt;a&gt;&lt;/a&gt;", "<a></a>"},
                      UnescapeCase{"&amp;&quot;&apos;", "&\"'"},
                      UnescapeCase{"&amp;lt;", "&lt;"},  // one round only
                      UnescapeCase{"&#65;&#x42;&#X43;", "ABC"},
                      UnescapeCase{"&#233;&#x20AC;&#x1F41F;", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\x9F"},
                      UnescapeCase{"&nbsp; & &; &#; &#x; &#0; &#xD800; &#x110000; &#65",
                                   "&nbsp; & &; &#; &#x; &#0; &#xD800; &#x110000; &#65"},
                      UnescapeCase{"a%20b", "a%20b"}, UnescapeCase{"&", "&"}, UnescapeCase{"", ""}));

// The inner tags are escaped but their quotes are not. Its children run row, other, row, with one
// attribute on the first row and none on the last, so tests can tell the rows apart and see
// whether a walk by name skips the one between.
const char* const kReply =
    R"(<?xml version="1.0" encoding="utf-8"?><soapenv:Envelope xmlns:soapenv="http://schemas.xmlsoap.org/soap/envelope/">)"
    R"(<soapenv:Body><ns:gameinfoResponse xmlns:ns="http://ns.example"><ns:return>)"
    R"(&lt;gameinfo error="0" time="2024-05-20%2009%3A30%3A00.250" GM_VER="7"&gt;)"
    R"(&lt;row a="1"&gt;&lt;/row&gt;&lt;other b="2"&gt;&lt;/other&gt;&lt;row&gt;&lt;/row&gt;)"
    R"(&lt;/gameinfo&gt;</ns:return></ns:gameinfoResponse></soapenv:Body></soapenv:Envelope>)";

// Finds gameinfo as a child of ns:return, which works only if parse has turned the escaped text
// into markup. A missing step makes the result null, so callers assert on it or on its attribute
// count first.
engine::XmlElement methodElement(const engine::XmlDocument& doc) {
    return doc.root("soapenv:Envelope")
        .firstChild("soapenv:Body")
        .firstChild("ns:gameinfoResponse")
        .firstChild("ns:return")
        .firstChild("gameinfo");
}

TEST(XmlDocument, EscapedInnerDocumentBecomesMarkupUnderPrefixedNames) {
    const engine::XmlDocument doc = engine::XmlDocument::parse(kReply);
    ASSERT_FALSE(doc.isEmpty());
    const engine::XmlElement method = methodElement(doc);
    ASSERT_TRUE(method);
    EXPECT_EQ(method.name(), "gameinfo");
    // Prefixes are part of the name: the local name alone does not match.
    EXPECT_FALSE(doc.root("Envelope"));
    EXPECT_FALSE(doc.root("soapenv:Envelope").firstChild("Body"));
}

TEST(XmlDocument, AttributesComeByIndexInDocumentOrder) {
    const engine::XmlDocument doc = engine::XmlDocument::parse(kReply);
    const engine::XmlElement method = methodElement(doc);
    ASSERT_EQ(method.attributeCount(), 3);
    std::vector<std::string> names;
    // The walk ends at the first index without an attribute, here 3. Percent codes such as %20 are
    // not entities and stay in the value.
    for (int i = 0; auto a = method.attribute(i); ++i) names.push_back(a->name + "=" + a->value);
    EXPECT_EQ(names, (std::vector<std::string>{"error=0", "time=2024-05-20%2009%3A30%3A00.250", "GM_VER=7"}));
    EXPECT_FALSE(method.attribute(3));
    EXPECT_FALSE(method.attribute(-1));
}

TEST(XmlDocument, ChildrenByNameAndEmptyNameMeansAny) {
    const engine::XmlDocument doc = engine::XmlDocument::parse(kReply);
    const engine::XmlElement method = methodElement(doc);

    std::vector<int> rowAttributes;
    // The name must be given again to nextSibling, or the walk would also stop at the element
    // named other.
    for (auto e = method.firstChild("row"); e; e = e.nextSibling("row"))
        rowAttributes.push_back(e.attributeCount());
    EXPECT_EQ(rowAttributes, (std::vector<int>{1, 0}));

    std::vector<std::string> any;
    for (auto e = method.firstChild(); e; e = e.nextSibling()) any.push_back(e.name());
    EXPECT_EQ(any, (std::vector<std::string>{"row", "other", "row"}));

    EXPECT_EQ(doc.root().name(), "soapenv:Envelope");
    EXPECT_FALSE(method.firstChild("missing"));
}

TEST(XmlDocument, EntityInsideAttributeIsDecodedOnlyOnce) {
    const engine::XmlDocument doc = engine::XmlDocument::parse(R"(<a v="x&amp;amp;y"/>)");
    ASSERT_TRUE(doc.root("a"));
    // One round turns &amp;amp; into &amp;, and a second would leave a bare ampersand.
    EXPECT_EQ(doc.root("a").attribute(0)->value, "x&amp;y");
}

TEST(XmlDocument, BrokenDocumentsAreEmpty) {
    // The last three fail because entities are decoded before the markup is read: they become an
    // unclosed a, a b left open inside a, and a value with a stray quote in it.
    for (const char* text : {"", "not xml", "<a><b></a>", "<a x=\"1></a>", "&lt;a&gt;", "<a>&lt;b&gt;</a>",
                             R"(<a v="&quot;"/>)"}) {
        SCOPED_TRACE(text);
        const engine::XmlDocument doc = engine::XmlDocument::parse(text);
        EXPECT_TRUE(doc.isEmpty());
        EXPECT_FALSE(doc.root());
        // Every walk over an empty document stays null.
        EXPECT_FALSE(doc.root().firstChild().nextSibling());
        EXPECT_EQ(doc.root().attributeCount(), 0);
        EXPECT_EQ(doc.root().name(), "");
    }
}

}  // namespace
