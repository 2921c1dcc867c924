#pragma once

#include "scenes/lobby/CStandInPopup.h"

// The golf start. For now its title, a close cross and a play button.
class CPopupGolfStart : public CStandInPopup {
public:
    static constexpr int kTag = 10083;
    static constexpr const char* kLayout = "GamePlay/Golf/ModeLayer.csb";

    static CPopupGolfStart* createScene() { return create(); }
    static CPopupGolfStart* create() { return CreatePopup<CPopupGolfStart>(); }

    bool init() override { return InitPlayStandIn(kLayout, 7); }
    const char* typeName() const override { return "CPopupGolfStart"; }
};
