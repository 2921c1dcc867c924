#pragma once

#include "play/entry/CPopupSelFCItem.h"
#include "play/frame/CPlayStandIn.h"

// The Catch play scene (the lanes' timing game). For now the frame's stand-in: its run item
// picker, the start banner, the pause, and a give-up road through the game over back to the lobby.
class CGamePlay : public CPlayStandIn {
public:
    static constexpr int kNameText = 1700;

    // Creates the layer and adds it to the scene (CGlobalData::SceneChange only).
    static CGamePlay* createScene(engine::Scene* scene) { return CreateOn<CGamePlay>(scene); }
    CGamePlay() : CPlayStandIn(kCatchPlay, kNameText) {}

    void GamePlayNotification(engine::Object* value) { PlayNotification(value); }
    // The run item picker: its "6" starts the run.
    void Pop_ExtraItem() { OpenPopup<CPopupSelFCItem>(CPopupSelFCItem::kTag); }
    // A continue starts again from the picker.
    void OnContinue() override {
        ResetRunFlags();
        Pop_ExtraItem();
    }

protected:
    void OpenItemPicker() override { Pop_ExtraItem(); }
};
