#pragma once

#include <map>
#include <string>

#include "core/FriendRecords.h"
#include "shop/CShopPopup.h"

namespace engine {
class Button;
class ImageView;
class Label;
class Node;
class Widget;
}  // namespace engine

// The friends of the lobby: four lists on tabs (friends, requests received, requests sent,
// suggested players), each row with the actions of its list (a gift once a day, removing, a
// visit to the player's aquarium, accepting, refusing, withdrawing, asking), gifts to all
// friends, a refresh, the friend count against the limit and the referral earnings; a fifth tab
// pages through the players the player referred and opens the referral statement.
class CPopupFriendMain : public CShopPopup {
public:
    static constexpr int kTag = 10059;
    static constexpr const char* kLayout = "MainIcon/Friend/FriendLayer.csb";
    static constexpr const char* kNotiName = "PopupFriendMainNoti";
    static constexpr int kOpenerId = 55;
    static constexpr int kFriendLimit = 50;
    // The row-button tables: a longer list shows its first rows.
    static constexpr int kRows = 61;
    static constexpr int kReferRows = 10;
    static constexpr float kRowPitch = 77;
    static constexpr float kMinHeight = 230;
    static constexpr float kWidth = 700;
    static constexpr int kVisitTag = 3000;
    static constexpr int kActionTag = 3100;
    static constexpr int kThirdTag = 3200;
    // The tab of the referred players.
    static constexpr int kReferTab = 4;
    static constexpr int kTabs = 5;

    static CPopupFriendMain* createScene() { return create(); }
    static CPopupFriendMain* create() { return CreatePopup<CPopupFriendMain>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupFriendMain"; }
    void update(float dt) override;
    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;
    // "PopupFriendMainNoti": "1" frees it; "50" frees it and shows what the job changed.
    void OnNotiCode(int code) override;

    void SetScroll();
    void RecommendList();
    void CallNetwork(int code);
    void Pop_FriendAqua();
    void Pop_InvenList2();
    void Pop_Noti(int textId, int closeKind) { CShopPopup::Pop_Noti(textId, closeKind, kOpenerId); }

    // The list a tab shows (null for the referral tab).
    static std::map<int, tagFriendInfo>* TabList(int tab);
    // The referral page's count of rows (page from 1).
    static int ReferRowsOnPage(int count, int page, int pageCount);

    int GetTab() const { return Tab; }
    int GetPage() const { return Page; }
    int GetPageCount() const { return PageCount; }
    engine::Button* GetButton(const std::string& name) const;
    // Row i's "Btn_1" (visit), "Btn_2" (the tab's main action) and "Btn_3".
    engine::Button* GetRowButton(int column, int i) const;
    engine::Widget* GetTabPicture(int tab, bool selected) const;
    engine::Node* GetReferRow(int k) const;

private:
    void Close();
    void SelectTab(int tab);
    void RowAction(int column, int row);
    void Visit(int row, int kind);
    void Gift(int row);
    void Choose(int row);
    int Today();

    engine::Node* BtnAllgift0 = nullptr;
    engine::Button* BtnExit = nullptr;
    engine::Button* BtnL = nullptr;
    engine::Button* BtnR = nullptr;
    engine::Button* BtnAllgift = nullptr;
    engine::Button* BtnFind = nullptr;
    engine::Button* BtnRef = nullptr;
    engine::Button* Btn1[kRows] = {};
    engine::Button* Btn2[kRows] = {};
    engine::Button* Btn3[kRows] = {};
    engine::Widget* TabSel[kTabs] = {};
    engine::Widget* TabUnsel[kTabs] = {};
    engine::Label* LabelAFriend = nullptr;
    engine::Label* LabelFriend = nullptr;
    engine::Label* LabelMoney = nullptr;
    engine::Label* LabelCoupon = nullptr;
    engine::Node* PageBar = nullptr;
    engine::Label* LabelPage1 = nullptr;
    engine::Label* LabelPage3 = nullptr;
    engine::Node* ReferRows[kReferRows] = {};
    int Tab = 0;
    int Page = 1;
    int PageCount = 1;
    int ReferCount = 0;
    int RowCount = 0;
};
