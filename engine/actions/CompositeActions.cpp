/*
 * Runs actions made of other actions. The node steps only the outer one, which starts, steps and
 * stops its parts itself and hands each part's unused time to the next. Any call into a part may
 * run a callback that stops the whole, so isDone() is checked after a part is stepped and again
 * after it is stopped. The started and finished flags record which parts are still bound, so that
 * onStop() stops just those.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
std::vector<Retained<Action>> actionParts(const std::vector<Action*>& items, const char* kind) {
    std::vector<Retained<Action>> parts;
    parts.reserve(items.size());
    for (Action* a : items) {
        if (a)
            parts.emplace_back(a);
        else
            writeLog("engine: %s with a null action: left out", kind);
    }
    return parts;
}

// --- Sequence -----------------------------------------------------------------------------------

float Sequence::duration() const {
    float sum = 0;
    for (const Retained<Action>& a : m_items) sum += a->duration();
    return sum;
}

void Sequence::onStart() {
    m_index = 0;
    m_current = m_items.empty() ? nullptr : m_items[0].get();
    m_itemStarted = false;
    // The first item takes its start values now, as a lone action would.
    if (m_current) {
        // Set before start(), so that a stop during it also reaches the item.
        m_itemStarted = true;
        m_current->start(target());
    }
}

void Sequence::onStop() {
    if (m_itemStarted && m_current) m_current->stop();
    m_itemStarted = false;
}

void Sequence::step(float dt) {
    float remaining = dt;
    // Several items can run in one step. With items of 0.5 s, 0 s and 1 s, a step of 0.75 s ends
    // the first with 0.25 left, runs the second, and gives the third 0.25.
    while (Action* item = m_current) {
        if (!m_itemStarted) {
            m_itemStarted = true;
            item->start(target());
        }
        item->step(remaining);
        // Either the whole was stopped, and onStop() has dealt with the item, or the item needs
        // more steps.
        if (isDone() || !item->isDone()) return;
        remaining = item->leftover();
        // Cleared before stop(), so that a stop of the sequence from inside it does not stop the
        // item again.
        m_itemStarted = false;
        item->stop();
        ++m_index;
        m_current = m_index < m_items.size() ? m_items[m_index].get() : nullptr;
        if (isDone()) return;
        // The next item stays unstarted and takes its start values on the step after the hold; the
        // rest of this dt is dropped.
        if (m_current && targetHeld()) return;
    }
    // Reached when no items are left; an empty sequence gets here at once and passes the whole dt
    // on.
    finish(remaining);
}

// --- Spawn --------------------------------------------------------------------------------------

float Spawn::duration() const {
    float longest = 0;
    for (const Retained<Action>& a : m_items) longest = std::max(longest, a->duration());
    return longest;
}

void Spawn::onStart() {
    // Sized anew on each start, as a spawn inside a repeat starts many times.
    m_finished.assign(m_items.size(), false);
    for (Retained<Action>& a : m_items) a->start(target());
}

void Spawn::onStop() {
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (!m_finished[i]) {
            // Marked first, so that a nested stop skips this part.
            m_finished[i] = true;
            m_items[i]->stop();
        }
}

void Spawn::step(float dt) {
    bool all = true;
    float left = dt;  // what the last part to end leaves over
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_finished[i]) continue;
        Action* item = m_items[i].get();
        item->step(dt);
        if (isDone()) return;
        if (!item->isDone()) {
            all = false;
            continue;
        }
        // The smallest leftover belongs to the part that ended last. If two parts end in this step
        // with 0.3 and 0.1 left, the spawn leaves 0.1.
        left = std::min(left, item->leftover());
        m_finished[i] = true;
        item->stop();
        if (isDone()) return;
    }
    if (all) finish(left);
}

// --- Repeat -------------------------------------------------------------------------------------

Repeat* Repeat::create(Action* action, int times) {
    if (!action) writeLog("engine: Repeat of a null action");
    // A negative count means forever inside Repeat, so it is raised to 0 here. For a null action
    // init() fails.
    return createObject<Repeat>(action, std::max(times, 0));
}

RepeatForever* RepeatForever::create(Action* action) {
    if (!action) writeLog("engine: RepeatForever of a null action");
    return createObject<RepeatForever>(action);
}

float Repeat::duration() const {
    return m_times > 0 ? m_inner->duration() * static_cast<float>(m_times) : 0;
}

float RepeatForever::duration() const {
    return INFINITY;
}

void Repeat::onStart() {
    m_count = 0;
    m_innerRunning = false;
    // With no runs the inner action is never started, and step() sees that from m_innerRunning.
    if (m_times == 0) return;
    m_innerRunning = true;
    m_inner->start(target());
}

void Repeat::onStop() {
    if (m_innerRunning) m_inner->stop();
    m_innerRunning = false;
}

void Repeat::step(float dt) {
    if (!m_innerRunning) {
        finish(dt);  // no runs at all
        return;
    }
    // Time left by one run goes into the next. Three runs of 0.25 s given a step of 0.625 s finish
    // two and put 0.125 into the third.
    float remaining = dt;
    for (;;) {
        Action* inner = m_inner.get();
        inner->step(remaining);
        if (isDone() || !inner->isDone()) return;
        float left = inner->leftover();
        m_innerRunning = false;
        inner->stop();
        if (isDone()) return;
        ++m_count;
        if (!isForever() && m_count >= m_times) {
            finish(left);
            return;
        }
        m_innerRunning = true;
        inner->start(target());
        // The next run is already bound, so it goes on from its start after the hold; the time
        // left is dropped.
        if (targetHeld()) return;
        // A run that used none of its time would go round for ever within one step.
        if (isForever() && left >= remaining) return;
        remaining = left;
    }
}

// --- Ease ---------------------------------------------------------------------------------------

EaseIn::EaseIn(TimedAction* action, float rate)
    : TimedAction(action ? action->duration() : 0), m_inner(action), m_rate(rate) {
    // Written as a negated comparison so that not-a-number is caught too.
    if (!(m_rate > 0) || !std::isfinite(m_rate)) {
        writeLog("engine: ease rate %g taken as 1", static_cast<double>(rate));
        m_rate = 1;
    }
}

EaseIn* EaseIn::create(TimedAction* action, float rate) {
    if (!action) {
        writeLog("engine: ease of a null action");
        return nullptr;
    }
    return createObject<EaseIn>(action, rate);
}

EaseOut* EaseOut::create(TimedAction* action, float rate) {
    if (!action) {
        writeLog("engine: ease of a null action");
        return nullptr;
    }
    return createObject<EaseOut>(action, rate);
}

void EaseIn::begin() {
    // Binds the inner action so that it takes its start values. It is never stepped: this action
    // keeps the time and calls only its apply().
    m_inner->start(target());
}

void EaseIn::onStop() {
    m_inner->stop();
}

void EaseIn::apply(float p) {
    // At rate 2, half way gives 0.25, a slow start. The end passes exactly 1 without pow().
    m_inner->apply(p >= 1 ? 1.0f : std::pow(p, m_rate));
}

void EaseOut::apply(float p) {
    // At rate 2, a quarter of the way gives 0.5, a fast start.
    m_inner->apply(p >= 1 ? 1.0f : std::pow(p, 1.0f / m_rate));
}

}  // namespace engine
