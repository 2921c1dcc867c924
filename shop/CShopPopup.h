#pragma once

#include <string>
#include <vector>

#include "core/CPopupFrame.h"
#include "shop/CTutorialOverlay.h"

namespace engine {
class Button;
class Node;
class ScrollView;
}  // namespace engine

// What the store, prize, quest and mail screens share: their children opened over them (a popup
// with the screen busy and paused until the child's "1"), the scrolled list of cells or rows, the
// tutorial overlay, and the notification handler that drops a paused list grown past all use.
class CShopPopup : public CPopupFrame {
public:
    // A paused list longer than this was never resumed: it is dropped, not resumed.
    static constexpr std::size_t kPausedLimit = 1000;
    // Grid buttons carry this plus their cell index.
    static constexpr int kCellTag = 3000;
    static constexpr int kNotiTag = 10027;

    const char* typeName() const override { return "CShopPopup"; }

    // The screen's own notification handler.
    void ShopNotification(engine::Object* value);

    // The message box with a text and a close kind, for this screen's own channel and `ownId`.
    void Pop_Noti(int textId, int closeKind, int ownId);
    // The message box on the screen's opener, answering the opener's channel with `ownId`: it stays
    // after the screen has gone.
    void Pop_NotiOnOpener(int textId, int ownId);
    void Pop_Tutorial();

    int GetCellCount() const { return static_cast<int>(Cells.size()); }
    engine::Node* GetCell(int i) const;
    engine::Button* GetGridButton(int i) const;
    engine::Node* GetContent() const { return Content; }
    engine::ScrollView* GetScrollView() const { return ScrollV; }
    const CTutorialOverlay& GetTutorial() const { return Tutorial; }

protected:
    // The handler on the screen's own channel.
    void ObserveShop(const std::string& name);
    // Busy, "0" to the handler, then the child over the screen with its dim and (opener name, id,
    // tag); a child that does not open frees the screen again. Null then.
    template <class P>
    P* OpenChild(const std::string& name, int openerId, int tag, int alpha = 180) {
        Busy = 1;
        PauseForChild();
        P* child = P::createScene();
        if (child == nullptr) {
            ChildFailed(tag);
            return nullptr;
        }
        child->SetBKColor(Dim(alpha));
        child->SetCreate(name, openerId, tag);
        addChild(child, kPopupZ, tag);
        return child;
    }

    // A new empty container of that size for the scroll view (the old one emptied and removed).
    void StartGrid(float width, float height);
    // The cell (or row) and its button join the container.
    void AddCell(engine::Node* cell, engine::Button* button);
    // The container into the scroll view, its bar off.
    void EndGrid();
    // The index of the first of the first `count` grid buttons that carries the sender's tag; -1
    // when none does.
    int ChosenCell(engine::RefCounted* sender, int count) const;

    engine::ScrollView* ScrollV = nullptr;
    engine::Node* Content = nullptr;  // held by the scroll view
    std::vector<engine::Node*> Cells;  // held by the content
    std::vector<engine::Button*> GridButtons;  // in cell order
    CTutorialOverlay Tutorial;

private:
    void PauseForChild();
    void ChildFailed(int tag);
};
