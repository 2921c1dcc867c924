/*
 * Shows a run's whole catch at once, with the grid built and the chain started before the popup
 * bounces in. In chapter 10 a touch on the first button ends phase 4 and opens the keep question.
 */
#include "aquarium/CPopupResultSpecial.h"

#include "aquarium/CCatchRules.h"
#include "core/CGlobalData.h"
#include "engine/ui/Button.h"

bool CPopupResultSpecial::init() {
    if (!InitGrid(kLayout, true)) return false;
    CGlobalData* g = G_Data();
    BuildGrid();
    bool jackpotCode = false;
    for (const auto& [key, fish] : g->ResultFish) jackpotCode = jackpotCode || CCatchRules::IsJackpotCode(fish.code);
    // Jackpots is read after BuildGrid; the fanfare sounds here only when that list is empty.
    if (jackpotCode && Grid.Jackpots().empty()) g->SetEffectSound(kFanfare, false);
    StartChain();
    Busy = 1;
    ObserveNoti(kNotiName);
    popBoing();
    return true;
}

void CPopupResultSpecial::TutorialTouch(engine::RefCounted* sender) {
    CGlobalData* g = G_Data();
    if (g->TutoOn != 1 || Tutorial.Next(sender)) return;
    if (CTutorialOverlay::OnLastPage() && g->TutoKind == 10 && g->TutoPhase == 4 && sender == Btn[0]) {
        Tutorial.EndPhase();  // TutoPhase 5
        OpenKeep(0);
    }
}
