#pragma once

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "core/CBasicUtil.h"
#include "core/Records.h"
#include "engine/base/Geometry.h"

namespace engine {
class Button;
class GridSurface;
class ImageView;
class Node;
class ScrollView;
}  // namespace engine

// The aquarium's tank view: what the player's aquarium (CAquarium) and a friend's aquarium show
// alike, so that both screens hold one of these and keep only their own buttons, counters and
// rules.
//
// What it builds on its owner (a colour layer that takes one touch at a time), by Open():
//   - the background "MainIcon/Aquarium/AquaScene.csb" inside a grid surface at z 0, which a
//     touch ripples (3 s, grid 30 x 20, radius 200, 5 waves, amplitude 5, five times over);
//   - the main layer "MainIcon/Aquarium/AquaLayer.csb" at z 10, its timeline played once;
//   - the swim layer: a grid surface over the whole window (0, 0, 800, 480) holding the swimming
//     fish, rippling for ever (5 s, grid 30 x 20, centre (400, 240), radius 800, 5 waves,
//     amplitude 5).
//
// And what it drives (each a call of the owner's, with the owner's own data):
//   - the tank buttons "Btn_A1".."Btn_A10" of "Panel_1": which show, their "Label_count"
//     ("%02d/10"), their lock "Spr_lock", and the ring "Image_round" that turns round the shown
//     tank (SetTankButtons, ShowRing);
//   - the rows of the shown tank in "ScrollV_fish", cloned from the hidden template "Image_box":
//     104 high, the first at the top (ShowTank), refreshed every update (RefreshRows);
//   - one swimming fish per row: it swims to a point drawn in the half it heads into, in 2 to 5
//     whole seconds, turns back when it gets there (SwimUpdate) or when a touch lands on it
//     (Touch), at the scale its size gives;
//   - the slide of "Panel_1" by "Btn_InOut" between its two places (SlidePanel).
//
// The owner keeps the data (which tanks are owned, the fish lists) and tells the view which
// tank it shows; the view keeps only the nodes it made. Random draws come from the engine's
// shared generator, in this order: a new fish's start x (0..705) and y (0..480), then each target's
// x, y and seconds.
class CAquaTankView {
public:
    static constexpr const char* kSceneLayout = "MainIcon/Aquarium/AquaScene.csb";
    static constexpr const char* kLayerLayout = "MainIcon/Aquarium/AquaLayer.csb";
    static constexpr int kTanks = 10;
    static constexpr int kLayerZ = 10;
    // A row's "Btn_Sel" carries this plus its row index.
    static constexpr int kRowTag = 3000;
    // Where fish swim: x 0..705 (the rest lies under the panel), y 0..480; the middle at 350.
    static constexpr int kSwimRight = 705;
    static constexpr int kSwimTop = 480;
    static constexpr int kSwimMiddle = 350;
    static constexpr int kFacingFrom = 401;  // a fish starting left of this heads right
    static constexpr float kPanelSlide = 0.3f;
    static constexpr float kTouchTurn = 0.5f;

    // How the rows of a tank are made.
    struct RowStyle {
        bool selectable = true;              // "Btn_Sel" shown and wired (a friend's rows hide it)
        CBasicUtil::TouchListener listener;  // for "Btn_Sel"
    };

    CAquaTankView() = default;
    CAquaTankView(const CAquaTankView&) = delete;
    CAquaTankView& operator=(const CAquaTankView&) = delete;
    ~CAquaTankView();

    // Loads the background, the main layer and the swim layer onto the owner (above) and finds
    // the panel, the tank buttons (wired to `listener`), their rings, the row template (hidden)
    // and the list. `onLastFrame` runs at the main layer's last frame. False when a layout does
    // not load.
    bool Open(engine::Node* owner, CBasicUtil& util, const CBasicUtil::TouchListener& listener,
              std::function<void()> onLastFrame);

    // ---- Tank buttons --------------------------------------------------------------------------
    // Buttons 0..shown-1 show, the others are hidden. Every owned tank of them shows its count and
    // no lock, and its ring turns while it is the shown tank (hidden otherwise); a button of a
    // tank not owned keeps the layout's look.
    void SetTankButtons(const int (&open)[kTanks], const std::list<tagFishData> (&tanks)[kTanks], int shown);
    // The rings of buttons 0..upTo hidden and stopped, then tank's ring shown and turning (one turn
    // a second).
    void ShowRing(int tank, int upTo);
    // The index of the tank button that is the sender; -1 for any other.
    int TankButtonIndex(engine::RefCounted* sender) const;
    engine::Button* GetTankButton(int tank) const;
    engine::Node* GetRing(int tank) const;

    // ---- Rows and swimming fish ----------------------------------------------------------------
    // Removes the rows and fish of the tank shown before, then makes one row and one fish for each
    // fish of the list (in list order) and jumps the list to its top.
    void ShowTank(int tank, const std::list<tagFishData>& fish, const RowStyle& style);
    // Removes every row and fish (the shown tank stays the same).
    void ClearTank();
    // Every row writes again its food gauge, size and bonus mark, and its fish takes the scale of
    // its size (row i is fish i of the list; rows beyond the list are left as they are).
    void RefreshRows(const std::list<tagFishData>& fish);
    // Every fish standing exactly at its target turns back and swims to a new one.
    void SwimUpdate();
    // A touch at a point of the window: every fish under it turns back and darts to a new target
    // in 0.5 s, then the background ripples from the point.
    void Touch(engine::Vec2 world);
    // The index of the row whose "Btn_Sel" is the sender; -1 for any other.
    int RowIndex(engine::RefCounted* sender) const;

    int GetShownTank() const { return Shown; }
    int GetRowCount() const { return static_cast<int>(Rows.size()); }
    engine::Node* GetRow(int i) const;
    engine::Button* GetRowButton(int i) const;
    const std::list<tagAquaFish>& GetFish() const { return Fish; }
    engine::ScrollView* GetList() const { return List; }
    engine::Node* GetInner() const { return Inner; }

    // ---- The panel -----------------------------------------------------------------------------
    // "Panel_1" moves in 0.3 s to outX while the panel state is 0 (in), to inX while it is 1; at
    // the end of the move the state toggles and "Btn_InOut" is flipped exactly while it is 0.
    void SlidePanel(float outX, float inX);
    int GetPanelState() const { return PanelState; }
    void SetPanelState(int state) { PanelState = state; }

    // ---- What the rows show (also the popups') -------------------------------------------------
    // The fish's name of the fish table by code (the fish's own when the table lacks it).
    static std::string FishName(const tagFishData& fish);
    static std::string FishPicture(int imageNum);
    static std::string GradePicture(int grade);
    // A picture of the sprite cache on an image view or a sprite; nothing for a name it lacks.
    static void SetPicture(engine::Node* node, const std::string& frame);
    // The label's text; nothing when the node is no label.
    static void SetText(engine::Node* node, const std::string& text);
    // A number with a comma before every group of three digits.
    static std::string Money(int value);

    engine::Node* GetOwner() const { return Owner; }
    engine::GridSurface* GetBackground() const { return Background; }
    engine::GridSurface* GetSwimLayer() const { return SwimLayer; }
    engine::Node* GetSceneRoot() const { return SceneRoot; }
    engine::Node* GetLayerRoot() const { return LayerRoot; }
    engine::Node* GetPanel() const { return Panel; }
    engine::Button* GetInOutButton() const { return BtnInOut; }

private:
    void AddFish(const tagFishData& fish);
    // A new target in the half the fish heads into, and the swim there in `seconds` (drawn 2..5
    // when 0).
    void SwimTo(tagAquaFish& fish, float seconds);
    void FillRow(engine::Node* row, const tagFishData& fish);

    engine::Node* Owner = nullptr;
    engine::GridSurface* Background = nullptr;  // held by the owner
    engine::Node* SceneRoot = nullptr;          // held by the background
    engine::Node* LayerRoot = nullptr;          // held by the owner
    engine::GridSurface* SwimLayer = nullptr;   // held by the owner
    engine::Node* Panel = nullptr;
    engine::Button* BtnInOut = nullptr;
    engine::Button* TankButtons[kTanks] = {};
    engine::Node* Rings[kTanks] = {};
    engine::Node* RowTemplate = nullptr;
    engine::ScrollView* List = nullptr;
    engine::Node* Inner = nullptr;    // held by the list
    std::vector<engine::Node*> Rows;  // held by the inner layer
    std::vector<engine::Button*> RowButtons;
    std::list<tagAquaFish> Fish;  // their images held by the swim layer
    int Shown = 0;
    int PanelState = 0;
};
