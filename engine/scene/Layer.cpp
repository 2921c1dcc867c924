/*
 * Gives layers their defaults: the window's size, and input hooks that do nothing and claim no
 * touch, so a subclass overrides just those it needs.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Runtime.h"

namespace engine {

Layer* Layer::create() {
    return createObject<Layer>();
}

Layer::Layer() {
    setIgnoresAnchor(true);
}

bool Layer::init() {
    setSize(Runtime::instance().visibleSize());
    return true;
}

TouchListener* Layer::singleTouchListener() {
    return m_touchInput && m_touchMode == TouchMode::Single ? this : nullptr;
}

// Only the two switches are cleared; touch mode and consuming stay as set. An override that does
// not call this one leaves the input on.
void Layer::onCleanup() {
    m_touchInput = false;
    m_keyInput = false;
}

bool Layer::onTouchBegan(Touch*, InputEvent*) {
    return false;
}
void Layer::onTouchMoved(Touch*, InputEvent*) {}
void Layer::onTouchEnded(Touch*, InputEvent*) {}
void Layer::onTouchCancelled(Touch*, InputEvent*) {}
void Layer::onTouchesBegan(const std::vector<Touch*>&, InputEvent*) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&, InputEvent*) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&, InputEvent*) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&, InputEvent*) {}
void Layer::onKeyPressed(KeyCode, InputEvent*) {}
void Layer::onKeyReleased(KeyCode, InputEvent*) {}

}  // namespace engine
