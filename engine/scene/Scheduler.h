#pragma once

#include "engine/scene/NodeStepper.h"

namespace engine {

// Fires the timers of every node that has some (Node::schedule), in the order the nodes got
// their first timer. Each timer: its first call once its interval has elapsed, then one call for
// every interval of time that passes (several in a long frame, at most five; the rest of the time
// carries over), each with dt = the interval; interval 0 is once a frame with the frame's dt.
// Only the frames in which its node runs and is not paused count. A timer added during a step
// waits for the next one.
class Scheduler : public NodeStepper {
public:
    Scheduler();
};

}  // namespace engine
