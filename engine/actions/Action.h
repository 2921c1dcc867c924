#pragma once

#include <cstdint>

#include "engine/scene/Node.h"
#include "engine/base/Object.h"

namespace engine {

// Something that changes a node over time. Node::run() binds it to its node; each frame's action
// step then advances it by that frame's dt until it finishes or is stopped.
//
// Timing is exact: an action of duration d ends on the first step where the steps' dt sum reaches
// d, and what is left of that step's dt (leftover()) is passed on by a sequence or a repeat to
// what comes next, so zero-length items after it run in the same step.
class Action : public RefCounted {
public:
    // Made through each action's create(), which hands it to the autorelease pool.
    virtual bool init() { return true; }
    // Shown by the tree dump.
    virtual const char* typeName() const { return "Action"; }
    Node* target() const { return m_target; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // Finished or stopped. A composite checks it after each part: a callback that stopped the
    // action (or removed its node with cleanup) ends the rest.
    bool isDone() const { return m_done; }
    // Seconds one run takes: 0 for the instant ones.
    virtual float duration() const { return 0; }
    // Once finished: the part of the last step's dt it did not use.
    float leftover() const { return m_leftover; }

    // Binds the action to `target` (done is cleared) and calls onStart(), which takes the start
    // values (position, scale, ...) from the node.
    void start(Node* target);
    // Advances by dt; calls finish() when over.
    virtual void step(float dt) = 0;
    // Marks it done and unbinds it; onStop() runs once per start. A finished action is stopped
    // by whoever ran it (its node, or the composite it is part of).
    void stop();

protected:
    virtual void onStart() {}
    virtual void onStop() {}
    void finish(float leftover = 0) {
        m_done = true;
        m_leftover = leftover;
    }
    // The node stopped running or was paused during this step (by a callback): a composite goes
    // no further until the next step.
    bool targetHeld() const;

private:
    friend class Node;

    Node* m_target = nullptr;
    int m_tag = kNoTag;
    bool m_done = false;
    bool m_bound = false;
    float m_leftover = 0;
    std::uint64_t m_stamp = 0;  // action step during which it was run
};

// An action with a duration that sets its node from its progress, 0 at the start and exactly 1 on
// the step that ends it (so that moves, scales and fades end exactly on their targets).
class TimedAction : public Action {
public:
    float duration() const override { return m_duration; }
    void step(float dt) override;
    // Sets the node for progress p (an ease passes its eased progress on).
    virtual void apply(float p) = 0;

protected:
    // Negative or not-a-number durations count as 0.
    explicit TimedAction(float duration);
    void onStart() final;
    // Takes the start values from target().
    virtual void begin() {}
    // Seconds since the start.
    double elapsed() const { return m_elapsed; }

private:
    float m_duration;
    double m_elapsed = 0;
};

// An action that does its work in one step and passes the whole dt on.
class InstantAction : public Action {
public:
    void step(float dt) final;

protected:
    virtual void perform() = 0;
};

}  // namespace engine
