/*
 * Fills the popups that show a ranking. InitRank loads the layout and has to succeed before the
 * rows or the own bar are filled, since they use the nodes it sets up. BuildRows clones one
 * template bar per entry and lets ShowRow fill it; the own bar goes through ShowOwnBar, directly
 * or by way of ShowOldOwnBar. Labels and medals a layout lacks are skipped.
 */
#include "social/CRankPopup.h"

#include <algorithm>

#include "core/CBasicUtil.h"
#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

// The cast gives null for a missing node as well as for another type, so callers pass childByName
// results unchecked.
void SetText(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) label->setText(text);
}

std::string Money(int value) {
    std::string text;
    CBasicUtil::GetTextMoney(value, text);
    return text;
}

void SetMedal(engine::Node* medal, const char* frame) {
    if (auto* image = dynamic_cast<engine::ImageView*>(medal)) CBasicUtil::spriteChange(image, frame);
}

void SetNick(engine::Node* node, const std::string& nickname) {
    auto* label = dynamic_cast<engine::Label*>(node);
    if (label == nullptr) return;
    label->setText(nickname);
    CBasicUtil::SetNickFont(label);
}

}  // namespace

bool CRankPopup::InitRank(const std::string& layout) {
    if (!InitFrame(layout, true)) return false;
    SetBackKey(BackKey::UnlessBusy);
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    ScrollV = dynamic_cast<engine::ScrollView*>(BaseNode->childByName("ScrollV_list"));
    OwnBar = BaseNode->childByName("Image_MyRbar");
    if (OwnBar != nullptr) {
        OwnBar->setVisible(false);
        for (const char* part : {"Image_1st", "Label_Rcount", "Label_Nickname", "Label_Rnumber"})
            if (engine::Node* child = OwnBar->childByName(part)) child->setVisible(false);
    }
    Busy = 1;
    return true;
}

void CRankPopup::ShowRow(engine::Node* row, int index, const tagRank& entry) {
    if (row == nullptr) return;
    engine::Node* medal = row->childByName("Image_1st");
    engine::Node* place = row->childByName("Label_Rcount");
    // The medal goes by the row: the server's first three are the first three rows.
    if (index < 3) {
        if (place != nullptr) place->setVisible(false);
        // Row 0 has no case here: its clone keeps the picture the layout came with.
        if (index == 1) SetMedal(medal, kSecondMedal);
        if (index == 2) SetMedal(medal, kThirdMedal);
    } else {
        if (medal != nullptr) medal->setVisible(false);
        // The number is the entry's place, not the row's: a fourth row (index 3) whose place is 3
        // shows "3" and no medal.
        SetText(place, Money(entry.place));
    }
    SetNick(row->childByName("Label_Nickname"), entry.nickname);
    SetText(row->childByName("Label_Rnumber"), std::to_string(entry.score));
}

void CRankPopup::ShowOwnBar(const tagRank& entry) {
    if (OwnBar == nullptr) return;
    OwnBar->setVisible(true);
    engine::Node* medal = OwnBar->childByName("Image_1st");
    engine::Node* place = OwnBar->childByName("Label_Rcount");
    // InitRank, or an earlier call, may have hidden any of these, so all are shown again before
    // one of medal and place is hidden.
    for (engine::Node* part : {medal, place, OwnBar->childByName("Label_Nickname"),
                               OwnBar->childByName("Label_Rnumber")})
        if (part != nullptr) part->setVisible(true);
    if (entry.place > 3) {
        if (medal != nullptr) medal->setVisible(false);
        SetText(place, Money(entry.place));
    } else {
        if (place != nullptr) place->setVisible(false);
        // Unlike in ShowRow the first medal is set too, as the bar may still carry another from an
        // earlier call.
        SetMedal(medal, entry.place == 2 ? kSecondMedal : entry.place == 3 ? kThirdMedal : kFirstMedal);
    }
    SetNick(OwnBar->childByName("Label_Nickname"), entry.nickname);
    SetText(OwnBar->childByName("Label_Rnumber"), std::to_string(entry.score));
}

void CRankPopup::ShowOldOwnBar(const tagRank& entry) {
    tagRank own = entry;
    own.nickname = G_Data()->NickName;
    ShowOwnBar(own);
    // Has to follow ShowOwnBar, which shows every part again and writes "-1" as the score.
    if (OwnBar == nullptr || entry.score != -1) return;
    for (const char* part : {"Image_1st", "Label_Rcount"})
        if (engine::Node* child = OwnBar->childByName(part)) child->setVisible(false);
    SetText(OwnBar->childByName("Label_Rnumber"), "0");
}

void CRankPopup::BuildRows(const std::vector<tagRank>& list, float width, float minHeight, float x) {
    auto* templ = dynamic_cast<engine::Widget*>(RootNode->childByName("Image_Rbar"));
    if (templ != nullptr) templ->setVisible(false);
    const int n = std::min(static_cast<int>(list.size()), kRows);
    // Ten rows need 530; three need 159, so a minHeight of 200 wins there.
    const float height = std::max(kRowPitch * static_cast<float>(n), minHeight);
    StartGrid(width, height);
    if (templ != nullptr) {
        for (int i = 0; i < n; ++i) {
            engine::Widget* row = templ->clone();
            if (row == nullptr) continue;
            // Rows hang from the top edge whichever height won: at 530, row 0 lies at 504, row 1
            // at 451 and row 9 at 27.
            row->setPosition(x, height - 26 - kRowPitch * static_cast<float>(i));
            ShowRow(row, i, list[static_cast<std::size_t>(i)]);
            row->setVisible(true);
            AddCell(row, nullptr);
        }
    }
    EndGrid();
    if (ScrollV != nullptr) ScrollV->snapToTop();
}

void CRankPopup::CloseEndAction(engine::Node*) {
    // Keeps the popup alive to the end of this method, even if removal drops the last other
    // reference.
    engine::Retained<CRankPopup> keep(this);
    PostResult(1);
    removeFromParent(true);
}
