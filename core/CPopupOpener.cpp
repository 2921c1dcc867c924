/*
 * Finds a node's opener by a runtime cast of its parent.
 */
#include "core/CPopupOpener.h"

#include "engine/scene/Node.h"

CPopupOpener* OpenerOf(engine::Node* node)
{
    if (node == nullptr || node->parent() == nullptr) {
        return nullptr;
    }
    return dynamic_cast<CPopupOpener*>(node->parent());
}
