#include "server/Wire.h"

#include <tinyxml2.h>

#include <cctype>
#include <cstring>
#include <string_view>

#include "server/PayloadCoding.h"

namespace server {

namespace {

const char kRequestEnvelopeHead[] =
    "<v:Envelope xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:d=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:c=\"http://schemas.xmlsoap.org/soap/encoding/\" "
    "xmlns:v=\"http://schemas.xmlsoap.org/soap/envelope/\"><v:Header /><v:Body>";

const char kReplyEnvelopeHead[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><soapenv:Envelope "
    "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>";

bool endsWith(const char* text, const char* suffix) {
    size_t length = std::strlen(text);
    size_t suffixLength = std::strlen(suffix);
    return length >= suffixLength && std::strcmp(text + length - suffixLength, suffix) == 0;
}

// "Envelope" or "prefix:Envelope": the client always writes "v:", other writers may not.
bool isNamed(const tinyxml2::XMLElement* element, const char* localName) {
    const char* name = element->Name();
    if (std::strcmp(name, localName) == 0) return true;
    std::string qualified = std::string(":") + localName;
    return endsWith(name, qualified.c_str());
}

void appendAttribute(std::string& out, const std::string& key, const std::string& value) {
    out += ' ';
    out += key;
    out += "=\"";
    percentEncodeTo(out, value);
    out += '"';
}

bool readAttributes(const tinyxml2::XMLElement* element, Attributes& out, std::string& error) {
    size_t count = 0;
    for (const tinyxml2::XMLAttribute* attribute = element->FirstAttribute(); attribute;
         attribute = attribute->Next()) {
        if (++count > kMaxAttributes) {
            error = "more than 256 attributes on <" + std::string(element->Name()) + ">";
            return false;
        }
        out.emplace(attribute->Name(), percentDecode(attribute->Value()));
    }
    return true;
}

std::string escapeMarkup(const std::string& document) {
    std::string out;
    out.reserve(document.size() + document.size() / 4);
    for (char c : document) {
        if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The envelope exactly as the client writes it: the fixed head, one call element with the namespace,
// its xml element, and a payload of text without markup, entities, carriage returns or NUL bytes.
// There the method and payload stand where they are, as the XML reader would give them; anything else
// is left to the reader. Every request goes through here, and the reader costs more than the method.
bool readClientEnvelope(std::string_view body, Envelope& out) {
    auto take = [&body](std::string_view text) {
        if (body.substr(0, text.size()) != text) return false;
        body.remove_prefix(text.size());
        return true;
    };
    if (!take(kRequestEnvelopeHead) || !take("<")) return false;
    size_t nameLength = 0;
    while (nameLength < body.size() && std::isalnum(static_cast<unsigned char>(body[nameLength])) &&
           static_cast<unsigned char>(body[nameLength]) < 0x80) {
        ++nameLength;
    }
    const std::string_view name = body.substr(0, nameLength);
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    body.remove_prefix(nameLength);
    if (!take(" xmlns=\"")) return false;
    const size_t namespaceEnd = body.find('"');
    if (namespaceEnd == std::string_view::npos ||
        body.substr(0, namespaceEnd).find_first_of(std::string_view("<&\0", 3)) != std::string_view::npos) {
        return false;
    }
    body.remove_prefix(namespaceEnd);
    if (!take("\" id=\"o0\" c:root=\"1\"><xml i:type=\"d:string\">")) return false;
    const std::string tail = "</xml></" + std::string(name) + "></v:Body></v:Envelope>";
    if (body.size() < tail.size() || body.substr(body.size() - tail.size()) != tail) return false;
    const std::string_view payload = body.substr(0, body.size() - tail.size());
    if (payload.find_first_of(std::string_view("<&\r\0", 4)) != std::string_view::npos ||
        (!payload.empty() && isXmlSpace(payload.front()))) {
        return false;
    }
    out.method = name;
    out.payload = payload;
    out.ok = true;
    return true;
}

bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// A value character the client writes (it percent-codes everything else): none is markup, an entity,
// a quote or a byte the XML reader would change.
bool isPlainValueChar(char c) {
    return isNameChar(c) || c == '%' || c == '-' || c == '.' || c == '*' || c == '+' || c == '/' || c == ':' ||
           c == '~' || c == '=' || c == ',' || c == '!' || c == '(' || c == ')' || c == ';' || c == '@';
}

// One element as the client writes it at `at`: "<NAME", attributes ` KEY="VALUE"`, then "/>" or
// "></NAME>". False on anything else, for the XML reader to judge.
bool readPlainElement(std::string_view text, size_t& at, std::string_view& name, Attributes& out,
                      bool& open) {
    if (at >= text.size() || text[at] != '<') return false;
    size_t end = at + 1;
    while (end < text.size() && isNameChar(text[end])) ++end;
    if (end == at + 1 || !std::isalpha(static_cast<unsigned char>(text[at + 1]))) return false;
    name = text.substr(at + 1, end - at - 1);
    size_t count = 0;
    while (end < text.size() && text[end] == ' ') {
        size_t key = end + 1;
        size_t keyEnd = key;
        while (keyEnd < text.size() && isNameChar(text[keyEnd])) ++keyEnd;
        if (keyEnd == key || !std::isalpha(static_cast<unsigned char>(text[key])) ||
            text.compare(keyEnd, 2, "=\"") != 0) {
            return false;
        }
        size_t value = keyEnd + 2;
        size_t valueEnd = value;
        while (valueEnd < text.size() && isPlainValueChar(text[valueEnd])) ++valueEnd;
        if (valueEnd >= text.size() || text[valueEnd] != '"' || ++count > kMaxAttributes) return false;
        if (!out.emplace(std::string(text.substr(key, keyEnd - key)),
                         percentDecode(text.substr(value, valueEnd - value)))
                 .second) {
            return false;  // a repeated key: the reader's to refuse
        }
        end = valueEnd + 1;
    }
    if (text.compare(end, 2, "/>") == 0) {
        at = end + 2;
        open = false;
        return true;
    }
    if (end >= text.size() || text[end] != '>') return false;
    at = end + 1;
    open = true;
    return true;
}

bool readEndTag(std::string_view text, size_t& at, std::string_view name) {
    if (text.compare(at, 2, "</") != 0 || text.compare(at + 2, name.size(), name) != 0 ||
        text.compare(at + 2 + name.size(), 1, ">") != 0) {
        return false;
    }
    at += name.size() + 3;
    return true;
}

// The inner document exactly as the client writes it, read without the XML reader (which costs
// more than most methods): the root and rows of plain elements, nothing between them. Anything else
// goes to the reader, so that this gives what it would give or nothing.
bool readClientDocument(std::string_view text, const std::string& method, const std::string& rowElement,
                        Document& out) {
    Document document;
    size_t at = 0;
    std::string_view name;
    bool open = false;
    if (!readPlainElement(text, at, name, document.params, open) || name != method) return false;
    while (open && text.compare(at, 2, "</") != 0) {
        Attributes row;
        bool rowOpen = false;
        if (!readPlainElement(text, at, name, row, rowOpen) || (!rowElement.empty() && name != rowElement) ||
            (rowOpen && !readEndTag(text, at, name)) || document.rows.size() >= kMaxRows) {
            return false;
        }
        document.rows.push_back(std::move(row));
    }
    if ((open && !readEndTag(text, at, method)) || at != text.size()) return false;
    document.method = method;
    out = std::move(document);
    return true;
}

}  // namespace

int payloadLevel(PayloadForm form) {
    switch (form) {
        case PayloadForm::Plain: return 0;
        case PayloadForm::Base64: return 1;
        case PayloadForm::AesDefaultKey:
        case PayloadForm::AesGameKey: return 2;
    }
    return 0;
}

Envelope parseEnvelope(const std::string& body) {
    Envelope result;
    if (readClientEnvelope(body, result)) return result;
    tinyxml2::XMLDocument xml;
    if (xml.Parse(body.data(), body.size()) != tinyxml2::XML_SUCCESS) {
        result.error = "body is not XML";
        return result;
    }
    const tinyxml2::XMLElement* envelope = xml.RootElement();
    if (!envelope || !isNamed(envelope, "Envelope")) {
        result.error = "no Envelope";
        return result;
    }
    const tinyxml2::XMLElement* bodyElement = nullptr;
    for (const tinyxml2::XMLElement* child = envelope->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        if (isNamed(child, "Body")) {
            bodyElement = child;
            break;
        }
    }
    if (!bodyElement) {
        result.error = "no Body";
        return result;
    }
    const tinyxml2::XMLElement* call = bodyElement->FirstChildElement();
    if (!call) {
        result.error = "empty Body";
        return result;
    }
    const tinyxml2::XMLElement* xmlElement = call->FirstChildElement("xml");
    if (!xmlElement) {
        result.error = "no xml element";
        return result;
    }
    result.method = call->Name();
    const char* text = xmlElement->GetText();
    result.payload = text ? text : "";
    result.ok = true;
    return result;
}

DecodedPayload decodePayload(const std::string& payload, const PayloadKeys& keys) {
    DecodedPayload result;
    if (payload.compare(0, 5, "S064/") == 0) {
        result.form = PayloadForm::Base64;
        result.document = base64Decode(std::string_view(payload).substr(5));
        result.ok = true;
        return result;
    }
    bool gameKey = payload.compare(0, 5, "S128*") == 0;
    if (gameKey || payload.compare(0, 5, "S128/") == 0) {
        result.form = gameKey ? PayloadForm::AesGameKey : PayloadForm::AesDefaultKey;
        std::string_view cipher = std::string_view(payload).substr(5);
        if (gameKey) {
            if (cipher.substr(0, keys.gameId.size()) != keys.gameId) {
                result.error = "level-2 payload for another game id";
                return result;
            }
            cipher.remove_prefix(keys.gameId.size());
        }
        auto plain = aesDecryptHex(cipher, gameKey ? keys.gameKey : keys.defaultKey);
        if (!plain) {
            result.error = "level-2 payload does not decrypt";
            return result;
        }
        result.document = std::move(*plain);
        result.ok = true;
        return result;
    }
    result.form = PayloadForm::Plain;
    result.document = payload;
    result.ok = true;
    return result;
}

bool parseDocument(const std::string& text, const std::string& method, const std::string& rowElement,
                   Document& out, std::string& error) {
    if (readClientDocument(text, method, rowElement, out)) return true;
    tinyxml2::XMLDocument xml;
    if (text.find('\0') != std::string::npos || xml.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        error = "inner document is not XML";
        return false;
    }
    const tinyxml2::XMLElement* root = xml.RootElement();
    if (!root || method != root->Name()) {
        error = "inner document root is not <" + method + ">";
        return false;
    }
    out.method = method;
    if (!readAttributes(root, out.params, error)) return false;
    for (const tinyxml2::XMLElement* child = root->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        if (!rowElement.empty() && rowElement != child->Name()) continue;
        if (out.rows.size() >= kMaxRows) {
            error = "more than 1000 rows";
            return false;
        }
        Attributes row;
        if (!readAttributes(child, row, error)) return false;
        out.rows.push_back(std::move(row));
    }
    return true;
}

std::string buildReplyDocument(const std::string& method, const std::string& rowElement, int error,
                               const std::string& time, const Attributes& params,
                               const std::vector<Attributes>& rows) {
    std::string out;
    out.reserve(128 + rows.size() * 96);
    out += '<';
    out += method;
    appendAttribute(out, "error", std::to_string(error));
    appendAttribute(out, "time", time);
    for (const auto& [key, value] : params) {
        if (key == "error" || key == "time") continue;
        appendAttribute(out, key, value);
    }
    out += '>';
    // serverversion has no row element of its own; its reader takes any child, so "row" serves.
    const std::string& element = rowElement.empty() ? std::string("row") : rowElement;
    for (const Attributes& row : rows) {
        out += '<';
        out += element;
        for (const auto& [key, value] : row) appendAttribute(out, key, value);
        out += "/>";
    }
    out += "</";
    out += method;
    out += '>';
    return out;
}

bool encodeReplyPayload(const std::string& document, PayloadForm form, const PayloadKeys& keys,
                        std::string& payload) {
    switch (form) {
        case PayloadForm::Plain:
            payload = escapeMarkup(document);
            return true;
        case PayloadForm::Base64:
            payload = "S064/" + guardAesMarkers(base64Encode(document));
            return true;
        case PayloadForm::AesDefaultKey:
        case PayloadForm::AesGameKey: {
            bool gameKey = form == PayloadForm::AesGameKey;
            auto cipher = aesEncryptHex(document, gameKey ? keys.gameKey : keys.defaultKey);
            if (!cipher) return false;
            payload = gameKey ? "S128*" + keys.gameId + *cipher : "S128/" + *cipher;
            return true;
        }
    }
    return false;
}

std::string buildReplyEnvelope(const std::string& method, const std::string& serviceNamespace,
                               const std::string& payload) {
    std::string out;
    out.reserve(sizeof(kReplyEnvelopeHead) + 2 * method.size() + serviceNamespace.size() + payload.size() + 128);
    out += kReplyEnvelopeHead;
    out += "<ns:" + method + "Response xmlns:ns=\"" + serviceNamespace + "\"><ns:return>";
    out += payload;
    out += "</ns:return></ns:" + method + "Response></soapenv:Body></soapenv:Envelope>";
    return out;
}

std::string buildRequestDocument(const std::string& method, const std::string& rowElement,
                                 const Attributes& params, const std::vector<Attributes>& rows, bool escaped) {
    const std::string open = escaped ? "&lt;" : "<";
    const std::string close = escaped ? "&gt;" : ">";
    std::string out = open + method;
    for (const auto& [key, value] : params) {
        if (key != "Method") appendAttribute(out, key, value);
    }
    out += close;
    for (const Attributes& row : rows) {
        out += open + rowElement;
        for (const auto& [key, value] : row) {
            if (key != "Method") appendAttribute(out, key, value);
        }
        out += close + open + "/" + rowElement + close;
    }
    out += open + "/" + method + close;
    return out;
}

std::string buildRequestEnvelope(const std::string& method, const std::string& serviceNamespace,
                                 const std::string& payload) {
    return kRequestEnvelopeHead + ("<" + method + " xmlns=\"" + serviceNamespace +
                                   "\" id=\"o0\" c:root=\"1\"><xml i:type=\"d:string\">") +
           payload + "</xml></" + method + "></v:Body></v:Envelope>";
}

std::string replyDocumentOf(const std::string& body, const PayloadKeys& keys) {
    const char* markers[] = {"S128/", "S128*", "S064/"};
    for (const char* marker : markers) {
        size_t at = body.find(marker);
        if (at == std::string::npos) continue;
        size_t end = body.find("</ns:return>", at);
        if (end == std::string::npos) return "";
        std::string inner = body.substr(at + 5, end - at - 5);
        if (marker[4] == '/' && marker[1] == '0') return base64Decode(inner);
        if (marker[4] == '*') inner = inner.substr(std::min(inner.size(), keys.gameId.size()));
        auto plain = aesDecryptHex(inner, marker[4] == '*' ? keys.gameKey : keys.defaultKey);
        return plain ? *plain : "";
    }
    size_t start = body.find("<ns:return>");
    size_t end = body.find("</ns:return>");
    if (start == std::string::npos || end == std::string::npos || end < start) return "";
    std::string inner = body.substr(start + 11, end - start - 11);
    std::string out;
    for (size_t i = 0; i < inner.size(); ++i) {
        if (inner.compare(i, 4, "&lt;") == 0) {
            out += '<';
            i += 3;
        } else if (inner.compare(i, 4, "&gt;") == 0) {
            out += '>';
            i += 3;
        } else {
            out += inner[i];
        }
    }
    return out;
}

}  // namespace server
