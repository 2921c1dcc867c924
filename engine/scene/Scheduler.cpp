/*
 * Binds the shared node stepper to the timer members of Node.
 */
#include "engine/scene/Scheduler.h"

namespace engine {

Scheduler::Scheduler() : NodeStepper(&Node::m_schedulerSlot, &Node::stepTimers, &Node::prefetchTimers) {}

}  // namespace engine
