#pragma once

#include "scenes/lobby/CStandInPopup.h"

// The inventory; over a Catch run (game state 2) it answers "3". For now its title and a close cross.
class CPopupInven : public CStandInPopup {
public:
    static constexpr int kTag = 10017;
    static constexpr const char* kLayout = "Popup/Inven/InvenLayer.csb";

    static CPopupInven* createScene() { return create(); }
    static CPopupInven* create() { return CreatePopup<CPopupInven>(); }

    bool init() override { return InitStandIn(kLayout, "Image_bg"); }
    const char* typeName() const override { return "CPopupInven"; }

protected:
    int Result() const override { return G_Data()->GameState == 2 ? 3 : 1; }
};
