#include "engine/actions/Action.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Steps of float dt meet a duration with a hair of tolerance (as timers meet their intervals), so
// that sixty steps of 1/60 s end a one-second action on the sixtieth.
constexpr double kDurationTolerance = 1e-5;

}  // namespace

void Action::start(Node* target) {
    m_target = target;
    m_done = false;
    m_bound = true;
    m_leftover = 0;
    onStart();
}

void Action::stop() {
    m_done = true;
    if (!m_bound) return;
    m_bound = false;
    onStop();
    m_target = nullptr;
}

bool Action::targetHeld() const {
    return !m_target || !m_target->isRunning() || m_target->isPaused() || m_target->hasPausedActions();
}

// --- TimedAction --------------------------------------------------------------------------------

TimedAction::TimedAction(float duration) : m_duration(duration > 0 ? duration : 0) {}

void TimedAction::onStart() {
    m_elapsed = 0;
    begin();
}

void TimedAction::step(float dt) {
    m_elapsed += dt;
    if (m_elapsed + kDurationTolerance >= m_duration) {
        apply(1.0f);
        if (!isDone()) finish(static_cast<float>(std::max(0.0, m_elapsed - m_duration)));
        return;
    }
    apply(static_cast<float>(m_elapsed / m_duration));
}

// --- InstantAction ------------------------------------------------------------------------------

void InstantAction::step(float dt) {
    perform();
    // perform() may have stopped it (a callback that stops its node's actions): done already.
    if (!isDone()) finish(dt);
}

}  // namespace engine
