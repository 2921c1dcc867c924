#pragma once

#include "scenes/CNoticeBox.h"

// The box the network layer opens on itself when a request fails: one text of the text table
// with the error code. Closing it hands control back to the network layer (ClosePopup(0)), which
// retries or ends the job, or, in mode 99, ends the application.
//
// The network layer opens it with no dim of its own, an empty name and its own opener id:
//     box->SetBKColor(CPopupFrame::Dim(0));
//     box->SetCreate("", 16, CPopupNetErr::kTag);
//     box->SetMessage(1140, 1);
//     addChild(box, CPopupFrame::kPopupZ, CPopupNetErr::kTag);
class CPopupNetErr : public CNoticeBox {
public:
    // Modes: 99 ends the application; 1 the box also removes itself; any other stays until the
    // network layer goes.
    static constexpr int kModeEndApp = 99;
    static constexpr int kModeRemove = 1;
    // The text shown without the code.
    static constexpr int kTextWithoutCode = 1248;
    // A nickname the server refused as taken: said in words, so no code either.
    static constexpr int kNameTakenText = 1852;

    // Null when the layout does not load.
    static CPopupNetErr* createScene();
    static CPopupNetErr* create() { return CreatePopup<CPopupNetErr>(); }

    // The same box as the message box, standing still.
    bool init() override { return InitNotice(false); }
    const char* typeName() const override { return "CPopupNetErr"; }

    // The text of the id, a blank and CGlobalData::NetErrCode (1248: the text alone); the mode
    // decides what a close does.
    void SetMessage(int id, int mode);
    int GetMode() const { return Mode; }

    void CloseEndAction(engine::Node* node) override;

private:
    int Mode = 0;
};
