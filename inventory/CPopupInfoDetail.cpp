/*
 * Lists the player's counters in two columns inside a scroll view, by cloning two labels of the
 * layout. Opening only finds the labels; the rows are built when the bounce ends, and the counters
 * are read at that moment, so a later change doesn't show until the rows are built again. The
 * cross starts the closing bounce, whose end posts the result and removes the popup.
 */
#include "inventory/CPopupInfoDetail.h"

#include <algorithm>

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "inventory/CInvenRows.h"

// The order here is the order on screen; it doesn't follow the text numbers, as 1493 comes last.
std::vector<CPopupInfoDetail::Record> CPopupInfoDetail::Records() {
    const CGlobalData* g = G_Data();
    return {
        {1488, g->RecordGold},     {1489, g->RecordPearl},     {2357, g->PRouletteCount},
        {2358, g->TicketsUsed},    {2359, g->RecordFishery1},  {1492, g->RecordHoldFish},
        {1494, g->RecordFishery2}, {1495, g->RecordFishery3},  {1496, g->RecordFishery4},
        {1493, g->RecordFishery5},
    };
}

bool CPopupInfoDetail::init() {
    if (!InitFrame(kLayout, false, "Image_invenB")) return false;
    SetBackKey(BackKey::UnlessBusy);
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    ScrollV = dynamic_cast<engine::ScrollView*>(CInvenRows::Child(BaseNode, "ScrollV_list"));
    TextTemplate = dynamic_cast<engine::Label*>(RootNode->findDescendant("Label_Text1"));
    TitleTemplate = dynamic_cast<engine::Label*>(RootNode->findDescendant("Label_Title1"));
    popBoing();
    Busy = 1;
    return true;
}

void CPopupInfoDetail::boingEndAction(engine::Node*) {
    SetRows();
    Busy = 0;
}

engine::Label* CPopupInfoDetail::GetTitle(int i) const {
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    return i >= 0 && i < static_cast<int>(Titles.size()) ? Titles[static_cast<std::size_t>(i)] : nullptr;
}

engine::Label* CPopupInfoDetail::GetValue(int i) const {
    return i >= 0 && i < static_cast<int>(Values.size()) ? Values[static_cast<std::size_t>(i)] : nullptr;
}

// Can be called again: the former rows are taken out first. Titles and Values point at labels
// inside Content, so they are emptied along with it.
void CPopupInfoDetail::SetRows() {
    if (TextTemplate != nullptr) TextTemplate->setVisible(false);
    if (TitleTemplate != nullptr) TitleTemplate->setVisible(false);
    if (Content != nullptr) Content->removeFromParent(true);
    Content = nullptr;
    Titles.clear();
    Values.clear();
    if (ScrollV == nullptr || TextTemplate == nullptr || TitleTemplate == nullptr) return;
    Content = engine::Node::create();
    Content->setSize(kWidth, kHeight);
    ScrollV->setInnerSize(kWidth, kHeight);

    const std::vector<Record> records = Records();
    // The widest title, as the title template sets it, places the value column.
    float widest = 0;
    for (const Record& r : records) {
        // The hidden template serves as the ruler, so the widths match those of the clones made
        // from it.
        TextTemplate->setText(CBasicUtil::GetLangText(r.titleText));
        widest = std::max(widest, TextTemplate->size().width);
    }
    // With a widest title of 180, every value is placed at x 230.
    ValueColumn = widest + 50;
    for (int i = 0; i < static_cast<int>(records.size()); ++i) {
        // Row 0 is placed at 287 and row 9 at 287 - 225 = 62, all inside the content's height of
        // 300.
        const float y = 287 - 25 * static_cast<float>(i);
        auto* title = dynamic_cast<engine::Label*>(TextTemplate->clone());
        auto* value = dynamic_cast<engine::Label*>(TitleTemplate->clone());
        // Skipping the whole pair keeps Titles and Values equally long, so one index finds both
        // labels of a row.
        if (title == nullptr || value == nullptr) continue;
        title->setText(CBasicUtil::GetLangText(records[static_cast<std::size_t>(i)].titleText));
        title->setPosition(30, y);
        // The templates were hidden above, so each clone is shown explicitly.
        title->setVisible(true);
        value->setText(std::to_string(records[static_cast<std::size_t>(i)].value));
        value->setPosition(ValueColumn, y);
        value->setVisible(true);
        Content->addChild(title);
        Content->addChild(value);
        Titles.push_back(title);
        Values.push_back(value);
    }
    ScrollV->setScrollBarVisible(false);
    ScrollV->addChild(Content);
    ScrollV->snapToTop();
}

void CPopupInfoDetail::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type == engine::TouchStage::Ended && sender != nullptr && sender == BtnExit) CloseBoing();
}

void CPopupInfoDetail::CloseEndAction(engine::Node*) {
    // Holds a reference across the post and the removal, so the object outlives both calls.
    engine::Retained<CPopupInfoDetail> keep(this);
    PostResult(1);
    removeFromParent(true);
}
