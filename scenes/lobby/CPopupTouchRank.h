#pragma once

#include "scenes/lobby/CStandInPopup.h"

// The touch ranking. For now its title and a close cross.
class CPopupTouchRank : public CStandInPopup {
public:
    static constexpr int kTag = 10087;
    static constexpr const char* kLayout = "MainIcon/Rank/MRankLayer.csb";

    static CPopupTouchRank* createScene() { return create(); }
    static CPopupTouchRank* create() { return CreatePopup<CPopupTouchRank>(); }

    bool init() override { return InitStandIn(kLayout); }
    const char* typeName() const override { return "CPopupTouchRank"; }
};
