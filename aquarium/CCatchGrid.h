#pragma once

#include <map>
#include <vector>

#include "core/CBasicUtil.h"
#include "core/Records.h"
#include "engine/base/Object.h"
#include "engine/ui/Widget.h"

namespace engine {
class Button;
class Layer;
class Node;
class ParticleSystem;
class ScrollView;
}  // namespace engine

// The tile grid of a multi-catch result (CPopupResultSpecial and the fish-net result alike): the
// run's catches (CGlobalData::ResultFish, in key order) as tiles cloned from the hidden template
// "Btn_Fish" into the scroll view "ScrollV_base", five a row from the top (CCatchRules), each with
// the catch's name, picture, grade and new-record mark, a sparkle for grades 6, 7 and 9, and the
// catches whose result is the jackpot kept apart for the popup's chain.
//
// The first build also counts every fish on its fish record (the tile's new-record mark is kept
// by the catch's key), and works out the totals (SellExp, SellGold, SellGp); a rebuild after a
// catch was kept or sold on its own shows the catches left with the marks they got, without
// counting them again.
//
// A press on a tile follows the finger: a drag of more than 10 up or down cancels it (the list
// scrolls instead), a release picks the tile.
class CCatchGrid {
public:
    static constexpr int kFirstTag = 3000;
    static constexpr float kDragCancel = 10;
    static constexpr float kTileScale = 0.8f;
    static constexpr const char* kSparkle = "Particle/reS/reS.plist";

    CCatchGrid() = default;
    CCatchGrid(const CCatchGrid&) = delete;
    CCatchGrid& operator=(const CCatchGrid&) = delete;

    // Builds the grid (an earlier one removed first) on the layout's root (the template) and base
    // panel (the scroll view). Returns the number of tiles.
    int Build(engine::Node* root, engine::Node* base, CBasicUtil& util, const CBasicUtil::TouchListener& listener);
    // What a touch on a tile does; returns true for a tile of the grid. A release on a tile gives
    // its catch's key in `picked` (0 otherwise).
    bool OnTouch(engine::RefCounted* sender, engine::TouchStage stage, int& picked);
    // Every sparkle back at its place on its tile.
    void PlaceSparkles();
    void Clear();

    // Jackpot catches of the last build by key (in key order).
    const std::map<int, tagFishData>& Jackpots() const { return JackpotMap; }
    // The catch's tile showed a new record.
    bool NewScoreOf(int key) const;
    int HasCounted() const { return Counted; }

    engine::ScrollView* GetScrollView() const { return Scroll; }
    engine::Layer* GetInner() const { return Inner.get(); }
    engine::Button* GetTemplate() const { return Template; }
    const std::vector<engine::Button*>& GetTiles() const { return Tiles; }
    const std::vector<engine::ParticleSystem*>& GetSparkles() const { return SparkleNodes; }
    // The key of tile i; 0 for none.
    int KeyOf(int index) const;

private:
    int IndexOf(engine::RefCounted* sender) const;
    void Cancel(engine::Button* tile);

    std::vector<engine::Button*> Tiles;                 // held by the inner layer
    std::vector<engine::ParticleSystem*> SparkleNodes;  // held by their tiles
    std::vector<int> Keys;
    engine::Retained<engine::Layer> Inner;  // also held by the scroll view
    engine::ScrollView* Scroll = nullptr;
    engine::Button* Template = nullptr;
    std::map<int, tagFishData> JackpotMap;
    std::map<int, bool> NewScore;
    int Counted = 0;
    int Pressed = -1;
    int PressedY = 0;
};
