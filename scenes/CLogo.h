#pragma once

#include "engine/scene/ColorLayer.h"

class CGlobalData;
namespace engine {
class Scene;
}

// The first scene: the logo on white while every sprite sheet and sound effect is loaded, then
// the title, or on the first run the language popup.
class CLogo : public engine::ColorLayer {
public:
    static constexpr const char* kLayout = "Logo/LogoScene.csb";

    // A scene holding one logo layer (an empty scene when the layer does not initialise).
    static engine::Scene* createScene();
    bool init() override;
    const char* typeName() const override { return "CLogo"; }
    // The first call creates the game state.
    static CGlobalData* G_Data();
    void Logo_Finish(engine::Node* node);
    void Pop_Language();
};
