#pragma once

#include <map>
#include <string>
#include <vector>

namespace server {

using Attributes = std::map<std::string, std::string>;  // byte-wise key order, as on the wire

// The inner document of a request or a reply: the root's attributes and the rows, values decoded.
struct Document {
    std::string method;
    Attributes params;
    std::vector<Attributes> rows;
};

// How a payload travels: level 0 (plain, markup escaped), level 1 ("S064/" + Base64) and level 2
// ("S128/" + hex under the default key, or "S128*" + game id + hex under the game's payload key).
enum class PayloadForm { Plain, Base64, AesDefaultKey, AesGameKey };
int payloadLevel(PayloadForm form);

struct PayloadKeys {
    std::string defaultKey;  // "S128/"
    std::string gameKey;     // "S128*"
    std::string gameId;      // follows "S128*"
};

// Limits on what one request may hold; a request over them is refused, never truncated silently.
constexpr size_t kMaxRows = 1000;
constexpr size_t kMaxAttributes = 256;

// Request envelope: Envelope -> Body -> first child N -> xml -> its text (entities decoded once).
struct Envelope {
    bool ok = false;
    std::string method;
    std::string payload;
    std::string error;
};
Envelope parseEnvelope(const std::string& body);

struct DecodedPayload {
    bool ok = false;
    PayloadForm form = PayloadForm::Plain;
    std::string document;
    std::string error;
};
// Strips the prefix and decodes; level 0 text is the document as it stands.
DecodedPayload decodePayload(const std::string& payload, const PayloadKeys& keys);

// Parses an inner document whose root must be `method`; values percent-decoded. Children named
// `rowElement` are rows (every child when it is empty). False with a reason on anything else.
bool parseDocument(const std::string& text, const std::string& method, const std::string& rowElement,
                   Document& out, std::string& error);

// Reply inner document: error, time, then the other params in key order; rows in order, each value
// percent-coded.
std::string buildReplyDocument(const std::string& method, const std::string& rowElement, int error,
                               const std::string& time, const Attributes& params,
                               const std::vector<Attributes>& rows);
// The payload text of a reply in the given form; false when the form's key is unusable.
bool encodeReplyPayload(const std::string& document, PayloadForm form, const PayloadKeys& keys,
                        std::string& payload);
std::string buildReplyEnvelope(const std::string& method, const std::string& serviceNamespace,
                               const std::string& payload);

// The client's side of the same format: its inner request document (level 0 escapes the markup),
// payload and envelope. Tests and the benchmark speak to the server with these.
std::string buildRequestDocument(const std::string& method, const std::string& rowElement,
                                 const Attributes& params, const std::vector<Attributes>& rows, bool escaped);
std::string buildRequestEnvelope(const std::string& method, const std::string& serviceNamespace,
                                 const std::string& payload);

// The text between the first payload marker and the next "</ns:return>", read the way the client
// reads a reply; for tests. Empty when no envelope or marker is found.
std::string replyDocumentOf(const std::string& body, const PayloadKeys& keys);

}  // namespace server
