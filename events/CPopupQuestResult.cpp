/*
 * Builds one row per entry of CGlobalData::QuestRewardList from a hidden template once the opening
 * animation has ended. Busy is set in init to hold off the back key, while touch_Message
 * deliberately does not look at it, so the two buttons keep working. Closing goes through
 * CloseBoing to CloseEndAction, which reports to the opener before the popup leaves the tree.
 */
#include "events/CPopupQuestResult.h"

#include <algorithm>

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "shop/CShopText.h"

namespace {

constexpr float kBodyWidth = 320;

void SetLabel(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) label->setText(text);
}

}  // namespace

bool CPopupQuestResult::init() {
    if (!InitFrame(kLayout, false)) return false;
    // Nothing posts "1" to it, so it stays busy and only its buttons close it.
    SetBackKey(BackKey::UnlessBusy);
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    ScrollV = dynamic_cast<engine::ScrollView*>(BaseNode->childByName("ScrollV_list"));
    popBoing();
    Busy = 1;
    ObserveShop(kNotiName);
    return true;
}

void CPopupQuestResult::boingEndAction(engine::Node*) {
    SetScroll();
}

void CPopupQuestResult::SetScroll() {
    const CGlobalData* g = G_Data();
    auto* templ = dynamic_cast<engine::Widget*>(RootNode->childByName("Image_Bar"));
    if (templ != nullptr) templ->setVisible(false);
    // The table holds 50 rows; a longer list shows its first 50.
    const int n = std::min(static_cast<int>(g->QuestRewardList.size()), kRows);
    // Two rows need 154 and get the minimum of 210; three rows get 231.
    const float height = std::max(kRowPitch * static_cast<float>(n), kMinHeight);
    StartGrid(kWidth, height);
    if (templ == nullptr || ScrollV == nullptr) return;
    int i = 0;
    for (const auto& [key, reward] : g->QuestRewardList) {
        // i counts the rows placed, not the entries read, so a clone that fails leaves no gap in
        // the list.
        if (i >= n) break;
        engine::Widget* row = templ->clone();
        if (row == nullptr) continue;
        // From the top down: three rows in a height of 231 sit at y 193, 116 and 39.
        row->setPosition(215, height - 38 - kRowPitch * static_cast<float>(i));
        engine::Node* bar = row->childByName("Image_Coubar");
        if (bar != nullptr) {
            CBasicUtil::spriteChange(dynamic_cast<engine::ImageView*>(bar->childByName("Img_Item")),
                                     g->GetItemImage(reward.itemid));
            SetLabel(bar->childByName("Label_count"), std::to_string(reward.count));
            // An item without an entry in ItemInfo still gets its row with icon and count; just
            // its name and explanation stay empty.
            auto info = g->ItemInfo.find(reward.itemid);
            SetLabel(bar->childByName("Label_title"), info != g->ItemInfo.end() ? info->second.name : "");
            CShopText::Wrap(dynamic_cast<engine::Label*>(bar->childByName("Label_body")),
                            info != g->ItemInfo.end() ? info->second.explain : "", kBodyWidth, 2);
        }
        row->setVisible(true);
        // These rows have no button to register.
        AddCell(row, nullptr);
        ++i;
    }
    EndGrid();
    ScrollV->snapToTop();
}

void CPopupQuestResult::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    if (sender == BtnOk || sender == BtnExit) CloseBoing();
}

void CPopupQuestResult::CloseEndAction(engine::Node*) {
    // Comes before the removal, which can destroy the popup.
    PostResult(1);
    removeFromParent(true);
}

void CPopupQuestResult::OnNotiCode(int code) {
    if (code == 1) {
        SetScroll();
        Busy = 0;
    }
}

void CPopupQuestResult::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}
