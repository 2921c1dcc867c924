#pragma once

#include <string>

#include "shop/CShopPopup.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

// What the two GP logs share: a read-only list of the last GP earned or used (newest first), built
// when the popup has popped in, and the cross. Nothing posts to them, so they stay busy and the back
// key never closes them.
class CGPLogList : public CShopPopup {
public:
    static constexpr float kRowPitch = 73;
    static constexpr float kMinHeight = 360;
    static constexpr float kWidth = 550;

    const char* typeName() const override { return "CGPLogList"; }
    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;

    void SetScroll();
    engine::Button* GetExitButton() const { return BtnExit; }

protected:
    bool InitList(const char* layout, const char* notiName);
    virtual int RowCount() const = 0;
    virtual void FillRow(engine::Node* row, int i) = 0;
    // A label of the row takes the text.
    static void SetLabel(engine::Node* row, const char* name, const std::string& text);
    static std::string Text(int id);

    engine::Button* BtnExit = nullptr;
};
