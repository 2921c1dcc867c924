/*
 * Builds small directory trees and checks where findProgramHome, given the path of the executable,
 * finds the program's data. A home needs both the res directory and config/settings.json; without
 * them the answer is an empty string.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ProgramHome.h"
#include "tests/support/Harness.h"

namespace {

using ProgramHomeTest = engine::testing::Harness;

TEST_F(ProgramHomeTest, FoundBesideABuildTreeOrUnderAnInstallPrefix) {
    const std::string root = tempDir();
    writeTempFile("src/res/Data/x.json", "{}");
    writeTempFile("src/config/settings.json", "{}");
    writeTempFile("src/build/release/marlowind", "");
    writeTempFile("prefix/share/marlowind/res/Data/x.json", "{}");
    writeTempFile("prefix/share/marlowind/config/settings.json", "{}");
    writeTempFile("prefix/bin/marlowind", "");
    writeTempFile("nowhere/deep/down/below/here/marlowind", "");
    writeTempFile("half/res/Data/x.json", "{}");  // no settings beside it
    writeTempFile("half/bin/marlowind", "");

    // The home lies two levels above the executable's directory here, while under an install
    // prefix it is in share/marlowind beside bin. tempDir() ends in a slash, so root + "src" needs
    // none, and the result carries no slash at its end.
    EXPECT_EQ(platform::findProgramHome(root + "src/build/release/marlowind"), root + "src");
    EXPECT_EQ(platform::findProgramHome(root + "prefix/bin/marlowind"), root + "prefix/share/marlowind");
    EXPECT_EQ(platform::findProgramHome(root + "nowhere/deep/down/below/here/marlowind"), "");
    EXPECT_EQ(platform::findProgramHome(root + "half/bin/marlowind"), "");
    EXPECT_EQ(platform::findProgramHome(""), "");
}

}  // namespace
