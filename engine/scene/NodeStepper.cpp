/*
 * Keeps a list of nodes in which each node's slot member mirrors its index, a negative slot
 * meaning absent. add() appends and remove() only nulls the entry, so indices stay valid while
 * step() walks. compact() then closes the holes and rewrites the slots.
 */
#include "engine/scene/NodeStepper.h"

namespace engine {
namespace {

constexpr std::size_t kAhead = 8;

}  // namespace

void NodeStepper::add(Node* node) {
    if (node->*m_slot >= 0) return;
    node->*m_slot = static_cast<std::ptrdiff_t>(m_nodes.size());
    m_nodes.push_back(node);
}

void NodeStepper::remove(Node* node) {
    std::ptrdiff_t i = node->*m_slot;
    if (i < 0) return;
    auto index = static_cast<std::size_t>(i);
    if (index < m_nodes.size() && m_nodes[index] == node) {
        m_nodes[index] = nullptr;
        m_holes = true;
    }
    node->*m_slot = -1;
}

void NodeStepper::step(float dt) {
    ++m_serial;
    // Only the nodes present when the step began; those added meanwhile wait.
    const std::size_t n = m_nodes.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The nodes lie apart in memory: fetch a few ahead (a large tree is mostly cache misses).
        if (i + 2 * kAhead < n && m_nodes[i + 2 * kAhead]) __builtin_prefetch(m_nodes[i + 2 * kAhead]);
        if (m_prefetch && i + kAhead < n && m_nodes[i + kAhead]) (m_nodes[i + kAhead]->*m_prefetch)();
        // Read by index on each turn: an add() during the step may reallocate the vector, and an
        // earlier node's work may have nulled this entry.
        Node* node = m_nodes[i];
        if (!node || !node->isRunning() || node->isPaused() || (m_hold && node->*m_hold)) continue;
        Retained<Node> hold(node);
        (node->*m_step)(dt, m_serial);
    }
    compact();
}

void NodeStepper::compact() {
    if (!m_holes) return;
    std::size_t out = 0;
    for (Node* node : m_nodes) {
        if (!node) continue;
        // [A, null, C] becomes [A, C] and C's slot goes from 2 to 1.
        node->*m_slot = static_cast<std::ptrdiff_t>(out);
        m_nodes[out++] = node;
    }
    m_nodes.resize(out);
    m_holes = false;
}

std::size_t NodeStepper::nodeCount() const {
    std::size_t n = 0;
    for (Node* node : m_nodes)
        if (node) ++n;
    return n;
}

void NodeStepper::reset() {
    for (Node* node : m_nodes)
        if (node) node->*m_slot = -1;
    m_nodes.clear();
    m_holes = false;
}

}  // namespace engine
