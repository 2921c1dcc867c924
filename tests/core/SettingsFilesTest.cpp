/*
 * Checks how CGlobalCore reads and writes its small files "option", "close" and "golf" in a
 * writable folder. Most tests put exact text or bytes in the folder, load them and compare the
 * fields, or set the fields, save and compare the file. "option" is a fixed binary record of 45
 * bytes, while "close" and "golf" are text: a count line, then two lines for each entry, with
 * names percent-encoded. Loops over cases load into a new object each time, so that a value left
 * by one case cannot pass for a value read in the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/CGlobalCore.h"
#include "tests/support/Harness.h"

namespace {

using Bytes = std::vector<unsigned char>;

class SettingsFiles : public engine::testing::Harness {
protected:
    // The name is appended as it is, so tempDir() has to end with a separator; otherwise the file
    // would land beside the folder that folder() lists.
    std::string path(const char* name) const { return tempDir() + name; }

    void writeFile(const char* name, const std::string& bytes) {
        // Binary mode keeps line feeds as they are. The stream is a temporary that closes at the
        // end of the statement, so the bytes are on disk before a load follows.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    void writeFile(const char* name, const Bytes& bytes) {
        writeFile(name, std::string(bytes.begin(), bytes.end()));
    }
    // A file that cannot be opened gives an empty string, the same as an empty file; use exists()
    // to tell the two apart.
    std::string readFile(const char* name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // True for a directory of that name as well as for a file.
    bool exists(const char* name) const { return std::filesystem::exists(path(name)); }
    // The names in the writable folder, sorted.
    std::vector<std::string> folder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(tempDir()))
            names.push_back(entry.path().filename().string());
        // The directory iterator promises no order, so the names are sorted before tests compare
        // them with fixed lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Built anew for each test, since gtest makes one fixture object per test.
    CGlobalCore core;
};

// Appends the lowest byte first whatever the machine's byte order: 0x01020304 becomes 04 03 02 01,
// and -2, cast to unsigned, becomes FE FF FF FF.
void putInt(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// A full "option" file: flags 0,1,0,1; tutorial 1, 0x01020304, -2; language 3; net result hide 1;
// the six flags 1,0,1,0,1,1.
Bytes fullOption() {
    // Offsets that other tests rely on: one-byte options at 0 to 3, tutorial values at 4, 8 and
    // 12, language at 16, net result hide at 17, and the six flags from 21 in steps of 4, which
    // ends the record at 45.
    Bytes b = {0, 1, 0, 1};
    putInt(b, 1);
    putInt(b, 0x01020304);
    putInt(b, static_cast<std::uint32_t>(-2));
    b.push_back(3);
    putInt(b, 1);
    for (std::uint32_t f : {1u, 0u, 1u, 0u, 1u, 1u}) putInt(b, f);
    return b;
}

// ---- "option" ---------------------------------------------------------------------------------

// The first run writes nothing until the player has accepted the terms (the language popup's OK
// saves): a launch that ends before that is a first run again.
TEST_F(SettingsFiles, FirstRunTakesTheDefaultsAndWritesThemOnlyWhenSaved) {
    struct Case {
        const char* device;
        int index;
    };
    // A device language outside the five gives index 0 but stays the code until the player picks one.
    for (const Case& c : {Case{"jp", 3}, Case{"fr", 0}, Case{"ko", 0}, Case{"cn", 4}}) {
        // The previous pass saved the file at its end, so without this removal only the first
        // device language would meet a first run.
        std::filesystem::remove(path("option"));
        CGlobalCore fresh;
        fresh.LanguageCode = c.device;
        fresh.Load_Option();
        EXPECT_EQ(fresh.FirstRun, 1) << c.device;
        EXPECT_EQ(fresh.LanguageIdx, c.index) << c.device;
        EXPECT_EQ(fresh.LanguageCode, c.device);
        // The sum stands for four options switched on; the saved bytes further down check each one
        // separately.
        EXPECT_EQ(fresh.OptBGM + fresh.OptEffect + fresh.OptVibrate + fresh.OptPush, 4) << c.device;
        EXPECT_FALSE(exists("option")) << c.device;

        CGlobalCore again;  // quit before the consents: the next launch is still the first
        again.LanguageCode = c.device;
        again.Load_Option();
        EXPECT_EQ(again.FirstRun, 1) << c.device;

        fresh.Save_Option();
        Bytes expected = {1, 1, 1, 1};
        // Zeroes the three tutorial values in bytes 4 to 15, so the language index lands at byte
        // 16. The second resize zeroes the remaining seven integers up to byte 45.
        expected.resize(16, 0);
        expected.push_back(static_cast<unsigned char>(c.index));
        expected.resize(45, 0);
        std::string file = readFile("option");
        EXPECT_EQ(Bytes(file.begin(), file.end()), expected) << c.device;
        // With the file now present, a load no longer counts as a first run.
        CGlobalCore later;
        later.Load_Option();
        EXPECT_EQ(later.FirstRun, 0) << c.device;
    }
}

TEST_F(SettingsFiles, FullFileReadsEveryFieldLittleEndian) {
    writeFile("option", fullOption());
    // A device language that differs from the file's shows that the stored index wins: index 3
    // turns the code into "jp".
    core.LanguageCode = "fr";
    core.Load_Option();
    EXPECT_EQ(core.FirstRun, 0);
    EXPECT_EQ(core.OptBGM, 0);
    EXPECT_EQ(core.OptEffect, 1);
    EXPECT_EQ(core.OptVibrate, 0);
    EXPECT_EQ(core.OptPush, 1);
    EXPECT_EQ(core.TutoCheck, 1);
    EXPECT_EQ(core.TutoCheck2, 0x01020304);
    EXPECT_EQ(core.TutoCheck3, -2);
    EXPECT_EQ(core.LanguageIdx, 3);
    EXPECT_EQ(core.LanguageCode, "jp");
    EXPECT_EQ(core.OptNetResultHide, 1);
    const int flags[6] = {1, 0, 1, 0, 1, 1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(core.OptFlags[i], flags[i]) << i;

    // Written back byte for byte.
    std::filesystem::remove(path("option"));
    // The input file was removed first, so matching bytes can only come from this save.
    core.Save_Option();
    std::string file = readFile("option");
    EXPECT_EQ(Bytes(file.begin(), file.end()), fullOption());
}

// Uses negative and extreme integers to show that all 32 bits survive. Only the index is stored
// for the language, so the second object derives "cn" from index 4.
TEST_F(SettingsFiles, SaveThenLoadRoundTrips) {
    core.OptBGM = 0;
    core.OptEffect = 1;
    core.OptVibrate = 1;
    core.OptPush = 0;
    core.TutoCheck = -7;
    core.TutoCheck2 = INT32_MAX;
    core.TutoCheck3 = INT32_MIN;
    core.LanguageIdx = 4;
    core.OptNetResultHide = 1;
    for (int i = 0; i < 6; ++i) core.OptFlags[i] = i % 2;
    core.Save_Option();
    EXPECT_EQ(readFile("option").size(), 45u);

    CGlobalCore again;
    again.Load_Option();
    EXPECT_EQ(again.OptBGM, 0);
    EXPECT_EQ(again.OptPush, 0);
    EXPECT_EQ(again.TutoCheck, -7);
    EXPECT_EQ(again.TutoCheck2, INT32_MAX);
    EXPECT_EQ(again.TutoCheck3, INT32_MIN);
    EXPECT_EQ(again.LanguageIdx, 4);
    EXPECT_EQ(again.LanguageCode, "cn");
    EXPECT_EQ(again.OptNetResultHide, 1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(again.OptFlags[i], i % 2);
}

// Byte 16 is the language index. An index without a code falls back to "ko" for the text, but the
// number 9 itself stays in LanguageIdx.
TEST_F(SettingsFiles, LanguageIndexOutOfRangeReadsKoAndIsKept) {
    Bytes b = fullOption();
    b[16] = 9;
    writeFile("option", b);
    core.Load_Option();
    EXPECT_EQ(core.LanguageCode, "ko");
    EXPECT_EQ(core.LanguageIdx, 9);
}

// TutoCheck gates the two values after it: the file still holds 0x01020305 and -2 for them, yet
// both load as 0 because TutoCheck is 0.
TEST_F(SettingsFiles, TutorialValuesNeedTheCheck) {
    Bytes b = fullOption();
    for (int i = 4; i < 8; ++i) b[i] = 0;  // TutoCheck 0
    b[8] = 5;
    writeFile("option", b);
    core.Load_Option();
    EXPECT_EQ(core.TutoCheck, 0);
    EXPECT_EQ(core.TutoCheck2, 0);
    EXPECT_EQ(core.TutoCheck3, 0);
}

TEST_F(SettingsFiles, TrailingFlagsOtherThanZeroOrOneBecomeZero) {
    for (int flag = 0; flag < 7; ++flag) {
        Bytes b = fullOption();
        // Each trailing integer starts at 17 + 4 * flag. Flag 0 is OptNetResultHide and flag n is
        // OptFlags[n - 1], so flag 3 changes byte 29 and is checked through OptFlags[2].
        b[17 + 4 * flag] = 2;
        writeFile("option", b);
        CGlobalCore fresh;
        fresh.Load_Option();
        EXPECT_EQ(flag == 0 ? fresh.OptNetResultHide : fresh.OptFlags[flag - 1], 0) << flag;
        // The others are as the file has them.
        if (flag != 0) {
            // These two fields are 1 in the file, so a bad value elsewhere that reset its
            // neighbours would show up here.
            EXPECT_EQ(fresh.OptNetResultHide, 1) << flag;
        }
        if (flag != 1) {
            EXPECT_EQ(fresh.OptFlags[0], 1) << flag;
        }
    }
}

// A field cut off by the end of the file keeps its initial value instead of taking part of its
// bytes. With 6 bytes TutoCheck has only two of its four and stays 0; with 20 the net result hide
// lacks one byte, and with 21 it is whole. A file of length 0 still exists, so it is no first run
// and the options read 0, not the default 1.
TEST_F(SettingsFiles, ShortFileSetsOnlyTheWholeFieldsItHolds) {
    struct Case {
        std::size_t length;
        int bytesRead;  // leading one-byte options read
        bool tuto;      // TutoCheck read
        bool language;
        bool hide;
        int flags;  // OptFlags read
    };
    const Case cases[] = {
        {0, 0, false, false, false, 0}, {3, 3, false, false, false, 0}, {4, 4, false, false, false, 0},
        {6, 4, false, false, false, 0}, {8, 4, true, false, false, 0},  {16, 4, true, false, false, 0},
        {17, 4, true, true, false, 0},  {20, 4, true, true, false, 0},  {21, 4, true, true, true, 0},
        {44, 4, true, true, true, 5},   {45, 4, true, true, true, 6},   {60, 4, true, true, true, 6}};
    for (const Case& c : cases) {
        Bytes full = fullOption();
        // All four options become 1 so that a value that was read differs from the 0 of one that
        // was not.
        for (int i = 0; i < 4; ++i) full[i] = 1;
        // Adds 15 bytes past the end of the record; the length 60 case shows that they are
        // ignored.
        full.resize(60, 7);
        writeFile("option", Bytes(full.begin(), full.begin() + static_cast<long>(c.length)));
        CGlobalCore fresh;
        fresh.Load_Option();
        EXPECT_EQ(fresh.FirstRun, 0) << c.length;
        EXPECT_EQ(fresh.OptBGM, c.bytesRead > 0 ? 1 : 0) << c.length;
        EXPECT_EQ(fresh.OptPush, c.bytesRead > 3 ? 1 : 0) << c.length;
        EXPECT_EQ(fresh.TutoCheck, c.tuto ? 1 : 0) << c.length;
        EXPECT_EQ(fresh.LanguageIdx, c.language ? 3 : 0) << c.length;
        EXPECT_EQ(fresh.LanguageCode, c.language ? "jp" : "ko") << c.length;
        EXPECT_EQ(fresh.OptNetResultHide, c.hide ? 1 : 0) << c.length;
        for (int i = 0; i < 6; ++i) {
            // The flags at index 1 and 3 are 0 in the full file, so for those two the result is 0
            // whether or not they were read.
            int inFile = i == 1 || i == 3 ? 0 : 1;
            EXPECT_EQ(fresh.OptFlags[i], i < c.flags ? inFile : 0) << c.length << " " << i;
        }
        // Reading never rewrites the file.
        EXPECT_EQ(readFile("option").size(), c.length) << c.length;
    }
}

TEST_F(SettingsFiles, AnOptionThatCannotBeReadCountsAsMissing) {
    // A directory in the file's place exists but cannot be read as a file, so the load takes the
    // defaults, with index 1 coming from the device's "en".
    std::filesystem::create_directory(path("option"));
    core.LanguageCode = "en";
    core.Load_Option();
    EXPECT_EQ(core.FirstRun, 1);
    EXPECT_EQ(core.OptBGM, 1);
    EXPECT_EQ(core.LanguageIdx, 1);
    EXPECT_TRUE(std::filesystem::is_directory(path("option")));  // nothing could be written
    core.Save_Option();                                          // skipped silently
    EXPECT_EQ(folder(), std::vector<std::string>{"option"});     // nothing left behind
}

// A save never writes into the file it replaces: a second name for the old file still reads the
// old bytes, so a crash in the middle of a save cannot leave a cut-off file behind.
TEST_F(SettingsFiles, SavesReplaceTheFileWholeAndLeaveNothingBehind) {
    struct Case {
        const char* name;
        std::string before;
        void (CGlobalCore::*save)();
        std::string after;
    };
    const Case cases[] = {
        {"option", std::string(45, '\x07'), &CGlobalCore::Save_Option, ""},
        {"close", "1\nold\n5\n", &CGlobalCore::Save_WebView, "1\nnew\n9\n"},
    };
    core.OptBGM = 0;
    core.WebViewClose["new"] = 9;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.name, c.before);
        const std::string link = std::string(c.name) + ".before";
        // A hard link names the same file data, so a save that truncated and rewrote the file in
        // place would change what the link reads too.
        std::filesystem::create_hard_link(path(c.name), path(link.c_str()));
        (core.*c.save)();
        EXPECT_EQ(readFile(link.c_str()), c.before);
        const std::string now = readFile(c.name);
        if (c.after.empty()) {
            ASSERT_EQ(now.size(), 45u);
            // Byte 0 is OptBGM, set to 0 above, where the old file had 7.
            EXPECT_EQ(now[0], '\0');
        } else {
            EXPECT_EQ(now, c.after);
        }
        // Without this the final folder listing would hold the links as well and could not show
        // that the saves leave no extra file.
        std::filesystem::remove(path(link.c_str()));
    }
    EXPECT_EQ(folder(), (std::vector<std::string>{"close", "option"}));
}

// ---- "close" ----------------------------------------------------------------------------------

TEST_F(SettingsFiles, MissingCloseFileIsCreated) {
    // An entry already held is neither written to the new file nor dropped from the map; the
    // created file just says that it has no entries.
    core.WebViewClose["kept"] = 3;
    core.Load_WebView();
    EXPECT_EQ(readFile("close"), "0\n");
    EXPECT_EQ(core.WebViewClose.size(), 1u);
}

// The count is an upper limit, and reading ends at the first entry that is cut off or malformed,
// keeping those before it. In "time not a number" the valid Autumn entry is lost too, because it
// follows the bad one. Escapes accept upper and lower case hex digits, as in %0A and %0d.
TEST_F(SettingsFiles, CloseEntriesAndCounts) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::pair<std::string, long>> expected;
    };
    const Case cases[] = {
        {"two", "2\nSpring\n19000\nSummer\n19001\n", {{"Spring", 19000}, {"Summer", 19001}}},
        {"count above the entries",
         "3\nSpring\n19000\nSummer\n19001\n",
         {{"Spring", 19000}, {"Summer", 19001}}},
        {"count below the entries", "1\nSpring\n19000\nSummer\n19001\n", {{"Spring", 19000}}},
        {"no final line feed", "1\nSpring\n19000", {{"Spring", 19000}}},
        {"cut inside a name", "2\nSpring\n19000\nSum", {{"Spring", 19000}}},
        {"cut before a time", "2\nSpring\n19000\nSummer\n", {{"Spring", 19000}}},
        {"time not a number", "2\nSpring\n19000\nSummer\nsoon\nAutumn\n5\n", {{"Spring", 19000}}},
        {"time with text after it", "2\nSpring\n19000\nSummer\n12x\n", {{"Spring", 19000}}},
        {"bad escape", "2\nSpring\n19000\nSum%zzer\n19001\n", {{"Spring", 19000}}},
        {"escape cut off", "2\nSpring\n19000\nSum%2\n19001\n", {{"Spring", 19000}}},
        {"count not a number", "two\nSpring\n19000\n", {}},
        {"empty file", "", {}},
        {"negative count", "-1\nSpring\n19000\n", {}},
        {"repeated name keeps the first", "2\nSpring\n1\nSpring\n2\n", {{"Spring", 1}}},
        {"encoded names",
         "3\nA%20B\n1\n50%25%09off\n-2\nline%0Aone%0d\n3\n",
         {{"A B", 1}, {"50%\toff", -2}, {"line\none\r", 3}}},
        {"empty name", "1\n\n7\n", {{"", 7}}},
    };
    for (const Case& c : cases) {
        writeFile("close", c.text);
        CGlobalCore fresh;
        fresh.Load_WebView();
        // The map is ordered by name, and so is each expected list.
        std::vector<std::pair<std::string, long>> got(fresh.WebViewClose.begin(), fresh.WebViewClose.end());
        auto expected = c.expected;
        // Needed because the encoded case lists "A B" first, while the map puts "50%\toff" ahead
        // of it, as digits sort before letters.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected) << c.what;
        EXPECT_EQ(readFile("close"), c.text) << c.what << ": reading rewrites nothing";
    }
}

// A name of 100000 characters shows that a line is not cut at some fixed length.
TEST_F(SettingsFiles, LongNamesAreReadWhole) {
    writeFile("close", "1\n" + std::string(100000, 'n') + "\n9\n");
    core.Load_WebView();
    ASSERT_EQ(core.WebViewClose.size(), 1u);
    EXPECT_EQ(core.WebViewClose.begin()->first, std::string(100000, 'n'));
    EXPECT_EQ(core.WebViewClose.begin()->second, 9);
}

// Loading only adds names that are missing: the held time 1 stays although the file says 5.
TEST_F(SettingsFiles, LoadedNamesDoNotReplaceTimesAlreadyHeld) {
    writeFile("close", "1\nSpring\n5\n");
    core.WebViewClose["Spring"] = 1;
    core.Load_WebView();
    EXPECT_EQ(core.WebViewClose.at("Spring"), 1);
}

// The percent sign must itself be encoded, or "%41 stays" would come back as "A stays". Line
// breaks must be too, since they separate the fields.
TEST_F(SettingsFiles, NamesWithBlanksPercentAndLineBreaksRoundTrip) {
    const std::string names[] = {"plain",     "two words",  "tab\there",
                                 "50% off",   "line\nfeed", "cr\rlf\n",
                                 "%41 stays", "",           "\xED\x95\x9C\xEA\xB8\x80 event",
                                 " lead",     "trail "};
    long day = 19000;
    for (const std::string& name : names) core.WebViewClose[name] = day++;
    core.Save_WebView();
    std::string file = readFile("close");
    // Searching backwards from position 0 tests only the start of the file, so this checks that
    // the count line covers all 11 names.
    EXPECT_EQ(file.rfind("11\n", 0), 0u);
    EXPECT_NE(file.find("\ntwo%20words\n"), std::string::npos);
    EXPECT_NE(file.find("\n50%25%20off\n"), std::string::npos);
    EXPECT_NE(file.find("\nline%0Afeed\n"), std::string::npos);
    EXPECT_NE(file.find("\n%2541%20stays\n"), std::string::npos);
    EXPECT_NE(file.find("\nplain\n"), std::string::npos);

    CGlobalCore again;
    again.Load_WebView();
    EXPECT_EQ(again.WebViewClose, core.WebViewClose);
}

// Entries go in as b, a and come out by name, since the map orders them.
TEST_F(SettingsFiles, SaveWritesTheCountAndNameOrder) {
    core.WebViewClose["b"] = 2;
    core.WebViewClose["a"] = 1;
    core.Save_WebView();
    EXPECT_EQ(readFile("close"), "2\na\n1\nb\n2\n");
    core.WebViewClose.clear();
    core.Save_WebView();
    EXPECT_EQ(readFile("close"), "0\n");
}

// Neither the save nor the load can use a directory; both leave the held entry alone, and the save
// leaves no extra file behind.
TEST_F(SettingsFiles, UnwritableCloseIsSkipped) {
    std::filesystem::create_directory(path("close"));
    core.WebViewClose["a"] = 1;
    core.Save_WebView();
    core.Load_WebView();
    EXPECT_EQ(core.WebViewClose.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(path("close")));
    EXPECT_EQ(folder(), std::vector<std::string>{"close"});
}

// ---- "golf" ------------------------------------------------------------------------------------

TEST_F(SettingsFiles, GolfOpensAreKeptPerPlayerAndABrokenEntryEndsTheReading) {
    const int a[4] = {2, 1, 0, 0};
    const int b[4] = {1, 0, 0, 0};
    CGlobalCore::Save_GolfOpen("g-bob 1", 3, a);
    CGlobalCore::Save_GolfOpen("g-alice", 1, b);
    // Each entry is the encoded player name, then one line with the course and the four types;
    // players are written in name order, not in the order they were saved.
    EXPECT_EQ(readFile("golf"), "2\ng-alice\n1 1 0 0 0\ng-bob%201\n3 2 1 0 0\n");
    int course = -1;
    int types[4] = {-1, -1, -1, -1};
    ASSERT_TRUE(CGlobalCore::Load_GolfOpen("g-bob 1", course, types));
    EXPECT_EQ(course, 3);
    EXPECT_EQ(std::vector<int>(types, types + 4), (std::vector<int>{2, 1, 0, 0}));
    // Saving one player again keeps the other's.
    const int more[4] = {2, 2, 1, 0};
    CGlobalCore::Save_GolfOpen("g-alice", 2, more);
    ASSERT_TRUE(CGlobalCore::Load_GolfOpen("g-bob 1", course, types));
    EXPECT_EQ(course, 3);

    struct Case {
        const char* what;
        const char* text;
        bool found;
        int course;
        std::vector<int> types;
    };
    // A broken entry hides every player after it: "other" has two of its five numbers, so p is not
    // found. Numbers beyond the limits are clamped, not refused: course 9 becomes 4, and types 5,
    // -1, 2, 3 become 2, 0, 2, 2.
    const Case cases[] = {
        {"missing player", "1\nother\n4 2 2 2 2\n", false, 0, {}},
        {"after a cut entry", "2\nother\n4 2\np\n1 1 0 0 0\n", false, 0, {}},
        {"a word for a number", "1\np\n1 x 0 0 0\n", false, 0, {}},
        {"values past what opens", "1\np\n9 5 -1 2 3\n", true, 4, {2, 0, 2, 2}},
        {"extra blanks, no final line feed", "1\np\n 1  1 0 0 0", true, 1, {1, 0, 0, 0}},
        {"count not a number", "one\np\n1 1 0 0 0\n", false, 0, {}},
        {"empty file", "", false, 0, {}},
    };
    for (const Case& c : cases) {
        writeFile("golf", c.text);
        int got = -1;
        int gotTypes[4] = {-1, -1, -1, -1};
        EXPECT_EQ(CGlobalCore::Load_GolfOpen("p", got, gotTypes), c.found) << c.what;
        // The outputs are compared only when the player was found.
        if (!c.found) continue;
        EXPECT_EQ(got, c.course) << c.what;
        EXPECT_EQ(std::vector<int>(gotTypes, gotTypes + 4), c.types) << c.what;
    }
}

// The position in the list is the index that "option" stores, so reordering it would change the
// meaning of saved files. Unknown input falls back to the first language in both directions: "fr"
// gives 0, and 9 or -1 gives "ko".
TEST(LanguageCodes, BothDirections) {
    const char* codes[] = {"ko", "en", "es", "jp", "cn"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(CGlobalCore::GetLanguageCode(i), codes[i]);
        EXPECT_EQ(CGlobalCore::GetLanguageCode2(codes[i]), i);
    }
    EXPECT_EQ(CGlobalCore::GetLanguageCode(9), "ko");
    EXPECT_EQ(CGlobalCore::GetLanguageCode(-1), "ko");
    EXPECT_EQ(CGlobalCore::GetLanguageCode2("fr"), 0);
    EXPECT_EQ(CGlobalCore::GetLanguageCode2(""), 0);
}

}  // namespace
