#pragma once

#include "scenes/lobby/CStandInPopup.h"

// The mailbox. For now its title and a close cross.
class CPopupPost : public CStandInPopup {
public:
    static constexpr int kTag = 10014;
    static constexpr const char* kLayout = "Popup/post/PostLayer.csb";

    static CPopupPost* createScene() { return create(); }
    static CPopupPost* create() { return CreatePopup<CPopupPost>(); }

    bool init() override { return InitStandIn(kLayout); }
    const char* typeName() const override { return "CPopupPost"; }
};
