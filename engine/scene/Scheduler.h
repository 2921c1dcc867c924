#pragma once

#include "engine/scene/NodeStepper.h"

namespace engine {

// Fires the timers of every node that has some (Node::schedule), in the order the nodes got
// their first timer. Each timer: its first call once its interval has elapsed; at most one call
// a frame; dt = the time since its previous call, after which its count starts again. Only the
// frames in which its node runs and is not paused count. A timer added during a step waits for
// the next one.
class Scheduler : public NodeStepper {
public:
    Scheduler();
};

}  // namespace engine
