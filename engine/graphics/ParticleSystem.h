#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/graphics/Texture.h"

namespace engine {

class NodeDrawer;

// Where a system's particles live: moving with their emitter (its own space), or staying where
// they were emitted while the emitter moves on (design space: a trail).
enum class ParticleSpace { Emitter, World };

// A particle emitter: whether it emits, and each living particle's place and speed.
//
// While it runs it emits `emissionRate` particles a second, never more than `totalParticles`
// alive at once, for `duration` seconds (-1: until stopped). Each particle lives `life` seconds,
// give or take `lifeVariance` (spread evenly over the particles, not drawn at random, so that runs
// repeat). Once stopped (by stop() or at the end of its duration) it emits no more, and it is
// finished at stop time + life + life variance, when the last particle has died: then a system set
// to remove itself when done leaves its parent with cleanup.
//
// Each particle starts at the system's origin (give or take the position variance), in the
// direction `angle` (degrees, counter-clockwise from +x) give or take its variance, at `speed`
// give or take its variance; gravity changes its speed each step. The spreads are even sequences
// as for the lives, so that every run moves the same. A renderer draws each particle at its place
// (node space; design space for a system whose particles stay where they were emitted) with the
// size and colour of its age, from the start ones to the end ones.
class ParticleSystem : public Node {
public:
    struct Particle {
        Vec2 position;  // node space, or design space (ParticleSpace::World)
        Vec2 velocity;
        double birth = 0;  // on the system's own clock
        double death = 0;
    };

    // Most particles a system may keep alive (a file asking for more is refused).
    static constexpr int kMaxParticles = 10000;

    // From one of our particle files (JSON at the ".plist" paths, see docs/layout-format.md);
    // null with a log line when it is missing or malformed. It emits from the start. A texture
    // that does not load leaves it without one (the texture cache logs it). A file is read and
    // checked once (again only when its time or size changed): bursts load the same file often.
    static ParticleSystem* load(const std::string& path);
    // Forgets the files read (tests; a change of resource root).
    static void clearCache();
    // The golf weather.
    static ParticleSystem* rain();
    static ParticleSystem* snow();
    static ParticleSystem* create();
    const char* typeName() const override { return "ParticleSystem"; }
    void acceptDrawer(NodeDrawer& drawer) const override;

    // --- State --------------------------------------------------------------------------------
    // Stops emitting; what lives dies out.
    void stop();
    // Emits again from the start, with no particle alive.
    void restart();
    // Emitting.
    bool isActive() const { return m_emitting; }
    // Stopped, and stop time + life + life variance reached (every particle gone).
    bool isFinished() const;
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }
    // How far through its life a particle is, 0..1.
    float lifeFraction(const Particle& p) const;
    void setRemoveWhenDone(bool on) { m_removeWhenDone = on; }
    bool removesWhenDone() const { return m_removeWhenDone; }
    // The file it was loaded from (empty for the built-in ones).
    const std::string& file() const { return m_file; }

    // --- Settings (negative or non-finite values are refused with a log line) ------------------
    // Seconds of emission; -1 emits until stopped.
    void setDuration(float seconds);
    float duration() const { return m_duration; }
    void setLife(float seconds);
    float life() const { return m_life; }
    void setLifeVariance(float seconds);
    float lifeVariance() const { return m_lifeVariance; }
    // At most kMaxParticles.
    void setTotalParticles(int total);
    int totalParticles() const { return m_total; }
    // Particles a second.
    void setEmissionRate(float perSecond);
    float emissionRate() const { return m_rate; }
    void setGravity(Vec2 g) { m_gravity = g; }
    Vec2 gravity() const { return m_gravity; }
    void setSpeed(float speed);
    float speed() const { return m_speed; }
    void setSpeedVariance(float variance);
    float speedVariance() const { return m_speedVariance; }
    void setAngle(float degrees) { m_angle = degrees; }
    float angle() const { return m_angle; }
    void setAngleVariance(float degrees) { m_angleVariance = degrees; }
    float angleVariance() const { return m_angleVariance; }
    void setPositionVariance(Vec2 v) { m_positionVariance = v; }
    Vec2 positionVariance() const { return m_positionVariance; }
    void setStartColor(Color4B c) { m_startColor = c; }
    Color4B startColor() const { return m_startColor; }
    void setEndColor(Color4B c) { m_endColor = c; }
    Color4B endColor() const { return m_endColor; }
    // Pixels across (the texture is scaled to it).
    void setStartSize(float s) { m_startSize = s; }
    float startSize() const { return m_startSize; }
    void setEndSize(float s) { m_endSize = s; }
    float endSize() const { return m_endSize; }
    // The picture each particle shows (null: none).
    void setTexture(Texture* texture) { m_texture = texture; }
    Texture* texture() const { return m_texture.get(); }
    // Particles already emitted keep their space.
    void setParticleSpace(ParticleSpace space) { m_space = space; }
    ParticleSpace particleSpace() const { return m_space; }

protected:
    void onEnter() override;

private:
    static ParticleSystem* weather(int total, float life, float lifeVariance, Vec2 gravity, float speed,
                                   float speedVariance);
    void advance(float dt);
    bool checkSetting(const char* what, float v, bool allowEndless = false) const;
    // Every setting of another system (a file's, read once).
    void copySettings(const ParticleSystem& from);

    std::string m_file;
    float m_duration = -1;
    float m_life = 1;
    float m_lifeVariance = 0;
    int m_total = 100;
    float m_rate = 100;
    Vec2 m_gravity;
    float m_speed = 0;
    float m_speedVariance = 0;
    float m_angle = 90;
    float m_angleVariance = 0;
    Vec2 m_positionVariance;
    Color4B m_startColor{255, 255, 255, 255};
    Color4B m_endColor{255, 255, 255, 0};
    float m_startSize = 8;
    float m_endSize = 8;
    Retained<Texture> m_texture;
    ParticleSpace m_space = ParticleSpace::Emitter;

    bool m_emitting = true;
    bool m_removeWhenDone = false;
    double m_elapsed = 0;             // seconds stepped since the (re)start
    double m_stoppedAt = 0;           // m_elapsed when the emission ended
    double m_toEmit = 0;              // particles owed by the rate
    std::uint64_t m_born = 0;         // particles emitted since the (re)start
    std::vector<Particle> m_particles;
};

}  // namespace engine
