#pragma once

#include <vector>

#include "core/CPopupFrame.h"

namespace engine {
class Button;
class Label;
class Node;
class ScrollView;
}  // namespace engine

// The page of records: ten counters of the player's saved "record" object, each under its title,
// the values in one column just right of the widest title. Opened by the inventory; closing posts
// "1".
class CPopupInfoDetail : public CPopupFrame {
public:
    static constexpr int kTag = 10061;
    // The tag of the hub's other opener of it, which nothing calls.
    static constexpr int kDetailTag = 10069;
    static constexpr const char* kLayout = "Popup/Inven/DetailLayer.csb";
    static constexpr int kRows = 10;
    static constexpr float kWidth = 550;
    static constexpr float kHeight = 300;

    struct Record {
        int titleText;
        int value;
    };
    // The ten rows in order, from the game state.
    static std::vector<Record> Records();

    static CPopupInfoDetail* createScene() { return create(); }
    static CPopupInfoDetail* create() { return CreatePopup<CPopupInfoDetail>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupInfoDetail"; }
    void boingEndAction(engine::Node* node) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;

    void SetRows();

    engine::Button* GetExitButton() const { return BtnExit; }
    // Row i's title and value labels (null before the rows are built).
    engine::Label* GetTitle(int i) const;
    engine::Label* GetValue(int i) const;
    float GetValueColumn() const { return ValueColumn; }

private:
    engine::Button* BtnExit = nullptr;
    engine::ScrollView* ScrollV = nullptr;
    engine::Label* TextTemplate = nullptr;   // "Label_Text1": the titles
    engine::Label* TitleTemplate = nullptr;  // "Label_Title1": the values
    engine::Node* Content = nullptr;         // held by the scroll view
    std::vector<engine::Label*> Titles;
    std::vector<engine::Label*> Values;
    float ValueColumn = 0;
};
