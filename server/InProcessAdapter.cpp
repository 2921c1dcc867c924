/*
 * Turns a URL-style request into the core's request form, calls the core once and repackages its
 * reply. Delay, drop and duplication are only passed on as fields; nothing here waits or sends
 * twice.
 */
#include "server/InProcessAdapter.h"

namespace server {

InProcessAdapter::Response InProcessAdapter::call(const Request& request) {
    HttpRequest core;
    core.method = request.method;
    core.headers = request.headers;
    core.body = request.body;
    core.frontEnd = "in-process";
    std::string target = request.url;
    size_t scheme = target.find("://");
    if (scheme != std::string::npos) {
        size_t pathStart = target.find('/', scheme + 3);
        target = pathStart == std::string::npos ? "/" : target.substr(pathStart);
    }
    size_t fragment = target.find('#');
    if (fragment != std::string::npos) target.resize(fragment);
    size_t query = target.find('?');
    core.path = target.substr(0, query);
    core.query = query == std::string::npos ? "" : target.substr(query + 1);

    HttpReply reply = m_server.handle(core);
    Response response;
    response.status = reply.status;
    response.body = std::move(reply.body);
    // An announced length of 0 or more replaces the real size; otherwise the size comes from
    // response.body, because reply.body has been moved from.
    response.headers = {{"Content-Type", reply.contentType},
                        {"Content-Length", std::to_string(reply.announcedLength >= 0
                                                              ? static_cast<size_t>(reply.announcedLength)
                                                              : response.body.size())}};
    response.delayMs = reply.delayMs;
    response.dropped = reply.drop || reply.closeUnanswered;
    response.duplicated = reply.duplicated;
    return response;
}

}  // namespace server
