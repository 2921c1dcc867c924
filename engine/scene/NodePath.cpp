/*
 * Walks the path one childByName lookup per segment, stopping at the first that finds no child.
 */
#include "engine/scene/NodePath.h"

#include "engine/scene/Node.h"

namespace engine {

Node* findByPath(Node* root, const std::string& path) {
    if (path.empty()) return nullptr;
    // A null root skips the loop and is returned as null.
    Node* node = root;
    std::size_t start = 0;
    while (node) {
        std::size_t slash = path.find('/', start);
        node = node->childByName(
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return node;
}

}  // namespace engine
