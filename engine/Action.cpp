/*
 * Binds and unbinds actions; m_bound limits onStop to once per start, and the target is cleared
 * only afterwards.
 */
#include "engine/Action.h"

namespace engine {

void Action::start(Node* target) {
    m_target = target;
    m_done = false;
    m_bound = true;
    onStart();
}

void Action::stop() {
    m_done = true;
    if (!m_bound) return;
    m_bound = false;
    onStop();
    m_target = nullptr;
}

ActionManager::ActionManager() : NodeStepper(&Node::m_actionSlot, &Node::stepActions) {}

}  // namespace engine
