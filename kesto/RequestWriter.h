#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// One request as it goes on the wire.
struct WireRequest {
    std::string url;
    std::vector<std::string> headers;  // in sending order
    std::string body;
    // Why the request cannot be sent; empty when it can. Nothing else is filled then.
    std::string error;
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
    // Level 1: "S064/" + Base64; 2: "S128*" + game id + cipher text with a payload key, "S128/" +
    // cipher text under the built-in default key; any other level: the document as it is (level 0).
    // Null when level 2 cannot encrypt: the key in use is not 16 bytes (an empty one included) or
    // the cipher gives no text. Such a request is never sent: "S128/" alone would read as a call.
    static std::optional<std::string> payload(int secretLevel, const std::string& document);
    static constexpr const char* kCipherFailure =
        "the level-2 payload cannot be encrypted (it needs a key of 16 bytes and the cipher)";
    // The setting "serviceNamespace"; empty, with the reason in `error`, when it is not set.
    static std::string serviceNamespace(std::string& error);
    // The SOAP 1.1 envelope around the payload.
    static std::string body(const std::string& method, const std::string& payload,
                            const std::string& serviceNamespace);
    // "Content-Type", "SOAPAction" and "Content-Length" (the body's bytes) lines.
    static std::vector<std::string> headers(const std::string& service, const std::string& serviceNamespace,
                                            const std::string& body);
    // All of the above, with the namespace from the setting "serviceNamespace"; `error` set when
    // the namespace is not set or the payload cannot be made.
    static WireRequest build(const BasePacket& packet);
};

}  // namespace Kesto
