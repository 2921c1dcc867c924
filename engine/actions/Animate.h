#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Object.h"
#include "engine/graphics/SpriteFrame.h"

namespace engine {

class Sprite;

// Frames shown one after another, each for the same delay.
class Animation : public RefCounted {
public:
    // Null frames are left out (with a log line); a negative delay counts as 0.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delay);
    Animation(const std::vector<SpriteFrame*>& frames, float delay);
    bool init() { return true; }

    const std::vector<Retained<SpriteFrame>>& frames() const { return m_frames; }
    float delay() const { return m_delay; }
    float duration() const { return m_delay * static_cast<float>(m_frames.size()); }

private:
    std::vector<Retained<SpriteFrame>> m_frames;
    float m_delay;
};

// Plays an animation on a sprite: frame k is shown during the k-th delay, the last one stays. On a
// node that is not a sprite it only waits out its duration (with a log line at the start).
class Animate : public TimedAction {
public:
    // Null for a null animation.
    static Animate* create(Animation* animation);
    explicit Animate(Animation* animation);
    const char* typeName() const override { return "Animate"; }
    void apply(float p) override;
    Animation* animation() const { return m_animation.get(); }

protected:
    void begin() override;

private:
    Retained<Animation> m_animation;
    Sprite* m_sprite = nullptr;
    std::size_t m_shown = 0;
    bool m_showing = false;
};

}  // namespace engine
