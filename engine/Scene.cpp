/*
 * Creates scenes that take the runtime's visible size once, when initialised.
 */
#include "engine/Scene.h"

#include "engine/Runtime.h"

namespace engine {

Scene* Scene::create() {
    return createObject<Scene>();
}

bool Scene::init() {
    setSize(Runtime::instance().visibleSize());
    return true;
}

}  // namespace engine
