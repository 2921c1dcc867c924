#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/NodeStepper.h"
#include "engine/base/Object.h"

namespace engine {

class Action;

// Steps the actions of every node that has some, in the order the nodes got their first one
// (step 2 of the frame), and pauses and resumes them.
//
// A node and its current action are held while stepping, so a callback may stop the action (it is
// freed after the step) or remove (and so free) its node: the node goes after the step.
//
// Pausing is a mark on the node, apart from Node::pause(): it holds the node's actions and its
// timeline (which sits in a slot of its own and is stepped by Runtime::timelines() right after the
// actions) but not its timers. Node::stopActions() clears the mark, so that a node stopped and
// reused after a pause moves again; an action run on a paused node that was not stopped waits for
// the resume.
class ActionManager : public NodeStepper {
public:
    ActionManager();

    // Stops one action on whatever node runs it.
    void stop(Action* action);
    void stopTagged(Node* node, int tag);
    void stopAll(Node* node);

    // Pauses every node of the running scene that runs, is not paused already and has an action
    // or a playing timeline, and returns exactly those nodes. Nodes paused by pauseNode() are not
    // in the list, so a resume of the list leaves them paused. Timers go on.
    std::vector<Retained<Node>> pauseRunning();
    // Resumes exactly the given nodes.
    void resume(const std::vector<Retained<Node>>& nodes);
    void pauseNode(Node* node);
    void resumeNode(Node* node);

private:
    void collectRunning(Node* node, std::vector<Retained<Node>>& out) const;
};

}  // namespace engine
