#pragma once

#include "scenes/lobby/CStandInPopup.h"

// The quest list. For now its title and a close cross.
class CPopupQuest : public CStandInPopup {
public:
    static constexpr int kTag = 10015;
    static constexpr const char* kLayout = "MainIcon/Quest/QuestLayer.csb";

    static CPopupQuest* createScene() { return create(); }
    static CPopupQuest* create() { return CreatePopup<CPopupQuest>(); }

    bool init() override { return InitStandIn(kLayout); }
    const char* typeName() const override { return "CPopupQuest"; }
};
