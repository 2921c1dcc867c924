#pragma once

#include "scenes/lobby/CStandInPopup.h"

// The ranking. For now its title and a close cross.
class CPopupRank : public CStandInPopup {
public:
    static constexpr int kTag = 10038;
    static constexpr const char* kLayout = "MainIcon/Rank/RankLayer.csb";

    static CPopupRank* createScene() { return create(); }
    static CPopupRank* create() { return CreatePopup<CPopupRank>(); }

    bool init() override { return InitStandIn(kLayout); }
    const char* typeName() const override { return "CPopupRank"; }
};
