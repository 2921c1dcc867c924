#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/NodeStepper.h"
#include "engine/Object.h"

namespace engine {

class Action;

// Steps the actions of every node that has some, in the order the nodes got their first one
// (step 2 of the frame), and pauses and resumes them.
//
// A node and its current action are held while stepping, so a callback may stop the action (it is
// freed after the step) or remove (and so free) its node: the node goes after the step.
//
// Pausing is a mark on the node, apart from Node::pause(): it holds the node's actions (and its
// timeline) but not its timers. Node::stopActions() clears the mark, so that a node stopped and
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

    // Timelines (the layout module) are not actions: they sit in their own slot on the node and
    // the layout module steps them, skipping a node whose actions are paused. It installs this
    // probe so that pause-all counts a node whose timeline plays as running. Kept by reset().
    using TimelineProbe = bool (*)(const Node& node);
    void setTimelineProbe(TimelineProbe probe) { m_timelineProbe = probe; }

private:
    void collectRunning(Node* node, std::vector<Retained<Node>>& out) const;

    TimelineProbe m_timelineProbe = nullptr;
};

}  // namespace engine
