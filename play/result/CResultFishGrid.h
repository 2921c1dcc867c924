#pragma once

#include <vector>

#include "core/CBasicUtil.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/ui/Widget.h"

namespace engine {
class Button;
class Layer;
class Node;
class ParticleSystem;
class ScrollView;
}  // namespace engine

// How a result popup's fish grid differs from the others'.
struct FishGridSpec {
    int cells;        // the cell (and sparkle) slots of the popup: 100 Bomb, 50 Reefstorm
    float firstX;     // x of the first cell of a row: 85 in the final results, 75 in the stage results
    float minHeight;  // the container's least height: 240 in the final results, 290 in the stage results
};

// The fish a cleared Bomb or Reefstorm stage yielded (ResultFish, RunCatchCount of them), shown in
// the result popups' scroll view "ScrollV_base" as cells cloned from the hidden template button
// "Btn_Fish": five a row from the top, each with the fish's name, picture and grade, and a sparkle
// for the grades 6, 7 and 9. The cells take no action: a press is always cancelled (a drag of the
// list by more than 10 while one is held, or the release), so that the list scrolls freely under a
// finger. The popup holds one grid, builds it in init (Build) and passes every touch of its
// listener to OnTouch first.
class CResultFishGrid {
public:
    static constexpr int kPerRow = 5;
    static constexpr float kCellStep = 146.0f;
    static constexpr float kRowHeight = 96.0f;
    static constexpr float kWidth = 750.0f;
    static constexpr int kFirstTag = 3000;
    static constexpr float kDragCancel = 10.0f;
    static constexpr float kCellScale = 0.8f;  // a cell's scale, also after a cancelled press
    static constexpr const char* kSparkle = "Particle/reS/reS.plist";

    CResultFishGrid() = default;
    CResultFishGrid(const CResultFishGrid&) = delete;
    CResultFishGrid& operator=(const CResultFishGrid&) = delete;

    // The container's height for a number of fish: 96 a row begun, at least minHeight.
    static float Height(int fishCount, float minHeight);
    // Where cell i sits in a container of that height: five a row, rows from the top.
    static engine::Vec2 CellPosition(int index, float height, float firstX);
    // 1 when a fish of the grade sparkles (6, 7, 9).
    static bool Sparkles(int grade);

    // Builds the grid from CGlobalData's ResultFish and RunCatchCount: the template "Btn_Fish"
    // (under the root) wired to the listener and hidden, the scroll view "ScrollV_base" (under the
    // base panel) given a container of 750 x Height, filled and jumped to its top. An earlier grid
    // is removed first. Returns the number of cells shown.
    int Build(engine::Node* root, engine::Node* base, const FishGridSpec& spec, CBasicUtil& util,
              const CBasicUtil::TouchListener& listener);
    // A touch on a cell: began keeps the cell and its world y, moved cancels the press once the cell
    // has moved more than 10 from there, ended cancels it; each cancel leaves the cell at scale 0.8.
    // True when the sender is a cell of the grid.
    bool OnTouch(engine::RefCounted* sender, engine::TouchStage stage);
    // Removes the cells from the container (with clean-up) and forgets them.
    void Clear();

    engine::ScrollView* GetScrollView() const { return Scroll; }
    engine::Layer* GetContainer() const { return Container.get(); }
    engine::Button* GetTemplate() const { return Template; }
    const std::vector<engine::Button*>& GetCells() const { return Cells; }
    const std::vector<engine::ParticleSystem*>& GetSparkles() const { return SparkleNodes; }
    int GetPressedIndex() const { return PressedIndex; }

private:
    void Cancel(engine::Button* cell);
    int IndexOf(engine::RefCounted* sender) const;

    std::vector<engine::Button*> Cells;                 // held by the container
    std::vector<engine::ParticleSystem*> SparkleNodes;  // held by their cells
    engine::Retained<engine::Layer> Container;          // also held by the scroll view
    engine::ScrollView* Scroll = nullptr;
    engine::Button* Template = nullptr;
    int PressedIndex = -1;
    int PressedY = 0;
};
