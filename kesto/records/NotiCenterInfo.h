#pragma once

#include <string>

#include "engine/base/Object.h"

namespace Kesto {

// One reply handler waiting for its reply: the object it is called on and the reply tag it
// observes. The target is only compared, never called through this record.
struct NotiCenterInfo {
    engine::RefCounted* target = nullptr;
    std::string tag;
};

}  // namespace Kesto
