/*
 * Makes a centre-anchored node for a picture, or returns null for an empty one.
 */
#include "engine/Picture.h"

#include "engine/Node.h"

namespace engine {

Node* createPictureNode(const Picture& picture) {
    if (picture.empty()) return nullptr;
    Node* node = Node::create();
    if (node) node->setAnchor(Vec2(0.5f, 0.5f));
    return node;
}

}  // namespace engine
