#pragma once

#include "scenes/lobby/CStandInPopup.h"

// The premium roulette. For now its title and a close cross.
class CPopupPreminumRoulette : public CStandInPopup {
public:
    static constexpr int kTag = 10009;
    static constexpr const char* kLayout = "MainIcon/Roulette/PRouletteLayer.csb";

    static CPopupPreminumRoulette* createScene() { return create(); }
    static CPopupPreminumRoulette* create() { return CreatePopup<CPopupPreminumRoulette>(); }

    bool init() override { return InitStandIn(kLayout); }
    const char* typeName() const override { return "CPopupPreminumRoulette"; }
};
