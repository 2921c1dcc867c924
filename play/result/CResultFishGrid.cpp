/*
 * Builds a scrolling grid of fish cells from the run data and keeps the cells from acting as
 * buttons. Build clears the old grid, sizes a container by Height, clones the template for each
 * fish placed by CellPosition, and records the cells by slot. OnTouch finds the touched cell again
 * by its tag and cancels the press on a drag or a release. The scene nodes own the cells and
 * sparkles, so the pointers kept here are valid only until Clear or the container's removal.
 */
#include "play/result/CResultFishGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/CGlobalData.h"
#include "engine/base/Log.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

// In the cell's own coordinates, since the sparkle is added as its child.
const engine::Vec2 kSparklePlace(87, 55);
constexpr float kSparkleScale = 0.8f;

}  // namespace

float CResultFishGrid::Height(int fishCount, float minHeight) {
    const int n = std::max(fishCount, 0);
    // Whole rows first, then one more for a remainder. 12 fish give 2 rows, 192, plus one for the
    // last 2, so 288; a minHeight of 240 leaves that, 290 raises it. Zero or negative counts give
    // minHeight.
    float height = kRowHeight * static_cast<float>(n / kPerRow);
    if (n % kPerRow > 0) height += kRowHeight;
    return std::max(height, minHeight);
}

engine::Vec2 CResultFishGrid::CellPosition(int index, float height, float firstX) {
    // y grows upwards, so rows are counted down from the height, and half a row more reaches the
    // cell's centre. Index 7 with height 288 and firstX 85 is column 2, row 1: x = 2 * 146 + 85 =
    // 377, y = 288 - 96 - 48 = 144.
    return engine::Vec2(static_cast<float>(index % kPerRow) * kCellStep + firstX,
                        height - static_cast<float>(index / kPerRow) * kRowHeight - kRowHeight / 2);
}

bool CResultFishGrid::Sparkles(int grade) {
    return grade == 6 || grade == 7 || grade == 9;
}

void CResultFishGrid::Clear() {
    if (Container) Container->removeAllChildren(true);
    // The slots are emptied but their number stays, so IndexOf has to skip null entries. Removing
    // the children may free them, and a pointer left here would dangle.
    std::fill(Cells.begin(), Cells.end(), nullptr);
    std::fill(SparkleNodes.begin(), SparkleNodes.end(), nullptr);
    PressedIndex = -1;
}

int CResultFishGrid::Build(engine::Node* root, engine::Node* base, const FishGridSpec& spec, CBasicUtil& util,
                           const CBasicUtil::TouchListener& listener) {
    Clear();
    Cells.assign(static_cast<std::size_t>(std::max(spec.cells, 0)), nullptr);
    SparkleNodes.assign(Cells.size(), nullptr);
    Scroll = base ? dynamic_cast<engine::ScrollView*>(base->childByName("ScrollV_base")) : nullptr;
    Template = util.KvButton(root, "Btn_Fish", listener);
    if (Template != nullptr) Template->setVisible(false);
    // Returning here leaves every slot null, so OnTouch later answers false for any sender.
    if (Scroll == nullptr || Template == nullptr) {
        engine::writeLog("CResultFishGrid: no \"ScrollV_base\" or \"Btn_Fish\" to build on");
        return 0;
    }

    CGlobalData* data = CGlobalData::G_Data();
    // The slots bound the grid: a count beyond them shows as many fish as there are slots.
    const int n = std::clamp(data->RunCatchCount, 0, spec.cells);
    const float height = Height(n, spec.minHeight);
    // Clear has only emptied the old container; it must also leave the scroll view, or a second
    // Build would leave both in there.
    if (Container) Container->removeFromParent(true);
    Container = engine::Layer::create();
    Container->setSize(kWidth, height);
    Scroll->setInnerSize(kWidth, height);

    int i = 0;
    for (const auto& [key, fish] : data->ResultFish) {
        (void)key;
        // ResultFish may hold fewer fish than n, and then the loop simply runs out. The returned i
        // is the number really placed, while the height was worked out from n.
        if (i >= n) break;
        auto* cell = dynamic_cast<engine::Button*>(Template->clone());
        if (cell == nullptr) break;
        cell->setPosition(CellPosition(i, height, spec.firstX));
        // The tag is the cell's identity for IndexOf: slot 7 gets 3007.
        cell->setTag(kFirstTag + i);
        // Lets the scroll view receive the touch as well, so a drag that starts on a cell still
        // scrolls the list.
        cell->setConsumesTouches(false);
        if (engine::Node* face = cell->childByName("Image_btn")) {
            const auto known = data->FishData.find(fish.code);
            // A fish missing from the table keeps the name it came with.
            const std::string& name = known != data->FishData.end() ? known->second.name : fish.name;
            if (auto* label = dynamic_cast<engine::Label*>(face->childByName("Label_fish")))
                label->setInputString(name);
            char frame[64];
            // Padded to two digits: imageNum 7 gives fish_big07.png.
            std::snprintf(frame, sizeof frame, "GamePlay/FishBig/fish_big%02d.png", fish.imageNum);
            CBasicUtil::spriteChange(dynamic_cast<engine::ImageView*>(face->childByName("Image_Fish")),
                                     frame);
            if (auto* rank = dynamic_cast<engine::ImageView*>(face->childByName("Image_Rank"))) {
                // Only grades 1 to 7 have a picture here. The sparkle test below is separate, so a
                // fish of grade 9 sparkles with its rank hidden.
                if (fish.grade >= 1 && fish.grade <= 7) {
                    std::snprintf(frame, sizeof frame, "GamePlay/ResultSub/grade%d.png", fish.grade);
                    CBasicUtil::spriteChange(rank, frame);
                } else {
                    rank->setVisible(false);
                }
            }
        }
        if (Sparkles(fish.grade)) {
            // If the particle file doesn't load, the cell is shown without a sparkle and its slot
            // stays null.
            if (engine::ParticleSystem* sparkle = engine::ParticleSystem::load(kSparkle)) {
                sparkle->setPosition(kSparklePlace);
                sparkle->setScale(kSparkleScale);
                cell->addChild(sparkle);
                SparkleNodes[static_cast<std::size_t>(i)] = sparkle;
            }
        }
        cell->setVisible(true);
        Container->addChild(cell);
        Cells[static_cast<std::size_t>(i)] = cell;
        ++i;
    }
    Scroll->setScrollBarVisible(false);
    Scroll->addChild(Container.get());
    Scroll->snapToTop();
    return i;
}

int CResultFishGrid::IndexOf(engine::RefCounted* sender) const {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) return -1;
    for (std::size_t i = 0; i < Cells.size(); ++i) {
        if (Cells[i] != nullptr && Cells[i]->tag() == node->tag()) return static_cast<int>(i);
    }
    return -1;
}

void CResultFishGrid::Cancel(engine::Button* cell) {
    cell->TouchCencel();
    // Comes after the cancel, so the cell ends at this scale whatever the cancel did to it.
    cell->setScale(kCellScale);
}

bool CResultFishGrid::OnTouch(engine::RefCounted* sender, engine::TouchStage stage) {
    const int index = IndexOf(sender);
    if (index < 0) return false;
    engine::Button* cell = Cells[static_cast<std::size_t>(index)];
    // Scrolling moves the container and not the cell within it, so the cell's own position never
    // shows a drag; its world position does.
    auto worldY = [cell] {
        engine::Node* parent = cell->parent();
        return static_cast<int>(parent ? parent->toWorld(cell->position()).y : cell->position().y);
    };
    switch (stage) {
        case engine::TouchStage::Began:
            PressedIndex = index;
            PressedY = worldY();
            break;
        case engine::TouchStage::Moved:
            // Whole units are compared, strictly: pressed at 200, a cell now at 210 keeps its
            // press and one at 211 loses it.
            if (std::abs(worldY() - PressedY) > static_cast<int>(kDragCancel)) Cancel(cell);
            break;
        case engine::TouchStage::Ended:
            // Cancelling on release keeps a tap from counting as a click. PressedIndex still names
            // the cell until the next press or Clear.
            Cancel(cell);
            break;
        case engine::TouchStage::Canceled:
            break;
    }
    return true;
}
