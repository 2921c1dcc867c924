#pragma once

#include <string>

namespace engine {

class Node;

// The subtree as text, one node a line, children indented by two blanks in drawing order:
//   Scene size=(800,480)
//     Layer "menu" tag=3 z=10 pos=(0,0) size=(800,480) timers=1
// Fields at their defaults are left out. The console runner's `tree` and the tests use it.
std::string dumpTree(const Node* root);

}  // namespace engine
