#pragma once

#include "scenes/lobby/CStandInPopup.h"

// The Reefstorm mode choice. For now its title and a close cross.
class CPopupSelAttack : public CStandInPopup {
public:
    static constexpr int kTag = 10089;
    static constexpr const char* kLayout = "GamePlay/Reefstorm/ModeSelLayer.csb";

    static CPopupSelAttack* createScene() { return create(); }
    static CPopupSelAttack* create() { return CreatePopup<CPopupSelAttack>(); }

    bool init() override { return InitStandIn(kLayout); }
    const char* typeName() const override { return "CPopupSelAttack"; }
};
