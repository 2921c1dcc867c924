/*
 * Turns the run's catches into a scrolling sheet of tiles and tells the popup which catch a touch
 * picks. A build empties the old tiles, works out the totals, counts the fish records if that has
 * not been done yet, and then clones one tile per catch in key order. Tiles, SparkleNodes and Keys
 * are filled in step, so one index stands for the same catch in all three. A touch goes the other
 * way: the sender gives the index, and the index gives the key.
 */
#include "aquarium/CCatchGrid.h"

#include <algorithm>
#include <cmath>

#include "aquarium/CAquaTankView.h"
#include "aquarium/CCatchRules.h"
#include "core/CGlobalData.h"
#include "engine/base/Log.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace {

const engine::Vec2 kSparklePlace(87, 55);

void SetShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

// The three lists are emptied together with the inner layer, because their raw pointers would
// dangle once its children are gone. NewScore and Counted stay, so a rebuild still knows the marks
// and does not count again.
void CCatchGrid::Clear() {
    if (Inner) Inner->removeAllChildren(true);
    Tiles.clear();
    SparkleNodes.clear();
    Keys.clear();
    Pressed = -1;
}

int CCatchGrid::Build(engine::Node* root, engine::Node* base, CBasicUtil& util,
                      const CBasicUtil::TouchListener& listener) {
    Clear();
    CGlobalData& g = *CGlobalData::G_Data();
    Scroll = base ? dynamic_cast<engine::ScrollView*>(base->childByName("ScrollV_base")) : nullptr;
    Template = util.KvButton(root, "Btn_Fish", listener);
    if (Template) Template->setVisible(false);

    // The totals and the records cover every catch, also any beyond the tiles a grid has room for.
    const CCatchRules::Totals totals = CCatchRules::Sum(g.ResultFish);
    // Written before the check for the scroll view and template, so the totals are right even when
    // no tile can be built.
    g.Encrypt->SetValue(&g.SellExp, totals.exp);
    g.Encrypt->SetValue(&g.SellGold, totals.gold);
    g.Encrypt->SetValue(&g.SellGp, totals.gp);
    // Guards the records for the life of this object: a second pass would raise each total count
    // again for the same fish.
    if (!Counted) {
        const std::vector<bool> may = CCatchRules::MaySetRecord(g.ResultFish);
        const int today = util.GetDay();
        std::size_t i = 0;
        for (const auto& [key, fish] : g.ResultFish) {
            bool best = false;
            if (CCatchRules::IsFish(fish.grade)) {
                // A fish whose code has no record yet is left uncounted and gets no mark; no
                // record is created here.
                auto record = g.FishRecord.find(fish.code);
                if (record != g.FishRecord.end())
                    best = CCatchRules::CountOnRecord(record->second, fish.size, today, may[i]);
            }
            NewScore[key] = best;
            // Has to advance for catches that are not fish too, since MaySetRecord gives one flag
            // per map entry and a skipped step would shift the flags of all later catches.
            ++i;
        }
        Counted = 1;
    }
    // Taken afresh from the catches left, so one kept or sold since the last build drops out.
    JackpotMap.clear();
    for (const auto& [key, fish] : g.ResultFish) {
        if (CCatchRules::EffectOf(g, fish.code) == 3) JackpotMap[key] = fish;
    }

    if (Scroll == nullptr || Template == nullptr) {
        engine::writeLog("CCatchGrid: no \"ScrollV_base\" or \"Btn_Fish\" to build on");
        return 0;
    }
    const int n = std::min(static_cast<int>(g.ResultFish.size()), CCatchRules::kMaxTiles);
    const float height = CCatchRules::GridHeight(n);
    // Clear only emptied the old layer. It must also leave the scroll view, or each rebuild would
    // stack another layer there.
    if (Inner) Inner->removeFromParent(true);
    Inner = engine::Layer::create();
    Inner->setSize(CCatchRules::kWidth, height);
    Scroll->setInnerSize(CCatchRules::kWidth, height);

    int i = 0;
    for (const auto& [key, fish] : g.ResultFish) {
        if (i >= n) break;
        auto* tile = dynamic_cast<engine::Button*>(Template->clone());
        // Ends the build early with the tiles made so far; the return value counts those, not n.
        if (tile == nullptr) break;
        // Uses the same height the inner layer was given, since rows are measured down from its
        // top edge.
        tile->setPosition(CCatchRules::TilePosition(i, height));
        tile->setTag(kFirstTag + i);
        // Leaves the touch open to the scroll view as well, so that a drag which starts on a tile
        // can still move the list.
        tile->setConsumesTouches(false);
        tile->setScale(kTileScale);
        if (engine::Node* face = tile->childByName("Image_btn")) {
            CAquaTankView::SetText(face->childByName("Label_fish"), CAquaTankView::FishName(fish));
            CAquaTankView::SetPicture(face->childByName("Image_Fish"), CAquaTankView::FishPicture(fish.imageNum));
            engine::Node* rank = face->childByName("Image_Rank");
            if (CCatchRules::IsFish(fish.grade)) {
                CAquaTankView::SetPicture(rank, CAquaTankView::GradePicture(fish.grade));
                SetShown(rank, true);
            } else {
                SetShown(rank, false);
            }
            SetShown(face->childByName("Image_Newscore"), NewScoreOf(key));
        }
        engine::ParticleSystem* sparkle = nullptr;
        if (CCatchRules::Sparkles(fish.grade)) {
            sparkle = engine::ParticleSystem::load(kSparkle);
            if (sparkle) {
                sparkle->setPosition(kSparklePlace);
                sparkle->setScale(0.8f);
                tile->addChild(sparkle);
            }
        }
        tile->setVisible(true);
        Inner->addChild(tile);
        Tiles.push_back(tile);
        // Pushed even when null, to keep the index in line with Tiles and Keys.
        SparkleNodes.push_back(sparkle);
        Keys.push_back(key);
        ++i;
    }
    Scroll->setScrollBarVisible(false);
    Scroll->addChild(Inner.get());
    Scroll->snapToTop();
    return i;
}

bool CCatchGrid::NewScoreOf(int key) const {
    const auto found = NewScore.find(key);
    return found != NewScore.end() && found->second;
}

// Keys of the run start at 1, so 0 is free to mean no catch, and the popup opens one only for a
// key above 0.
int CCatchGrid::KeyOf(int index) const {
    return index >= 0 && index < static_cast<int>(Keys.size()) ? Keys[static_cast<std::size_t>(index)] : 0;
}

void CCatchGrid::PlaceSparkles() {
    for (engine::ParticleSystem* sparkle : SparkleNodes)
        if (sparkle) sparkle->setPosition(kSparklePlace);
}

int CCatchGrid::IndexOf(engine::RefCounted* sender) const {
    for (std::size_t i = 0; i < Tiles.size(); ++i)
        if (Tiles[i] != nullptr && Tiles[i] == sender) return static_cast<int>(i);
    return -1;
}

void CCatchGrid::Cancel(engine::Button* tile) {
    tile->TouchCencel();
    tile->setScale(kTileScale);
}

// Only one press is followed at a time, in Pressed and PressedY. A sender that is not a tile
// returns false with `picked` at 0, which lets the popup try its buttons next.
bool CCatchGrid::OnTouch(engine::RefCounted* sender, engine::TouchStage stage, int& picked) {
    picked = 0;
    const int index = IndexOf(sender);
    if (index < 0) return false;
    engine::Button* tile = Tiles[static_cast<std::size_t>(index)];
    // A tile's own position stays fixed inside the inner layer while the list scrolls, so the
    // movement shows only in world coordinates.
    auto worldY = [tile] {
        engine::Node* parent = tile->parent();
        return static_cast<int>(parent ? parent->toWorld(tile->position()).y : tile->position().y);
    };
    switch (stage) {
        case engine::TouchStage::Began:
            Pressed = index;
            PressedY = worldY();
            break;
        case engine::TouchStage::Moved:
            // Compares whole units and must exceed the limit: a tile that went from 300 to 310 is
            // still pressed, at 311 it is cancelled.
            if (Pressed == index && std::abs(worldY() - PressedY) > static_cast<int>(kDragCancel)) {
                Cancel(tile);
                Pressed = -1;
            }
            break;
        case engine::TouchStage::Ended:
            // A press the list took over stays cancelled, even when the finger ends on the tile.
            tile->setScale(kTileScale);
            // Pressed was set to -1 if the drag was cancelled, so `picked` then stays 0 while the
            // touch still counts as handled.
            if (Pressed == index) picked = KeyOf(index);
            Pressed = -1;
            break;
        case engine::TouchStage::Canceled:
            break;
    }
    return true;
}
