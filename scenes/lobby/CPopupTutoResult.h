#pragma once

#include <string>

#include "scenes/lobby/CStandInPopup.h"

// The tutorial chapter's completion (the chapter is CGlobalData::TutoKind). For now its title and
// a close cross.
class CPopupTutoResult : public CStandInPopup {
public:
    static constexpr int kTag = 10032;

    static CPopupTutoResult* createScene() { return create(); }
    static CPopupTutoResult* create() { return CreatePopup<CPopupTutoResult>(); }

    static std::string Layout(int chapter);

    bool init() override { return InitStandIn(Layout(G_Data()->TutoKind)); }
    const char* typeName() const override { return "CPopupTutoResult"; }
};
