/*
 * Copies the body bytes; null data gives an empty body.
 */
#include "engine/net/HttpRequest.h"

namespace engine {

void HttpRequest::setBody(const char* data, std::size_t length) {
    if (!data) length = 0;
    m_body.assign(data, data + length);
}

}  // namespace engine
