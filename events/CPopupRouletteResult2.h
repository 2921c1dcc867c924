#pragma once

#include "shop/CShopPopup.h"

namespace engine {
class Button;
class ImageView;
class Label;
class Node;
}  // namespace engine

// The ten-prize display: the first ten results of a draw (CGlobalData::DrawnPrizes), each its
// name, icon and count; rows the draw did not fill are hidden. Closing it calls the premium
// roulette's ResultData() when that opened it, and posts nothing for any opener.
class CPopupRouletteResult2 : public CShopPopup {
public:
    static constexpr int kTag = 10010;
    static constexpr const char* kLayout = "MainIcon/Roulette/1.8RulResultLayer.csb";
    static constexpr const char* kNotiName = "PRResultNoti";
    static constexpr int kOpenerId = 47;
    static constexpr int kRows = 10;
    static constexpr int kPremiumRoulette = 10;

    static CPopupRouletteResult2* createScene() { return create(); }
    static CPopupRouletteResult2* create() { return CreatePopup<CPopupRouletteResult2>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupRouletteResult2"; }
    // The rows from the draw's results, then the normal grade's overlay and sound.
    void SetRouletteInit();
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;
    void OnNotiCode(int code) override;
    // Nothing calls it: busy off and close.
    void CloseNetEnd() override;
    void CallNetwork(int code);
    void Pop_Noti(int textId) { CShopPopup::Pop_Noti(textId, 0, kOpenerId); }

    // Row n (1 to 10): its name, icon and count.
    engine::Label* GetName(int n) const;
    engine::ImageView* GetIcon(int n) const;
    engine::Label* GetCountLabel(int n) const;
    engine::Node* GetOverlay() const { return Overlay; }
    engine::Button* GetOkButton() const { return BtnOk; }

private:
    engine::Button* BtnOk = nullptr;
    engine::Button* BtnExit = nullptr;
    engine::Label* Names[kRows] = {};
    engine::ImageView* Icons[kRows] = {};
    engine::Label* Counts[kRows] = {};
    engine::Node* Overlay = nullptr;  // held by the display
};
