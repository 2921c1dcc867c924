#include "engine/graphics/ParticleSystem.h"

#include <json/value.h>

#include <algorithm>
#include <cmath>

#include "engine/base/JsonFields.h"
#include "engine/base/Log.h"
#include "engine/graphics/Textures.h"

namespace engine {
namespace {

constexpr float kMaxSeconds = 3600;
constexpr float kMaxRate = 100000;
constexpr float kMaxSpeed = 100000;
// Lives within life ± variance, spread evenly over the particles (the golden-ratio sequence) so
// that every run gives the same counts.
constexpr double kSpread = 0.6180339887498949;

const char* const kTimerKey = "particles";

}  // namespace

ParticleSystem* ParticleSystem::create() {
    return createObject<ParticleSystem>();
}

ParticleSystem* ParticleSystem::load(const std::string& path) {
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
        p->m_rate =
            p->m_life > 0 ? static_cast<float>(p->m_total) / p->m_life : static_cast<float>(p->m_total);
        f.number("rate", p->m_rate, 0, kMaxRate);
        f.pair("gravity", p->m_gravity, -kMaxSpeed, kMaxSpeed);
        f.number("speed", p->m_speed, 0, kMaxSpeed);
        f.number("speedVariance", p->m_speedVariance, 0, kMaxSpeed);
        std::string texture;
        f.text("texture", texture, true);
        if (f.ok() && !f.has("life")) f.fail("life is missing");
        if (f.ok() && !f.has("total")) f.fail("total is missing");
        if (f.ok() && p->m_duration < 0 && p->m_duration != -1)
            f.failAt("duration", "must be -1 or 0 and more");
        if (f.finish()) {
            p->m_file = path;
            // Beside the file, as a sheet's texture is.
            std::size_t slash = path.rfind('/');
            if (!texture.empty())
                p->m_texture = Textures::instance().load(
                    (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + texture);
            return p;
        }
    }
    writeLog("engine: particle file \"%s\": %s", path.c_str(), error.c_str());
    return nullptr;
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
    p->m_rate = static_cast<float>(total) / life;
    return p;
}

ParticleSystem* ParticleSystem::rain() {
    return weather(400, 3.0f, 0.5f, Vec2(-20, -300), 250, 50);
}

ParticleSystem* ParticleSystem::snow() {
    return weather(300, 6.0f, 2.0f, Vec2(0, -10), 20, 10);
}

// --- State --------------------------------------------------------------------------------------

void ParticleSystem::onEnter() {
    // Cleanup drops the timer; a system added again goes on where it was.
    if (!isScheduled(kTimerKey))
        schedule(
            kTimerKey, [this](float dt) { advance(dt); }, 0);
}

void ParticleSystem::stop() {
    if (!m_emitting) return;
    m_emitting = false;
    m_toEmit = 0;
    m_stoppedAt = m_elapsed;
}

bool ParticleSystem::isFinished() const {
    return !m_emitting && m_elapsed + 1e-9 >= m_stoppedAt + m_life + m_lifeVariance;
}

void ParticleSystem::restart() {
    m_emitting = true;
    m_elapsed = 0;
    m_stoppedAt = 0;
    m_toEmit = 0;
    m_born = 0;
    m_particles.clear();
    if (isRunning()) onEnter();
}

void ParticleSystem::advance(float dt) {
    m_elapsed += dt;
    // The dead go first: a particle dies at its time of death.
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [this](double death) { return death <= m_elapsed + 1e-9; }),
                      m_particles.end());
    if (m_emitting && m_duration >= 0 && m_elapsed >= m_duration - 1e-9) {
        stop();
        m_stoppedAt = m_duration;  // the emission ended then, not at the end of this step
    }
    if (m_emitting) {
        m_toEmit += static_cast<double>(m_rate) * dt;
        while (m_toEmit >= 1 - 1e-9 && static_cast<int>(m_particles.size()) < m_total) {
            m_toEmit -= 1;
            double spread = std::fmod(static_cast<double>(m_born++) * kSpread, 1.0) * 2 - 1;
            double life = std::max(0.0, static_cast<double>(m_life) + m_lifeVariance * spread);
            m_particles.push_back(m_elapsed + life);
        }
        // A full system does not save up particles for later.
        m_toEmit = std::min(m_toEmit, 1.0);
    }
    if (isFinished() && m_removeWhenDone) removeFromParent(true);
}

// --- Settings -----------------------------------------------------------------------------------

bool ParticleSystem::checkSetting(const char* what, float v, bool allowEndless) const {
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
