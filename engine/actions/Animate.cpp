/*
 * Plays a list of frames on a sprite as a timed action. Animation holds the frames and their
 * common delay, and Animate takes its duration from them. On each step apply() works out the frame
 * index from the elapsed time and touches the sprite only when that index changes.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/graphics/Sprite.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delay) {
    return createObject<Animation>(frames, delay);
}

Animation::Animation(const std::vector<SpriteFrame*>& frames, float delay) : m_delay(delay > 0 ? delay : 0) {
    for (SpriteFrame* f : frames) {
        if (f)
            m_frames.emplace_back(f);
        else
            writeLog("engine: animation with a null frame: left out");
    }
}

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        writeLog("engine: Animate of a null animation");
        return nullptr;
    }
    return createObject<Animate>(animation);
}

// Reads the animation at once, so it must not be null; create() checks that. The duration is fixed
// here.
Animate::Animate(Animation* animation) : TimedAction(animation->duration()), m_animation(animation) {}

void Animate::begin() {
    m_sprite = dynamic_cast<Sprite*>(target());
    // Forgets the frame shown last time, so that a new run sets its first frame even if the index
    // is the same.
    m_showing = false;
    if (!m_sprite) writeLog("engine: Animate runs only on a sprite");
}

void Animate::apply(float p) {
    const auto& frames = m_animation->frames();
    if (!m_sprite || frames.empty()) return;
    // The last frame is the default: it serves the final step and a delay of 0, which must not be
    // divided by.
    std::size_t k = frames.size() - 1;
    if (p < 1 && m_animation->delay() > 0) {
        // The same hair of tolerance as durations: a frame's delay is over when its steps sum to it.
        double index = std::floor((elapsed() + 1e-5) / m_animation->delay());
        // With three frames of 0.1 s, 0.15 s elapsed gives index 1; rounding past the end is held
        // at 2.
        k = std::min(k, static_cast<std::size_t>(std::max(0.0, index)));
    }
    if (m_showing && m_shown == k) return;
    m_showing = true;
    m_shown = k;
    m_sprite->setFrame(frames[k].get());
}

}  // namespace engine
