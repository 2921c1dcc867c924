#pragma once

#include "core/CPopupFrame.h"

// What the sale and the upgrade share: their job and their messages carry the item list's channel
// (the opener's, not their own) and the opener id 23, the messages stand on the list so that they
// outlive the popup, and closing posts "2" to the list.
class CInvenDealPopup : public CPopupFrame {
public:
    static constexpr int kChildOpenerId = 23;
    static constexpr int kNotiTag = 10027;

    const char* typeName() const override { return "CInvenDealPopup"; }
    void CloseEndAction(engine::Node* node) override;

    // The message box over the list (the popup's parent), answering "1" to the list.
    void Pop_Noti(int textId);
    // The job under the popup, reporting to the list's channel; its end calls CloseNetEnd here.
    void CallNetwork(int code);

protected:
    // The job is over: busy off and what it paused running again.
    void JobOver();
};
