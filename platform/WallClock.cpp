/*
 * Asks the engine runtime's clock on each call and caches nothing.
 */
#include "platform/WallClock.h"

#include "engine/scene/Runtime.h"

namespace platform {

std::int64_t WallClock::nowMs() {
    return engine::Runtime::instance().clock().wallMs();
}

}  // namespace platform
