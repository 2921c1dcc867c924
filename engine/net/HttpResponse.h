#pragma once

#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpTransport.h"

namespace engine {

// Handed to a request's completion on the main thread. Success means the transfer completed with a
// status of 200-299; otherwise errorText() names the transport's error or "HTTP status N".
class HttpResponse {
public:
    HttpResponse(HttpRequest* request, HttpReply reply);

    HttpRequest* request() const { return m_request.get(); }
    bool succeeded() const { return m_succeeded; }
    int status() const { return m_reply.status; }
    const std::vector<char>& body() const { return m_reply.body; }
    const std::string& errorText() const { return m_reply.errorText; }

private:
    Retained<HttpRequest> m_request;
    HttpReply m_reply;
    bool m_succeeded = false;
};

}  // namespace engine
