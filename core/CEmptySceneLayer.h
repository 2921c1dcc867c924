#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The scene of a state that has nothing to show (trap fishing, 4, and 5). So that the player is
// never stranded there, the back key or a tap changes to the lobby.
class CEmptySceneLayer : public engine::Layer {
public:
    static CEmptySceneLayer* create();
    // Creates the layer and adds it to the scene.
    static CEmptySceneLayer* createScene(engine::Scene* scene);

    bool init() override;
    const char* typeName() const override { return "CEmptySceneLayer"; }

    bool onTouchBegan(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::InputEvent* event) override;
    void onKeyReleased(engine::KeyCode key, engine::InputEvent* event) override;

private:
    void ToLobby();

    bool m_leaving = false;  // one change, however many taps and keys arrive before it happens
};
