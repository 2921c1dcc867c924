#pragma once

#include <vector>

#include "shop/CShopPopup.h"

namespace engine {
class Button;
}

// The bait list: a row for each bait but the second (2001, 2003 to 2008) with its name, description,
// held count and equip button. A held bait is equipped and the list closes; one not held opens the
// store. Closing posts "3". Nothing in the game opens it.
class CPopupLureMount : public CShopPopup {
public:
    static constexpr int kTag = 10030;
    static constexpr const char* kLayout = "Popup/LureMount/LureLayer.csb";
    static constexpr const char* kNotiName = "LureMountNoti";
    static constexpr int kOpenerId = 3;
    static constexpr int kBaits = 8;
    static constexpr float kWidth = 330;
    static constexpr float kHeight = 511;

    struct Row {
        int bait = 0;  // r: the item is 2001 + r
        engine::Node* node = nullptr;
        engine::Button* button = nullptr;
    };

    static CPopupLureMount* createScene() { return create(); }
    static CPopupLureMount* create() { return CreatePopup<CPopupLureMount>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupLureMount"; }
    void update(float dt) override;
    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;
    // "LureMountNoti": "1" frees the list and sets the buttons again.
    void OnNotiCode(int code) override;

    void SetButton();
    void Pop_Store();
    void Pop_Noti(int textId) { CShopPopup::Pop_Noti(textId, 0, kOpenerId); }

    int GetRowCount() const { return static_cast<int>(Rows.size()); }
    const Row* GetRow(int k) const;
    engine::Button* GetExitButton() const { return BtnExit; }

private:
    void SetRows();
    void TutorialTouch(engine::RefCounted* sender);

    engine::Button* BtnExit = nullptr;
    std::vector<Row> Rows;
};
