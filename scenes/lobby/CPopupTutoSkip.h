#pragma once

#include <string>

#include "scenes/lobby/CStandInPopup.h"

// The tutorial chapter's skip question (the chapter is CGlobalData::TutoKind). For now its title
// and a close cross.
class CPopupTutoSkip : public CStandInPopup {
public:
    static constexpr int kTag = 10033;

    static CPopupTutoSkip* createScene() { return create(); }
    static CPopupTutoSkip* create() { return CreatePopup<CPopupTutoSkip>(); }

    // The chapter's question: chapters 1 and 2 have pages of their own.
    static std::string Layout(int chapter);

    bool init() override { return InitStandIn(Layout(G_Data()->TutoKind)); }
    const char* typeName() const override { return "CPopupTutoSkip"; }
};
