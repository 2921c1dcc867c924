/*
 * Reads a reply in two passes: unescape() decodes the entities of the raw text, and tinyxml2 then
 * parses the result with its own decoding off. Markup that arrives escaped inside an element
 * therefore becomes part of the element tree. The parsed tree is owned by m_doc, which stays null
 * after a failed parse, and isEmpty() and root() test for that. XmlElement handles point into this
 * tree.
 */
#include "engine/xml/XmlDocument.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/base/Utf8.h"

namespace engine {
namespace {

int digitValue(char c, bool hex) {
    if (c >= '0' && c <= '9') return c - '0';
    if (!hex) return -1;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A numeric reference starting at text[i] ("&#"); its length, or 0 when it is not a valid one.
std::size_t numericReference(const std::string& text, std::size_t i, std::uint32_t& cp) {
    std::size_t j = i + 2;
    const bool hex = j < text.size() && (text[j] == 'x' || text[j] == 'X');
    if (hex) ++j;
    const std::size_t first = j;
    std::uint32_t value = 0;
    // Eight digits at most keep the value within 32 bits, even for FFFFFFFF. A ninth digit is not
    // read, so the test for ';' fails and the reference stays as written.
    for (; j < text.size() && j - first < 8; ++j) {
        const int d = digitValue(text[j], hex);
        if (d < 0) break;
        value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
    }
    if (j == first || j >= text.size() || text[j] != ';') return 0;
    // Zero, values above the Unicode range and surrogate halves are no characters to encode.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    cp = value;
    // For "&#65;" at i = 0 the loop stops at j = 4, cp becomes 65 and the length is 5.
    return j + 1 - i;
}

}  // namespace

// These are defaulted here, where tinyxml2 is included, because destroying the unique_ptr needs
// the complete document type.
XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

std::string XmlDocument::unescape(const std::string& text) {
    static const struct {
        const char* entity;
        char character;
    } named[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '&') {
            // Replies are mostly text without entities: copy up to the next "&" at once.
            const std::size_t next = std::min(text.find('&', i), text.size());
            out.append(text, i, next - i);
            i = next;
            continue;
        }
        // The number of characters consumed; 0 means nothing matched yet. Since i moves past the
        // whole entity, its output is not scanned again: "&amp;lt;" becomes "&lt;" and not "<".
        std::size_t used = 0;
        for (const auto& n : named) {
            const std::size_t len = std::strlen(n.entity);
            if (text.compare(i, len, n.entity) == 0) {
                out += n.character;
                used = len;
                break;
            }
        }
        std::uint32_t cp = 0;
        if (!used && text.compare(i, 2, "&#") == 0 && (used = numericReference(text, i, cp)) != 0)
            appendUtf8(out, cp);
        if (!used) {
            out += '&';
            used = 1;
        }
        i += used;
    }
    return out;
}

XmlDocument XmlDocument::parse(const std::string& text) {
    XmlDocument result;
    const std::string plain = unescape(text);
    // Entities are already decoded: the parser must not decode "&amp;lt;" a second time.
    auto doc = std::make_unique<tinyxml2::XMLDocument>(false, tinyxml2::PRESERVE_WHITESPACE);
    if (doc->Parse(plain.data(), plain.size()) == tinyxml2::XML_SUCCESS) result.m_doc = std::move(doc);
    return result;
}

bool XmlDocument::isEmpty() const {
    return !m_doc || !m_doc->RootElement();
}

XmlElement XmlDocument::root(const std::string& name) const {
    if (!m_doc) return XmlElement();
    // To tinyxml2 a null name matches any element, while an empty string would be compared as a
    // name.
    return XmlElement(m_doc->FirstChildElement(name.empty() ? nullptr : name.c_str()));
}

}  // namespace engine
