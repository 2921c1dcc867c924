#pragma once

#include "scenes/lobby/CStandInPopup.h"

// The friends. For now its title and a close cross.
class CPopupFriendMain : public CStandInPopup {
public:
    static constexpr int kTag = 10059;
    static constexpr const char* kLayout = "MainIcon/Friend/FriendLayer.csb";

    static CPopupFriendMain* createScene() { return create(); }
    static CPopupFriendMain* create() { return CreatePopup<CPopupFriendMain>(); }

    bool init() override { return InitStandIn(kLayout); }
    const char* typeName() const override { return "CPopupFriendMain"; }
};
