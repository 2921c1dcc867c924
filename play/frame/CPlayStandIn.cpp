#include "play/frame/CPlayStandIn.h"

#include <string>

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

bool CPlayStandIn::BuildScreen() {
    Screen = BasicUtil.SCBAction(this, kLayout, true);
    if (Screen == nullptr) return false;
    if (auto* name = dynamic_cast<engine::Label*>(Screen->findDescendant("Label_mode")))
        name->setInputString(CBasicUtil::GetLangText(NameTextId));
    LabelTime = dynamic_cast<engine::Label*>(Screen->findDescendant("Label_TimeCount"));
    WirePauseButton(Screen, "Btn_Exit");
    BtnGiveUp = BasicUtil.KvButton(Screen, "Btn_giveup", Listener());
    // Without banners a lost run has no way on: the pause popup's quit is the way out.
    if (BtnGiveUp != nullptr && !Table.banners) BtnGiveUp->setVisible(false);
    ShowTime();
    return GetPauseButton() != nullptr && BtnGiveUp != nullptr && LabelTime != nullptr;
}

void CPlayStandIn::StartRun() {
    if (Table.banners) {
        // The picker's answer starts the run.
        Busy = 1;
        OpenItemPicker();
    } else {
        StartPlay();
    }
}

void CPlayStandIn::OnRunItemsChosen() {
    SetStart();
}

void CPlayStandIn::PlayUpdate(float) {
    ShowTime();
}

void CPlayStandIn::ShowTime() {
    if (LabelTime != nullptr) LabelTime->setInputString(std::to_string(PlayedSeconds()));
}

void CPlayStandIn::OnButton(engine::RefCounted* sender) {
    if (BtnGiveUp != nullptr && sender == BtnGiveUp && Busy == 0 && Running == 1) EndRun(kLost);
}

void CPlayStandIn::OnContinue() {
    // The continue was bought: the same run again from its start banner.
    ResetRunFlags();
    SetStart();
}
