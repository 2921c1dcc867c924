#pragma once

#include "scenes/lobby/CStandInPopup.h"

// The first-gift card; closing it outside a tutorial chapter ends the lobby's card step. For now its title
// and a close cross.
class CPopupFirstGift : public CStandInPopup {
public:
    static constexpr int kTag = 10013;
    static constexpr const char* kLayout = "MainIcon/Attend/AttNewLayer.csb";

    static CPopupFirstGift* createScene() { return create(); }
    static CPopupFirstGift* create() { return CreatePopup<CPopupFirstGift>(); }

    bool init() override { return InitStandIn(kLayout, "Spr_base"); }
    const char* typeName() const override { return "CPopupFirstGift"; }

protected:
    void OnClose() override {
        if (G_Data()->TutoKind == 0) G_Data()->AttendState = 4;
    }
};
