#pragma once

#include <string>

namespace engine {

class Node;

// The subtree as text, one node a line, children indented by two blanks in drawing order:
//   Scene size=(800,480)
//     Layer "menu" tag=3 z=10 pos=(0,0) size=(800,480) timers=1
//       Sprite "fish" pos=(10,20) held actions=Sequence,RepeatForever
// Fields at their defaults are left out; `held` marks actions paused by the action manager,
// `actions=` names the running actions in the order they were run, and `timeline=F/E` gives the
// current and end frame of the node's timeline (with `playing` while it plays). The console
// runner's `tree` and the tests use it.
std::string dumpTree(const Node* root);

}  // namespace engine
