#include "core/CEmptySceneLayer.h"
#include "core/CGlobalData.h"
#include "engine/scene/Scene.h"
#include "play/bomb/CGamePlayPull.h"
#include "play/catch/CGamePlay.h"
#include "play/golf/CGameGolf.h"
#include "play/reefstorm/CGameReefstorm.h"
#include "scenes/CLobby.h"
#include "scenes/CTitle.h"

// The one place that knows which screen each game state shows. A screen joins by adding its line:
//   0 CTitle, 1 CLobby, 2 CGamePlay, 6 CGamePlayPull, 7 CGameGolf, 8 CGameReefstorm,
// as "case 0: return CTitle::createScene(scene);". Until then its state shows an empty scene.
engine::Layer* CGlobalData::CreateStateLayer(int state, engine::Scene* scene) {
    switch (state) {
        case 0:
            return CTitle::createScene(scene);
        case 1:
            return CLobby::createScene(scene);
        case 2:
            return CGamePlay::createScene(scene);
        case 6:
            return CGamePlayPull::createScene(scene);
        case 7:
            return CGameGolf::createScene(scene);
        case 8:
            return CGameReefstorm::createScene(scene);
        case 4:
        case 5:
            return CEmptySceneLayer::createScene(scene);
        default:
            return nullptr;
    }
}
