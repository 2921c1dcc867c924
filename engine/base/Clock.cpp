/*
 * Keeps two times side by side: frame time, summed from the steps given to advanceFrame, and wall
 * time, asked of a source that can be swapped and that reset puts back to the system clock.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {

std::int64_t SystemWallSource::nowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t VirtualWallSource::nowMs() const {
    // Rounds the whole sum, not each step: a start of 1000 ms and 1.5 s elapsed read 2500.
    return m_startMs + static_cast<std::int64_t>(std::llround(m_elapsed * 1000.0));
}

Clock::Clock() : m_wall(std::make_unique<SystemWallSource>()) {}

// The replaced source is destroyed, so references to it end here.
WallSource& Clock::setWallSource(std::unique_ptr<WallSource> source) {
    m_wall = source ? std::move(source) : std::make_unique<SystemWallSource>();
    return *m_wall;
}

void Clock::advanceFrame(float dt) {
    m_seconds += dt;
    m_delta = dt;
    ++m_frames;
}

void Clock::reset() {
    m_seconds = 0;
    m_frames = 0;
    m_delta = 0;
    m_wall = std::make_unique<SystemWallSource>();
}

}  // namespace engine
