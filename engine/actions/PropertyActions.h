#pragma once

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

// Timed actions that move one property of their node linearly from its value at the start to a
// target. Each ends exactly on its target; a duration of 0 sets it on the first step.

class MoveTo : public TimedAction {
public:
    static MoveTo* create(float duration, Vec2 target);
    MoveTo(float duration, Vec2 target) : TimedAction(duration), m_end(target) {}
    const char* typeName() const override { return "MoveTo"; }
    void apply(float p) override;

protected:
    void begin() override;

private:
    Vec2 m_start;
    Vec2 m_end;
};

// Ends on the start position plus the offset.
class MoveBy : public TimedAction {
public:
    static MoveBy* create(float duration, Vec2 offset);
    MoveBy(float duration, Vec2 offset) : TimedAction(duration), m_offset(offset) {}
    const char* typeName() const override { return "MoveBy"; }
    void apply(float p) override;

protected:
    void begin() override;

private:
    Vec2 m_start;
    Vec2 m_offset;
};

// From the node's scaleX and scaleY.
class ScaleTo : public TimedAction {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY)
        : TimedAction(duration), m_endX(scaleX), m_endY(scaleY) {}
    const char* typeName() const override { return "ScaleTo"; }
    void apply(float p) override;

protected:
    void begin() override;

private:
    float m_startX = 1, m_startY = 1;
    float m_endX, m_endY;
};

// Turns to an angle by the short way round, counted from the current angle modulo 360: the start
// is fmod(rotation, 360) and the turn (angle - start) is corrected once by 360 when it is over
// 180 or under -180. The node ends at start + turn, which is the angle modulo 360. So a wheel
// sent to 2916 from 0 stops at 2556 (36 degrees), and a second spin from there also turns forward.
class RotateTo : public TimedAction {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo(float duration, float degrees) : TimedAction(duration), m_target(degrees) {}
    const char* typeName() const override { return "RotateTo"; }
    void apply(float p) override;

protected:
    void begin() override;

private:
    float m_target;
    float m_start = 0;
    float m_turn = 0;
};

// Adds the angle to the rotation.
class RotateBy : public TimedAction {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy(float duration, float degrees) : TimedAction(duration), m_turn(degrees) {}
    const char* typeName() const override { return "RotateBy"; }
    void apply(float p) override;

protected:
    void begin() override;

private:
    float m_start = 0;
    float m_turn;
};

// Opacity from the current one to the target (0..255).
class FadeTo : public TimedAction {
public:
    static FadeTo* create(float duration, int opacity);
    FadeTo(float duration, int opacity);
    const char* typeName() const override { return "FadeTo"; }
    void apply(float p) override;

protected:
    void begin() override;

private:
    int m_start = 255;
    int m_end;
};

// FadeTo 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
    const char* typeName() const override { return "FadeIn"; }
};

// FadeTo 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
    const char* typeName() const override { return "FadeOut"; }
};

// Colour from the current one to the target.
class TintTo : public TimedAction {
public:
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    static TintTo* create(float duration, Rgb color);
    TintTo(float duration, Rgb color) : TimedAction(duration), m_end(color) {}
    const char* typeName() const override { return "TintTo"; }
    void apply(float p) override;

protected:
    void begin() override;

private:
    Rgb m_start;
    Rgb m_end;
};

// The two control points and the end of a cubic Bezier curve, in the parent's space.
struct BezierPath {
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};

// A cubic Bezier curve from the current position through the path; ends exactly on its end.
class BezierTo : public TimedAction {
public:
    static BezierTo* create(float duration, const BezierPath& path);
    BezierTo(float duration, const BezierPath& path) : TimedAction(duration), m_path(path) {}
    const char* typeName() const override { return "BezierTo"; }
    void apply(float p) override;

protected:
    void begin() override;

private:
    Vec2 m_start;
    BezierPath m_path;
};

// `times` cycles of the other visibility, then the visibility from before: each cycle shows the
// opposite for its first half and the original for its second. The visibility from before is also
// restored when the blink is stopped early.
class Blink : public TimedAction {
public:
    static Blink* create(float duration, int times);
    Blink(float duration, int times) : TimedAction(duration), m_times(times) {}
    const char* typeName() const override { return "Blink"; }
    void apply(float p) override;

protected:
    void begin() override;
    void onStop() override;

private:
    int m_times;
    bool m_wasVisible = true;
};

// Waits.
class DelayTime : public TimedAction {
public:
    static DelayTime* create(float duration);
    explicit DelayTime(float duration) : TimedAction(duration) {}
    const char* typeName() const override { return "DelayTime"; }
    void apply(float) override {}
};

}  // namespace engine
