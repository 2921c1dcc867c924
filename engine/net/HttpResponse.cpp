/*
 * Builds transport replies and turns them into the response a completion sees, settling success
 * and error text in the constructor.
 */
#include "engine/net/HttpResponse.h"

namespace engine {

HttpReply HttpReply::withStatus(int status, const std::string& body) {
    HttpReply reply;
    reply.transferred = true;
    reply.status = status;
    reply.body.assign(body.begin(), body.end());
    return reply;
}

HttpReply HttpReply::failure(const std::string& errorText) {
    HttpReply reply;
    reply.errorText = errorText.empty() ? "transfer failed" : errorText;
    return reply;
}

HttpResponse::HttpResponse(HttpRequest* request, HttpReply reply)
    : m_request(request), m_reply(std::move(reply)) {
    // An HTTP answer outside 200-299 fails with its status as the text, replacing the transport's:
    // 204 succeeds, 304 gives "HTTP status 304". Without an answer the transport's text is kept.
    m_succeeded = m_reply.transferred && m_reply.status >= 200 && m_reply.status <= 299;
    if (m_succeeded)
        m_reply.errorText.clear();
    else if (m_reply.transferred)
        m_reply.errorText = "HTTP status " + std::to_string(m_reply.status);
    else if (m_reply.errorText.empty())
        m_reply.errorText = "transfer failed";
}

}  // namespace engine

namespace engine {

std::string replyTooLargeText(std::size_t maxReplyBytes) {
    return "reply body over its limit of " + std::to_string(maxReplyBytes) + " bytes";
}

}  // namespace engine
