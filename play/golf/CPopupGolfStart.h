#pragma once

#include "play/frame/CPlayPopup.h"
#include "play/golf/GolfRules.h"

namespace engine {
class Button;
class DigitLabel;
class Label;
}  // namespace engine

// The golf start over the lobby: four courses in a row, each with its start price in general
// tickets (1, 2, 3, 5), its reward line (the last hole's reward times the play type), its tries and
// the lamps of the play types it has open; the type bar switches every row that has a type open to
// it. A course opens once the one before it is cleared, and a play type once the type before it
// was cleared on that course. A start writes the choice, counts the entry and runs request 102,
// which takes the tickets on the server; its "50" changes to the golf scene. Too few tickets open
// the store over the popup. The cross and the back key (not while busy or in a tutorial) close it
// with "1".
class CPopupGolfStart : public CPlayPopup {
public:
    static constexpr int kTag = 10083;
    static constexpr const char* kLayout = "GamePlay/Golf/ModeLayer.csb";
    static constexpr const char* kNotiName = "PopupGolfStartNoti";
    static constexpr int kOpenerId = 75;
    static constexpr int kStartRequest = 102;
    static constexpr int kUnlimitedText = 2188;
    static constexpr int kGolfState = 7;

    static CPopupGolfStart* createScene() { return create(); }
    static CPopupGolfStart* create() { return CreatePopup<CPopupGolfStart>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupGolfStart"; }
    void update(float dt) override;
    // Every row's lock, lamps, reward, tries and start button, written anew.
    void SetScreen();
    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void OnNotiCode(int code) override;
    void PopupGolfStartNotification(engine::Object* value) { NotiMessage(value); }
    // Posts "1" to the lobby and goes.
    void CloseEndAction(engine::Node* node) override;
    void Pop_Store();

    // A start button of row k.
    void StartCourse(int row);
    // A type button.
    void ChooseType(int playType);

    struct Row {
        engine::Node* node = nullptr;               // "Image_mode1" .. "Image_mode4"
        engine::Button* go[Golf::kPlayTypes] = {};  // "Btn_go", "Btn_goPro", "Btn_goHC"
        engine::Label* price[Golf::kPlayTypes] = {};
        engine::Label* cost = nullptr;    // "Image_bar1/Label_count1"
        engine::Label* reward = nullptr;  // "Image_bar2/Label_count"
        engine::Label* tries = nullptr;   // "Image_bar3/Label_count1"
        engine::Node* lampOn[Golf::kPlayTypes] = {};
        engine::Node* lampOff[Golf::kPlayTypes] = {};
        engine::Node* lock = nullptr;
    };
    const Row& GetRow(int k) const { return Rows[k]; }
    int GetRowType(int k) const { return RowTypes[k]; }
    engine::Button* GetExitButton() const { return BtnExit; }
    engine::Button* GetStoreButton() const { return BtnPearl; }
    engine::Button* GetTypeButton(int t) const {
        return t >= 0 && t < Golf::kPlayTypes ? BtnTypes[t] : nullptr;
    }
    engine::DigitLabel* GetTicketLabel() const { return LabelTickets; }

private:
    void ShowTickets();

    Row Rows[Golf::kCourses];
    int RowTypes[Golf::kCourses] = {};
    engine::Button* BtnExit = nullptr;
    engine::Button* BtnPearl = nullptr;
    engine::Button* BtnTypes[Golf::kPlayTypes] = {};
    engine::DigitLabel* LabelTickets = nullptr;
};
