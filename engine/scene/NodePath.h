#pragma once

#include <string>

namespace engine {

class Node;

// Follows names of direct children separated by '/' from `root`: findByPath(root,
// "Image_base/Btn_ok") is the child "Btn_ok" of the child "Image_base". Null when a name is not
// there (or the path is empty).
Node* findByPath(Node* root, const std::string& path);

}  // namespace engine
