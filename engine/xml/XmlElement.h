#pragma once

#include <optional>
#include <string>

namespace tinyxml2 {
class XMLElement;
}

namespace engine {

struct XmlAttribute {
    std::string name;
    std::string value;
};

// A read-only handle on one element of an XmlDocument; valid while the document lives. A missing
// element is a null handle, and every query on it gives a null or empty result.
// Names are compared literally: a prefixed name such as "soapenv:Body" is just that text. An empty
// name matches any element.
class XmlElement {
public:
    XmlElement() = default;
    explicit XmlElement(const tinyxml2::XMLElement* element) : m_element(element) {}

    bool isNull() const { return m_element == nullptr; }
    explicit operator bool() const { return m_element != nullptr; }

    std::string name() const;
    XmlElement firstChild(const std::string& name = {}) const;
    XmlElement nextSibling(const std::string& name = {}) const;

    // Attributes in document order; empty when the index is past the last one.
    int attributeCount() const;
    std::optional<XmlAttribute> attribute(int index) const;

private:
    const tinyxml2::XMLElement* m_element = nullptr;
};

}  // namespace engine
