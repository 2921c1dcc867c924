#pragma once

#include "scenes/lobby/CStandInPopup.h"

// An event notice; closing it moves on to the next notice. For now its title and a close cross.
class CPopupWebview : public CStandInPopup {
public:
    static constexpr int kTag = 10040;
    static constexpr const char* kLayout = "Popup/Notice/webLayer.csb";

    static CPopupWebview* createScene() { return create(); }
    static CPopupWebview* create() { return CreatePopup<CPopupWebview>(); }

    bool init() override { return InitStandIn(kLayout); }
    const char* typeName() const override { return "CPopupWebview"; }

protected:
    void OnClose() override { ++G_Data()->NoticeIndex; }
};
