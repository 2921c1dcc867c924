#pragma once

#include <vector>

#include "core/Records.h"
#include "shop/CShopPopup.h"

namespace engine {
class Button;
class ImageView;
class Node;
}  // namespace engine

// The quest list of the lobby's quest button: tabs over the standing, daily and weekly quests, one
// row per quest listed (its first reward, a gauge and a claim button), claim all, and the badges of
// the tabs with claimable quests. A claim runs request 24 (one quest) or 25 (all), and the rewards
// show in the prize display (one reward) or the list of rewards received.
class CPopupQuest : public CShopPopup {
public:
    static constexpr int kTag = 10015;
    static constexpr const char* kLayout = "MainIcon/Quest/QuestLayer.csb";
    static constexpr const char* kNotiName = "PopupQuestNoti";
    static constexpr int kOpenerId = 18;
    // The prize display and the reward list know the quest list by this id.
    static constexpr int kResultOpenerId = 29;
    static constexpr int kTabs = 4;
    static constexpr int kRows = 200;
    static constexpr float kRowPitch = 73;
    static constexpr float kMinHeight = 290;
    static constexpr float kWidth = 730;
    // Claim buttons carry this plus the quest's idx; only those up to 9900 claim.
    static constexpr int kClaimTag = 9000;

    // The quests of a list as the rows show them: the claimable ones first, then the running
    // ones, then those received, each group in ascending idx; a quest behind one not yet received
    // is left out.
    static std::vector<const tagQuestData*> Listed(int list);
    // The gauge of a quest: the progress counted (its target once complete), 0..100 %.
    static int GaugeValue(const tagQuestData& quest);
    static int GaugePercent(const tagQuestData& quest);

    static CPopupQuest* createScene() { return create(); }
    static CPopupQuest* create() { return CreatePopup<CPopupQuest>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupQuest"; }
    void update(float dt) override;
    void boingEndAction(engine::Node* node) override;
    bool onTouchBegan(engine::Touch* touch, engine::InputEvent* event) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;
    // "PopupQuestNoti": "1" (the reward list closed) rebuilds the list and frees it.
    void OnNotiCode(int code) override;
    // The end of request 24 (kind 0) or 25 (kind 1): the rewards shown.
    void CloseEnd(int kind) override;
    // The prize display closed.
    void ResultData();

    void SetScroll();
    void SetQuestNewCheck();
    void SetScroll2() {}
    void Pop_SteamGain() {}
    void CallNetwork(int code);

    engine::Button* GetClaimAllButton() const { return BtnOk0; }
    engine::Button* GetExitButton() const { return BtnExit; }
    engine::ImageView* GetTab(int i, bool selected) const;
    engine::Node* GetBadge(int list) const;
    // The row's claim button of a listed row.
    engine::Button* GetClaimButton(int row) const { return GetGridButton(row); }

private:
    void ShowTabs();
    void Claim(int idx);
    void FillRow(engine::Node* row, const tagQuestData& quest, int list);

    engine::ImageView* TabSel[kTabs] = {};
    engine::ImageView* TabUnsel[kTabs] = {};
    engine::Node* Badges[kTabs] = {};
    engine::Button* BtnOk0 = nullptr;
    engine::Button* BtnExit = nullptr;
    int BadgeFlags[kTabs] = {};
    int AnyBadge = 0;
};
