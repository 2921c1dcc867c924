/*
 * Checks timeline definitions, ties their tracks to nodes by tag and plays them frame by frame. A
 * definition passes validate() before create() wraps it, and valueAt() relies on the key order
 * checked there. attach() binds the tracks, apply() writes the values of one frame to the bound
 * nodes, and step() turns elapsed time into frames and has reach() deliver the callbacks. A
 * callback may change the playback under way, so plays, shown frames, stops and moves to another
 * node raise m_generation, and the running step compares it to know when to give up.
 */
#include "engine/layout/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ImageView.h"
#include "engine/base/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrames.h"
#include "engine/graphics/Textures.h"

namespace engine {
namespace {

// Frame steps are met with a hair of tolerance, so that sixty steps of 1/60 s are sixty frames.
constexpr double kFrameTolerance = 1e-3;

// Rounds before clamping, so 254.6 gives 255, and a value outside the byte range ends at 0 or 255
// instead of wrapping in the cast.
std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// These two have no value in between, so a key marked Linear is still held until the next one.
bool holdsAlways(TrackProperty p) {
    return p == TrackProperty::Visible || p == TrackProperty::Frame;
}

// The key in force at `frame` and, when it moves on linearly, how far towards the next one.
void valueAt(const TimelineTrack& track, int frame, const TimelineKey*& key, const TimelineKey*& next,
             float& t) {
    const std::vector<TimelineKey>& keys = track.keys;
    // Finds the first key past `frame`; the one before it is in force. With linear keys at 10 and
    // 20, frame 15 gives key 10, next 20 and t 0.5, while frame 20 finds nothing after it and
    // holds key 20 with no next.
    auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                  [](int f, const TimelineKey& k) { return f < k.frame; });
    next = nullptr;
    t = 0;
    if (after == keys.begin()) {  // before the first key: it holds from the start
        key = &keys.front();
        return;
    }
    key = &*(after - 1);
    if (after == keys.end() || key->ease == KeyEase::Step || holdsAlways(track.property)) return;
    next = &*after;
    // The divisor is at least 1 because validate() demands strictly rising frames within a track.
    t = static_cast<float>(frame - key->frame) / static_cast<float>(next->frame - key->frame);
}

// A picture key on a sprite (a frame of the cache, or a whole picture file) or an image view.
void showPicture(Node& node, const TimelineKey& k) {
    if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
        const std::string& name = k.picture.name;
        if (k.picture.source == PictureSource::Frame) {
            // A name the cache does not have leaves the sprite with the picture it already shows.
            if (SpriteFrame* frame = SpriteFrames::instance().find(name)) sprite->setFrame(frame);
        } else if (Texture* texture = Textures::instance().load(name)) {
            // A whole file becomes a frame that covers the full texture from its origin, since the
            // sprite takes its picture as a frame.
            sprite->setFrame(SpriteFrame::create(name, texture, Rect(Vec2(), texture->size()), false, Vec2(),
                                                 texture->size()));
        }
        return;
    }
    if (auto* view = dynamic_cast<ImageView*>(&node)) {
        view->setPicture(k.picture.name, k.picture.source);
        return;
    }
    writeLog("engine: timeline picture \"%s\" for a %s, which shows none", k.picture.name.c_str(),
             node.typeName());
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

void applyKey(Node& node, TrackProperty property, const TimelineKey& k, const TimelineKey* next, float t) {
    // Blends one number of the key towards the next key's, or returns it unchanged when valueAt()
    // gave no next key. Opacity keys 0 and 255 at t 0.5 give 127.5, which the opacity case rounds
    // to 128.
    auto mix = [&](float TimelineKey::*field) { return next ? lerp(k.*field, next->*field, t) : k.*field; };
    switch (property) {
        case TrackProperty::Position:
            node.setPosition(mix(&TimelineKey::a), mix(&TimelineKey::b));
            return;
        case TrackProperty::Scale:
            node.setScale(mix(&TimelineKey::a), mix(&TimelineKey::b));
            return;
        case TrackProperty::Rotation:
            node.setRotation(mix(&TimelineKey::a));
            return;
        case TrackProperty::Opacity:
            node.setOpacity(static_cast<int>(std::lround(mix(&TimelineKey::a))));
            return;
        case TrackProperty::Color:
            node.setColor(Rgb(channel(mix(&TimelineKey::a)), channel(mix(&TimelineKey::b)),
                              channel(mix(&TimelineKey::c))));
            return;
        case TrackProperty::Visible:
            node.setVisible(k.a != 0);
            return;
        case TrackProperty::Frame:
            return;  // see Timeline::apply
    }
}

bool finite(float v) {
    return std::isfinite(v);
}

std::string at(std::size_t track, std::size_t key) {
    return "track " + std::to_string(track) + " key " + std::to_string(key) + ": ";
}

}  // namespace

// --- Making -------------------------------------------------------------------------------------

Timeline* Timeline::create(TimelineDefinition definition) {
    std::string error;
    // The constructor does not check its definition, so this is where a bad one is stopped.
    if (!validate(definition, error)) {
        writeLog("engine: timeline refused: %s", error.c_str());
        return nullptr;
    }
    return createObject<Timeline>(std::make_shared<const TimelineDefinition>(std::move(definition)));
}

// Stops at the first rule broken and describes that one in `error`; on success `error` is left
// untouched. The playing code does not check these rules again.
bool Timeline::validate(const TimelineDefinition& d, std::string& error) {
    if (d.duration < 0 || d.duration > kMaxFrames) {
        error = "duration " + std::to_string(d.duration) + " outside 0.." + std::to_string(kMaxFrames);
        return false;
    }
    auto inRange = [&](int f) { return f >= 0 && f <= d.duration; };
    for (const TimelineAnimation& a : d.animations) {
        if (a.name.empty() || !inRange(a.start) || !inRange(a.end) || a.start > a.end) {
            error = "animation \"" + a.name + "\" must have a name and frames " + std::to_string(a.start) +
                    " <= " + std::to_string(a.end) + " within 0.." + std::to_string(d.duration);
            return false;
        }
    }
    for (const TimelineEvent& e : d.events) {
        if (!inRange(e.frame)) {
            error = "event \"" + e.name + "\" at frame " + std::to_string(e.frame) + " outside 0.." +
                    std::to_string(d.duration);
            return false;
        }
    }
    for (std::size_t i = 0; i < d.tracks.size(); ++i) {
        const TimelineTrack& track = d.tracks[i];
        if (track.keys.empty()) {
            error = "track " + std::to_string(i) + " has no keys";
            return false;
        }
        for (std::size_t j = 0; j < track.keys.size(); ++j) {
            const TimelineKey& k = track.keys[j];
            if (!inRange(k.frame)) {
                error = at(i, j) + "frame " + std::to_string(k.frame) + " outside 0.." +
                        std::to_string(d.duration);
                return false;
            }
            // Equal frames are refused too: valueAt() searches the keys by order and divides by
            // the distance between two neighbours.
            if (j > 0 && k.frame <= track.keys[j - 1].frame) {
                error = at(i, j) + "frames must rise";
                return false;
            }
            // A NaN or infinity would spread through the blending and has no meaningful rounding
            // to an integer in applyKey().
            if (!finite(k.a) || !finite(k.b) || !finite(k.c)) {
                error = at(i, j) + "values must be finite";
                return false;
            }
            // Position, scale, rotation and visibility take any finite number; the other
            // properties have limits of their own.
            bool ok = true;
            switch (track.property) {
                case TrackProperty::Opacity:
                    ok = k.a >= 0 && k.a <= 255;
                    break;
                case TrackProperty::Color:
                    ok = k.a >= 0 && k.a <= 255 && k.b >= 0 && k.b <= 255 && k.c >= 0 && k.c <= 255;
                    break;
                case TrackProperty::Frame:
                    ok = !k.picture.empty();
                    break;
                default:
                    break;
            }
            if (!ok) {
                error = at(i, j) + (track.property == TrackProperty::Frame ? "a picture needs a name"
                                                                           : "values must be within 0..255");
                return false;
            }
        }
    }
    return true;
}

// A null definition is replaced by an empty one, so m_definition can be read without a check.
// m_end is set from it, which works because m_definition is declared first.
Timeline::Timeline(std::shared_ptr<const TimelineDefinition> definition)
    : m_definition(definition ? std::move(definition) : std::make_shared<const TimelineDefinition>()),
      m_end(m_definition->duration) {}

Timeline::~Timeline() = default;

// --- Playing ------------------------------------------------------------------------------------

const TimelineAnimation* Timeline::findAnimation(const std::string& name) const {
    // If two ranges share a name, the first in the list is the one played.
    for (const TimelineAnimation& a : m_definition->animations)
        if (a.name == name) return &a;
    return nullptr;
}

void Timeline::playFrom(int frame, bool loop) {
    playRange(std::clamp(frame, 0, duration()), duration(), loop);
}

void Timeline::playAnimation(const std::string& name, bool loop) {
    // The tutorials ask for one step past their last: nothing happens then.
    if (const TimelineAnimation* a = findAnimation(name)) playRange(a->start, a->end, loop);
}

// Restarts all playing state and shows the start frame at once. The events of that frame wait for
// the next step, because m_reached is cleared here and reach() is not called.
void Timeline::playRange(int start, int end, bool loop) {
    ++m_generation;
    m_start = start;
    m_end = end;
    m_loop = loop;
    m_frame = start;
    m_elapsed = 0;
    m_reached = false;
    m_playing = true;
    m_paused = false;
    m_shown = true;
    // Remembers the step pass now under way. step() ignores a pass with this serial, so a play
    // begun from a callback does not also move on in the same pass.
    m_stamp = Runtime::instance().timelines().serial();
    apply(m_frame);
}

// Delivers no events and leaves the range alone, so endFrame() still gives the end of the last
// play. m_shown lets a frame chosen before the timeline has a node appear once it is attached.
void Timeline::showFrame(int frame) {
    ++m_generation;
    m_frame = std::clamp(frame, 0, duration());
    m_playing = false;
    m_paused = false;
    m_shown = true;
    apply(m_frame);
}

void Timeline::pause() {
    // m_elapsed is kept, so resume() goes on with the part of a frame already gathered. A pause
    // does not raise m_generation; goesOn() tests m_paused itself.
    if (m_playing) m_paused = true;
}

void Timeline::resume() {
    m_paused = false;
}

// Leaves the current frame and the node's properties as they are, and the timeline stays in its
// node's slot.
void Timeline::stop() {
    ++m_generation;
    m_playing = false;
    m_paused = false;
}

// --- Node side ----------------------------------------------------------------------------------

void Timeline::attach(Node* node) {
    if (m_node == node) return;
    // detach() gives up the old node's reference, which may be the last one; this keeps the object
    // alive until the new node has its own.
    Retained<Timeline> hold(this);
    ++m_generation;
    detach();
    // The slot holds one timeline, so the one already there must drop its link and its reference
    // before the pointer is overwritten.
    if (node->m_timeline) node->m_timeline->detach();
    m_node = node;
    node->m_timeline = this;
    // This reference belongs to the node's slot and is paired with the release() in detach().
    retain();
    Runtime::instance().timelines().add(node);
    bind();
    // Has to follow bind(), because apply() works through the bindings. A play started before
    // there was a node becomes visible here.
    if (m_shown) apply(m_frame);
}

void Timeline::detach() {
    Node* node = m_node;
    if (!node) return;
    m_node = nullptr;
    // The held nodes move to a local and are let go when the function returns, after both links
    // are cleared. release() may destroy this object, so no member may be touched after it.
    std::vector<Binding> bindings = std::move(m_bindings);
    m_bindings.clear();
    node->m_timeline = nullptr;
    Runtime::instance().timelines().remove(node);
    release();
}

void Timeline::bind() {
    m_bindings.clear();
    if (!m_node || m_definition->tracks.empty()) return;
    // Track tag -> node, depth first, the first one found wins.
    std::vector<std::pair<int, Node*>> tagged;
    // An explicit stack walks the tree. Children are pushed in reverse so that the first child is
    // popped first, which keeps `tagged` in tree order for the search below.
    std::vector<Node*> pending{m_node};
    while (!pending.empty()) {
        Node* n = pending.back();
        pending.pop_back();
        if (n->trackTag() != kNoTag) tagged.emplace_back(n->trackTag(), n);
        const std::vector<Node*>& kids = n->m_children;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) pending.push_back(*it);
    }
    for (const TimelineTrack& track : m_definition->tracks) {
        auto found = std::find_if(tagged.begin(), tagged.end(),
                                  [&](const std::pair<int, Node*>& p) { return p.first == track.trackTag; });
        if (found == tagged.end()) continue;  // not in this subtree: skipped
        Binding b;
        // Points into the shared definition, which is const and lives as long as the timeline
        // holds it.
        b.track = &track;
        b.node = found->second;
        // Holding the timeline's own node as well would make a cycle, with each keeping the other
        // alive.
        if (b.node != m_node) b.hold = b.node;
        m_bindings.push_back(std::move(b));
    }
}

void Timeline::apply(int frame) {
    for (Binding& b : m_bindings) {
        const TimelineKey* key = nullptr;
        const TimelineKey* next = nullptr;
        float t = 0;
        valueAt(*b.track, frame, key, next, t);
        if (b.track->property != TrackProperty::Frame) {
            applyKey(*b.node, b.track->property, *key, next, t);
        } else if (b.picture != key) {
            // Only when the key changes: a missing picture is told once, not every frame.
            b.picture = key;
            showPicture(*b.node, *key);
        }
    }
}

// Tells whether the play that was running at `generation` may still move on. A callback that
// starts a new play makes the numbers differ even though m_playing is true again, and a paused or
// no longer running node also ends the step.
bool Timeline::goesOn(std::uint64_t generation) const {
    return generation == m_generation && m_playing && !m_paused && m_node && m_node->isRunning() &&
           !m_node->isPaused() && !m_node->hasPausedActions();
}

// Runs the frame's events in definition order, then the last-frame callback at the end of the
// range. After each event it asks goesOn(), so an event that stops or replays the timeline keeps
// the rest from firing.
bool Timeline::reach(int frame) {
    m_reached = true;
    const std::uint64_t generation = m_generation;
    if (m_onFrameEvent) {
        for (const TimelineEvent& e : m_definition->events) {
            if (e.frame != frame) continue;
            auto fn = m_onFrameEvent;  // it may replace itself
            fn(frame, e.name);
            if (!goesOn(generation)) return false;
        }
    }
    if (frame != m_end) return true;
    // Cleared before the callback, so that the callback sees a finished play and a new one it
    // starts is not undone. For a single play left alone, goesOn() then returns false and the step
    // ends.
    if (!m_loop) m_playing = false;
    if (m_onLastFrame) {
        auto fn = m_onLastFrame;
        fn();
    }
    return goesOn(generation);
}

void Timeline::step(float dt, std::uint64_t serial) {
    if (!m_playing || m_paused || m_stamp == serial) return;
    const std::uint64_t generation = m_generation;
    // Counts in frames: a dt of 0.025 s adds 1.5, so from zero one frame is shown and 0.5 stays
    // for the next step.
    m_elapsed += static_cast<double>(dt) * kFramesPerSecond;
    // Delivers the start frame's events before moving on. A single play whose start equals its end
    // finishes here.
    if (!m_reached && !reach(m_frame)) return;
    while (m_elapsed >= 1 - kFrameTolerance) {
        // May leave a tiny negative rest: 0.9995 counts as a frame and leaves -0.0005, so the
        // tolerance does not add up to drift.
        m_elapsed -= 1;
        // Going back to the start costs a frame like any other move, so a looping range 10 to 12
        // shows 10, 11, 12, 10 and its round lasts three frames.
        m_frame = m_frame >= m_end ? m_start : m_frame + 1;
        apply(m_frame);
        if (!reach(m_frame) || !goesOn(generation)) return;
    }
}

// --- The node's slot ----------------------------------------------------------------------------

void Node::runTimeline(Timeline* timeline) {
    // Null changes nothing; it does not empty the slot.
    if (timeline) timeline->attach(this);
}

void Node::stopTimeline() {
    if (m_timeline) m_timeline->stop();
}

void Node::stopActionsAndTimeline() {
    stopActions();
    stopTimeline();
}

bool Node::hasPlayingTimeline() const {
    return m_timeline && m_timeline->isPlaying();
}

void Node::stepTimeline(float dt, std::uint64_t serial) {
    // The temporary holds the timeline until step() returns, since a callback may take it off the
    // node and drop the slot's reference.
    if (m_timeline) Retained<Timeline>(m_timeline)->step(dt, serial);
}

}  // namespace engine
