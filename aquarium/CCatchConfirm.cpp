/*
 * Turns notice codes and the close request into a CloseResult, which is posted to the opener when
 * the closing ends; code 50 first stores the catch.
 */
#include "aquarium/CCatchConfirm.h"

#include "aquarium/CCatchRules.h"
#include "core/CGlobalData.h"

void CCatchConfirm::OnNotiCode(int code) {
    if (code == 1) {
        Busy = 0;
    } else if (code == 50) {
        CCatchRules::KeepInTanks(*G_Data());
        G_Data()->SetEffectSound(kKeptSound, false);
        Busy = 0;
        CloseResult = 51;
        CloseBoing();
    }
}

void CCatchConfirm::CloseAsked() {
    CloseResult = 1;
    CloseBoing();
}

void CCatchConfirm::CloseEndAction(engine::Node*) {
    // Keeps the object alive until this method returns, since removal from the parent may drop the
    // last other reference.
    engine::Retained<CCatchConfirm> keep(this);
    PostResult(CloseResult);
    removeFromParent(true);
}
