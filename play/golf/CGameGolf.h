#pragma once

#include "play/frame/CPlayStandIn.h"

// The golf play scene (the holes of a course). For now the frame's stand-in: play at once (golf
// has no banners), the pause, and its quit back to the lobby.
class CGameGolf : public CPlayStandIn {
public:
    static constexpr int kNameText = 1703;

    // Creates the layer and adds it to the scene (CGlobalData::SceneChange only).
    static CGameGolf* createScene(engine::Scene* scene) { return CreateOn<CGameGolf>(scene); }
    CGameGolf() : CPlayStandIn(kGolfPlay, kNameText) {}

    void GameGolfNotification(engine::Object* value) { PlayNotification(value); }
};
