/*
 * Forwards stops to the node that runs the action and keeps the pause mark on nodes.
 * pauseRunning() first walks the running scene to collect busy, unpaused nodes, then marks them;
 * the list it returns is what resume() takes to clear exactly those marks.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/scene/Runtime.h"

namespace engine {

ActionManager::ActionManager()
    : NodeStepper(&Node::m_actionSlot, &Node::stepActions, &Node::prefetchActions, &Node::m_actionsPaused) {}

void ActionManager::stop(Action* action) {
    // An action without a target is bound to no node, so there is nothing to stop.
    if (action && action->target()) action->target()->stop(action);
}

void ActionManager::stopTagged(Node* node, int tag) {
    if (node) node->stopTagged(tag);
}

void ActionManager::stopAll(Node* node) {
    if (node) node->stopActions();
}

void ActionManager::collectRunning(Node* node, std::vector<Retained<Node>>& out) const {
    // A node that is not running ends the walk here, its children included.
    if (!node->isRunning()) return;
    bool busy = node->actionCount() > 0 || node->hasPlayingTimeline();
    // Being idle or paused only keeps the node itself off the list; its children are still visited
    // below.
    if (busy && !node->m_paused && !node->m_actionsPaused) out.emplace_back(node);
    for (Node* child : node->drawOrder()) collectRunning(child, out);
}

std::vector<Retained<Node>> ActionManager::pauseRunning() {
    std::vector<Retained<Node>> nodes;
    if (Scene* scene = Runtime::instance().runningScene()) collectRunning(scene, nodes);
    for (const Retained<Node>& n : nodes) n->m_actionsPaused = true;
    return nodes;
}

void ActionManager::resume(const std::vector<Retained<Node>>& nodes) {
    for (const Retained<Node>& n : nodes)
        if (n) n->m_actionsPaused = false;
}

void ActionManager::pauseNode(Node* node) {
    if (node) node->m_actionsPaused = true;
}

void ActionManager::resumeNode(Node* node) {
    if (node) node->m_actionsPaused = false;
}

}  // namespace engine
