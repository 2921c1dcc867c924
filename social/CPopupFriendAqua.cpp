/*
 * Shows a friend's tanks without letting the player change them. The friend is looked up afresh
 * through FriendSel on each use, and the drawing, the panel and the swimming fish are left to
 * View. After init, update refreshes the rows and the level on every tick, and a touch on an owned
 * tank's button switches the tank shown. Busy stops the ticking and the back key while a notice is
 * open. Close hides the popup at once and posts its result later.
 */
#include "social/CPopupFriendAqua.h"

#include <algorithm>

#include "core/CGlobalData.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/StringValue.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/Notifications.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/Label.h"
#include "scenes/CPopupNoti.h"

namespace {

// A null node gives null back, so lookups can be nested: if "Image_Title" is missing, the search
// for "Label_name_0" inside it also ends in null.
engine::Node* ChildOf(engine::Node* node, const char* name) {
    return node != nullptr ? node->childByName(name) : nullptr;
}

void Hide(engine::Node* node) {
    if (node != nullptr) node->setVisible(false);
}

}  // namespace

tagFriendInfo* CPopupFriendAqua::Friend() {
    // The selection is a map and a key, not a pointer to the entry, so a friend who has left the
    // list is noticed here. Callers must test for null and should not keep the pointer beyond the
    // call.
    const tagFriendSel& sel = G_Data()->FriendSel;
    if (sel.list == nullptr) return nullptr;
    auto it = sel.list->find(sel.key);
    return it == sel.list->end() ? nullptr : &it->second;
}

CPopupFriendAqua::~CPopupFriendAqua() {
    // Undoes the observe made in init, so that no notification is delivered to a destroyed popup.
    engine::Notifications::instance().unobserve(this, kNotiName);
}

bool CPopupFriendAqua::init() {
    if (!initColor(engine::Color4B(0, 0, 0, 0))) return false;
    setTouchInput(true);
    setTouchMode(engine::TouchMode::Single);
    setKeyInput(true);
    SetBackKey(BackKey::Own);
    if (!View.Open(this, BasicUtil, Listener(), [this] {
            if (engine::Button* inOut = View.GetInOutButton()) inOut->setFlipX(true);
            if (engine::Node* panel = View.GetPanel()) panel->setPosition(kPanelIn, 0);
        })) {
        return false;
    }
    engine::Node* root = View.GetLayerRoot();
    BtnBack = BasicUtil.KvButton(root, "Btn_back", Listener());
    engine::Node* level = ChildOf(root, "Btn_LV");
    LabelLevel = dynamic_cast<engine::DigitLabel*>(ChildOf(level, "ALabel_count"));
    const tagFriendInfo* visited = Friend();
    if (LabelLevel != nullptr && visited != nullptr) LabelLevel->setText(std::to_string(visited->MyCats.GetLv()));
    // Looking only: nothing that feeds, sells or buys.
    Hide(ChildOf(root, "Btn_Allfeed"));
    Hide(ChildOf(root, "Btn_Allsell"));
    for (const char* bar : {"Image_shrimpbar", "Image_goldbar", "Image_ticketbar", "Image_Pearlbar", "Image_Feedbar"})
        Hide(ChildOf(root, bar));
    if (auto* feed = dynamic_cast<engine::ParticleSystem*>(ChildOf(root, "Particle_feed"))) feed->stop();
    if (auto* nick = dynamic_cast<engine::Label*>(ChildOf(ChildOf(root, "Image_Title"), "Label_name_0"))) {
        nick->setText(visited != nullptr ? visited->NickName : std::string());
        CBasicUtil::SetNickFont(nick);
    }
    SetAquaBtn();
    SetScroll(0);
    NotiName = kNotiName;
    engine::Notifications::instance().observe(
        this, engine::handler(&CPopupFriendAqua::PopupFriendAquaNotification), kNotiName);
    schedule(engine::tickHandler(&CPopupFriendAqua::update), 0.01f);
    // No opening animation plays and no request is made here, so the popup can tick and take the
    // back key straight away.
    Busy = 0;
    View.SetPanelState(0);
    return true;
}

void CPopupFriendAqua::SetAquaBtn() {
    const tagFriendInfo* visited = Friend();
    if (visited == nullptr) return;
    // Only entries equal to 1 count as owned: the values 1, 1, 0 would give 2. touch_Message uses
    // the same test before it shows a tank.
    Owned = static_cast<int>(std::count(std::begin(visited->AquaOpen), std::end(visited->AquaOpen), 1));
    View.SetTankButtons(visited->AquaOpen, visited->AquaFish, Owned);
}

void CPopupFriendAqua::SetScroll(int tank) {
    const tagFriendInfo* visited = Friend();
    if (visited == nullptr || tank < 0 || tank >= CAquaTankView::kTanks) return;
    CAquaTankView::RowStyle style;
    // The rows are for viewing, so they cannot be picked.
    style.selectable = false;
    View.ShowTank(tank, visited->AquaFish[tank], style);
}

void CPopupFriendAqua::update(float) {
    if (Busy) return;
    CGlobalData* g = G_Data();
    const tagFriendInfo* visited = Friend();
    if (visited != nullptr) {
        View.RefreshRows(visited->AquaFish[View.GetShownTank()]);
        if (LabelLevel != nullptr) LabelLevel->setText(std::to_string(visited->MyCats.GetLv()));
    }
    View.SwimUpdate();
    // The reward is told once: the flag is reset as soon as the notice has been asked for. While
    // another notice is open, the Busy test above keeps the flag waiting.
    if (g->VisitRewardFlag == 1) {
        Pop_Noti(kRewardText);
        g->VisitRewardFlag = 0;
    }
}

void CPopupFriendAqua::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended || sender == nullptr) return;
    if (sender == BtnBack) {
        Close();
        return;
    }
    if (sender == View.GetInOutButton()) {
        View.SlidePanel(kPanelOut, kPanelIn);
        return;
    }
    const int tank = View.TankButtonIndex(sender);
    const tagFriendInfo* visited = Friend();
    // A negative index means that the sender was none of the tank buttons.
    if (tank < 0 || visited == nullptr) return;
    if (visited->AquaOpen[tank] != 1 || tank == View.GetShownTank()) return;
    // The second argument is capped at kTanks - 1, so it stays within the tank indexes even when
    // all tanks are owned.
    View.ShowRing(tank, std::min(Owned, CAquaTankView::kTanks - 1));
    SetScroll(tank);
}

bool CPopupFriendAqua::onTouchBegan(engine::Touch* touch, engine::InputEvent*) {
    if (touch != nullptr) View.Touch(touch->location());
    return true;
}

void CPopupFriendAqua::OnBackKey() {
    if (Busy == 0) Close();
}

// It goes at once, without shrinking; its result follows on the next frame, so that the back key
// that closed it does not also close the friends, which the result frees.
void CPopupFriendAqua::Close() {
    if (Closing) return;
    // Set before the delayed part runs, so a second tap or key press within the same frame cannot
    // post a second result.
    Closing = true;
    setVisible(false);
    setKeyInput(false);
    setTouchInput(false);
    run(engine::Call::create([this] {
        // Removal may release the last reference while this callback is still running, so the
        // popup is held until it ends.
        engine::Retained<CPopupFriendAqua> keep(this);
        PostResult(1);
        removeFromParent(true);
    }));
}

void CPopupFriendAqua::PopupFriendAquaNotification(engine::Object* value) {
    NotiMessage(value);
}

void CPopupFriendAqua::OnNotiCode(int code) {
    if (code == 1) {
        Busy = 0;
    } else if (code == 2) {
        Busy = 0;
        // The buttons come first because they recount Owned. The tank the player was looking at
        // stays the one shown.
        SetAquaBtn();
        SetScroll(View.GetShownTank());
    }
}

void CPopupFriendAqua::Pop_Noti(int textId) {
    // Busy halts update, so the fish stand still until the box answers with "1". If no box could
    // be made, no answer would come, and Busy is cleared again at once.
    Busy = 1;
    NotiMessage(engine::StringValue::create("0"));
    CPopupNoti* box = CPopupNoti::createScene();
    if (box == nullptr) {
        Busy = 0;
        return;
    }
    box->SetBKColor(Dim());
    box->SetCreate(kNotiName, kOpenerId, kNotiTag);
    box->SetMessage(textId);
    addChild(box, kPopupZ, kNotiTag);
}

void CPopupFriendAqua::CallNetwork(int code) {
    CPopupFrame::CallNetwork(code, kOpenerId);
}
