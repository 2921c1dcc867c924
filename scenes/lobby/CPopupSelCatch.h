#pragma once

#include "scenes/lobby/CStandInPopup.h"

// The Catch mode choice. For now its title, a close cross and a play button.
class CPopupSelCatch : public CStandInPopup {
public:
    static constexpr int kTag = 10094;
    static constexpr const char* kLayout = "GamePlay/C_ModeSelLayer.csb";

    static CPopupSelCatch* createScene() { return create(); }
    static CPopupSelCatch* create() { return CreatePopup<CPopupSelCatch>(); }

    bool init() override { return InitPlayStandIn(kLayout, 2); }
    const char* typeName() const override { return "CPopupSelCatch"; }
};
