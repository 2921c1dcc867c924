/*
 * Emits, moves and retires particles on a clock that advances only with the node's timer, and
 * builds systems from JSON files or built-in weather settings. load() parses a file once and keeps
 * a settings-only system under the resolved path; later loads copy from it while the file's time
 * and size match. onEnter() schedules advance(), which removes the dead, moves the living, ends
 * the emission when its time is up and only then emits. Variations come from the running number of
 * each particle, so equal settings and equal steps repeat the same motion.
 */
#include "engine/graphics/ParticleSystem.h"

#include <json/value.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/base/Files.h"
#include "engine/base/JsonFields.h"
#include "engine/base/Log.h"
#include "engine/graphics/Textures.h"

namespace engine {
namespace {

// These upper limits bind particle files only: the setters refuse negative and non-finite values,
// and only the particle total has a maximum there too.
constexpr float kMaxSeconds = 3600;
constexpr float kMaxRate = 100000;
constexpr float kMaxSpeed = 100000;
// Lives within life ± variance, spread evenly over the particles (the golden-ratio sequence) so
// that every run gives the same counts.
constexpr double kSpread = 0.6180339887498949;
// The other spreads (direction, speed, place) follow sequences of their own, for the same reason.
constexpr double kSpreadAngle = 0.7548776662466927;
constexpr double kSpreadSpeed = 0.5698402909980532;
constexpr double kSpreadX = 0.4142135623730950;
constexpr double kSpreadY = 0.7320508075688772;
constexpr float kMaxSize = 4096;

// -1..1, evenly spread over n = 0, 1, 2, ...
double spreadOf(std::uint64_t n, double step) {
    // The fractional part of n * step, stretched from 0..1 to -1..1 with 1 itself left out. With
    // kSpread, n = 0 gives -1, n = 1 gives about 0.236 and n = 2 about -0.528, so the first
    // particle always gets the low end of each variance.
    return std::fmod(static_cast<double>(n) * step, 1.0) * 2 - 1;
}

const char* const kTimerKey = "particles";

// A particle file read and checked once: its settings kept on a system that never runs.
struct CachedParticles {
    Retained<ParticleSystem> settings;
    // In nanoseconds, so that two writes within the same second can still be told apart.
    long long modified = 0;
    long long bytes = 0;
};

// Allocated once and never deleted, so the settings it holds are not released during static
// destruction at exit, when other globals may already be gone.
std::map<std::string, CachedParticles>& particleCache() {
    static auto* cache = new std::map<std::string, CachedParticles>();
    return *cache;
}

}  // namespace

ParticleSystem* ParticleSystem::create() {
    return createObject<ParticleSystem>();
}

ParticleSystem* ParticleSystem::load(const std::string& path) {
    const std::string file = Files::instance().resolve(path);
    struct stat st {};
    const bool found = !file.empty() && ::stat(file.c_str(), &st) == 0;
    const long long modified =
        found ? static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec : 0;
    auto& cache = particleCache();
    if (found) {
        auto it = cache.find(file);
        // Both must match: a rewrite that keeps the size is seen by its time, and one that keeps
        // the time by its size.
        if (it != cache.end() && it->second.modified == modified && it->second.bytes == st.st_size) {
            ParticleSystem* p = create();
            if (p) p->copySettings(*it->second.settings);
            return p;
        }
        // A stale entry goes before the file is read again, so a file that has become malformed
        // does not leave its old settings behind.
        cache.erase(file);
    }
    Json::Value root;
    std::string error;
    if (readJsonFile(path, root, error)) {
        ParticleSystem* p = create();
        if (!p) return nullptr;
        JsonFields f(root, "", error);
        f.number("duration", p->m_duration, -1, kMaxSeconds);
        f.number("life", p->m_life, 0, kMaxSeconds);
        f.number("lifeVariance", p->m_lifeVariance, 0, kMaxSeconds);
        f.integer("total", p->m_total, 0, kMaxParticles);
        // The default rate, which needs life and total read first and which the file's own rate
        // may replace. A total of 300 with a life of 6 gives 50 a second; a life of 0 would divide
        // by zero, so the total itself is used.
        p->m_rate =
            p->m_life > 0 ? static_cast<float>(p->m_total) / p->m_life : static_cast<float>(p->m_total);
        f.number("rate", p->m_rate, 0, kMaxRate);
        f.pair("gravity", p->m_gravity, -kMaxSpeed, kMaxSpeed);
        f.number("speed", p->m_speed, 0, kMaxSpeed);
        f.number("speedVariance", p->m_speedVariance, 0, kMaxSpeed);
        f.number("angle", p->m_angle, -360, 360);
        f.number("angleVariance", p->m_angleVariance, 0, 360);
        f.pair("positionVariance", p->m_positionVariance, 0, kMaxSpeed);
        f.color("startColor", p->m_startColor);
        f.color("endColor", p->m_endColor);
        f.number("startSize", p->m_startSize, 0, kMaxSize);
        // Set between the two reads, so that a file without an end size keeps its particles at the
        // start size.
        p->m_endSize = p->m_startSize;
        f.number("endSize", p->m_endSize, 0, kMaxSize);
        std::string texture;
        f.text("texture", texture, true);
        std::string space = "emitter";
        f.text("space", space);
        if (f.ok() && space != "emitter" && space != "world")
            f.failAt("space", "must be \"emitter\" or \"world\"");
        p->m_space = space == "world" ? ParticleSpace::World : ParticleSpace::Emitter;
        // Both fields have defaults in the class, so their absence has to be tested for
        // explicitly.
        if (f.ok() && !f.has("life")) f.fail("life is missing");
        if (f.ok() && !f.has("total")) f.fail("total is missing");
        // The range check above lets through everything from -1 up; this refuses the values
        // between, such as -0.5, since only -1 means endless.
        if (f.ok() && p->m_duration < 0 && p->m_duration != -1)
            f.failAt("duration", "must be -1 or 0 and more");
        if (f.finish()) {
            p->m_file = path;
            // Beside the file, as a sheet's texture is.
            std::size_t slash = path.rfind('/');
            // For example, "fx/rain.plist" naming "drop.png" loads "fx/drop.png"; a path without a
            // slash leaves the name as it is.
            if (!texture.empty())
                p->m_texture = Textures::instance().load(
                    (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + texture);
            if (found) {
                // A separate system is cached rather than p, because the caller is free to change
                // p through its setters. The time and size stored with it were taken before the
                // read, so a file altered in between no longer matches at the next load.
                ParticleSystem* settings = create();
                if (settings) {
                    settings->copySettings(*p);
                    cache[file] = CachedParticles{Retained<ParticleSystem>(settings), modified,
                                                  static_cast<long long>(st.st_size)};
                }
            }
            return p;
        }
    }
    writeLog("engine: particle file \"%s\": %s", path.c_str(), error.c_str());
    return nullptr;
}

void ParticleSystem::clearCache() {
    particleCache().clear();
}

// Leaves out the running state (clock, particles, emission) and the remove-when-done flag, so a
// copy starts fresh. A setting added to the class must be added here as well, or systems loaded
// from the cache would lack it.
void ParticleSystem::copySettings(const ParticleSystem& from) {
    m_file = from.m_file;
    m_duration = from.m_duration;
    m_life = from.m_life;
    m_lifeVariance = from.m_lifeVariance;
    m_total = from.m_total;
    m_rate = from.m_rate;
    m_gravity = from.m_gravity;
    m_speed = from.m_speed;
    m_speedVariance = from.m_speedVariance;
    m_angle = from.m_angle;
    m_angleVariance = from.m_angleVariance;
    m_positionVariance = from.m_positionVariance;
    m_startColor = from.m_startColor;
    m_endColor = from.m_endColor;
    m_startSize = from.m_startSize;
    m_endSize = from.m_endSize;
    m_texture = from.m_texture;
    m_space = from.m_space;
}

// An endless system falling from the top centre, emitting total / life a second.
ParticleSystem* ParticleSystem::weather(int total, float life, float lifeVariance, Vec2 gravity, float speed,
                                        float speedVariance) {
    ParticleSystem* p = create();
    if (!p) return nullptr;
    p->setPosition(400, 480);
    p->m_total = total;
    p->m_life = life;
    p->m_lifeVariance = lifeVariance;
    p->m_gravity = gravity;
    p->m_speed = speed;
    p->m_speedVariance = speedVariance;
    // Life must be above 0 here. Rain's 400 over 3 seconds makes about 133 a second, which just
    // about keeps the full total alive.
    p->m_rate = static_cast<float>(total) / life;
    // Falling over the whole width.
    p->m_angle = -90;
    p->m_angleVariance = 5;
    // Around x = 400 this covers -20 to 820, with no spread in height.
    p->m_positionVariance = Vec2(420, 0);
    return p;
}

ParticleSystem* ParticleSystem::rain() {
    ParticleSystem* p = weather(400, 3.0f, 0.5f, Vec2(-20, -300), 250, 50);
    if (p) {
        p->m_startSize = p->m_endSize = 3;
        p->m_startColor = p->m_endColor = Color4B(200, 220, 255, 200);
    }
    return p;
}

ParticleSystem* ParticleSystem::snow() {
    ParticleSystem* p = weather(300, 6.0f, 2.0f, Vec2(0, -10), 20, 10);
    // The colours stay at the class defaults, so a flake fades from opaque white to transparent,
    // while rain keeps one colour throughout.
    if (p) p->m_startSize = p->m_endSize = 6;
    return p;
}

// --- State --------------------------------------------------------------------------------------

void ParticleSystem::onEnter() {
    // Cleanup drops the timer; a system added again goes on where it was.
    if (!isScheduled(kTimerKey))
        schedule(
            kTimerKey, [this](float dt) { advance(dt); }, 0);
}

void ParticleSystem::stop() {
    // A second call must not move m_stoppedAt, which would put off the finish.
    if (!m_emitting) return;
    m_emitting = false;
    m_toEmit = 0;
    m_stoppedAt = m_elapsed;
}

// No particle is given more than life + variance, so with unchanged settings the last one is gone
// by then: stopped at 2 with a life of 1 and a variance of 0.5, the system finishes at 3.5. The
// small tolerance absorbs rounding in the summed steps.
bool ParticleSystem::isFinished() const {
    return !m_emitting && m_elapsed + 1e-9 >= m_stoppedAt + m_life + m_lifeVariance;
}

void ParticleSystem::restart() {
    m_emitting = true;
    m_elapsed = 0;
    m_stoppedAt = 0;
    m_toEmit = 0;
    // Numbering from 0 again makes the restarted run repeat the same spreads.
    m_born = 0;
    m_particles.clear();
    if (isRunning()) onEnter();
}

void ParticleSystem::advance(float dt) {
    m_elapsed += dt;
    // The dead go first: a particle dies at its time of death.
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [this](const Particle& q) { return q.death <= m_elapsed + 1e-9; }),
                      m_particles.end());
    // The living move: gravity changes their speed, their speed their place.
    const float step = dt;
    // Velocity is updated before position, so the new speed already counts in this step: from
    // rest, a gravity of -10 over 0.1 s gives a speed of -1 and a move of -0.1.
    for (Particle& q : m_particles) {
        q.velocity = Vec2(q.velocity.x + m_gravity.x * step, q.velocity.y + m_gravity.y * step);
        q.position = Vec2(q.position.x + q.velocity.x * step, q.position.y + q.velocity.y * step);
    }
    // Tested before emitting, so the step that reaches the end emits nothing, and a duration of 0
    // never emits. A duration of -1 skips the test.
    if (m_emitting && m_duration >= 0 && m_elapsed >= m_duration - 1e-9) {
        stop();
        m_stoppedAt = m_duration;  // the emission ended then, not at the end of this step
    }
    if (m_emitting) {
        // Fractions carry over between steps: a rate of 100 over 0.016 s owes 1.6 particles, so
        // one is emitted and 0.6 waits.
        m_toEmit += static_cast<double>(m_rate) * dt;
        while (m_toEmit >= 1 - 1e-9 && static_cast<int>(m_particles.size()) < m_total) {
            m_toEmit -= 1;
            const std::uint64_t n = m_born++;
            // A variance larger than the life could make this negative, hence the floor at 0; a
            // particle with no life is removed at the next step.
            double life = std::max(0.0, static_cast<double>(m_life) + m_lifeVariance * spreadOf(n, kSpread));
            double angle = (m_angle + m_angleVariance * spreadOf(n, kSpreadAngle)) * 3.14159265358979 / 180;
            double speed = std::max(0.0, m_speed + m_speedVariance * spreadOf(n, kSpreadSpeed));
            Particle q;
            q.birth = m_elapsed;
            q.death = m_elapsed + life;
            q.position = Vec2(static_cast<float>(m_positionVariance.x * spreadOf(n, kSpreadX)),
                              static_cast<float>(m_positionVariance.y * spreadOf(n, kSpreadY)));
            // A trail's particle stays where it was emitted, wherever the emitter goes next.
            if (m_space == ParticleSpace::World) q.position = toWorld(q.position);
            q.velocity = Vec2(static_cast<float>(std::cos(angle) * speed), static_cast<float>(std::sin(angle) * speed));
            m_particles.push_back(q);
        }
        // A full system does not save up particles for later.
        m_toEmit = std::min(m_toEmit, 1.0);
    }
    // Kept last, because removal with cleanup may release this system; no member may be used after
    // it.
    if (isFinished() && m_removeWhenDone) removeFromParent(true);
}

float ParticleSystem::lifeFraction(const Particle& q) const {
    double span = q.death - q.birth;
    // A particle without a lifespan counts as fully aged, which also avoids dividing by zero.
    if (span <= 0) return 1;
    return static_cast<float>(std::clamp((m_elapsed - q.birth) / span, 0.0, 1.0));
}

// --- Settings -----------------------------------------------------------------------------------

bool ParticleSystem::checkSetting(const char* what, float v, bool allowEndless) const {
    // The endless value is compared exactly, and only setDuration() allows it.
    if (std::isfinite(v) && (v >= 0 || (allowEndless && v == -1))) return true;
    writeLog("engine: particle %s %g refused", what, static_cast<double>(v));
    return false;
}

void ParticleSystem::setDuration(float seconds) {
    if (checkSetting("duration", seconds, true)) m_duration = seconds;
}

void ParticleSystem::setLife(float seconds) {
    if (checkSetting("life", seconds)) m_life = seconds;
}

void ParticleSystem::setLifeVariance(float seconds) {
    if (checkSetting("life variance", seconds)) m_lifeVariance = seconds;
}

void ParticleSystem::setTotalParticles(int total) {
    if (total < 0 || total > kMaxParticles) {
        writeLog("engine: particle total %d refused", total);
        return;
    }
    m_total = total;
    // Particles are appended in order of birth and removal keeps that order, so cutting the tail
    // drops the newest. The emission rate stays as it was.
    if (static_cast<int>(m_particles.size()) > total) m_particles.resize(static_cast<std::size_t>(total));
}

void ParticleSystem::setEmissionRate(float perSecond) {
    if (checkSetting("emission rate", perSecond)) m_rate = perSecond;
}

void ParticleSystem::setSpeed(float speed) {
    if (checkSetting("speed", speed)) m_speed = speed;
}

void ParticleSystem::setSpeedVariance(float variance) {
    if (checkSetting("speed variance", variance)) m_speedVariance = variance;
}

}  // namespace engine
