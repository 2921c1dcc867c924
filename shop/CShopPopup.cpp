/*
 * Handles a screen's child popups and its scrolled grid. Opening a child sends "0" through
 * NotiMessage, and a "1" undoes that when the child closes or fails to open. A grid is built by
 * StartGrid, then AddCell for each entry, then EndGrid, and ChosenCell later turns a touched
 * button back into its index.
 */
#include "shop/CShopPopup.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/StringValue.h"
#include "engine/scene/Notifications.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "scenes/CPopupNoti.h"

void CShopPopup::ObserveShop(const std::string& name) {
    NotiName = name;
    engine::Notifications::instance().observe(this, engine::handler(&CShopPopup::ShopNotification), name);
}

void CShopPopup::ShopNotification(engine::Object* value) {
    // Checked before NotiMessage, so an overgrown list is gone before the message can resume it:
    // 1000 entries are kept, 1001 are dropped.
    if (KeptTargets.Count() > kPausedLimit) KeptTargets.Drop();
    NotiMessage(value);
}

void CShopPopup::PauseForChild() {
    NotiMessage(engine::StringValue::create("0"));
}

void CShopPopup::ChildFailed(int tag) {
    engine::writeLog("%s: popup %d did not open", typeName(), tag);
    // With no child to post the closing "1", the screen sends it to itself to undo the "0" of
    // PauseForChild.
    NotiMessage(engine::StringValue::create("1"));
}

void CShopPopup::Pop_Noti(int textId, int closeKind, int ownId) {
    // The box answers on NotiName, so ObserveShop must have run first.
    CPopupNoti* box = OpenChild<CPopupNoti>(NotiName, ownId, kNotiTag);
    if (box == nullptr) return;
    box->SetMessage(textId);
    box->SetCloseKind(closeKind);
}

void CShopPopup::Pop_NotiOnOpener(int textId, int ownId) {
    // Unlike Pop_Noti, this neither pauses the screen nor sets Busy, as the box belongs to the
    // opener.
    engine::Node* opener = parent();
    if (opener == nullptr) return;
    CPopupNoti* box = CPopupNoti::createScene();
    if (box == nullptr) return;
    box->SetBKColor(Dim());
    box->SetCreate(OpenerName, ownId, kNotiTag);
    box->SetMessage(textId);
    opener->addChild(box, kPopupZ, kNotiTag);
}

void CShopPopup::Pop_Tutorial() {
    Tutorial.Show(this, BasicUtil, Listener());
}

engine::Node* CShopPopup::GetCell(int i) const {
    return i >= 0 && i < static_cast<int>(Cells.size()) ? Cells[static_cast<std::size_t>(i)] : nullptr;
}

engine::Button* CShopPopup::GetGridButton(int i) const {
    return i >= 0 && i < static_cast<int>(GridButtons.size()) ? GridButtons[static_cast<std::size_t>(i)]
                                                              : nullptr;
}

void CShopPopup::StartGrid(float width, float height) {
    if (Content != nullptr) {
        Content->removeAllChildren(true);
        Content->removeFromParent(true);
        Content = nullptr;
    }
    // The cells were held by the old content, so these raw pointers must go with it.
    Cells.clear();
    GridButtons.clear();
    if (ScrollV == nullptr) return;
    Content = engine::Node::create();
    Content->setSize(width, height);
    ScrollV->setInnerSize(width, height);
}

void CShopPopup::AddCell(engine::Node* cell, engine::Button* button) {
    if (Content == nullptr || cell == nullptr) return;
    Cells.push_back(cell);
    // A null button is stored too, which keeps both lists on the same index; ChosenCell skips it.
    GridButtons.push_back(button);
    Content->addChild(cell);
}

void CShopPopup::EndGrid() {
    if (ScrollV == nullptr || Content == nullptr) return;
    ScrollV->setScrollBarVisible(false);
    ScrollV->addChild(Content);
}

int CShopPopup::ChosenCell(engine::RefCounted* sender, int count) const {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) return -1;
    const int n = std::min(count, static_cast<int>(GridButtons.size()));
    for (int i = 0; i < n; ++i) {
        const engine::Button* button = GridButtons[static_cast<std::size_t>(i)];
        // Compares tags, not pointers: with tags of kCellTag plus index, a sender tagged 3002
        // gives 2.
        if (button != nullptr && button->tag() == node->tag()) return i;
    }
    return -1;
}
