#pragma once

#include "scenes/lobby/CStandInPopup.h"

// The rewarded-video ladder; it answers "3". For now its title and a close cross.
class CPopupAdReward : public CStandInPopup {
public:
    static constexpr int kTag = 10053;
    static constexpr const char* kLayout = "Popup/Adpopup/AdLayer.csb";

    static CPopupAdReward* createScene() { return create(); }
    static CPopupAdReward* create() { return CreatePopup<CPopupAdReward>(); }

    bool init() override { return InitStandIn(kLayout); }
    const char* typeName() const override { return "CPopupAdReward"; }

protected:
    int Result() const override { return 3; }
};
