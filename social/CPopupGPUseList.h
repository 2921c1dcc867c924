#pragma once

#include <string>

#include "social/CGPLogList.h"

// The last GP used: per use the amount, what it went on, the date and the time.
class CPopupGPUseList : public CGPLogList {
public:
    static constexpr int kTag = 10080;
    static constexpr const char* kLayout = "Popup/Inven/GPuseLayer.csb";
    static constexpr const char* kNotiName = "PopupGPUseListNoti";

    // The text of what a use of that kind went on.
    static int KindText(int kind);

    static CPopupGPUseList* createScene() { return create(); }
    static CPopupGPUseList* create() { return CreatePopup<CPopupGPUseList>(); }

    bool init() override { return InitList(kLayout, kNotiName); }
    const char* typeName() const override { return "CPopupGPUseList"; }

protected:
    int RowCount() const override;
    void FillRow(engine::Node* row, int i) override;
};
