#pragma once

#include "scenes/lobby/CStandInPopup.h"

// The Bomb mode choice. For now its title, a close cross and a play button.
class CPopupSelBomb : public CStandInPopup {
public:
    static constexpr int kTag = 10099;
    static constexpr const char* kLayout = "GamePlay/BGbb/B_ModeLayer.csb";

    static CPopupSelBomb* createScene() { return create(); }
    static CPopupSelBomb* create() { return CreatePopup<CPopupSelBomb>(); }

    bool init() override { return InitPlayStandIn(kLayout, 6); }
    const char* typeName() const override { return "CPopupSelBomb"; }
};
