#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/base/Object.h"
#include "engine/graphics/Picture.h"

namespace engine {

// What a track of a timeline animates on the node it binds to.
enum class TrackProperty { Position, Scale, Rotation, Opacity, Color, Visible, Frame };

// How a key's value goes on to the next key's: moving there frame by frame, or held until it.
// Visibility and picture keys always hold.
enum class KeyEase { Linear, Step };

// One key of a track. The numbers are the property's: position x and y, scale x and y, the
// rotation in degrees, the opacity, the colour's red, green and blue, visibility (0 hidden); a
// picture key names a sprite frame or a picture file.
struct TimelineKey {
    int frame = 0;
    KeyEase ease = KeyEase::Linear;
    float a = 0;
    float b = 0;
    float c = 0;
    Picture picture;
};

struct TimelineTrack {
    int trackTag = kNoTag;
    TrackProperty property = TrackProperty::Position;
    std::vector<TimelineKey> keys;  // by frame, each frame once
};

// A named range of frames ("ani1", "tuto3"), both ends shown.
struct TimelineAnimation {
    std::string name;
    int start = 0;
    int end = 0;
};

struct TimelineEvent {
    int frame = 0;
    std::string name;
};

// What a layout file says of its timeline; shared by every timeline made from it.
struct TimelineDefinition {
    int duration = 0;  // the last frame
    std::vector<TimelineAnimation> animations;
    std::vector<TimelineEvent> events;
    std::vector<TimelineTrack> tracks;
};

// A layout's animation at 60 frames a second: tracks of property keys, bound by track tag to the
// nodes of the subtree it runs on (Node::runTimeline), named ranges and frame events.
//
// Playing shows the start frame at once; each step then moves on by the frames its dt covers, one
// frame at a time, with the frame events of every frame reached. The last-frame callback fires
// when the end of the range is reached: once at the end of a single play (which then stops there,
// so that the current frame equals the end frame), and at the end of every round of a looping
// play, which goes on with the start frame in the following frame.
//
// Callbacks may stop, replay or move the timeline, or remove its node: what they started takes
// over, and a play started from a callback moves on from the next step.
class Timeline : public RefCounted {
public:
    static constexpr int kFramesPerSecond = 60;
    // Longest timeline a file may have (an hour).
    static constexpr int kMaxFrames = 60 * 60 * 60;

    // Null with a log line when the definition does not hold (see validate()).
    static Timeline* create(TimelineDefinition definition);
    // Frames within 0..duration (at most kMaxFrames), each range start <= end, keys of a track in
    // rising frame order, property values in range. On failure `error` says what is wrong.
    static bool validate(const TimelineDefinition& definition, std::string& error);
    explicit Timeline(std::shared_ptr<const TimelineDefinition> definition);
    ~Timeline() override;
    bool init() { return true; }

    // --- Playing ------------------------------------------------------------------------------
    // From `frame` (clamped to 0..duration) to the end of the timeline.
    void playFrom(int frame, bool loop);
    // A named range; a name the timeline does not have changes nothing.
    void playAnimation(const std::string& name, bool loop);
    // Shows the frame and holds it (playback stops).
    void showFrame(int frame);
    // Holds a playing timeline where it is; resume() goes on from there.
    void pause();
    void resume();
    bool isPlaying() const { return m_playing && !m_paused; }

    // --- Queries ------------------------------------------------------------------------------
    int currentFrame() const { return m_frame; }
    // End of the range being played (the last frame of the timeline before any play).
    int endFrame() const { return m_end; }
    int duration() const { return m_definition->duration; }
    int animationCount() const { return static_cast<int>(m_definition->animations.size()); }
    bool hasAnimation(const std::string& name) const { return findAnimation(name) != nullptr; }
    const TimelineDefinition& definition() const { return *m_definition; }
    // The node it runs on; null before it was run or once that node is gone.
    Node* node() const { return m_node; }

    // --- Callbacks ----------------------------------------------------------------------------
    void onLastFrame(std::function<void()> fn) { m_onLastFrame = std::move(fn); }
    void onFrameEvent(std::function<void(int frame, const std::string& name)> fn) {
        m_onFrameEvent = std::move(fn);
    }

private:
    friend class Node;

    struct Binding {
        const TimelineTrack* track = nullptr;
        Node* node = nullptr;
        Retained<Node> hold;  // every bound node but the timeline's own (which holds the timeline)
        const TimelineKey* picture = nullptr;  // the picture key last shown
    };

    const TimelineAnimation* findAnimation(const std::string& name) const;
    void playRange(int start, int end, bool loop);
    // Node side: the node's slot takes it, gives it up, or goes away.
    void attach(Node* node);
    void detach();
    void stop();
    void bind();
    void apply(int frame);
    void step(float dt, std::uint64_t serial);
    // Events and the last-frame callback of a frame just reached; false when the step must end
    // there (the play ended, or a callback changed what plays or where).
    bool reach(int frame);
    bool goesOn(std::uint64_t generation) const;

    std::shared_ptr<const TimelineDefinition> m_definition;
    Node* m_node = nullptr;
    std::vector<Binding> m_bindings;

    int m_frame = 0;
    int m_start = 0;
    int m_end = 0;
    bool m_loop = false;
    bool m_playing = false;
    bool m_paused = false;
    bool m_shown = false;    // a frame was played or shown: running it on a node shows that frame
    bool m_reached = false;  // the current frame's events were delivered
    double m_elapsed = 0;    // frames since the current one was reached
    std::uint64_t m_generation = 0;
    std::uint64_t m_stamp = 0;  // timeline step during which the play began

    std::function<void()> m_onLastFrame;
    std::function<void(int, const std::string&)> m_onFrameEvent;
};

}  // namespace engine
