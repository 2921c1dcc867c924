#pragma once

#include <string>

#include "social/CGPLogList.h"

// The last GP earned: per earning its source (a caught prize or a fixed source), the amount, the
// date and the time.
class CPopupGPGetList : public CGPLogList {
public:
    static constexpr int kTag = 10079;
    static constexpr const char* kLayout = "Popup/Inven/GPgetLayer.csb";
    static constexpr const char* kNotiName = "PopupGPGetListNoti";

    // What a row shows of an earning of that kind: its title and its icon ("" hides the icon).
    static std::string KindTitle(int kind);
    static std::string KindIcon(int kind);

    static CPopupGPGetList* createScene() { return create(); }
    static CPopupGPGetList* create() { return CreatePopup<CPopupGPGetList>(); }

    bool init() override { return InitList(kLayout, kNotiName); }
    const char* typeName() const override { return "CPopupGPGetList"; }

protected:
    int RowCount() const override;
    void FillRow(engine::Node* row, int i) override;
};
