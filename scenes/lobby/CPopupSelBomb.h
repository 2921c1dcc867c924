#pragma once

#include "scenes/lobby/CStandInPopup.h"

// The Bomb mode choice. For now its title and a close cross.
class CPopupSelBomb : public CStandInPopup {
public:
    static constexpr int kTag = 10099;
    static constexpr const char* kLayout = "GamePlay/BGbb/B_ModeLayer.csb";

    static CPopupSelBomb* createScene() { return create(); }
    static CPopupSelBomb* create() { return CreatePopup<CPopupSelBomb>(); }

    bool init() override { return InitStandIn(kLayout); }
    const char* typeName() const override { return "CPopupSelBomb"; }
};
