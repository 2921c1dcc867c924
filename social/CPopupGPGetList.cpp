/*
 * Fills the rows of a log of earned GP from GetPointList, which it only reads. RowCount gives the
 * size of the list, and FillRow writes one entry into a row, turning its kind into a title and an
 * icon. KindTitle and KindIcon each hold their own mapping, so a new fixed kind has to be added to
 * both.
 */
#include "social/CPopupGPGetList.h"

#include "core/CGlobalData.h"
#include "engine/ui/ImageView.h"

std::string CPopupGPGetList::KindTitle(int kind) {
    switch (kind) {
        case 9999:
            return Text(2060);
        case 9998:
            return Text(1920);
        case 9997:
            return Text(1822);
        case 9996:
            return Text(2095);
        case 9995:
            return Text(2210);
        case 9992:
        case 9993:
        case 9994:
            return Text(2235);
        // Other kinds are mapped to an item ID first. If ItemInfo lacks that item, the name is
        // empty and the title is just a space and text 2044.
        default: {
            const CGlobalData* g = G_Data();
            auto item = g->ItemInfo.find(g->GetSpecialItemID(kind));
            return (item != g->ItemInfo.end() ? item->second.name : std::string()) + " " + Text(2044);
        }
    }
}

std::string CPopupGPGetList::KindIcon(int kind) {
    const CGlobalData* g = G_Data();
    if (kind == 9998 || kind == 9999) return std::string();
    if (kind == 9997) return g->GetItemImage(1085);
    if (kind >= 9994 && kind <= 9996) return g->GetItemImage(4001);
    return g->GetItemImage(g->GetSpecialItemID(kind));
}

int CPopupGPGetList::RowCount() const {
    return static_cast<int>(G_Data()->GetPointList.size());
}

void CPopupGPGetList::FillRow(engine::Node* row, int i) {
    const tagGetPoint& entry = G_Data()->GetPointList[static_cast<std::size_t>(i)];
    auto* icon = dynamic_cast<engine::ImageView*>(row->childByName("Img_Item"));
    const std::string frame = KindIcon(entry.kind);
    // A row without Img_Item skips the icon but still gets its labels.
    if (icon != nullptr) {
        icon->setVisible(!frame.empty());
        if (!frame.empty()) CBasicUtil::spriteChange(icon, frame);
    }
    SetLabel(row, "Label_title", KindTitle(entry.kind));
    SetLabel(row, "Label_body", Text(2048) + " " + std::to_string(entry.amount));
    SetLabel(row, "Label_name", entry.date);
    SetLabel(row, "Label_data", entry.time);
}
