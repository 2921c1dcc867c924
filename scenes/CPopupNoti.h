#pragma once

#include "scenes/CNoticeBox.h"

// The common message box: one text of the text table and an OK. Closing it posts a result to the
// opener or sends the player on to the store, by its close kind:
//   0 "1"; 4 "4"; 6 "2";
//   1, 2, 3, 8, 9: CGlobalData::StoreTab 2, 0, 1, 3, 7 and the store opens over the opener;
//   any other kind posts nothing.
// Opened with an empty name it only shows its text.
class CPopupNoti : public CNoticeBox {
public:
    static CPopupNoti* createScene();
    static CPopupNoti* create() { return CreatePopup<CPopupNoti>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupNoti"; }

    // 2223..2227: the text of 2222, a line feed and the text of the id; 1264: its text with
    // CGlobalData::PearlAmount filled in; any other id its text (empty when the table lacks it).
    void SetMessage(int id);
    // What the close does (0 after init); set after SetMessage.
    void SetCloseKind(int kind) { CloseKind = kind; }
    int GetCloseKind() const { return CloseKind; }

    void CloseEndAction(engine::Node* node) override;

    int CloseKind = 0;

private:
    // The store opened on the opener (the box's parent) at the given store kind.
    void OpenStore(int storeTab);
};
