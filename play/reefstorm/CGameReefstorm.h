#pragma once

#include "play/entry/CPopupSlotItems.h"
#include "play/frame/CPlayStandIn.h"

// The Reefstorm play scene (the defence stages). For now the frame's stand-in: its run item
// picker, the start banner, the pause, and a give-up road through the game over back to the lobby.
class CGameReefstorm : public CPlayStandIn {
public:
    static constexpr int kNameText = 1702;

    // Creates the layer and adds it to the scene (CGlobalData::SceneChange only).
    static CGameReefstorm* createScene(engine::Scene* scene) { return CreateOn<CGameReefstorm>(scene); }
    CGameReefstorm() : CPlayStandIn(kReefstormPlay, kNameText) {}

    void GameReefstormNotification(engine::Object* value) { PlayNotification(value); }
    // The run item picker: its "6" starts the run.
    void PopupExtraItem() { OpenPopup<CPopupReefstormItem>(CPopupReefstormItem::kTag); }

protected:
    void OpenItemPicker() override { PopupExtraItem(); }
};
