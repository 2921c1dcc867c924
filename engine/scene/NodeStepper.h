#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// Steps one kind of per-node work (timers, actions) for every node that has some, in the order
// the nodes joined. Each node remembers its slot (through a member of Node), so that leaving is
// O(1); a leaving node leaves a hole closed after the step, so nodes may come and go while the
// list is walked. A node is held while stepped: its work may remove (and so free) it.
//
// Only nodes that run and are not paused are stepped (nor those whose own hold flag is set, when
// the stepper has one). The serial numbers the steps: work added during a step carries the current
// serial and waits for the next one.
class NodeStepper {
public:
    using StepFn = void (Node::*)(float dt, std::uint64_t serial);

    // Asks a node to fetch its work's memory ahead of its step.
    using PrefetchFn = void (Node::*)() const;

    NodeStepper(std::ptrdiff_t Node::*slot, StepFn stepFn, PrefetchFn prefetch = nullptr,
                bool Node::*hold = nullptr)
        : m_slot(slot), m_step(stepFn), m_prefetch(prefetch), m_hold(hold) {}
    NodeStepper(const NodeStepper&) = delete;
    NodeStepper& operator=(const NodeStepper&) = delete;

    void step(float dt);
    std::uint64_t serial() const { return m_serial; }
    // Nodes with work (tests).
    std::size_t nodeCount() const;
    // Forgets every node (tests; the nodes are expected gone).
    void reset();

    void add(Node* node);
    void remove(Node* node);

private:
    void compact();

    std::ptrdiff_t Node::*m_slot;
    StepFn m_step;
    PrefetchFn m_prefetch;
    bool Node::*m_hold;
    std::vector<Node*> m_nodes;
    std::uint64_t m_serial = 0;
    bool m_holes = false;
};

}  // namespace engine
