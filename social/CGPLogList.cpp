/*
 * Shows a scrolling list whose rows come from a subclass through RowCount and FillRow. InitList
 * must run first: it builds the frame, finds the scroll view, hides the row template and starts
 * the opening animation. When that animation ends, boingEndAction calls SetScroll, which clones
 * the template once per row. The exit button starts the closing animation, and CloseEndAction then
 * posts the result and removes the popup.
 */
#include "social/CGPLogList.h"

#include <algorithm>

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

bool CGPLogList::InitList(const char* layout, const char* notiName) {
    if (!InitFrame(layout, true)) return false;
    SetBackKey(BackKey::UnlessBusy);
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    ScrollV = dynamic_cast<engine::ScrollView*>(BaseNode->childByName("ScrollV_list"));
    if (engine::Node* templ = RootNode->childByName("Image_Coubar")) templ->setVisible(false);
    Busy = 1;
    ObserveShop(notiName);
    popBoing();
    return true;
}

void CGPLogList::SetLabel(engine::Node* row, const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(row->childByName(name))) label->setText(text);
}

std::string CGPLogList::Text(int id) {
    return CBasicUtil::GetLangText(id);
}

void CGPLogList::boingEndAction(engine::Node*) {
    SetScroll();
}

void CGPLogList::SetScroll() {
    auto* templ = dynamic_cast<engine::Widget*>(RootNode->childByName("Image_Coubar"));
    const int n = RowCount();
    // With 3 rows, 3 x 73 = 219 is below the minimum, so the content is 360 high and the first row
    // sits at 324. With 10 rows it is 730 high, starting at 694.
    const float height = std::max(kRowPitch * static_cast<float>(n), kMinHeight);
    StartGrid(kWidth, height);
    if (templ == nullptr || ScrollV == nullptr) {
        EndGrid();
        return;
    }
    for (int i = 0; i < n; ++i) {
        engine::Widget* row = templ->clone();
        if (row == nullptr) continue;
        row->setPosition(270, height - 36 - kRowPitch * static_cast<float>(i));
        FillRow(row, i);
        row->setVisible(true);
        AddCell(row, nullptr);
    }
    EndGrid();
    ScrollV->snapToTop();
}

void CGPLogList::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    if (sender == BtnExit) CloseBoing();
}

void CGPLogList::CloseEndAction(engine::Node*) {
    // Leaving the parent may release the last reference, so the popup is held until the function
    // returns.
    engine::Retained<CGPLogList> keep(this);
    PostResult(1);
    removeFromParent(true);
}
