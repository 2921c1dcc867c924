#pragma once

#include <cstdint>
#include "engine/Node.h"
#include "engine/NodeStepper.h"
#include "engine/Object.h"

namespace engine {

// Something that changes a node over time. Node::run() binds it to its node; each frame's action
// step then advances it by that frame's dt until it calls finish() or is stopped.
class Action : public RefCounted {
public:
    Node* target() const { return m_target; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // Finished or stopped. A composite checks it after each part: a callback that stopped the
    // action (or removed its node with cleanup) ends the rest.
    bool isDone() const { return m_done; }

    // Binds the action to `target` (done is cleared) and calls onStart().
    void start(Node* target);
    // Advances by dt; calls finish() when over.
    virtual void step(float dt) = 0;
    // Marks it done and unbinds it; onStop() runs once per start.
    void stop();

protected:
    virtual void onStart() {}
    virtual void onStop() {}
    void finish() { m_done = true; }

private:
    friend class Node;

    Node* m_target = nullptr;
    int m_tag = kNoTag;
    bool m_done = false;
    bool m_bound = false;
    std::uint64_t m_stamp = 0;  // action step during which it was run
};

// Steps the actions of every node that has some, in the order the nodes got their first one.
// A node and its current action are held while stepping, so a callback may stop the action or
// remove (and so free) its node: it is freed after the step.
class ActionManager : public NodeStepper {
public:
    ActionManager();
};

}  // namespace engine
