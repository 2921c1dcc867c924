#pragma once

#include <cstdint>

namespace platform {

// The device's wall clock: milliseconds since 1970. It reads the engine clock's wall source, so
// that tests drive it with the same virtual clock as the frames.
class WallClock {
public:
    static std::int64_t nowMs();
};

}  // namespace platform
