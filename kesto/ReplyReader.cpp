#include "kesto/ReplyReader.h"

#include <cstring>

#include "engine/Base64.h"
#include "engine/XmlDocument.h"
#include "kesto/KestoConfig.h"
#include "kesto/SecretManager.h"

namespace Kesto {
namespace {

const char kReturnEnd[] = "</ns:return>";
const char kResponseSuffix[] = "Response";

void readAttributes(const engine::XmlElement& element, TextMap& into) {
    for (int i = 0; i < ReplyReader::kMaxAttributes; ++i) {
        std::optional<engine::XmlAttribute> attribute = element.attribute(i);
        if (!attribute) break;
        into.emplace(std::move(attribute->name), SecretManager::decryptURL(attribute->value));
    }
}

engine::XmlElement responseOf(const engine::XmlDocument& document, const std::string& name) {
    return document.root("soapenv:Envelope").firstChild("soapenv:Body").firstChild(name);
}

std::string decrypt(const std::string& cipher) {
    const std::string& key = KestoConfig::secretKey;
    return SecretManager::_decryptAES128(cipher, key, key.size());
}

}  // namespace

std::string ReplyReader::unwrap(const std::string& body) {
    std::size_t at = std::string::npos;
    const char* marker = nullptr;
    for (const char* m : {"S128/", "S128*", "S064/"}) {
        at = body.find(m);
        if (at != std::string::npos) {
            marker = m;
            break;
        }
    }
    if (!marker) return body;
    std::size_t end = body.find(kReturnEnd, at);
    if (end == std::string::npos) return body;

    std::size_t start = at + 5;
    std::string plain;
    if (std::strcmp(marker, "S064/") == 0) {
        plain = engine::base64Decode(body.substr(start, end - start));
        // The decoded bytes are read as a zero-terminated text.
        plain.resize(std::strlen(plain.c_str()));
    } else {
        if (std::strcmp(marker, "S128*") == 0) start += KestoConfig::gameID.size();
        // A payload shorter than the game id has no cipher text at all.
        if (start < end) plain = decrypt(body.substr(start, end - start));
    }
    std::string out;
    out.reserve(at + plain.size() + (body.size() - end));
    out.append(body, 0, at);
    out += plain;
    out.append(body, end, std::string::npos);
    return out;
}

bool ReplyReader::fill(const std::string& data, BasePacket& packet) {
    engine::XmlDocument document = engine::XmlDocument::parse(data);
    engine::XmlElement call = responseOf(document, "ns:" + packet.method + kResponseSuffix)
                                  .firstChild("ns:return")
                                  .firstChild(packet.method);
    if (!call) return false;
    readAttributes(call, packet.params);
    for (engine::XmlElement row = call.firstChild(packet.rowElement); row;
         row = row.nextSibling(packet.rowElement)) {
        packet.rows.emplace_back();
        readAttributes(row, packet.rows.back());
    }
    return true;
}

std::string ReplyReader::replyMethod(const std::string& data) {
    std::string name = responseOf(engine::XmlDocument::parse(data), "").name();
    const std::size_t prefix = 3, suffix = sizeof kResponseSuffix - 1;
    if (name.size() <= prefix + suffix || name.compare(0, prefix, "ns:") != 0 ||
        name.compare(name.size() - suffix, suffix, kResponseSuffix) != 0)
        return {};
    return name.substr(prefix, name.size() - prefix - suffix);
}

}  // namespace Kesto
