#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Where wall-clock time (milliseconds since 1970) comes from.
class WallSource {
public:
    virtual ~WallSource() = default;
    virtual std::int64_t nowMs() const = 0;
    // Called with every frame's dt, also while the loop is paused. The system clock ignores it.
    virtual void advance(double seconds) { (void)seconds; }
};

class SystemWallSource : public WallSource {
public:
    std::int64_t nowMs() const override;
};

// Test time: starts at a fixed date and moves only with the frames, so that one virtual clock
// drives both frame time and wall time.
class VirtualWallSource : public WallSource {
public:
    static constexpr std::int64_t kDefaultStartMs = 1735689600000;  // 2025-01-01 00:00:00 UTC

    explicit VirtualWallSource(std::int64_t startMs = kDefaultStartMs) : m_startMs(startMs) {}
    std::int64_t nowMs() const override;
    void advance(double seconds) override { m_elapsed += seconds; }
    void setNowMs(std::int64_t ms) {
        m_startMs = ms;
        m_elapsed = 0;
    }

private:
    std::int64_t m_startMs;
    double m_elapsed = 0;  // seconds; summed in double so that 91 s of frames read 91 s
};

// Frame time (advanced by Runtime::tick) and the wall clock behind platform::WallClock.
class Clock {
public:
    Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    // Seconds of frames run since the start (not while the loop is paused).
    double seconds() const { return m_seconds; }
    std::uint64_t frames() const { return m_frames; }
    float delta() const { return m_delta; }
    std::int64_t wallMs() const { return m_wall->nowMs(); }

    // Installs a wall source (null restores the system clock). Returns the installed one.
    WallSource& setWallSource(std::unique_ptr<WallSource> source);
    WallSource& wallSource() { return *m_wall; }

    void advanceFrame(float dt);
    void advanceWall(float dt) { m_wall->advance(dt); }
    void reset();

private:
    double m_seconds = 0;
    std::uint64_t m_frames = 0;
    float m_delta = 0;
    std::unique_ptr<WallSource> m_wall;
};

}  // namespace engine
