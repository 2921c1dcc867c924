#pragma once

#include <string>

#include "core/CPopupFrame.h"
#include "core/ServerRecords.h"

namespace engine {
class Button;
class CheckBox;
class Label;
class Node;
class Sprite;
class Widget;
}  // namespace engine

// One notice of the day, opened by the lobby for each notice due: its downloaded picture, or its
// text, an optional link behind the picture, and a box that hides the notice for the rest of the
// day (kept in the "close" file). A notice not fetched yet fetches its page here: the picture the
// page names, else the page's paragraph as text. Closing moves the lobby on to the next notice.
class CPopupWebview : public CPopupFrame {
public:
    static constexpr int kTag = 10040;
    static constexpr const char* kLayout = "Popup/Notice/webLayer.csb";

    // The paragraph of a notice page: the text between the first "<p>" and the "</p>" after it;
    // empty without both.
    static std::string ParagraphOf(const std::string& html);
    // Today's day number on the game clock: days since 1970.
    static long Today();

    static CPopupWebview* createScene() { return create(); }
    static CPopupWebview* create() { return CreatePopup<CPopupWebview>(); }

    bool init() override;
    const char* typeName() const override { return "CPopupWebview"; }
    void update(float dt) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void OnBackKey() override;
    void CloseEndAction(engine::Node* node) override;

    int IsShown() const { return Shown; }
    const std::string& GetTitle() const { return Title; }
    engine::Button* GetOkButton() const { return BtnOk; }
    engine::CheckBox* GetHideBox() const { return CBKor; }
    engine::Widget* GetPanel() const { return Panel; }
    engine::Label* GetTextLabel() const { return LabelText; }
    // The picture shown on the panel, or null.
    engine::Sprite* GetPicture() const { return Picture.get(); }

private:
    // The page fetch of a notice that has neither picture nor text yet.
    enum Fetch { kNone = 0, kPage = 1, kImage = 2 };

    // The queue entry this notice came from, or null when the queue changed under it.
    tagNotiData* Entry();
    void ShowPicture(engine::Sprite* picture);
    void ShowText(const std::string& text);
    void FetchStep();

    engine::Button* BtnOk = nullptr;
    engine::CheckBox* CBKor = nullptr;
    engine::Widget* Panel = nullptr;
    engine::Label* LabelText = nullptr;
    int Index = 0;
    std::string Title;
    std::string Url;
    std::string Link;
    std::string Text;
    engine::Retained<engine::Sprite> Picture;
    int Shown = 0;
    int FetchState = kNone;
};
