#pragma once

#include "scenes/lobby/CStandInPopup.h"

// The last touch ranking. For now its title and a close cross.
class CPopupTouchOldRank : public CStandInPopup {
public:
    static constexpr int kTag = 10088;
    static constexpr const char* kLayout = "MainIcon/Rank/OldRankLayer.csb";

    static CPopupTouchOldRank* createScene() { return create(); }
    static CPopupTouchOldRank* create() { return CreatePopup<CPopupTouchOldRank>(); }

    bool init() override { return InitStandIn(kLayout); }
    const char* typeName() const override { return "CPopupTouchOldRank"; }
};
