#pragma once

#include <string>

namespace Kesto {

// Process-wide settings of the server library. The network layer overwrites them each time it
// opens; until then they hold these load values.
class KestoConfig {
public:
    static std::string serverHost;
    static int serverPort;
    static int connectTimeout;  // ms; carried for the caller, the transport does not apply it
    // Payload level copied into every packet when it is constructed: 0 plain, 1 Base64, 2 AES-128.
    static int secretLevel;
    static std::string gameID;
    // AES-128 key of level-2 payloads; empty selects the built-in default key. Never logged.
    static std::string secretKey;
    static bool isDebugMode;
    // Java class (dotted form) whose static methods perform the AES cipher.
    static std::string jniPackage;
};

}  // namespace Kesto
