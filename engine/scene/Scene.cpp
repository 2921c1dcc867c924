/*
 * Builds a scene that takes the runtime's visible size when it initialises.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Runtime.h"

namespace engine {

Scene* Scene::create() {
    return createObject<Scene>();
}

bool Scene::init() {
    setSize(Runtime::instance().visibleSize());
    return true;
}

}  // namespace engine
