#pragma once

#include "scenes/lobby/CStandInPopup.h"

// The gift ranking. For now its title and a close cross.
class CPopupGiftRank : public CStandInPopup {
public:
    static constexpr int kTag = 10070;
    static constexpr const char* kLayout = "MainIcon/Rank/MRankLayer.csb";

    static CPopupGiftRank* createScene() { return create(); }
    static CPopupGiftRank* create() { return CreatePopup<CPopupGiftRank>(); }

    bool init() override { return InitStandIn(kLayout); }
    const char* typeName() const override { return "CPopupGiftRank"; }
};
