/*
 * Fills the rows of a log of spent GP from UsePointList, with KindText choosing the text ID for
 * what each use went on.
 */
#include "social/CPopupGPUseList.h"

#include "core/CGlobalData.h"

int CPopupGPUseList::KindText(int kind) {
    switch (kind) {
        case 0:
            return 2046;
        case 1:
            return 2052;
        case 2:
            return 2053;
        case 3:
            return 2034;
        case 4:
            return 1306;
        // Unlisted kinds fall back to 2045, the same text FillRow puts after the amount in the
        // title.
        default:
            return 2045;
    }
}

int CPopupGPUseList::RowCount() const {
    return static_cast<int>(G_Data()->UsePointList.size());
}

void CPopupGPUseList::FillRow(engine::Node* row, int i) {
    const tagUsePoint& entry = G_Data()->UsePointList[static_cast<std::size_t>(i)];
    std::string amount;
    CBasicUtil::GetTextMoney(entry.amount, amount);
    SetLabel(row, "Label_title", Text(2048) + " " + amount + " " + Text(2045));
    SetLabel(row, "Label_body", Text(KindText(entry.kind)));
    SetLabel(row, "Label_name", entry.date);
    SetLabel(row, "Label_data", entry.time);
}
