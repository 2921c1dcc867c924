#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "server/Wire.h"

namespace server {

using Headers = std::vector<std::pair<std::string, std::string>>;

// One HTTP request as either front end hands it to the core.
struct HttpRequest {
    std::string method;  // "POST"
    std::string path;    // "/ZelbServer/services/Auth"
    std::string query;   // "wsdl"
    Headers headers;
    std::string body;
    std::string frontEnd;  // "http" or "in-process", for the request log
    bool loopbackPeer = true;  // false for an HTTP peer off this machine
};

// The core's answer. delayMs and drop come from test faults: the in-process front end hands them
// to its caller (fake time), the HTTP listener waits or closes the connection.
struct HttpReply {
    int status = 200;
    std::string contentType = "text/xml; charset=utf-8";
    std::string body;
    int64_t delayMs = 0;
    bool drop = false;
    // More test faults: the completion is delivered twice (in process), and a Content-Length that
    // is not the body's (-1: the body's own).
    bool duplicated = false;
    int64_t announcedLength = -1;
    // The connection closes before a byte of the reply goes out (in process: as drop).
    bool closeUnanswered = false;
};

// An account as the methods see it.
struct Account {
    int64_t seq = 0;
    std::string loginId;
    std::string nickname;
    std::string imgUrl;
    int authType = 0;
    int status = 0;  // 0 active, 1 banned, 2 dropped
    bool isAdmin = false;
    bool firstLoginPending = false;
};

// Codes of the reply "error" attribute.
namespace code {
constexpr int kOk = 0;
constexpr int kInternal = 10001;
constexpr int kSession = 10003;
constexpr int kRefused = 10015;
constexpr int kConfiguration = 10018;
constexpr int kNoPushData = 20004;
}  // namespace code

}  // namespace server
