/*
 * Builds the URL, header lines and body of a SOAP POST from a packet. The packet becomes a small
 * XML document, payload() codes it by the secret level, and body() sets the result into the
 * envelope; the headers come last because they state the body's length. build() runs the whole
 * chain, while ServerManager::Connect_Params calls the same steps one by one. Host, port, keys and
 * namespace are read from the configuration and settings at each call.
 */
#include "kesto/RequestWriter.h"

#include "engine/xml/Base64.h"
#include "kesto/KestoConfig.h"
#include "kesto/SecretManager.h"
#include "platform/Settings.h"

namespace Kesto {
namespace {

struct Markup {
    const char* open;   // "<"
    const char* close;  // ">"
};

void appendAttributes(std::string& out, const TextMap& map) {
    for (const auto& [key, value] : map) {
        // "Method" already names the root element, so it is not repeated as an attribute. A row's
        // "Method" is left out as well.
        if (key == "Method") continue;
        out += ' ';
        out += key;
        out += "=\"";
        // The coded value holds just letters, digits, "-", "." and "%", so no quote or "&" in it
        // can end the attribute. Keys are written as they are and must be valid attribute names.
        out += SecretManager::encryptURL(value);
        out += '"';
    }
}

}  // namespace

// The root of the document and of the call: the "Method" parameter, which every packet has.
const std::string& RequestWriter::methodName(const BasePacket& packet) {
    // The reference points into the packet, so it is good only while the packet lives and its
    // "Method" entry stays.
    auto it = packet.params.find("Method");
    return it != packet.params.end() ? it->second : packet.method;
}

std::string RequestWriter::url(const std::string& service) {
    return "http://" + KestoConfig::serverHost + ":" + std::to_string(KestoConfig::serverPort) +
           "/ZelbServer/services/" + service + "?wsdl";
}

std::string RequestWriter::innerDocument(const BasePacket& packet) {
    // An uncoded document travels as the text of a string element, where bare brackets would be
    // read as part of the envelope. Base64 and cipher text hide the brackets, so levels 1 and 2
    // keep them plain. A root "pushinfo" without parameters or rows becomes
    // "&lt;pushinfo&gt;&lt;/pushinfo&gt;" at level 0.
    bool escaped = packet.secretLevel != 1 && packet.secretLevel != 2;
    Markup m = escaped ? Markup{"&lt;", "&gt;"} : Markup{"<", ">"};
    const std::string& name = methodName(packet);
    const std::string& row = packet.rowElement;

    std::string out;
    out.reserve(256 + 64 * packet.rows.size());
    out += m.open;
    out += name;
    appendAttributes(out, packet.params);
    out += m.close;
    for (const TextMap& r : packet.rows) {
        out += m.open;
        out += row;
        appendAttributes(out, r);
        out += m.close;
        out += m.open;
        out += '/';
        out += row;
        out += m.close;
    }
    out += m.open;
    out += '/';
    out += name;
    out += m.close;
    return out;
}

// The level must be the one innerDocument() worked with, or the brackets are escaped for the wrong
// form.
std::optional<std::string> RequestWriter::payload(int secretLevel, const std::string& document) {
    if (secretLevel == 1) return "S064/" + engine::base64Encode(document);
    if (secretLevel != 2) return document;
    const std::string& key = KestoConfig::secretKey;
    // AES-128 takes a key of 128 bits.
    const std::size_t kKeyBytes = 16;
    // An empty payload key selects the built-in one, which must be whole too.
    const bool keyOk = key.empty()
                           ? platform::Settings::instance().text("KestoDefaultKey").size() == kKeyBytes
                           : key.size() == kKeyBytes;
    if (!keyOk) return std::nullopt;
    std::string cipher = SecretManager::_encryptAES128(document, key, key.size());
    if (cipher.empty()) return std::nullopt;
    // The marker tells the reader which key was used.
    return key.empty() ? "S128/" + cipher : "S128*" + KestoConfig::gameID + cipher;
}

// `error` is written on failure but never cleared, so the caller must pass in an empty string for
// its test to mean anything.
std::string RequestWriter::serviceNamespace(std::string& error) {
    std::string value = platform::Settings::instance().text("serviceNamespace");
    if (value.empty()) error = "the setting \"serviceNamespace\" (the SOAP service namespace) is empty";
    return value;
}

std::string RequestWriter::body(const std::string& method, const std::string& payload,
                                const std::string& serviceNamespace) {
    std::string out;
    out.reserve(420 + 2 * method.size() + serviceNamespace.size() + payload.size());
    out +=
        "<v:Envelope xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:d=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:c=\"http://schemas.xmlsoap.org/soap/encoding/\" "
        "xmlns:v=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<v:Header /><v:Body><";
    out += method;
    out += " xmlns=\"";
    out += serviceNamespace;
    out += "\" id=\"o0\" c:root=\"1\"><xml i:type=\"d:string\">";
    // Inserted without any escaping: the payload must already be fit to stand as XML text.
    out += payload;
    out += "</xml></";
    out += method;
    out += "></v:Body></v:Envelope>";
    return out;
}

std::vector<std::string> RequestWriter::headers(const std::string& service,
                                                const std::string& serviceNamespace,
                                                const std::string& body) {
    // The length is counted in bytes, so the body must be final by now.
    return {"Content-Type: text/xml; charset=utf-8", "SOAPAction:" + serviceNamespace + "/" + service,
            "Content-Length:" + std::to_string(body.size())};
}

WireRequest RequestWriter::build(const BasePacket& packet) {
    WireRequest request;
    // Without a namespace nothing is encrypted and the request carries just its error.
    const std::string ns = serviceNamespace(request.error);
    if (!request.error.empty()) return request;
    const std::optional<std::string> coded = payload(packet.secretLevel, innerDocument(packet));
    if (!coded) {
        request.error = kCipherFailure;
        return request;
    }
    const std::string& name = methodName(packet);
    request.url = url(packet.service);
    request.body = body(name, *coded, ns);
    request.headers = headers(packet.service, ns, request.body);
    return request;
}

}  // namespace Kesto
