#pragma once

#include "core/CPopupFrame.h"

namespace engine {
class Button;
}

// The tabbed store. For now it shows its title on the store kind of CGlobalData::StoreTab and a
// close button; closing it posts "1" to its opener.
class CPopupStoreMain : public CPopupFrame {
public:
    static constexpr int kTag = 10022;
    static constexpr const char* kLayout = "Store/StoreLayer.csb";

    static CPopupStoreMain* createScene();
    static CPopupStoreMain* create() { return CreatePopup<CPopupStoreMain>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupStoreMain"; }

    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;

    // The store kind it opened on.
    int GetStoreTab() const { return StoreTab; }

private:
    engine::Button* BtnExit = nullptr;
    int StoreTab = 0;
};
