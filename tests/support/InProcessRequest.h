#pragma once

#include <string>

#include "engine/net/HttpTransport.h"
#include "server/InProcessAdapter.h"

namespace game::testing {

// A request the client's HTTP stand-in holds, as the local server's in-process front end takes it.
inline server::InProcessAdapter::Request toServerRequest(const engine::HttpRequestRecord& record) {
    server::InProcessAdapter::Request request;
    request.url = record.url;
    for (const std::string& line : record.headers) {
        const std::size_t colon = line.find(':');
        request.headers.emplace_back(line.substr(0, colon), line.substr(colon + 1));
    }
    request.body.assign(record.body.begin(), record.body.end());
    return request;
}

}  // namespace game::testing
