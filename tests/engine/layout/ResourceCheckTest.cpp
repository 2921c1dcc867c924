/*
 * Runs checkResources over directories on disk and compares the counts and the problem list it
 * returns. The fixture trees pin down a sound result and the exact messages of a broken one, and
 * another test checks that the shared Files singleton is as it was after a check. The last test
 * applies the same check to the game's own res directory, where a problem in any resource fails
 * the build's tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/layout/ResourceCheck.h"
#include "tests/support/Harness.h"

namespace {

using engine::checkResources;
using engine::ResourceReport;

class ResourceCheckTest : public engine::testing::Harness {
protected:
    static std::string fixture(const std::string& sub) {
        return sourceDir() + "/tests/fixtures/layout-check/" + sub;
    }
};

TEST_F(ResourceCheckTest, SoundResourcesHaveNoProblem) {
    ResourceReport r = checkResources(fixture("good"));
    EXPECT_EQ(r.layouts, 1);
    EXPECT_EQ(r.sheets, 1);
    EXPECT_EQ(r.particleFiles, 1);
    // The list is streamed into the failure text, so a failing run names the problems and not just
    // their presence.
    EXPECT_TRUE(r.problems.empty()) << ::testing::PrintToString(r.problems);
}

TEST_F(ResourceCheckTest, EveryKindOfProblemIsReportedWithItsFile) {
    ResourceReport r = checkResources(fixture("bad"));
    // The whole vector is compared, so order and wording count: particle files come first, then
    // sheets, then layouts. Neighbouring literals without a comma between them form one entry.
    const std::vector<std::string> expected = {
        "Particle/bad.plist: particle file \"Particle/bad.plist\": life: must be a number",
        "Sheets/brokenPlist.plist: texture \"Sheets/gone.png\" not found",
        "Sheets/brokenPlist.plist: sprite sheet \"Sheets/brokenPlist.plist\": its texture "
        "\"Sheets/gone.png\" did "
        "not load",
        "Sheets/uiPlist.plist: sprite sheet \"Sheets/uiPlist.plist\": frame \"a.png\" is defined already: "
        "the first "
        "is kept",
        "Sheets/uiPlist.plist: sprite sheet \"Sheets/uiPlist.plist\": frame 2 (\"outside.png\") is not a "
        "region of "
        "its texture: left out",
        "Popup/broken.csb: not valid JSON: Line 1, Column 23: Missing '}' or object member name",
        "Popup/problems.csb: root: two children named \"Btn_ok\"",
        "Popup/problems.csb: root/Btn_ok: frame \"nowhere.png\" is in no sprite sheet",
        "Popup/problems.csb: root/Image_base: picture file \"gone.png\" is missing or not a picture",
        "Popup/problems.csb: root/Image_base/Particle_1: particle file \"Particle/none.plist\" not found",
        "Popup/problems.csb: root/Image_base/ALabel_count: picture file \"digits.png\" is missing or not a "
        "picture",
        "Popup/problems.csb: root/Image_base: two children named \"a\"",  // once, though three have it
        "Popup/problems.csb: timeline frame 4: frame \"lost.png\" is in no sprite sheet",
    };
    EXPECT_EQ(r.problems, expected);
    // This matches the two layouts named above: broken.csb, which does not parse, and
    // problems.csb, which does.
    EXPECT_EQ(r.layouts, 2);
}

TEST_F(ResourceCheckTest, ResourcePathsAreGivenBack) {
    // A search directory is set first, so that a check which replaced the list and did not put it
    // back would be noticed.
    engine::Files::instance().addSearchDir("res");
    std::string root = engine::Files::instance().resourceRoot();
    checkResources(fixture("good"));
    EXPECT_EQ(engine::Files::instance().resourceRoot(), root);
    EXPECT_EQ(engine::Files::instance().searchDirs(), std::vector<std::string>{"res"});
    // The sweep below looks only at the problem list, so a root like this one must report
    // something there instead of passing with nothing read.
    EXPECT_FALSE(checkResources(fixture("none")).problems.empty());
}

// The sweep of the game's own resources: every layout, sheet and particle file under res/ reads,
// and every picture and particle file they name is there. (The data tables have theirs in
// tests/core.)
TEST_F(ResourceCheckTest, EverythingUnderResHolds) {
    ResourceReport r = checkResources(sourceDir() + "/res");
    EXPECT_TRUE(r.problems.empty()) << ::testing::PrintToString(r.problems);
}

}  // namespace
