#pragma once

#include "scenes/lobby/CStandInPopup.h"

// The support form. For now its title and a close cross.
class CPopupCS : public CStandInPopup {
public:
    static constexpr int kTag = 10004;
    static constexpr const char* kLayout = "Popup/QnA/QnALayer.csb";

    static CPopupCS* createScene() { return create(); }
    static CPopupCS* create() { return CreatePopup<CPopupCS>(); }

    bool init() override { return InitStandIn(kLayout); }
    const char* typeName() const override { return "CPopupCS"; }
};
