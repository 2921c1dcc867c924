/*
 * Leads the grid of catches from its entrance to its close. The popup is Busy from init until the
 * bounce ends; only then is the grid built, and outside tutorial chapter 3 the chain of single
 * catches follows. OnTick opens later tutorial phases, and TutorialTouch ends a phase by doing
 * what the touched control stands for.
 */
#include "aquarium/CPopupResultFishnet.h"

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"

bool CPopupResultFishnet::init() {
    if (!InitGrid(kLayout, false)) return false;
    ObserveNoti(kNotiName);
    Busy = 1;
    popBoing();
    return true;
}

void CPopupResultFishnet::boingEndAction(engine::Node*) {
    CGlobalData* g = G_Data();
    BuildGrid();
    Busy = 0;
    if (g->TutoKind == 3) {
        if (g->TutoPhase == 6 && g->TutoOn == 0) Pop_Tutorial();
        return;
    }
    StartChain();
}

void CPopupResultFishnet::OnTick() {
    const CGlobalData* g = G_Data();
    if (g->TutoOn == 0 && ((g->TutoKind == 3 && g->TutoPhase == 8) || (g->TutoKind == 11 && g->TutoPhase == 5)))
        Pop_Tutorial();
}

void CPopupResultFishnet::TutorialTouch(engine::RefCounted* sender) {
    CGlobalData* g = G_Data();
    if (g->TutoOn != 1) return;
    if (g->TutoKind == 11) {
        // The arrow itself ends this phase on its last page; Next would only keep that page up.
        if (sender == Tutorial.NextButton() && CTutorialOverlay::OnLastPage()) {
            Tutorial.EndPhase();
            CPopupFrame::CallNetwork(36, kOpenerId);
            return;
        }
        Tutorial.Next(sender);
        return;
    }
    // Next goes first, so a touch it uses up never reaches the grid.
    if (Tutorial.Next(sender) || !CTutorialOverlay::OnLastPage() || g->TutoKind != 3) return;
    if (g->TutoPhase == 8 && sender == Btn[1]) {
        Tutorial.EndPhase();
        SellNow();
        return;
    }
    const int key = Grid.KeyOf(kTutoTile);
    // Tile 6 is the seventh, so the size test must come before the list is indexed.
    if (key > 0 && static_cast<std::size_t>(kTutoTile) < Grid.GetTiles().size() &&
        sender == Grid.GetTiles()[kTutoTile]) {
        Tutorial.EndPhase();
        OpenCatch(key);
    }
}

void CPopupResultFishnet::CloseEndAction(engine::Node* node) {
    G_Data()->ComboOn = 0;
    CCatchGridPopup::CloseEndAction(node);
}
