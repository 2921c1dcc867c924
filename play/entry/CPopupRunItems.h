#pragma once

#include <vector>

#include "play/frame/CPlayPopup.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

// What the run item pickers share: the layout with its start button and the ticket count, the
// store over the picker for an item that is not held (and its "1" back), the request that takes
// the chosen items on the server (111), and "6" to the scene once they are taken. There is no
// close button and the back key does nothing: the only way on is the start button.
class CPopupRunItems : public CPlayPopup {
public:
    static constexpr int kTicket = 1141;
    static constexpr int kItemsRequest = 111;
    static constexpr int kStoreTab = 1;

    bool init() override;
    void update(float dt) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void boingEndAction(engine::Node* node) override;
    void OnNotiCode(int code) override;
    // Posts "6" to the scene and goes.
    void CloseEndAction(engine::Node* node) override;

    // The store over the picker on the store kind.
    void Pop_Store(int tab);
    // "Btn_start": the choice into RunItems and NetItems, then request 111 (or on at once).
    void Start();

    engine::Button* GetStartButton() const { return BtnStart; }

protected:
    struct Setup {
        const char* layout;
        const char* notiName;
        int openerId;
    };
    explicit CPopupRunItems(const Setup& setup) : Own(setup) {}

    // The picker's own widgets, found after the frame's.
    virtual void InitItems() = 0;
    // The counts shown, refreshed every 0.1 s while the picker is idle.
    virtual void ShowCounts() = 0;
    // The picker's own buttons.
    virtual void OnItemTouch(engine::RefCounted* sender) = 0;
    // The chosen item ids in order, each taken once; RunItems written.
    virtual std::vector<int> Choose() = 0;
    // What the chosen items count towards (Catch); nothing by default.
    virtual void CountChosen(int id) { (void)id; }
    // Request 111 also with nothing chosen.
    virtual bool RequestsWithoutItems() const { return false; }
    // "Label_name" of an item's panel from the item table.
    void ShowItemName(engine::Node* panel, int id);

    engine::Button* BtnStart = nullptr;
    engine::Label* LabelTickets = nullptr;

private:
    Setup Own;
};
