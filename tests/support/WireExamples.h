#pragma once

#include <string>

// The worked examples of the wire format, byte for byte, which the client library and the local
// server are both held to: namespace http://ns.example, package com.quorvix.mlw, player
// g0123456789, password TEST_PASSWORD_16, server time 2024-05-20 09:30:00.250, payload level 1.
namespace wire_examples {

inline const std::string kNamespace = "http://ns.example";

inline const std::string kRequestEnvelopeStart =
    "<v:Envelope xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:d=\"http://www.w3.org/2001/XMLSchema\" xmlns:c=\"http://schemas.xmlsoap.org/soap/encoding/\" "
    "xmlns:v=\"http://schemas.xmlsoap.org/soap/envelope/\"><v:Header /><v:Body>";

// The first game-info request of a process (pkcount 0): 475 bytes.
inline const std::string kGameInfoRequest =
    kRequestEnvelopeStart +
    "<gameinfo xmlns=\"http://ns.example\" id=\"o0\" c:root=\"1\"><xml i:type=\"d:string\">"
    "S064/PGdhbWVpbmZvIGFwcGlkPSJjb20ucXVvcnZpeC5tbHciIGdhbWVpZD0iMTAwMDAwMDAwIiBt\n"
    "YXJrZXRpZD0iMSIgcGtjb3VudD0iMCI+PC9nYW1laW5mbz4=\n"
    "</xml></gameinfo></v:Body></v:Envelope>";

// The first login of a process (pkcount 1): 566 bytes.
inline const std::string kLoginRequest =
    kRequestEnvelopeStart +
    "<login xmlns=\"http://ns.example\" id=\"o0\" c:root=\"1\"><xml i:type=\"d:string\">"
    "S064/PGxvZ2luIGFwcGlkPSJjb20ucXVvcnZpeC5tbHciIGF1dGh0eXBlPSIxIiBnYW1laWQ9IjEw\n"
    "MDAwMDAwMCIgZ2FtZXZlcj0iNyIgbG9naW5pZD0iZzAxMjM0NTY3ODkiIGxvZ2lucHM9IlRF\n"
    "U1QlNUZQQVNTV09SRCU1RjE2IiBtYXJrZXRpZD0iMSIgcGtjb3VudD0iMSI+PC9sb2dpbj4=\n"
    "</xml></login></v:Body></v:Envelope>";

// The game-info reply (GM_VER 7): 445 bytes.
inline const std::string kGameInfoReply =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><soapenv:Envelope "
    "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><ns:gameinfoResponse "
    "xmlns:ns=\"http://ns.example\"><ns:return>"
    "S064/PGdhbWVpbmZvIGVycm9yPSIwIiB0aW1lPSIyMDI0LTA1LTIwJTIwMDklM0EzMCUzQTAwLjI1\n"
    "MCIgR01fRE9XTlVSTD0iaHR0cCUzQSUyRiUyRjEyNy4wLjAuMSUzQTgwODAlMkZkb3dubG9h\n"
    "ZCIgR01fVkVSPSI3Ij48L2dhbWVpbmZvPg==\n"
    "</ns:return></ns:gameinfoResponse></soapenv:Body></soapenv:Envelope>";

// Its inner document, and the same reply in plain form.
inline const std::string kGameInfoReplyDocument =
    "<gameinfo error=\"0\" time=\"2024-05-20%2009%3A30%3A00.250\" "
    "GM_DOWNURL=\"http%3A%2F%2F127.0.0.1%3A8080%2Fdownload\" GM_VER=\"7\"></gameinfo>";
inline const std::string kGameInfoPlainReply =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><soapenv:Envelope "
    "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><ns:gameinfoResponse "
    "xmlns:ns=\"http://ns.example\"><ns:return>&lt;gameinfo error=\"0\" "
    "time=\"2024-05-20%2009%3A30%3A00.250\" "
    "GM_DOWNURL=\"http%3A%2F%2F127.0.0.1%3A8080%2Fdownload\" GM_VER=\"7\"&gt;&lt;/gameinfo&gt;</ns:return>"
    "</ns:gameinfoResponse></soapenv:Body></soapenv:Envelope>";

// The auth id of the worked login reply.
inline const std::string kGoldenAuthId = "9f3c2a7d5e814b06a1c4e2f7b3d90a58";

// The login reply of a new account: 443 bytes.
inline const std::string kLoginReply =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><soapenv:Envelope "
    "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><ns:loginResponse "
    "xmlns:ns=\"http://ns.example\"><ns:return>"
    "S064/PGxvZ2luIGVycm9yPSIwIiB0aW1lPSIyMDI0LTA1LTIwJTIwMDklM0EzMCUzQTAwLjI1MCIg\n"
    "YXV0aGlkPSI5ZjNjMmE3ZDVlODE0YjA2YTFjNGUyZjdiM2Q5MGE1OCIgYXV0aHNlcT0iMTAw\n"
    "MDAwMSIgZmlyc3Rsb2dpbj0iMSI+PC9sb2dpbj4=\n"
    "</ns:return></ns:loginResponse></soapenv:Body></soapenv:Envelope>";

// A reply envelope around a payload, as the server writes it.
inline std::string replyEnvelope(const std::string& method, const std::string& payload) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soapenv:Envelope "
           "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><ns:" +
           method + "Response xmlns:ns=\"http://ns.example\"><ns:return>" + payload +
           "</ns:return></ns:" + method + "Response></soapenv:Body></soapenv:Envelope>";
}

// The level-0 form of a document: its markup escaped.
inline std::string escapedMarkup(const std::string& document) {
    std::string out;
    for (char c : document) out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
    return out;
}

}  // namespace wire_examples
