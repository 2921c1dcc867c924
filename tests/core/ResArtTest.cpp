// The game's pictures under res/: they are what scripts/artgen writes, the sheets of the start load
// whole with no complaint, and every picture the game names by an item or a fish is there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "core/SpriteSheets.h"
#include "engine/base/Files.h"
#include "engine/graphics/SpriteFrames.h"
#include "engine/layout/ResourceCheck.h"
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

}  // namespace
