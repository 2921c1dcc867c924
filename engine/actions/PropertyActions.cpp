/*
 * Each action here works in two steps: begin() copies the node's current value into the action,
 * and apply(p) writes a new value worked out from that copy and the progress p. Values are
 * computed from the stored start and not from the last step, so rounding does not pile up, and
 * begin() has to run before the first apply(). From p = 1 on, the end value is written without
 * interpolation. Blink also hooks onStop(), because it must undo its last step.
 */
#include "engine/actions/PropertyActions.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float lerp(float a, float b, float p) {
    return a + (b - a) * p;
}

Vec2 lerp(Vec2 a, Vec2 b, float p) {
    return {lerp(a.x, b.x, p), lerp(a.y, b.y, p)};
}

std::uint8_t lerpChannel(std::uint8_t a, std::uint8_t b, float p) {
    // Rounds to the nearest step, so halfway from 0 to 255 is 127.5 and gives 128. The clamp
    // matters when p is below 0: a result of -3 would otherwise wrap to 253 in the cast.
    long v = std::lround(lerp(a, b, p));
    return static_cast<std::uint8_t>(std::clamp(v, 0L, 255L));
}

}  // namespace

// --- Moves --------------------------------------------------------------------------------------

MoveTo* MoveTo::create(float duration, Vec2 target) {
    return createObject<MoveTo>(duration, target);
}

void MoveTo::begin() {
    m_start = target()->position();
}

void MoveTo::apply(float p) {
    // The end is written as given, since a + (b - a) * 1 can miss b by a float rounding error.
    target()->setPosition(p >= 1 ? m_end : lerp(m_start, m_end, p));
}

MoveBy* MoveBy::create(float duration, Vec2 offset) {
    return createObject<MoveBy>(duration, offset);
}

void MoveBy::begin() {
    m_start = target()->position();
}

void MoveBy::apply(float p) {
    // Capping p at 1 keeps the node from passing start + offset.
    target()->setPosition(m_start + m_offset * std::min(p, 1.0f));
}

// --- Scale --------------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return createObject<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createObject<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::begin() {
    m_startX = target()->scaleX();
    m_startY = target()->scaleY();
}

void ScaleTo::apply(float p) {
    if (p >= 1)
        target()->setScale(m_endX, m_endY);
    else
        target()->setScale(lerp(m_startX, m_endX, p), lerp(m_startY, m_endY, p));
}

// --- Rotation -----------------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    return createObject<RotateTo>(duration, degrees);
}

void RotateTo::begin() {
    // fmod keeps the sign, so -450 becomes -90 and the start lies between -360 and 360, both
    // excluded.
    m_start = std::fmod(target()->rotation(), 360.0f);
    m_turn = m_target - m_start;
    // From 350 to 10 the difference of -340 becomes 20, and the node ends at 370. A difference of
    // exactly 180 or -180 stays as it is.
    if (m_turn > 180)
        m_turn -= 360;
    else if (m_turn < -180)
        m_turn += 360;
}

void RotateTo::apply(float p) {
    target()->setRotation(p >= 1 ? m_start + m_turn : m_start + m_turn * p);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return createObject<RotateBy>(duration, degrees);
}

void RotateBy::begin() {
    // No modulo here, so whole turns are kept: 720 added to 90 ends at 810.
    m_start = target()->rotation();
}

void RotateBy::apply(float p) {
    target()->setRotation(p >= 1 ? m_start + m_turn : m_start + m_turn * p);
}

// --- Opacity and colour -------------------------------------------------------------------------

FadeTo::FadeTo(float duration, int opacity) : TimedAction(duration), m_end(std::clamp(opacity, 0, 255)) {}

FadeTo* FadeTo::create(float duration, int opacity) {
    return createObject<FadeTo>(duration, opacity);
}

FadeIn* FadeIn::create(float duration) {
    // Starts from the opacity the node has, not from 0, so a node already at 255 shows no change.
    return createObject<FadeIn>(duration);
}

FadeOut* FadeOut::create(float duration) {
    return createObject<FadeOut>(duration);
}

void FadeTo::begin() {
    m_start = target()->opacity();
}

void FadeTo::apply(float p) {
    target()->setOpacity(p >= 1 ? m_end : static_cast<int>(std::lround(lerp(m_start, m_end, p))));
}

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return createObject<TintTo>(duration, Rgb(r, g, b));
}

TintTo* TintTo::create(float duration, Rgb color) {
    return createObject<TintTo>(duration, color);
}

void TintTo::begin() {
    m_start = target()->color();
}

void TintTo::apply(float p) {
    if (p >= 1) {
        target()->setColor(m_end);
        return;
    }
    target()->setColor({lerpChannel(m_start.r, m_end.r, p), lerpChannel(m_start.g, m_end.g, p),
                        lerpChannel(m_start.b, m_end.b, p)});
}

// --- Bezier -------------------------------------------------------------------------------------

BezierTo* BezierTo::create(float duration, const BezierPath& path) {
    return createObject<BezierTo>(duration, path);
}

void BezierTo::begin() {
    m_start = target()->position();
}

void BezierTo::apply(float p) {
    if (p >= 1) {
        target()->setPosition(m_path.end);
        return;
    }
    float q = 1 - p;
    // The four weights add up to 1 for every p, up to rounding; at p = 0.5 they are 0.125, 0.375,
    // 0.375 and 0.125.
    float w0 = q * q * q, w1 = 3 * q * q * p, w2 = 3 * q * p * p, w3 = p * p * p;
    target()->setPosition(m_start * w0 + m_path.control1 * w1 + m_path.control2 * w2 + m_path.end * w3);
}

// --- Blink --------------------------------------------------------------------------------------

Blink* Blink::create(float duration, int times) {
    return createObject<Blink>(duration, times);
}

void Blink::begin() {
    m_wasVisible = target()->isVisible();
}

void Blink::apply(float p) {
    // With no cycles the phase would stay at 0 and hide a visible node for the whole duration, so
    // the saved visibility is set instead.
    if (p >= 1 || m_times <= 0) {
        target()->setVisible(m_wasVisible);
        return;
    }
    // With 3 cycles, p = 0.4 gives phase 1.2, the first half of the second cycle; p = 0.6 gives
    // 1.8, its second half.
    double phase = static_cast<double>(p) * m_times;
    bool secondHalf = phase - std::floor(phase) > 0.5;
    target()->setVisible(secondHalf ? m_wasVisible : !m_wasVisible);
}

void Blink::onStop() {
    target()->setVisible(m_wasVisible);
}

DelayTime* DelayTime::create(float duration) {
    return createObject<DelayTime>(duration);
}

}  // namespace engine
