#pragma once

#include "scenes/lobby/CStandInPopup.h"

// The golf start. For now its title and a close cross.
class CPopupGolfStart : public CStandInPopup {
public:
    static constexpr int kTag = 10083;
    static constexpr const char* kLayout = "GamePlay/Golf/ModeLayer.csb";

    static CPopupGolfStart* createScene() { return create(); }
    static CPopupGolfStart* create() { return CreatePopup<CPopupGolfStart>(); }

    bool init() override { return InitStandIn(kLayout); }
    const char* typeName() const override { return "CPopupGolfStart"; }
};
