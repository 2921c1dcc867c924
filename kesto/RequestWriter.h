#pragma once

#include <string>
#include <vector>

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// One request as it goes on the wire.
struct WireRequest {
    std::string url;
    std::vector<std::string> headers;  // in sending order
    std::string body;
};

// Turns a filled packet into the SOAP request the game server reads, byte for byte.
class RequestWriter {
public:
    // The name of the call: the packet's "Method" parameter (its method when that is missing).
    static const std::string& methodName(const BasePacket& packet);
    // "http://" + host + ":" + port + "/ZelbServer/services/" + service + "?wsdl".
    static std::string url(const std::string& service);
    // The call as a small XML document: the root named after "Method" with every other parameter
    // as an attribute in key order, then one element per row. Values are percent-coded; at level 0
    // every "<" and ">" of the markup is written as an entity.
    static std::string innerDocument(const BasePacket& packet);
    // Level 0: the document as it is; 1: "S064/" + Base64; 2: "S128*" + game id + cipher text with
    // a payload key, "S128/" + cipher text under the built-in default key.
    static std::string payload(int secretLevel, const std::string& document);
    // The SOAP 1.1 envelope around the payload.
    static std::string body(const std::string& method, const std::string& payload,
                            const std::string& serviceNamespace);
    // "Content-Type", "SOAPAction" and "Content-Length" (the body's bytes) lines.
    static std::vector<std::string> headers(const std::string& service, const std::string& serviceNamespace,
                                            const std::string& body);
    // All of the above, with the namespace from the setting "serviceNamespace".
    static WireRequest build(const BasePacket& packet);
};

}  // namespace Kesto
