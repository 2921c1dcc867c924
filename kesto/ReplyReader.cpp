/*
 * Turns the text of a server reply into the contents of a packet. unwrap() goes first: it puts the
 * plain text back where the coded payload stood, and fill() then parses the result, since fill()
 * does not undo the coding itself. unwrap() and payloadMarker() share findMarker(), so they agree
 * on the form; fill() and replyMethod() share responseOf() for the way into the envelope. Nothing
 * is kept between calls.
 */
#include "kesto/ReplyReader.h"

#include <cstring>

#include "engine/xml/Base64.h"
#include "engine/xml/XmlDocument.h"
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
        // Decoded only after the parser has split the attributes, so a "%22" or "%3C" in a value
        // cannot break the markup.
        SecretManager::decryptURLInPlace(attribute->value);
        into.emplace(std::move(attribute->name), std::move(attribute->value));
    }
}

engine::XmlElement responseOf(const engine::XmlDocument& document, const std::string& name) {
    return document.root("soapenv:Envelope").firstChild("soapenv:Body").firstChild(name);
}

// An empty secretKey gives a key length of 0, which makes SecretManager take the setting
// "KestoDefaultKey".
std::string decrypt(const std::string& cipher) {
    const std::string& key = KestoConfig::secretKey;
    return SecretManager::_decryptAES128(cipher, key, key.size());
}

// The order is the precedence, and each value indexes kMarkerNames, so the two lists must change
// together. kMarkers is both the count and the answer "none".
enum Marker { kAesDefaultKey, kAesPayloadKey, kBase64, kMarkers };
const char* const kMarkerNames[kMarkers] = {"S128/", "S128*", "S064/"};

// Where the marker that decides stands: "S128/" wins wherever it stands, then "S128*", then
// "S064/". Each is found in one pass over the text. kMarkers when there is none.
Marker findMarker(const std::string& body, std::size_t& at) {
    std::size_t first[kMarkers] = {std::string::npos, std::string::npos, std::string::npos};
    // The scan can stop at the first "S128/" because nothing outranks it. For "xS064/yS128*z" it
    // notes 1 for "S064/" and 7 for "S128*"; the result is kAesPayloadKey with at = 7, although
    // "S064/" stands earlier.
    for (std::size_t s = body.find('S'); s != std::string::npos && first[kAesDefaultKey] == std::string::npos;
         s = body.find('S', s + 1)) {
        for (int m = 0; m < kMarkers; ++m)
            if (first[m] == std::string::npos && body.compare(s, 5, kMarkerNames[m]) == 0) first[m] = s;
    }
    int marker = 0;
    while (marker < kMarkers && first[marker] == std::string::npos) ++marker;
    if (marker < kMarkers) at = first[marker];
    return static_cast<Marker>(marker);
}

}  // namespace

std::string ReplyReader::payloadMarker(const std::string& body) {
    std::size_t at = 0;
    const Marker marker = findMarker(body, at);
    return marker == kMarkers ? std::string() : std::string(kMarkerNames[marker]);
}

std::string ReplyReader::unwrap(const std::string& body) {
    std::size_t at = 0;
    const Marker marker = findMarker(body, at);
    if (marker == kMarkers) return body;
    // Searched from the marker on, so an end tag before it is not taken.
    const std::size_t end = body.find(kReturnEnd, at);
    if (end == std::string::npos) return body;

    // Every marker is five characters long; a marker of another length would need this and the
    // compare in findMarker() changed.
    std::size_t start = at + 5;
    std::string plain;
    if (marker == kBase64) {
        plain = engine::base64Decode(body.substr(start, end - start));
        // The decoded bytes are read as a zero-terminated text.
        plain.resize(std::strlen(plain.c_str()));
    } else {
        // The game id stands between marker and cipher text, as RequestWriter::payload() writes
        // it. With the marker at 100 and an id of 4 characters the cipher text starts at 109.
        if (marker == kAesPayloadKey) start += KestoConfig::gameID.size();
        // A payload shorter than the game id has no cipher text at all.
        if (start < end) plain = decrypt(body.substr(start, end - start));
    }
    // Only the payload is exchanged, so the envelope stays whole for the parser. If decryption
    // gives no text, the envelope comes back without its payload.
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
        // A row without attributes still counts as a row, and rows are added behind those the
        // packet already holds.
        packet.rows.emplace_back();
        readAttributes(row, packet.rows.back());
    }
    return true;
}

std::string ReplyReader::replyMethod(const std::string& data) {
    // The empty name takes the first child of the body, whatever it is called.
    std::string name = responseOf(engine::XmlDocument::parse(data), "").name();
    const std::size_t prefix = 3, suffix = sizeof kResponseSuffix - 1;
    // The length test comes first: it rejects an empty method and keeps the subtraction below it
    // from wrapping. "ns:pushinfoResponse" has 19 characters, so 19 - 3 - 8 leaves the 8 of
    // "pushinfo".
    if (name.size() <= prefix + suffix || name.compare(0, prefix, "ns:") != 0 ||
        name.compare(name.size() - suffix, suffix, kResponseSuffix) != 0)
        return {};
    return name.substr(prefix, name.size() - prefix - suffix);
}

}  // namespace Kesto
