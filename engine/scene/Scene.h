#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what is on screen: the window's size (800x480 design space).
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* typeName() const override { return "Scene"; }
};

}  // namespace engine
