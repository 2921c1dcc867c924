#pragma once

#include "scenes/lobby/CStandInPopup.h"

// The store chooser. For now its title and a close cross.
class CPopupSelStore : public CStandInPopup {
public:
    static constexpr int kTag = 10021;
    static constexpr const char* kLayout = "Store/SelectLayer.csb";

    static CPopupSelStore* createScene() { return create(); }
    static CPopupSelStore* create() { return CreatePopup<CPopupSelStore>(); }

    bool init() override { return InitStandIn(kLayout, "Panel_bg"); }
    const char* typeName() const override { return "CPopupSelStore"; }
};
