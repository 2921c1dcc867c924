/*
 * Checks how the Files singleton turns a name into a path and reads what is there, against a
 * fixture tree in which one name stands both under res/ and at the root. A lookup tries the search
 * dirs in order and then the resource root, and gives an empty string when none has the file. The
 * fixture sets the root, and each test adds the search dirs it needs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/base/Files.h"
#include "tests/support/Harness.h"

namespace {

using engine::Files;

class FilesTest : public engine::testing::Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        useFixtureRoot("files");
    }
    Files& files = Files::instance();
};

TEST_F(FilesTest, ResolvesThroughSearchDirsThenTheRoot) {
    struct Case {
        const char* name;
        bool withRes;
        const char* foundUnder;  // relative to the root; null: not found
    } cases[] = {
        {"Data/x.json", true, "res/Data/x.json"},  // only under res/
        {"Data/x.json", false, nullptr},
        {"Data/both.txt", true, "res/Data/both.txt"},  // search dirs before the root
        {"Data/both.txt", false, "Data/both.txt"},
        {"Data/missing.json", true, nullptr},
        {"", true, nullptr},
    };
    for (const Case& c : cases) {
        // The cases share one Files, so a "res" left over from the first case would make the
        // second find Data/x.json, where nothing is expected.
        files.clearSearchDirs();
        if (c.withRes) files.addSearchDir("res");
        std::string path = files.resolve(c.name);
        // Cases that expect nothing must leave the loop here: foundUnder is null, and appending a
        // null pointer to a string is undefined.
        if (!c.foundUnder) {
            EXPECT_EQ(path, "") << c.name;
            EXPECT_FALSE(files.exists(c.name)) << c.name;
            continue;
        }
        EXPECT_EQ(path, files.resourceRoot() + "/" + c.foundUnder) << c.name;
        EXPECT_TRUE(files.exists(c.name)) << c.name;
    }
}

TEST_F(FilesTest, MissingFileGivesEmptyPathAndText) {
    files.addSearchDir("res");
    EXPECT_EQ(files.resolve("nothing.txt"), "");
    // An empty file would read the same as a missing one; exists() tells them apart.
    EXPECT_EQ(files.readText("nothing.txt"), "");
    EXPECT_TRUE(files.readBytes("nothing.txt").empty());
}

TEST_F(FilesTest, ReadsWholeFiles) {
    files.addSearchDir("res");
    EXPECT_EQ(files.readText("Data/x.json"), "{\"x\":1}\n");
    EXPECT_EQ(files.readText("Data/both.txt"), "res copy\n");
}

TEST_F(FilesTest, SearchDirAtFrontWins) {
    files.addSearchDir("res");
    // The true puts "." ahead of "res"; added at the back, it would lose to "res copy".
    files.addSearchDir(".", true);
    EXPECT_EQ(files.readText("Data/both.txt"), "root copy\n");
}

TEST_F(FilesTest, WritableDirEndsWithASeparator) {
    EXPECT_EQ(files.writableDir(), tempDir());
    EXPECT_EQ(files.writableDir().back(), '/');
    // Given without its slash, which the setter must add, or names appended to it would run into
    // "sub".
    files.setWritableDir(tempDir() + "sub");
    EXPECT_EQ(files.writableDir(), tempDir() + "sub/");
    // The game appends names directly and writes with C stdio.
    std::string path = files.writableDir() + "option";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("45", f);
    std::fclose(f);
    files.setResourceRoot("/");
    EXPECT_EQ(files.readText(path), "45");
}

}  // namespace
