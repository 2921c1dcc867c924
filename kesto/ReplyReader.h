#pragma once

#include <string>

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// Reads a reply of the game server into a packet: the payload form first, then the XML.
class ReplyReader {
public:
    // Finds the payload marker ("S128/", then "S128*", then "S064/", each searched over the whole
    // text) and replaces the payload up to the following "</ns:return>" by its plain text. A text
    // without a marker, or with a marker but no "</ns:return>" after it, comes back unchanged.
    static std::string unwrap(const std::string& body);
    // The marker unwrap() goes by ("S128/", "S128*" or "S064/"), empty when the text has none.
    static std::string payloadMarker(const std::string& body);

    // Unescapes every entity, parses, and descends "soapenv:Envelope", "soapenv:Body",
    // "ns:" + method + "Response", "ns:return", method. The method element's attributes (at most
    // 256, values percent-decoded) go into params, a key already present keeping its value; each
    // child named rowElement (any child when it is empty) becomes a row of at most 256 attributes.
    // Returns whether the method element was found; when not, the packet is left as it was.
    static bool fill(const std::string& data, BasePacket& packet);

    // The method a reply answers, from its "ns:" + method + "Response" element; empty when the
    // envelope does not have one.
    static std::string replyMethod(const std::string& data);

    static constexpr int kMaxAttributes = 256;
};

}  // namespace Kesto
