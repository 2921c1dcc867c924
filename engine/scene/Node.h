#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace engine {

class NodeDrawer;

class Action;
class ActionManager;
class Runtime;
class Scheduler;
class TouchListener;
class Timeline;

// Tag of a node nobody tagged.
inline constexpr int kNoTag = -1;

// An element of the scene tree. A parent retains its children; removal releases them.
// Every visual property is kept here and reads back as set, so that a renderer can draw it.
//
// A node runs while it is in the running scene: only then do its actions and timers advance.
// Actions and timers set up before that wait until it enters.
class Node : public RefCounted {
public:
    static Node* create();
    // Touches no singleton: a node can be built at static init.
    Node();
    ~Node() override;
    virtual bool init() { return true; }
    // Shown by the tree dump.
    virtual const char* typeName() const { return "Node"; }
    // Hands the node to the drawer's method of its type (see NodeDrawer).
    virtual void acceptDrawer(NodeDrawer& drawer) const;
    // What the tree dump adds after the common fields: a label's text, a widget's pictures and
    // state (" text=\"Gold\" enabled").
    virtual void describeState(std::string& out) const { (void)out; }

    // --- Children -------------------------------------------------------------------------
    // A child that already has a parent, the node itself or one of its ancestors is refused
    // with a log line. The shorter forms go through the three-argument one, and the lookups and
    // removals below are virtual too, so that a container that keeps its content in an inner
    // node (the scroll view) is filled and searched the same way through a plain Node pointer.
    void addChild(Node* child);
    void addChild(Node* child, int z);
    virtual void addChild(Node* child, int z, int tag);
    // In the order the children were added.
    std::vector<Node*> children() const { return m_children; }
    std::size_t childCount() const { return m_children.size(); }
    Node* parent() const { return m_parent; }
    // Direct children only, first match in insertion order.
    virtual Node* childByTag(int tag) const;
    virtual Node* childByName(const std::string& name) const;
    // Depth first through the whole subtree (the node itself excluded).
    Node* findDescendant(const std::string& name) const;
    // By z, then arrival (the newest last among equal z); input is offered in the reverse order.
    std::vector<Node*> drawOrder() const;
    std::vector<Node*> touchOrder() const;

    // --- Removal ----------------------------------------------------------------------------
    // Cleanup stops the actions, timelines, timers and input of the removed subtree; without it
    // they are kept and wait (the subtree no longer runs) until it is added to the running scene again.
    // The parent's reference goes to the autorelease pool, so a node removed from inside its own
    // callbacks (or those of its children) lives until the end of the frame; removing a node that
    // has no parent any more does nothing.
    void removeFromParent(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup);
    void removeChildByTag(int tag, bool cleanup);
    virtual void removeAllChildren(bool cleanup);
    // Stops the actions, timeline, timers and input of this subtree.
    void cleanup();

    // --- Identity ---------------------------------------------------------------------------
    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& name() const { return m_name; }
    void setUserPointer(void* p) { m_userPointer = p; }
    void* userPointer() const { return m_userPointer; }
    void setUserInt(int v) { m_userInt = v; }
    int userInt() const { return m_userInt; }
    // What a timeline's tracks bind to in this node's subtree (kNoTag: none).
    void setTrackTag(int tag) { m_trackTag = tag; }
    int trackTag() const { return m_trackTag; }
    // Re-sorts among the siblings: the node becomes the newest of its z.
    void setZOrder(int z);
    int zOrder() const { return m_z; }

    // --- Properties -------------------------------------------------------------------------
    void setPosition(Vec2 p) { m_position = p; }
    void setPosition(float x, float y) { m_position = Vec2(x, y); }
    Vec2 position() const { return m_position; }
    // Fraction of the content size that sits on the position: (0,0) nodes, (0.5,0.5) sprites.
    void setAnchor(Vec2 a) { m_anchor = a; }
    Vec2 anchor() const { return m_anchor; }
    void setScale(float s) { m_scaleX = m_scaleY = s; }
    void setScale(float sx, float sy) {
        m_scaleX = sx;
        m_scaleY = sy;
    }
    void setScaleX(float s) { m_scaleX = s; }
    void setScaleY(float s) { m_scaleY = s; }
    float scale() const { return m_scaleX; }
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    // Degrees, clockwise.
    void setRotation(float degrees) { m_rotation = degrees; }
    float rotation() const { return m_rotation; }
    void setVisible(bool v) { m_visible = v; }
    bool isVisible() const { return m_visible; }
    // Visible, and so is every ancestor.
    bool isShown() const;
    // 0..255; values outside are clamped.
    void setOpacity(int opacity);
    std::uint8_t opacity() const { return m_opacity; }
    void setColor(Rgb c) { m_color = c; }
    Rgb color() const { return m_color; }
    // When set, the children's effective opacity (colour) is scaled by this node's effective one.
    void setPropagateOpacity(bool on) { m_propagateOpacity = on; }
    bool propagatesOpacity() const { return m_propagateOpacity; }
    void setPropagateColor(bool on) { m_propagateColor = on; }
    bool propagatesColor() const { return m_propagateColor; }
    std::uint8_t effectiveOpacity() const;
    Rgb effectiveColor() const;
    // Content size.
    void setSize(Size s) { m_size = s; }
    void setSize(float w, float h) { m_size = Size(w, h); }
    Size size() const { return m_size; }

    // --- Geometry ---------------------------------------------------------------------------
    // Node space to parent space (anchor, scale, rotation, position).
    Transform localTransform() const;
    // Node space to the space of the topmost ancestor (design space for a node in a scene).
    Transform worldTransform() const;
    // The content rectangle in parent space, axis-aligned, after anchor, scale and rotation.
    Rect bounds() const;
    Vec2 toWorld(Vec2 local) const;
    Vec2 toLocal(Vec2 world) const;

    // --- Actions ----------------------------------------------------------------------------
    // Starts the action on this node (it takes its start values now and begins to advance with
    // the next frame's step while the node runs). An action already on a node is refused with a
    // log line. Returns the action.
    Action* run(Action* action);
    void stop(Action* action);
    // Every action with that tag.
    void stopTagged(int tag);
    // Also clears the action pause of ActionManager::pauseNode() and pauseRunning(), so that
    // actions run afterwards move at once. Leaves the timeline alone (its own slot).
    void stopActions();
    std::size_t actionCount() const;
    // The running ones, in the order they were run.
    std::vector<Action*> actions() const;
    // Held by the action manager (pauseNode, pauseRunning): actions and timeline wait, timers go on.
    bool hasPausedActions() const { return m_actionsPaused; }

    // --- Timeline ---------------------------------------------------------------------------
    // A node has at most one timeline, in a slot of its own beside the actions: stopActions()
    // leaves it playing. Running a timeline binds its tracks to this subtree and keeps it here
    // (retained); a timeline that was on another node moves here, and running it again on this
    // node changes nothing. It steps with the actions, while the node runs and neither it is
    // paused nor its actions are held.
    void runTimeline(Timeline* timeline);
    Timeline* timeline() const { return m_timeline; }
    // Stops its playback (it stays here: playing it again goes on on this node). Cleanup does too.
    void stopTimeline();
    void stopActionsAndTimeline();
    bool hasPlayingTimeline() const;

    // --- Timers -----------------------------------------------------------------------------
    // Calls the handler (a member of this node's class) every `interval` seconds while the node
    // runs and is not paused, with dt = the interval: as often as the frames' time allows, so
    // that logic counting its calls keeps its rate at any frame rate (a frame longer than the
    // interval calls it more than once, at most five times; a stall beyond that is let go).
    // Interval 0: once a frame, with that frame's dt. Scheduling it again changes the interval.
    void schedule(TickHandler handler, float interval);
    void schedule(const std::string& key, std::function<void(float)> fn, float interval);
    // A timer whose function calls into another object (`owner`): once the owner is gone the
    // timer ends itself instead of calling.
    void schedule(const std::string& key, RefCounted* owner, std::function<void(float)> fn, float interval);
    void unschedule(TickHandler handler);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(TickHandler handler) const;
    bool isScheduled(const std::string& key) const;
    std::size_t timerCount() const;

    // Holds this node's actions, timeline and timers (not its children's).
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }
    // In the running scene.
    bool isRunning() const { return m_running; }

    // Called only when scheduled.
    virtual void update(float dt) { (void)dt; }

    // --- Input ------------------------------------------------------------------------------
    // What takes this node's touches one at a time while it takes them; null when it takes none.
    // Layers in single mode and widgets return themselves (see TouchListener).
    virtual TouchListener* singleTouchListener() { return nullptr; }

protected:
    // Hooks: the node (with its subtree) joined or left the running scene, or was cleaned up.
    virtual void onEnter() {}
    virtual void onExit() {}
    virtual void onCleanup() {}
    // Layers place their bottom left corner on the position whatever the anchor.
    void setIgnoresAnchor(bool on) { m_ignoresAnchor = on; }

private:
    friend class ActionManager;
    friend class Runtime;
    friend class Scheduler;
    friend class Timeline;

    struct Timer {
        TickHandler handler = nullptr;
        std::shared_ptr<std::function<void(float)>> fn;  // shared: it may reschedule itself
        std::string key;
        float interval = 0;
        double elapsed = 0;
        std::uint64_t stamp = 0;  // scheduler step during which it was added
        bool dead = false;
    };

    void enterTree();
    void exitTree();
    void detachChild(std::size_t index, bool cleanup);
    bool isAncestorOf(const Node* n) const;
    Timer* findTimer(TickHandler handler);
    Timer* findTimer(const std::string& key);
    Timer& addTimer(float interval);
    void killTimer(Timer& t);
    void compactTimers();
    void compactActions();
    // Driven by the scheduler and the action manager.
    void stepTimers(float dt, std::uint64_t serial);
    void prefetchTimers() const { __builtin_prefetch(m_timers.data()); }
    void stepActions(float dt, std::uint64_t serial);
    void prefetchActions() const;
    void stepTimeline(float dt, std::uint64_t serial);

    // What the frame's steps read first, next to the reference count.
    bool m_running = false;
    bool m_paused = false;
    bool m_steppingTimers = false;
    bool m_timersDirty = false;
    bool m_steppingActions = false;
    bool m_actionsDirty = false;
    bool m_actionsPaused = false;
    std::ptrdiff_t m_schedulerSlot = -1;
    std::ptrdiff_t m_actionSlot = -1;
    std::ptrdiff_t m_timelineSlot = -1;
    std::vector<Timer> m_timers;
    std::vector<Retained<Action>> m_actions;
    Timeline* m_timeline = nullptr;  // retained

    Node* m_parent = nullptr;
    std::vector<Node*> m_children;
    mutable std::vector<Node*> m_sorted;
    mutable bool m_sortDirty = false;

    std::string m_name;
    int m_tag = kNoTag;
    int m_z = 0;
    std::uint64_t m_arrival = 0;
    void* m_userPointer = nullptr;
    int m_userInt = 0;
    int m_trackTag = kNoTag;

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_size;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_rotation = 0;
    Rgb m_color;
    std::uint8_t m_opacity = 255;
    bool m_visible = true;
    bool m_propagateOpacity = false;
    bool m_propagateColor = false;
    bool m_ignoresAnchor = false;
};

}  // namespace engine
