#pragma once

#include "scenes/lobby/CStandInPopup.h"

// The attendance card; closing it ends the lobby's card step. For now its title and a close cross.
class CPopupAttend : public CStandInPopup {
public:
    static constexpr int kTag = 10012;
    static constexpr const char* kLayout = "MainIcon/Attend/AttendLayer.csb";

    static CPopupAttend* createScene() { return create(); }
    static CPopupAttend* create() { return CreatePopup<CPopupAttend>(); }

    bool init() override { return InitStandIn(kLayout, "Spr_base"); }
    const char* typeName() const override { return "CPopupAttend"; }

protected:
    void OnClose() override { G_Data()->AttendState = 4; }
};
