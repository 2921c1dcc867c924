#pragma once

#include "scenes/lobby/CStandInPopup.h"

// The Reefstorm mode choice. For now its title, a close cross and a play button.
class CPopupSelAttack : public CStandInPopup {
public:
    static constexpr int kTag = 10089;
    static constexpr const char* kLayout = "GamePlay/Reefstorm/ModeSelLayer.csb";

    static CPopupSelAttack* createScene() { return create(); }
    static CPopupSelAttack* create() { return CreatePopup<CPopupSelAttack>(); }

    bool init() override { return InitPlayStandIn(kLayout, 8); }
    const char* typeName() const override { return "CPopupSelAttack"; }
};
