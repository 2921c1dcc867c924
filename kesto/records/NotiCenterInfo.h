#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/net/HttpRequest.h"

namespace Kesto {

// One reply handler waiting for its reply: the object it is called on, the reply tag it
// observes and the request out for it (none when it was not made). The target is only compared,
// never called through this record.
struct NotiCenterInfo {
    engine::RefCounted* target = nullptr;
    std::string tag;
    engine::Retained<engine::HttpRequest> request;
};

}  // namespace Kesto
