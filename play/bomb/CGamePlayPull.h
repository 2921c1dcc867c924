#pragma once

#include "play/entry/CPopupSlotItems.h"
#include "play/frame/CPlayStandIn.h"

// The Bomb play scene (the crane's stages). For now the frame's stand-in: its run item picker, the
// start banner, the pause, and a give-up road through the game over back to the lobby.
class CGamePlayPull : public CPlayStandIn {
public:
    static constexpr int kNameText = 1701;

    // Creates the layer and adds it to the scene (CGlobalData::SceneChange only).
    static CGamePlayPull* createScene(engine::Scene* scene) { return CreateOn<CGamePlayPull>(scene); }
    CGamePlayPull() : CPlayStandIn(kBombPlay, kNameText) {}

    void GamePlayPullNotification(engine::Object* value) { PlayNotification(value); }
    // The run item picker: its "6" starts the run.
    void Pop_SelFBItem() { OpenPopup<CPopupSelFBItem>(CPopupSelFBItem::kTag); }

protected:
    void OpenItemPicker() override { Pop_SelFBItem(); }
};
