/*
 * Runs the friends popup: four tabs that list friends from the global maps and a fifth kind,
 * kReferTab, that pages through referred players. Opening, refreshing and most row buttons send a
 * request through CallNetwork, and its end arrives in OnNotiCode as code 50, where NetKind tells
 * which request it was and what to redraw. Busy blocks touches and update in the meantime. Rows
 * are tied to map entries by position alone, so the drawing order and the lookups in Choose, Gift
 * and Visit must agree.
 */
#include "social/CPopupFriendMain.h"

#include <algorithm>
#include <cstdint>

#include "core/CGlobalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "platform/plugins/Ads.h"
#include "social/CPopupFriendAqua.h"
#include "social/CPopupInvenList2.h"

namespace {

// Indexed by tab, for the tabs that have a list in TabList. The referral tab has no template,
// because it uses the fixed rows of the layout.
const char* const kTemplates[] = {"Image_FList1", "Image_FList2", "Image_FList3", "Image_FList4"};

engine::Label* LabelIn(engine::Node* node, const char* parent, const char* name) {
    engine::Node* holder = node != nullptr ? node->childByName(parent) : nullptr;
    return holder != nullptr ? dynamic_cast<engine::Label*>(holder->childByName(name)) : nullptr;
}

void SetText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setText(text);
}

void SetShown(engine::Node* node, bool on) {
    if (node != nullptr) node->setVisible(on);
}

// Money figures are kept x 100; a sum of counters from outside is worked out in 64 bits.
std::string Hundredths(std::int64_t value) {
    // The division drops the remainder: 12345 shows as 123.
    return std::to_string(value / 100);
}

// The key after the last, so that an entry never replaces another.
int NextKey(const std::map<int, tagFriendInfo>& map) {
    // Keys 1, 2 and 5 give 6: gaps are not filled, and an empty map starts at 1.
    return map.empty() ? 1 : map.rbegin()->first + 1;
}

int Value(const _ENUMBER& cell) {
    return CBasicUtil::G_Data()->Encrypt->GetValue(&cell);
}

}  // namespace

// The result points at the live global map, not at a copy, so a redraw shows what the last request
// left there. It is null for the referral tab, and callers use that to skip the list work.
std::map<int, tagFriendInfo>* CPopupFriendMain::TabList(int tab) {
    CGlobalData* g = G_Data();
    switch (tab) {
        case 0:
            return &g->FriendList;
        case 1:
            return &g->FriendAccept;
        case 2:
            return &g->FriendRequest;
        case 3:
            return &g->FriendRecommend;
        default:
            return nullptr;
    }
}

int CPopupFriendMain::ReferRowsOnPage(int count, int page, int pageCount) {
    if (page < pageCount) return kReferRows;
    // On the last page the remainder counts: kReferRows + 1 players leave 1 row on page 2. A
    // remainder of 0 means a full page, except when there are no players at all.
    return count % kReferRows != 0 ? count % kReferRows : (count == 0 ? 0 : kReferRows);
}

bool CPopupFriendMain::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::UnlessBusy);
    CGlobalData* g = G_Data();
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    BtnRef = BasicUtil.KvButton(BaseNode, "Btn_ref", Listener());
    BtnFind = BasicUtil.KvButton(BaseNode, "Btn_find", Listener());
    BtnAllgift = BasicUtil.KvButton(BaseNode, "Btn_Allgift", Listener());
    BtnAllgift0 = BaseNode->childByName("Btn_Allgift_0");
    SetShown(BtnFind, false);
    SetShown(BtnAllgift, false);
    SetShown(BtnAllgift0, false);

    LabelAFriend = LabelIn(BaseNode, "Image_Fbar", "Label_AFriend");
    LabelFriend = LabelIn(BaseNode, "Image_Fbar", "Label_Friend");
    LabelMoney = LabelIn(BaseNode, "Image_Mbar", "Label_money");
    LabelCoupon = LabelIn(BaseNode, "Image_Cbar", "Label_coupon");
    SetText(LabelAFriend, std::to_string(kFriendLimit));
    SetText(LabelFriend, std::to_string(g->FriendList.size()));
    const tagRecommend& r = g->Recommend;
    SetText(LabelMoney, Hundredths(std::int64_t{Value(r.Tier1CashPer)} + Value(r.Tier2CashPer)));
    SetText(LabelCoupon, Hundredths(std::int64_t{Value(r.Tier1GiftPer)} + Value(r.Tier2GiftPer)));

    // Pages are counted from 1, and there is one page even when it is empty.
    Page = 1;
    PageCount = 1;
    PageBar = BaseNode->childByName("Image_page");
    LabelPage1 = PageBar != nullptr ? dynamic_cast<engine::Label*>(PageBar->childByName("Label_Page1")) : nullptr;
    LabelPage3 = PageBar != nullptr ? dynamic_cast<engine::Label*>(PageBar->childByName("Label_Page3")) : nullptr;
    BtnL = BasicUtil.KvButton(BaseNode, "Btn_l", Listener());
    BtnR = BasicUtil.KvButton(BaseNode, "Btn_r", Listener());
    SetShown(PageBar, false);
    SetShown(BtnL, false);
    SetShown(BtnR, false);
    for (int k = 0; k < kReferRows; ++k) {
        // These rows are part of the layout and are filled in place, not cloned. Their names count
        // from 0, while the tab pictures below count from 1.
        ReferRows[k] = BaseNode->childByName("Image_FList6_" + std::to_string(k));
        SetShown(ReferRows[k], false);
    }

    Tab = 0;
    for (int t = 0; t < kTabs; ++t) {
        const std::string n = std::to_string(t + 1);
        // Each tab has two pictures, and one of the two is shown at a time. Only the unselected
        // one is made touchable here, and it is the one touch_Message looks for.
        TabSel[t] = BasicUtil.KvImageView(BaseNode, "Image__tab_sel" + n, Listener());
        TabUnsel[t] = BasicUtil.KvImageView(BaseNode, "Image__tab_unsel" + n, Listener());
        if (TabUnsel[t] != nullptr) TabUnsel[t]->setTouchable(true);
        SetShown(TabSel[t], t == Tab);
        SetShown(TabUnsel[t], t != Tab);
    }

    ScrollV = dynamic_cast<engine::ScrollView*>(BaseNode->childByName("ScrollV_Friend"));
    for (const char* name : kTemplates) SetShown(RootNode->childByName(name), false);
    // The popup starts locked. It is freed in OnNotiCode, normally when the request sent by
    // boingEndAction has ended.
    Busy = 1;

    std::fill(std::begin(g->CaptureFlags), std::end(g->CaptureFlags), 0);
    // The hub asks for the introduction page as the game always has, and shows nothing of it.
    auto intro = g->EventMap.find("FBIntroURL");
    if (intro != g->EventMap.end())
        g->GetHtml(intro->second.url);
    else
        g->HttpState = 3;

    ObserveShop(kNotiName);
    schedule(engine::tickHandler(&CPopupFriendMain::update), 0.1f);
    if (!g->AdFree) platform::plugins::Ads::instance().hide(platform::plugins::Ads::kBanner);
    popBoing();
    return true;
}

void CPopupFriendMain::boingEndAction(engine::Node*) {
    // The first list is requested only after the opening animation. When the request ends,
    // OnNotiCode calls SetScroll, which draws the list.
    CallNetwork(78);
}

int CPopupFriendMain::Today() {
    int year = 0;
    int month = 0;
    int day = 0;
    BasicUtil.GetToDate(&year, &month, &day, nullptr, nullptr, nullptr);
    // Year 2000, month 3, day 5 gives 20000305, so one integer comparison tells whether a stored
    // date is today.
    return year * 10000 + month * 100 + day;
}

void CPopupFriendMain::SetScroll() {
    // The referral rows and the button arrays are cleared before the rebuild, so nothing from the
    // previous tab can show or match a touch. RowCount stays 0 until the new rows stand.
    for (engine::Node* row : ReferRows) SetShown(row, false);
    std::fill(std::begin(Btn1), std::end(Btn1), nullptr);
    std::fill(std::begin(Btn2), std::end(Btn2), nullptr);
    std::fill(std::begin(Btn3), std::end(Btn3), nullptr);
    RowCount = 0;
    if (Tab < kReferTab) SetShown(BtnR, false);
    std::map<int, tagFriendInfo>* list = TabList(Tab);
    // Shown on the friends tab for now; the next update hides it if there is no friend left to
    // give to.
    SetShown(BtnAllgift, Tab == 0);
    // At most kRows entries are drawn; further ones stay in the map but get no row.
    const int n = list != nullptr ? std::min(static_cast<int>(list->size()), kRows) : 0;
    const float height = std::max(kRowPitch * static_cast<float>(n), kMinHeight);
    StartGrid(kWidth, height);
    // TabList has already returned null for a tab without a list, so kTemplates is never read past
    // its end.
    auto* templ = list != nullptr ? dynamic_cast<engine::Widget*>(RootNode->childByName(kTemplates[Tab])) : nullptr;
    if (templ != nullptr) {
        int i = 0;
        // Row i is the i-th entry in key order. Choose, Gift and Visit step through the map in the
        // same way to find the entry again, so skipping or sorting rows here would make them act
        // on the wrong player.
        for (const auto& [key, entry] : *list) {
            if (i >= n) break;
            engine::Widget* row = templ->clone();
            // A failed clone ends the list instead of leaving a gap, which keeps the row numbers
            // in step with the map.
            if (row == nullptr) break;
            row->setPosition(kWidth / 2, height - 38 - kRowPitch * static_cast<float>(i));
            SetText(LabelIn(row, "Image_Fbar", "Label_Lv2"), std::to_string(entry.MyCats.GetLv()));
            if (engine::Label* nick = LabelIn(row, "Image_Fbar", "Label_Nick")) {
                nick->setText(entry.NickName);
                CBasicUtil::SetNickFont(nick);
            }
            // The visit, shown on every list: the way to the player's aquarium.
            Btn1[i] = BasicUtil.KvButton(row, "Btn_1", Listener());
            if (Btn1[i] != nullptr) Btn1[i]->setTag(kVisitTag + i);
            Btn2[i] = BasicUtil.KvButton(row, "Btn_2", Listener());
            if (Btn2[i] != nullptr) Btn2[i]->setTag(kActionTag + i);
            if (Tab == 0) SetShown(row->childByName("Label_time"), false);
            // Only the first two tabs have a third button. On the others Btn3 stays null, and a
            // null entry matches no touch.
            if (Tab <= 1) {
                Btn3[i] = BasicUtil.KvButton(row, "Btn_3", Listener());
                if (Btn3[i] != nullptr) Btn3[i]->setTag(kThirdTag + i);
            }
            row->setVisible(true);
            AddCell(row, Btn2[i]);
            ++i;
        }
        // The number of rows really built; it bounds the loops in update and touch_Message as well
        // as GetRowButton.
        RowCount = i;
    }
    EndGrid();
    if (ScrollV != nullptr) ScrollV->snapToLeft();
}

void CPopupFriendMain::RecommendList() {
    CGlobalData* g = G_Data();
    // The rows of a list tab go together with Cells and GridButtons, which would otherwise still
    // refer to them.
    if (Content != nullptr) Content->removeAllChildren(true);
    Cells.clear();
    GridButtons.clear();
    RowCount = 0;
    const int shown = ReferRowsOnPage(ReferCount, Page, PageCount);
    auto user = g->Recommend.Users.begin();
    // The map has no index access, so the earlier pages are stepped over: page 3 skips 2 x
    // kReferRows players.
    for (int skip = (Page - 1) * kReferRows; skip > 0 && user != g->Recommend.Users.end(); --skip) ++user;
    for (int k = 0; k < kReferRows; ++k) {
        engine::Node* row = ReferRows[k];
        if (row == nullptr) continue;
        // Rows past the end of the last page are hidden, so none keeps a player from the page
        // before.
        if (k >= shown || user == g->Recommend.Users.end()) {
            row->setVisible(false);
            continue;
        }
        const tagRecommendUser& u = user->second;
        if (engine::Label* nick = LabelIn(row, "Image_Fbar", "Label_Nick")) {
            nick->setText(u.nickname);
            CBasicUtil::SetNickFont(nick);
        }
        SetText(LabelIn(row, "Image_Mbar", "Label_money"), Hundredths(Value(u.Cash)));
        SetText(LabelIn(row, "Image_Cbar", "Label_coupon"), Hundredths(Value(u.Gift)));
        row->setVisible(true);
        ++user;
    }
}

void CPopupFriendMain::update(float) {
    // Nothing is refreshed while a request or a child popup is pending.
    if (Busy) return;
    CGlobalData* g = G_Data();
    SetText(LabelFriend, std::to_string(g->FriendList.size()));
    if (Tab == 0) {
        const int today = Today();
        bool giftable = false;
        int i = 0;
        for (const auto& [key, entry] : g->FriendList) {
            if (i >= RowCount) break;
            // The counter moves with the map, so Btn2[i] belongs to the friend now being looked
            // at.
            engine::Button* gift = Btn2[i++];
            // With no gift records at all, nobody has been given anything yet, so all the buttons
            // are open.
            if (g->FriendGift.empty()) {
                if (gift != nullptr) gift->setEnabled(true);
                giftable = true;
                continue;
            }
            for (const auto& [gk, dates] : g->FriendGift) {
                if (dates.NickName != entry.NickName) continue;
                // A friend given to on 20000305 has the button off for that day and on again once
                // Today returns 20000306. One friend who can still receive is enough to show the
                // gift-all button.
                const bool can = dates.GiftTime != today;
                if (gift != nullptr) gift->setEnabled(can);
                giftable = giftable || can;
                break;
            }
        }
        SetShown(BtnAllgift, giftable);
    }
    SetShown(BaseNode->childByName("Image_new2"), !g->FriendAccept.empty());
    SetText(LabelMoney, Hundredths(Value(g->Recommend.Tier1Cash)));
    SetText(LabelCoupon, Hundredths(Value(g->Recommend.Tier1Gift)));
    if (Tab == kReferTab) {
        SetText(LabelPage1, std::to_string(Page));
        SetText(LabelPage3, std::to_string(PageCount));
    }
}

void CPopupFriendMain::SelectTab(int tab) {
    // Set before anything else, because SetScroll reads Tab to choose the list, the template and
    // the buttons.
    Tab = tab;
    const bool refer = tab == kReferTab;
    if (refer) {
        // The referred players come from the server: the page is built when request 94 ends.
        StartGrid(kWidth, kMinHeight);
        EndGrid();
        RowCount = 0;
        SetShown(BtnAllgift, false);
    } else {
        SetScroll();
    }
    for (int t = 0; t < kTabs; ++t) {
        SetShown(TabSel[t], t == tab);
        SetShown(TabUnsel[t], t != tab);
    }
    SetShown(PageBar, refer);
    SetShown(BtnL, refer);
    SetShown(BtnR, refer);
    SetShown(BtnFind, refer);
    if (BtnFind != nullptr)
        SetText(dynamic_cast<engine::Label*>(BtnFind->childByName("Label_name")),
                CBasicUtil::GetLangText(refer ? 2017 : 1452));
    if (refer) CallNetwork(94);
}

void CPopupFriendMain::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr || Busy) return;
    if (sender == BtnExit) {
        Close();
        return;
    }
    if (sender == BtnRef) {
        // The referral page is refreshed by its own request; the other tabs share request 78.
        CallNetwork(Tab == kReferTab ? 94 : 78);
        return;
    }
    if (sender == BtnAllgift) {
        CallNetwork(85);
        return;
    }
    for (int t = 0; t < kTabs; ++t) {
        if (sender == TabUnsel[t] && TabUnsel[t] != nullptr) {
            SelectTab(t);
            return;
        }
    }
    // Paging only moves through the players already loaded and sends no request. The return keeps
    // the referral tab out of the row search below.
    if (Tab == kReferTab) {
        if (sender == BtnL && Page > 1) {
            --Page;
            RecommendList();
        } else if (sender == BtnR && Page < PageCount) {
            ++Page;
            RecommendList();
        } else if (sender == BtnFind) {
            Pop_InvenList2();
        }
        return;
    }
    auto* node = dynamic_cast<engine::Node*>(sender);
    // From here on node is not null, so a row without a third button cannot match by accident.
    if (node == nullptr) return;
    for (int i = 0; i < RowCount; ++i) {
        if (node == Btn1[i]) return RowAction(1, i);
        if (node == Btn2[i]) return RowAction(2, i);
        if (node == Btn3[i]) return RowAction(3, i);
    }
}

// Stores the list and the key instead of a pointer, so that a later lookup can notice a vanished
// entry. The row must be below the list's size, which RowAction checks first.
void CPopupFriendMain::Choose(int row) {
    std::map<int, tagFriendInfo>* list = TabList(Tab);
    if (list == nullptr) return;
    auto it = list->begin();
    std::advance(it, row);
    G_Data()->FriendSel = {list, it->first};
}

void CPopupFriendMain::RowAction(int column, int row) {
    std::map<int, tagFriendInfo>* list = TabList(Tab);
    // The rows on screen may be older than the map, so a row beyond the current size is ignored
    // instead of stepping past the end.
    if (list == nullptr || row >= static_cast<int>(list->size())) return;
    // The selection is in place before any request goes out, and the aquarium popup reads the same
    // selection later.
    Choose(row);
    // The first button is the visit on every list; what the other two do depends on the tab.
    if (column == 1) return Visit(row, Tab);
    switch (Tab) {
        case 0:
            if (column == 2) Gift(row);
            if (column == 3) CallNetwork(77);
            break;
        case 1:
            // Accepting needs room for one more: with kFriendLimit - 1 friends the request is
            // sent, with kFriendLimit nothing happens.
            if (column == 2 && static_cast<int>(G_Data()->FriendList.size()) <= kFriendLimit - 1) CallNetwork(79);
            if (column == 3) CallNetwork(83);
            break;
        case 2:
            if (column == 2) CallNetwork(82);
            break;
        case 3:
            if (column == 2) CallNetwork(75);
            break;
        default:
            break;
    }
}

void CPopupFriendMain::Gift(int row) {
    CGlobalData* g = G_Data();
    auto it = g->FriendList.begin();
    std::advance(it, row);
    const std::string& nickname = it->second.NickName;
    const int today = Today();
    bool found = false;
    for (auto& [key, dates] : g->FriendGift) {
        // Gift records are keyed by a running number, not by the friend's key, so the nickname is
        // what links the two maps.
        if (dates.NickName != nickname) continue;
        // The date is written before the request is sent, so update turns the button off without
        // waiting for a redraw.
        dates.GiftTime = today;
        found = true;
    }
    if (!found) {
        tagFriendInfo dates;
        dates.NickName = nickname;
        dates.GiftTime = today;
        g->FriendGift[NextKey(g->FriendGift)] = dates;
    }
    CallNetwork(84);
}

// The visit keeps the day's visit date of a friend already visited, so that its reward comes
// once a day; a friend without dates gets an entry of his own.
void CPopupFriendMain::Visit(int row, int kind) {
    CGlobalData* g = G_Data();
    g->FriendVisitKind = kind;
    // Only visits from the friends tab need a record; from the other lists the visit goes out
    // without one.
    if (kind == 0) {
        auto it = g->FriendList.begin();
        std::advance(it, row);
        const std::string& nickname = it->second.NickName;
        const bool known = std::any_of(g->FriendGift.begin(), g->FriendGift.end(),
                                       [&nickname](const auto& e) { return e.second.NickName == nickname; });
        if (!known) {
            tagFriendInfo dates;
            dates.NickName = nickname;
            g->FriendGift[NextKey(g->FriendGift)] = dates;
        }
    }
    // The aquarium opens when this request ends, not here, because it shows the tanks that the
    // visit loads.
    CallNetwork(81);
}

void CPopupFriendMain::OnNotiCode(int code) {
    // Code 1 only unlocks the popup, as when a child popup has closed. Code 50 also unlocks it,
    // then acts on the request that ended.
    if (code == 1) {
        Busy = 0;
        return;
    }
    if (code != 50) return;
    Busy = 0;
    CGlobalData* g = G_Data();
    switch (g->NetKind) {
        case 75:
        case 77:
        case 78:
        case 79:
        case 82:
        case 83:
            // These requests change the lists, so the tab on view is redrawn. The referral tab has
            // no grid to rebuild.
            if (Tab < kReferTab) SetScroll();
            break;
        case 94:
            ReferCount = static_cast<int>(g->Recommend.Users.size());
            Page = 1;
            // Rounds up: kReferRows + 1 players give 2 x kReferRows / kReferRows = 2 pages. No
            // players would give 0, which is raised to 1.
            PageCount = std::max(1, (ReferCount + kReferRows - 1) / kReferRows);
            RecommendList();
            break;
        case 81:
            Pop_FriendAqua();
            break;
        default:
            break;
    }
}

void CPopupFriendMain::Close() {
    CloseBoing();
}

void CPopupFriendMain::CloseEndAction(engine::Node*) {
    // Held until the end, since removal may release the last reference to the popup.
    engine::Retained<CPopupFriendMain> keep(this);
    PostResult(1);
    removeFromParent(true);
}

void CPopupFriendMain::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}

void CPopupFriendMain::Pop_FriendAqua() {
    // The child is given this popup's notification name, so its result comes back to OnNotiCode.
    OpenChild<CPopupFriendAqua>(kNotiName, kOpenerId, CPopupFriendAqua::kTag);
}

void CPopupFriendMain::Pop_InvenList2() {
    OpenChild<CPopupInvenList2>(kNotiName, kOpenerId, CPopupInvenList2::kTag);
}

engine::Button* CPopupFriendMain::GetButton(const std::string& name) const {
    for (engine::Button* b : {BtnExit, BtnL, BtnR, BtnAllgift, BtnFind, BtnRef})
        if (b != nullptr && b->name() == name) return b;
    return nullptr;
}

engine::Button* CPopupFriendMain::GetRowButton(int column, int i) const {
    // Rows that are not drawn give null, as does a column other than 1 to 3.
    if (i < 0 || i >= RowCount) return nullptr;
    return column == 1 ? Btn1[i] : column == 2 ? Btn2[i] : column == 3 ? Btn3[i] : nullptr;
}

engine::Widget* CPopupFriendMain::GetTabPicture(int tab, bool selected) const {
    if (tab < 0 || tab >= kTabs) return nullptr;
    return selected ? TabSel[tab] : TabUnsel[tab];
}

engine::Node* CPopupFriendMain::GetReferRow(int k) const {
    return k >= 0 && k < kReferRows ? ReferRows[k] : nullptr;
}
