/*
 * Gives the player a way out of a scene with nothing to show: a tap counts once it ends, a back or
 * backspace key once it is released, and both go through one guarded scene change.
 */
#include "core/CEmptySceneLayer.h"

#include "core/CGlobalData.h"
#include "engine/scene/Scene.h"

CEmptySceneLayer* CEmptySceneLayer::create() {
    return engine::createObject<CEmptySceneLayer>();
}

// With a null scene the layer is still returned, but without a parent.
CEmptySceneLayer* CEmptySceneLayer::createScene(engine::Scene* scene) {
    CEmptySceneLayer* layer = create();
    if (layer && scene) scene->addChild(layer);
    return layer;
}

bool CEmptySceneLayer::init() {
    if (!Layer::init()) return false;
    setTouchInput(true);
    setKeyInput(true);
    return true;
}

bool CEmptySceneLayer::onTouchBegan(engine::Touch*, engine::InputEvent*) {
    return true;
}

void CEmptySceneLayer::onTouchEnded(engine::Touch*, engine::InputEvent*) {
    ToLobby();
}

void CEmptySceneLayer::onKeyReleased(engine::KeyCode key, engine::InputEvent*) {
    if (key == engine::KeyCode::Back || key == engine::KeyCode::Backspace) ToLobby();
}

void CEmptySceneLayer::ToLobby() {
    if (m_leaving) return;
    m_leaving = true;
    G_Data()->SceneChange(1);
}
