/*
 * Plays the startup logo and decides what follows it. init starts the fade on the logo node, then
 * loads the sprite sheets and sounds within the same call, so both are in place before the
 * sequence can reach its end. The last step of the sequence calls Logo_Finish, which changes the
 * scene or lays the language popup over this layer.
 */
#include "scenes/CLogo.h"

#include "core/CGlobalData.h"
#include "core/SoundManager.h"
#include "core/SpriteSheets.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PropertyActions.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Scene.h"
#include "scenes/CPopupLanguage.h"

engine::Scene* CLogo::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (CLogo* layer = engine::createObject<CLogo>()) scene->addChild(layer);
    return scene;
}

bool CLogo::init() {
    if (!initColor(engine::Color4B(255, 255, 255, 255))) return false;
    if (engine::Node* logo = engine::LayoutLoader::load(kLayout)) {
        // The callback comes after 0.5 + 1 + 1 = 2.5 s of actions.
        logo->run(engine::Sequence::create(
            {engine::DelayTime::create(0.5f), engine::FadeIn::create(1.0f), engine::FadeOut::create(1.0f),
             engine::CallWithNode::create([this](engine::Node* node) { Logo_Finish(node); })}));
        addChild(logo);
    }
    // Every later scene takes its frames from the cache and its effects preloaded.
    LoadStartupSpriteSheets();
    SoundManager::getInstance()->loadDefault();
    return true;
}

CGlobalData* CLogo::G_Data() {
    return CGlobalData::get_Instance();
}

void CLogo::Logo_Finish(engine::Node*) {
    // Any value other than 1 counts as a later run.
    if (G_Data()->FirstRun != 1) G_Data()->SceneChange(0);
    else Pop_Language();
}

void CLogo::Pop_Language() {
    CPopupLanguage* popup = CPopupLanguage::createScene();
    if (!popup) return;
    // Opaque, so that nothing of the faded logo shows through.
    popup->SetBKColor(engine::Color4B(0, 0, 0, 255));
    popup->SetCreate("", 0, CPopupLanguage::kTag);
    addChild(popup, 10000, CPopupLanguage::kTag);
}
