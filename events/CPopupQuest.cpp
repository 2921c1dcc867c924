/*
 * Shows the quests of the tab held in CGlobalData::QuestTab and turns taps into claim requests.
 * Data flows from QuestData through Listed, which filters and orders it, to SetScroll, which
 * clones a template row for each quest and has FillRow write it. Claim leaves the tapped quest's
 * index in QuestClaimIdx before the request goes out, because CloseEnd looks the reward up by it.
 * Busy holds off touches while the rewards are on show; ResultData or notice 1 then rebuilds the
 * rows and clears it. The first fill waits for the end of the opening animation, not for init.
 */
#include "events/CPopupQuest.h"

#include <algorithm>
#include <cstdio>

#include "core/CGlobalData.h"
#include "engine/base/StringValue.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollView.h"
#include "events/CPopupQuestResult.h"
#include "events/CPopupRouletteResult.h"
#include "shop/CShopText.h"

namespace {

constexpr float kBodyWidth = 230;

// Passes null through, so a lookup can go straight into SetLabel or a dynamic_cast and a layout
// without that node simply shows less.
engine::Node* Child(engine::Node* node, const char* name) {
    return node != nullptr ? node->childByName(name) : nullptr;
}

void SetLabel(engine::Node* node, const std::string& text) {
    // The cast gives null for a missing node as well as for one of another class, and both are
    // skipped silently.
    if (auto* label = dynamic_cast<engine::Label*>(node)) label->setText(text);
}

// The predecessor of a quest in its list, or null when it has none (or it is not in the list).
const tagQuestData* Predecessor(const std::map<int, tagQuestData>& list, const tagQuestData& quest) {
    if (quest.preidx <= 0) return nullptr;
    // The search covers the quest's own list only. A preidx that names a quest of another list
    // gives null, which Listed treats as a predecessor not yet received.
    auto it = list.find(quest.preidx);
    return it == list.end() ? nullptr : &it->second;
}

// Counts the reward slots in use, a kind of 0 or less being an empty slot: kinds 1004, 0, 1039, 0
// give 2. CloseEnd picks the single prize display only for a count of 1.
int RewardKinds(const tagQuestData& q) {
    int n = 0;
    for (int kind : {q.rewardkind, q.rewardkind1, q.rewardkind2, q.rewardkind3}) n += kind > 0 ? 1 : 0;
    return n;
}

}  // namespace

// Sorts the quests into three groups and joins them. The rows point into QuestData itself, so they
// hold only while its entries stay in place; SetScroll uses them at once and keeps none.
std::vector<const tagQuestData*> CPopupQuest::Listed(int list) {
    const CGlobalData* g = G_Data();
    std::vector<const tagQuestData*> groups[3];
    // Must come before the indexing below, which has no check of its own.
    if (list < 0 || list > 3) return {};
    const std::map<int, tagQuestData>& quests = g->QuestData[list];
    for (const auto& [idx, q] : quests) {
        // Quests of kind 28 are left out while the flag is 0, whatever their state, even if
        // already received.
        if (q.kind == 28 && g->Quest28Flag == 0) continue;
        // Kept apart from pre because a preidx can name a quest that is not in the list: hasPre is
        // then true and pre null, and the quest stays hidden until its own done is 2.
        const bool hasPre = q.preidx > 0;
        const tagQuestData* pre = Predecessor(quests, q);
        const bool preReceived = pre != nullptr && pre->done == 2;
        // A running quest has one more way in than a claimable one: a predecessor of kind 0 that
        // is complete but not yet received. Take quest 5 with preidx 4 and done 0: it is hidden
        // while quest 4 has done 0, shows once quest 4 has done 2, and shows already at done 1 if
        // quest 4 is of kind 0.
        if (q.done == 1 && (!hasPre || preReceived)) {
            groups[0].push_back(&q);
        } else if (q.done == 0 && (!hasPre || preReceived || (pre != nullptr && pre->kind == 0 && pre->done == 1))) {
            groups[1].push_back(&q);
        } else if (q.done == 2) {
            // A received quest is listed without a look at its predecessor.
            groups[2].push_back(&q);
        }
    }
    std::vector<const tagQuestData*> rows;
    for (const auto& group : groups) rows.insert(rows.end(), group.begin(), group.end());
    return rows;
}

int CPopupQuest::GaugeValue(const tagQuestData& quest) {
    // Once done is not 0 the stored progress is ignored and the target stands in for it. The cap
    // below covers running quests that overshoot: progress 12 of 10 reads as 10.
    const int v = quest.done == 0 ? quest.progress : quest.targetcount;
    return std::min(v, quest.targetcount);
}

int CPopupQuest::GaugePercent(const tagQuestData& quest) {
    // A target of 0 counts as done.
    if (quest.targetcount <= 0) return 100;
    // 100LL widens the product before it is formed; a value of 30,000,000 would overflow an int
    // here. The division rounds down, so 2 of 3 gives 66 and 100 appears only when the target is
    // reached. The lower bound catches negative progress.
    return static_cast<int>(std::max<long long>(0, 100LL * GaugeValue(quest) / quest.targetcount));
}

bool CPopupQuest::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::UnlessBusy);
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    BtnOk0 = BasicUtil.KvButton(BaseNode, "Btn_ok_0", Listener());
    for (int i = 0; i < kTabs; ++i) {
        // The layout numbers its tab nodes from 1, the arrays from 0.
        const std::string n = std::to_string(i + 1);
        TabSel[i] = BasicUtil.KvImageView(BaseNode, "Image__tab_sel" + n);
        TabUnsel[i] = BasicUtil.KvImageView(BaseNode, "Image__tab_unsel" + n);
        Badges[i] = BaseNode->childByName("Image_new" + n);
        if (Badges[i] != nullptr) Badges[i]->setVisible(false);
    }
    ScrollV = dynamic_cast<engine::ScrollView*>(BaseNode->childByName("ScrollV_list"));
    // The tab is shared global state that outlives the popup, so each opening resets it, and does
    // so before ShowTabs reads it.
    G_Data()->QuestTab = 0;
    ShowTabs();
    Busy = 0;
    popBoing();
    // The badges are polled every 0.1 s, so they follow changes in QuestData without needing a
    // notice.
    schedule(engine::tickHandler(&CPopupQuest::update), 0.1f);
    ObserveShop(kNotiName);
    return true;
}

void CPopupQuest::ShowTabs() {
    // The fourth tab keeps what its layout gives it.
    for (int i = 0; i < 3; ++i) {
        const bool shown = i == G_Data()->QuestTab;
        if (TabSel[i] != nullptr) TabSel[i]->setVisible(shown);
        if (TabUnsel[i] != nullptr) TabUnsel[i]->setVisible(!shown);
    }
}

engine::ImageView* CPopupQuest::GetTab(int i, bool selected) const {
    if (i < 0 || i >= kTabs) return nullptr;
    return selected ? TabSel[i] : TabUnsel[i];
}

engine::Node* CPopupQuest::GetBadge(int list) const {
    return list >= 0 && list < kTabs ? Badges[list] : nullptr;
}

void CPopupQuest::boingEndAction(engine::Node*) {
    SetScroll();
}

void CPopupQuest::update(float) {
    SetQuestNewCheck();
}

void CPopupQuest::SetQuestNewCheck() {
    const CGlobalData* g = G_Data();
    AnyBadge = 0;
    for (int list = 0; list < kTabs; ++list) {
        BadgeFlags[list] = 0;
        // The fourth list is never examined, so its flag stays 0 and its badge hidden.
        if (list < 3)
            for (const auto& [idx, q] : g->QuestData[list])
                if (q.done == 1) BadgeFlags[list] = 1;
        if (Badges[list] != nullptr) Badges[list]->setVisible(BadgeFlags[list] == 1);
        if (BadgeFlags[list] == 1) AnyBadge = 1;
    }
    // Claim all shows as soon as one of the first three lists has a quest with done 1, not just
    // the open tab.
    if (BtnOk0 != nullptr) BtnOk0->setVisible(AnyBadge == 1);
}

void CPopupQuest::SetScroll() {
    const int list = G_Data()->QuestTab;
    std::vector<const tagQuestData*> rows = Listed(list);
    // The row table holds 200 rows; a longer list shows its first 200.
    if (rows.size() > static_cast<std::size_t>(kRows)) rows.resize(kRows);
    auto* templ = dynamic_cast<engine::Widget*>(RootNode->childByName("Image_Questbar"));
    // The template only serves as the source of clones; each clone is made visible again after it
    // is filled.
    if (templ != nullptr) templ->setVisible(false);
    engine::Node* empty = BaseNode->childByName("Label_name2");
    const int n = static_cast<int>(rows.size());
    // Three rows need 219 and get the minimum of 290; five rows get 365.
    const float height = std::max(kRowPitch * static_cast<float>(n), kMinHeight);
    StartGrid(kWidth, height);
    if (empty != nullptr) empty->setVisible(n == 0);
    // The grid is ended on this path too, so that StartGrid does not stay open when there is
    // nothing to add.
    if (n == 0 || templ == nullptr || ScrollV == nullptr) {
        EndGrid();
        if (ScrollV != nullptr) ScrollV->snapToTop();
        return;
    }
    for (int r = 0; r < n; ++r) {
        engine::Widget* row = templ->clone();
        if (row == nullptr) continue;
        // Rows run from the top down: with five rows the height is 365 and y goes 329, 256, 183,
        // 110, 37.
        row->setPosition(295, height - 36 - kRowPitch * static_cast<float>(r));
        FillRow(row, *rows[static_cast<std::size_t>(r)], list);
        row->setVisible(true);
        // The button goes into the grid with its row, which is where GetClaimButton finds it.
        AddCell(row, dynamic_cast<engine::Button*>(row->childByName("Button_ing")));
    }
    EndGrid();
    ScrollV->snapToTop();
}

void CPopupQuest::FillRow(engine::Node* row, const tagQuestData& q, int list) {
    const CGlobalData* g = G_Data();
    engine::Button* button = BasicUtil.KvButton(row, "Button_ing", Listener());
    if (button != nullptr) {
        // The tag is how touch_Message learns which quest was tapped: quest 12 gets 9012, and
        // subtracting kClaimTag gives 12 back.
        button->setTag(kClaimTag + q.idx);
        engine::Node* caption = button->childByName("Label_name");
        // Only done 1 and 2 restyle the button; a running quest keeps the look and touch setting
        // of the template.
        if (q.done == 1) {
            button->setTouchable(true);
            button->setNormalPicture("Popup/popup_btn_B_on.png", engine::PictureSource::Frame);
            button->setPressedPicture("Popup/popup_btn_B_on.png", engine::PictureSource::Frame);
            SetLabel(caption, CBasicUtil::GetLangText(1116));
            if (auto* label = dynamic_cast<engine::Label*>(caption)) label->setOutline({186, 96, 0, 255}, 2);
        } else if (q.done == 2) {
            button->setNormalPicture("Popup/popup_btn_B_clear.png", engine::PictureSource::Frame);
            button->setPressedPicture("Popup/popup_btn_B_clear.png", engine::PictureSource::Frame);
            SetLabel(caption, CBasicUtil::GetLangText(1186));
            if (auto* label = dynamic_cast<engine::Label*>(caption)) label->setOutline({55, 104, 150, 255}, 2);
        }
    }
    char frame[40];
    std::snprintf(frame, sizeof frame, "Item/item_%d.png", q.rewardkind);
    CBasicUtil::spriteChange(dynamic_cast<engine::ImageView*>(Child(row, "Image_gold")), frame);
    SetLabel(Child(row, "Label_count"), std::to_string(q.rewardcount));
    auto* body = dynamic_cast<engine::Label*>(Child(row, "Label_body"));
    // Quests of list 0 carry their own texts; for the other lists the texts are looked up by list
    // and idx.
    if (list == 0) {
        SetLabel(Child(row, "Label_title"), q.title);
        CShopText::Wrap(body, q.explain, kBodyWidth, 2);
    } else {
        SetLabel(Child(row, "Label_title"), g->GetQuestTitle(list, q.idx));
        CShopText::Wrap(body, g->GetQuestExplain(list, q.idx), kBodyWidth, 2);
    }
    const int percent = GaugePercent(q);
    if (auto* gauge = dynamic_cast<engine::ProgressBar*>(Child(row, "PB_gauge")))
        gauge->setProgress(static_cast<float>(percent));
    SetLabel(Child(row, "Label_name"), std::to_string(percent) + "%");
    SetLabel(Child(row, "Label_data"), std::to_string(GaugeValue(q)) + " / " + std::to_string(q.targetcount));
}

bool CPopupQuest::onTouchBegan(engine::Touch* touch, engine::InputEvent*) {
    // Declines the touch while busy. Every later path returns true, even when no tab was hit.
    if (Busy != 0) return false;
    if (Closing || touch == nullptr) return true;
    CGlobalData* g = G_Data();
    const engine::Vec2 at = touch->location();
    const auto x = static_cast<float>(static_cast<int>(at.x));
    const auto y = static_cast<float>(static_cast<int>(at.y));
    int chosen = -1;
    for (int i = 0; i < 3; ++i) {
        engine::ImageView* tab = TabSel[i];
        if (tab == nullptr) continue;
        // Two opposite corners are converted to world space and then ordered with min and abs, so
        // the box has a positive size even under a mirroring scale. The selected picture serves as
        // the touch area even while it is hidden.
        const engine::Vec2 a = tab->toWorld(engine::Vec2(0, 0));
        const engine::Vec2 b = tab->toWorld(engine::Vec2(tab->size().width, tab->size().height));
        const engine::Rect box(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
        // A tap on the open tab yields -1, which saves a pointless rebuild.
        if (CBasicUtil::CheckRect(box, x, y)) chosen = i == g->QuestTab ? -1 : i;
    }
    if (chosen >= 0) {
        // Has to be stored first, since SetScroll and ShowTabs both read it.
        g->QuestTab = chosen;
        SetScroll();
        ShowTabs();
    }
    return true;
}

void CPopupQuest::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr || Busy != 0) return;
    if (sender == BtnExit) {
        CloseBoing();
    } else if (sender == BtnOk0) {
        CallNetwork(25);
    } else if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        if (node->tag() >= kClaimTag && node->tag() <= kClaimTag + 900) Claim(node->tag() - kClaimTag);
    }
}

void CPopupQuest::Claim(int idx) {
    CGlobalData* g = G_Data();
    g->QuestClaimIdx = idx;
    // The clamp keeps the shared tab value inside the four lists; an idx that is not in the chosen
    // list ends the claim without a request.
    auto& list = g->QuestData[std::clamp(g->QuestTab, 0, 3)];
    auto it = list.find(idx);
    if (it == list.end()) return;
    const tagQuestData& q = it->second;
    if (q.rewardkind >= 1005 && q.rewardkind <= 1009) {
        g->AdRewardItem = q.rewardkind;
        g->AdRewardCount = q.rewardcount;
        Pop_SteamGain();
        return;
    }
    CallNetwork(24);
}

void CPopupQuest::CloseEnd(int kind) {
    if (kind != 0 && kind != 1) return;
    CGlobalData* g = G_Data();
    Busy = 0;
    NotiMessage(engine::StringValue::create("0"));
    if (kind == 0) {
        auto& list = g->QuestData[std::clamp(g->QuestTab, 0, 3)];
        auto it = list.find(g->QuestClaimIdx);
        // Only a single claim whose quest has exactly one reward kind goes to the prize display.
        // Claim all, several kinds or a failed creation fall through to the reward list.
        if (it != list.end() && RewardKinds(it->second) == 1) {
            CPopupRouletteResult* prize = CPopupRouletteResult::createScene();
            if (prize != nullptr) {
                prize->SetQuestInit(it->second.rewardkind, it->second.rewardcount);
                // The opener id tells the prize display whom to inform when it closes. It then
                // calls ResultData on its parent, so it must be added as a child of this popup.
                prize->SetCreate(kNotiName, kResultOpenerId, 10008);
                // Stays set until ResultData clears it, which keeps tabs and claim buttons dead
                // under the prize.
                Busy = 1;
                addChild(prize, kPopupZ + 1, 10008);
                return;
            }
        }
    }
    if (OpenChild<CPopupQuestResult>(kNotiName, kResultOpenerId, CPopupQuestResult::kTag) != nullptr) return;
    // Nothing to show the rewards in: the list as the request left it.
    KeptTargets.ResumeAll();
    SetScroll();
}

void CPopupQuest::ResultData() {
    // The prize display calls this straight on its parent instead of posting a notice, so
    // resuming, rebuilding and clearing Busy all have to happen here.
    KeptTargets.ResumeAll();
    SetScroll();
    Busy = 0;
}

void CPopupQuest::OnNotiCode(int code) {
    if (code == 1) {
        SetScroll();
        Busy = 0;
    }
}

void CPopupQuest::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}

void CPopupQuest::CloseEndAction(engine::Node*) {
    // Posted before the removal, which can destroy this popup.
    PostResult(1);
    removeFromParent(true);
}
