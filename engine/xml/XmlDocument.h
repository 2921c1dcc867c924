#pragma once

#include <memory>
#include <string>

#include "engine/xml/XmlElement.h"

namespace tinyxml2 {
class XMLDocument;
}

namespace engine {

// The reader of the server's replies. parse() first turns every character entity of the whole text
// into its character (the five named ones and numeric ones), then reads what is left as one
// document, without a second round of entity decoding. A text that does not parse gives an empty
// document: its root is null.
class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    static XmlDocument parse(const std::string& text);
    // &lt; &gt; &amp; &quot; &apos;, &#NNN; and &#xHHH; (as UTF-8); anything else stays as written.
    static std::string unescape(const std::string& text);

    bool isEmpty() const;
    // The first top-level element of that name (empty: any).
    XmlElement root(const std::string& name = {}) const;

private:
    std::unique_ptr<tinyxml2::XMLDocument> m_doc;
};

}  // namespace engine
