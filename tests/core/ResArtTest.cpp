// The game's pictures under res/: they are what scripts/artgen writes, the sheets of the start load
// whole with no complaint, and every picture the game names by an item or a fish is there.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/CGlobalCore.h"
#include "core/SpriteSheets.h"
#include "engine/base/Files.h"
#include "engine/graphics/SdlRenderer.h"
#include "engine/graphics/SpriteFrames.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/ResourceCheck.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

namespace {

class ResArt : public engine::testing::Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        engine::Files::instance().addSearchDir("res");
    }

    // Debian's interpreter, where python3-pil lives (a python3 earlier on PATH may lack Pillow).
    static std::string python() {
        for (const char* p : {"/usr/bin/python3", "python3"}) {
            std::string probe = std::string(p) + " -c 'import PIL' > /dev/null 2>&1";
            if (std::system(probe.c_str()) == 0) return p;
        }
        return "";
    }
};

// A picture edited by hand would be lost the next time the generator runs.
TEST_F(ResArt, PicturesAreWhatTheGeneratorWrites) {
    const std::string py = python();
    ASSERT_FALSE(py.empty()) << "no python3 with Pillow: run scripts/setup";
    const std::string command = py + " '" + sourceDir() + "/scripts/artgen/build.py' --check";
    EXPECT_EQ(std::system(command.c_str()), 0)
        << "res/ differs from scripts/artgen: edit the modules there and run scripts/artgen/build.py";
}

TEST_F(ResArt, StartupSheetsLoadWithoutALogLine) {
    const auto& sheets = StartupSpriteSheets();
    ASSERT_EQ(sheets.size(), 72u);
    EXPECT_EQ(std::set<std::string>(sheets.begin(), sheets.end()).size(), 72u) << "a sheet is listed twice";
    clearLog();
    EXPECT_EQ(LoadStartupSpriteSheets(), 72);
    // A repeated frame name, a region outside its texture or a broken texture would each log.
    EXPECT_TRUE(logLines().empty()) << logLines().front();
    for (const char* frame : {"Popup/popup_m.png", "Popup/btn_blue.png", "Popup/btn_blue_on.png",
                              "Popup/btn_x.png", "Popup/cb_box.png", "Popup/cb_mark.png", "Popup/dim.png",
                              "Popup/bar_fill.png", "Common/icon_gold.png", "Popup/btn_30.png"})
        EXPECT_TRUE(engine::SpriteFrames::instance().has(frame)) << frame;
}

// The sweep the layout checker runs: every sheet below res/ read, nothing wrong.
TEST_F(ResArt, ResourceSweepReadsEverySheet) {
    const engine::ResourceReport report = engine::checkResources(sourceDir() + "/res");
    EXPECT_GE(report.sheets, 72);
    for (const std::string& p : report.problems) ADD_FAILURE() << p;
}

// Every picture the game names from an item id or a fish of the tables, through its own helpers,
// is a frame of the start-up sheets.
TEST_F(ResArt, EveryItemAndFishPictureIsAFrame) {
    ASSERT_EQ(LoadStartupSpriteSheets(), 72);
    const engine::SpriteFrames& frames = engine::SpriteFrames::instance();
    auto numbered = [](const char* format, int n) {
        char name[96];
        std::snprintf(name, sizeof name, format, n);
        return std::string(name);
    };
    CGlobalCore core;
    core.LanguageCode = "en";
    core.Load_ItemName();
    core.Load_StoreItem();
    core.Load_FishData();
    ASSERT_FALSE(core.ItemInfo.empty());
    ASSERT_FALSE(core.FishData.empty());

    // Every id the held-item helper gives an icon, table or not, and every item of the table.
    int icons = 0;
    for (int id = 0; id <= 5000; ++id) {
        const std::string icon = core.GetItemImage(id);
        if (icon.empty()) continue;
        ++icons;
        EXPECT_TRUE(frames.has(icon)) << "item " << id << ": " << icon;
    }
    EXPECT_GT(icons, 150);
    for (const auto& [id, info] : core.ItemInfo)
        EXPECT_TRUE(frames.has(numbered("Item/item_%d.png", id))) << "item " << id;
    // The bait rows of the inventory name their icon by bait number.
    for (int bait = 1; bait <= 8; ++bait) EXPECT_TRUE(frames.has(numbered("Store/m%d.png", bait)));
    // The store's cells: gold packs by cell, pearl packs (six, then the bonus packs), packages.
    for (int i = 0; i < core.StoreItemCount[3]; ++i) EXPECT_TRUE(frames.has(numbered("Store/g%d.png", i + 1)));
    for (int i = 0; i < core.StoreItemCount[2]; ++i)
        EXPECT_TRUE(frames.has(i < 6 ? numbered("Store/p%d.png", i + 1) : numbered("Store/bp%d.png", i - 5)));
    for (int i = 0; i < core.StoreItemCount[6]; ++i) EXPECT_TRUE(frames.has(numbered("Store/i%d.png", i + 27)));
    EXPECT_TRUE(frames.has("Store/g.png"));

    for (const auto& [code, fish] : core.FishData) {
        EXPECT_TRUE(frames.has(numbered("GamePlay/FishBig/fish_big%02d.png", fish.imageNum))) << "fish " << code;
        if (fish.grade >= 1 && fish.grade <= 7) {
            EXPECT_TRUE(frames.has(numbered("GamePlay/ResultSub/grade%d.png", fish.grade))) << "fish " << code;
        }
    }
    // Reefstorm's bosses.
    for (int boss : {51, 53, 204, 209, 210, 211, 212})
        EXPECT_TRUE(frames.has(numbered("GamePlay/FishBig/fish_big%d.png", boss))) << boss;
}

// The art as a person sees it: a layout of item icons, fish, the cat and the shared pieces, drawn
// offscreen. Every picture of it changes the pixels of its own box, and the frame is written under
// the build folder (art-sample.png) for a person to look at.
TEST_F(ResArt, SampleLayoutShowsEveryPicture) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(LoadStartupSpriteSheets(), 72);
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(800, 480);
    ASSERT_NE(renderer, nullptr);
    engine::Files::instance().addSearchDir("tests/fixtures/art");
    clearLog();
    engine::Node* layout = engine::LayoutLoader::load("ArtSample.csb");
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(logLines().empty()) << logLines().front();  // a missing frame or atlas would say so
    engine::Scene* scene = startScene();
    scene->addChild(engine::ColorLayer::create(engine::Color4B(38, 112, 190, 255), 800, 480));
    scene->addChild(layout);

    auto frame = [&] {
        renderer->drawScene(*scene);
        std::vector<engine::Color4B> px;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 800; ++x) px.push_back(renderer->pixel(x, y));
        return px;
    };
    const std::vector<engine::Color4B> shown = frame();
    EXPECT_TRUE(renderer->savePng(std::string(MARLOWIND_TEST_OUTPUT_DIR) + "/art-sample.png"));

    std::vector<engine::Node*> pictures;
    for (engine::Node* n : layout->children())
        if (n->name().rfind("Spr_", 0) == 0) pictures.push_back(n);
    ASSERT_GT(pictures.size(), 30u);
    for (engine::Node* n : pictures) n->setVisible(false);
    const std::vector<engine::Color4B> hidden = frame();
    for (engine::Node* n : pictures) {
        const float w = n->size().width * n->scaleX(), h = n->size().height * n->scaleX();
        ASSERT_GT(w, 0) << n->name() << " has no picture";
        int changed = 0, all = 0;
        for (int y = int(480 - n->position().y - h / 2); y < int(480 - n->position().y + h / 2); ++y)
            for (int x = int(n->position().x - w / 2); x < int(n->position().x + w / 2); ++x, ++all) {
                const engine::Color4B a = shown[y * 800 + x], b = hidden[y * 800 + x];
                changed += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
            }
        // Shapes fill well over a tenth of their box; a picture that did not draw changes nothing.
        EXPECT_GT(changed, all / 10) << n->name();
    }
}

}  // namespace
