#pragma once

#include "scenes/lobby/CStandInPopup.h"

// The review prompt; closing it declines, so the count of plays starts again. For now its title and a close
// cross.
class CPopupReview : public CStandInPopup {
public:
    static constexpr int kTag = 10062;
    static constexpr const char* kLayout = "Popup/Review/ReviewLayer.csb";

    static CPopupReview* createScene() { return create(); }
    static CPopupReview* create() { return CreatePopup<CPopupReview>(); }

    bool init() override { return InitStandIn(kLayout); }
    const char* typeName() const override { return "CPopupReview"; }

protected:
    void OnClose() override { G_Data()->PlaysSinceReview = 0; }
};
