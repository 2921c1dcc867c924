/*
 * Wraps tinyxml2 element pointers in small handles that can be chained without null checks: a
 * search that finds nothing gives a null handle, and asking that one for a child or sibling gives
 * another.
 */
#include "engine/xml/XmlElement.h"

#include <tinyxml2.h>

namespace engine {
namespace {

// The returned pointer belongs to `name`, so it is good only while that string lives.
const char* nameOrAny(const std::string& name) {
    return name.empty() ? nullptr : name.c_str();
}

}  // namespace

std::string XmlElement::name() const {
    if (!m_element || !m_element->Name()) return {};
    return m_element->Name();
}

XmlElement XmlElement::firstChild(const std::string& name) const {
    if (!m_element) return XmlElement();
    return XmlElement(m_element->FirstChildElement(nameOrAny(name)));
}

XmlElement XmlElement::nextSibling(const std::string& name) const {
    if (!m_element) return XmlElement();
    return XmlElement(m_element->NextSiblingElement(nameOrAny(name)));
}

int XmlElement::attributeCount() const {
    int count = 0;
    for (const tinyxml2::XMLAttribute* a = m_element ? m_element->FirstAttribute() : nullptr; a;
         a = a->Next())
        ++count;
    return count;
}

std::optional<XmlAttribute> XmlElement::attribute(int index) const {
    if (!m_element || index < 0) return std::nullopt;
    const tinyxml2::XMLAttribute* a = m_element->FirstAttribute();
    // Attributes form a linked list, so each call walks from the first one; the loop stops early
    // when the list ends before the index.
    for (int i = 0; a && i < index; ++i) a = a->Next();
    if (!a) return std::nullopt;
    return XmlAttribute{a->Name() ? a->Name() : "", a->Value() ? a->Value() : ""};
}

}  // namespace engine
