/*
 * Checks how Settings gathers named values from a JSON file, the environment and set(), and hands
 * them out as text, number or flag with an optional fallback. Tests write their files to the
 * temporary directory and load them into the singleton; a load either replaces the earlier file's
 * values as a whole or fails and leaves them alone. The rest covers the --settings option and
 * keeping secret values out of the log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/Settings.h"
#include "tests/support/Harness.h"

namespace {

using platform::Settings;

class SettingsTest : public engine::testing::Harness {
protected:
    void TearDown() override {
        // The environment belongs to the whole process, so a variable left behind would override
        // the files loaded by later tests.
        for (const std::string& name : m_env) ::unsetenv(name.c_str());
        Harness::TearDown();
    }
    void setEnv(const std::string& name, const std::string& value) {
        ::setenv(name.c_str(), value.c_str(), 1);
        m_env.push_back(name);
    }
    std::string writeFile(const std::string& name, const std::string& content) {
        const std::string path = tempDir() + name;
        // The stream is a temporary, so it is closed and flushed at the end of this statement and
        // the file is complete before it is loaded. Binary mode keeps the line ends as given.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    static Settings& settings() { return Settings::instance(); }
    static std::string defaultFile() { return sourceDir() + "/" + Settings::kDefaultFile; }

private:
    std::vector<std::string> m_env;
};

TEST_F(SettingsTest, DevelopmentFileHoldsEverySetting) {
    ASSERT_TRUE(settings().loadFile(defaultFile()));
    // regex_match has to cover the whole value, so "[0-9a-f]{32}" means exactly 32 digits, not 32
    // somewhere inside a longer text.
    const auto matches = [](const std::string& value, const char* pattern) {
        return std::regex_match(value, std::regex(pattern));
    };
    for (const char* name :
         {"ServerHost", "ServerKR", "ServerUS", "AdminLoginId", "TermsUrl", "PrivacyUrl", "CommunityUrl",
          "ReviewUrl", "SignInPlayerId", "PurchaseOutcome", "PushUserId", "PushToken"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(settings().text(name).empty());
    }
    EXPECT_EQ(settings().number("ServerPort"), 8080);
    EXPECT_TRUE(matches(settings().text("serviceNamespace"), "http://[^/]+"));
    EXPECT_TRUE(matches(settings().text("PluginAppKey"), "[0-9a-f]{32}"));
    EXPECT_TRUE(matches(settings().text("PluginAppSecret"), "[0-9a-f]{16}"));
    EXPECT_EQ(settings().text("LoginPassword").size(), 16u);
    EXPECT_EQ(settings().text("PayloadKey").size(), 16u);
    EXPECT_TRUE(matches(settings().text("KestoDefaultKey"), "[a-z]{6}[0-9]{4}[A-Z]{6}"));
    for (const char* name : {"TermsUrl", "PrivacyUrl", "CommunityUrl", "ReviewUrl"})
        EXPECT_TRUE(matches(settings().text(name), "https?://.+")) << name;
    EXPECT_TRUE(settings().flag("VideoReady"));
    EXPECT_EQ(settings().number("VideoFinishState"), 2);
    // A list is kept as its JSON text, so the value starts with the bracket itself.
    EXPECT_EQ(settings().text("PurchaseProducts").front(), '[');
}

TEST_F(SettingsTest, ValuesReadBackAsText) {
    ASSERT_TRUE(settings().loadFile(writeFile("s.json", R"({ // comments are allowed
            "a": "x", "n": 8080, "neg": -3, "t": true, "f": false, "list": [1, "b"], "z": null, "big": 99999999999 })")));
    EXPECT_EQ(settings().text("a"), "x");
    EXPECT_EQ(settings().text("n"), "8080");
    EXPECT_EQ(settings().number("n"), 8080);
    EXPECT_EQ(settings().number("neg"), -3);
    EXPECT_TRUE(settings().flag("t"));
    // The fallback is true, so getting false shows that the stored value was used.
    EXPECT_FALSE(settings().flag("f", true));
    EXPECT_EQ(settings().text("list"), R"([1,"b"])");
    // A null setting exists with empty text, so the fallback is not used; only a missing name gets
    // it.
    EXPECT_TRUE(settings().has("z"));
    EXPECT_EQ(settings().text("z", "fallback"), "");
    EXPECT_FALSE(settings().has("missing"));
    EXPECT_EQ(settings().text("missing", "fallback"), "fallback");
    EXPECT_EQ(settings().number("a", 7), 7);
    // 99999999999 is beyond a 32-bit int, whose largest value is 2147483647, so the fallback comes
    // back rather than a cut-off number.
    EXPECT_EQ(settings().number("big", 7), 7);
    EXPECT_TRUE(settings().flag("a", true));
}

TEST_F(SettingsTest, SetBeatsEnvironmentBeatsFile) {
    ASSERT_TRUE(settings().loadFile(
        writeFile("s.json", R"({"ServerHost": "file.example", "serviceNamespace": "http://f"})")));
    // The variable is MARLOWIND_ followed by the setting's name in capitals: ServerHost becomes
    // MARLOWIND_SERVERHOST.
    setEnv("MARLOWIND_SERVERHOST", "env.example");
    setEnv("MARLOWIND_SERVICENAMESPACE", "http://env");
    setEnv("MARLOWIND_ONLYINENV", "e");
    EXPECT_EQ(settings().text("ServerHost"), "env.example");
    EXPECT_EQ(settings().text("serviceNamespace"), "http://env");
    // A setting needs no entry in the file to be found in the environment.
    EXPECT_EQ(settings().text("OnlyInEnv"), "e");
    settings().set("ServerHost", "set.example");
    EXPECT_EQ(settings().text("ServerHost"), "set.example");
}

TEST_F(SettingsTest, LaterFileReplacesTheEarlierOne) {
    ASSERT_TRUE(settings().loadFile(writeFile("a.json", R"({"A": "1", "B": "2"})")));
    ASSERT_TRUE(settings().loadFile(writeFile("b.json", R"({"A": "3"})")));
    EXPECT_EQ(settings().text("A"), "3");
    // B was only in the first file. Files are not merged, so it is gone.
    EXPECT_FALSE(settings().has("B"));
}

TEST_F(SettingsTest, BadFilesFailAndKeepWhatWasLoaded) {
    ASSERT_TRUE(settings().loadFile(writeFile("good.json", R"({"A": "1"})")));
    const std::string missing = tempDir() + "missing.json";
    EXPECT_FALSE(settings().loadFile(missing));
    EXPECT_TRUE(logContains("settings: cannot read " + missing));
    // The colon is missing after "B", on the third line, which is the line the message must give.
    EXPECT_FALSE(settings().loadFile(writeFile("bad.json", "{\n\"A\": \"2\",\n\"B\" 3\n}")));
    EXPECT_TRUE(logContains("is not valid JSON (line 3)"));
    EXPECT_FALSE(settings().loadFile(writeFile("list.json", "[1, 2]")));
    // bad.json had a well-formed "A": "2" ahead of the error. Reading 1 shows that nothing is
    // taken over from a file that fails partway.
    EXPECT_EQ(settings().text("A"), "1");
}

// Nesting deeper than the JSON reader allows, or a number no setting can hold, is one more file
// that does not read: never an abort.
TEST_F(SettingsTest, FilesBeyondTheReaderAreBadFilesToo) {
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    struct Case {
        const char* name;
        std::string content;
        bool loads;
        std::vector<std::pair<std::string, std::string>> read = {};
    };
    // Each file sets A to 9, which tells afterwards whether it took effect. The limits are tried
    // from both sides: 18446744073709551615 is the largest unsigned 64-bit integer and loads,
    // while one more does not. 1e18 fits an integer and reads back in plain digits, but -1.5e19
    // lies below the smallest signed one, about -9.2e18, and is refused.
    const Case cases[] = {
        {"lists nested 5000 deep", "{\"A\": \"9\", \"deep\": " + nested(5000) + "}", false},
        {"objects nested 2000 deep",
         "{\"A\": \"9\", \"deep\": " +
             [] {
                 std::string open, close;
                 for (int i = 0; i < 2000; ++i) open += "{\"k\": ", close += "}";
                 return open + "1" + close;
             }() +
             "}",
         false},
        {"a real beyond doubles", R"({"A": "9", "ServerPort": 1e999})", false},
        {"a negative real beyond doubles", R"({"A": "9", "ServerPort": -1e999})", false},
        {"an integer beyond 64 bits", R"({"A": "9", "ServerPort": 123456789012345678901234567890})", false},
        {"2 to the 64th in a list", R"({"A": "9", "L": [1, 18446744073709551616]})", false},
        {"a real beyond the integers", R"({"A": "9", "ServerPort": -1.5e19})", false},
        // What the reader takes.
        {"lists nested 900 deep", "{\"A\": \"9\", \"deep\": " + nested(900) + "}", true},
        {"the largest integers",
         R"({"A": "9", "U": 18446744073709551615, "I": -9223372036854775808})",
         true,
         {{"U", "18446744073709551615"}, {"I", "-9223372036854775808"}}},
        {"reals", R"({"A": "9", "R": 1e18, "F": 0.25})", true, {{"R", "1000000000000000000"}, {"F", "0.25"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts A back to 1 for each case, since a case that loads leaves it at 9.
        ASSERT_TRUE(settings().loadFile(writeFile("good.json", R"({"A": "1"})")));
        // Each case uses the same path, so a message left from an earlier one would satisfy the
        // log check below.
        clearLog();
        const std::string path = writeFile("tried.json", c.content);
        EXPECT_EQ(settings().loadFile(path), c.loads);
        if (c.loads) {
            EXPECT_EQ(settings().text("A"), "9");
            for (const auto& [name, value] : c.read) EXPECT_EQ(settings().text(name), value);
        } else {
            EXPECT_EQ(settings().text("A"), "1");
            EXPECT_TRUE(logContains("settings: " + path + " is not valid JSON"));
        }
    }
}

TEST_F(SettingsTest, SettingsOptionComesFromTheArguments) {
    struct Case {
        std::vector<const char*> argv;
        // Without the option there is no path at all; the option with no name after it gives an
        // empty path. loadForProgram needs that difference to refuse the second case.
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {{"marlowind"}, std::nullopt},
        {{"marlowind", "--settings", "my.json"}, "my.json"},
        {{"marlowind", "--other", "--settings=x/y.json"}, "x/y.json"},
        {{"marlowind", "--settings"}, ""},
        {{"marlowind", "settings", "z.json"}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Settings::pathFromArguments(static_cast<int>(c.argv.size()), c.argv.data()), c.path);
}

TEST_F(SettingsTest, ProgramLoadsTheGivenFileOrRefusesAMissingName) {
    const std::string path = writeFile("given.json", R"({"ServerHost": "given.example"})");
    const char* argv[] = {"marlowind", "--settings", path.c_str()};
    EXPECT_TRUE(settings().loadForProgram(3, argv));
    EXPECT_EQ(settings().text("ServerHost"), "given.example");

    const char* bare[] = {"marlowind", "--settings"};
    EXPECT_FALSE(settings().loadForProgram(2, bare));
    EXPECT_TRUE(logContains("--settings needs a file name"));
}

TEST_F(SettingsTest, NoSecretReachesTheLog) {
    // The environment beats the file, so this is the PayloadKey that the loop below reads back.
    setEnv("MARLOWIND_PAYLOADKEY", "EnvPayloadKey016");
    ASSERT_TRUE(settings().loadFile(defaultFile()));
    std::vector<std::string> secrets = {"EnvPayloadKey016"};
    for (const char* name : {"LoginPassword", "AdminLoginId", "PayloadKey", "KestoDefaultKey", "PluginAppKey",
                             "PluginAppSecret"}) {
        EXPECT_TRUE(Settings::isSecret(name)) << name;
        const std::string value = settings().text(name);
        ASSERT_FALSE(value.empty()) << name;
        secrets.push_back(value);
        // The results do not matter. Reading secrets as number and flag gives the conversions a
        // chance to complain, and such a message must not quote the value.
        settings().number(name);
        settings().flag(name);
    }
    EXPECT_FALSE(Settings::isSecret("ServerHost"));
    // A broken file holding a secret says where it breaks, not what is there.
    settings().loadFile(writeFile("bad.json", "{\"LoginPassword\": \"BrokenSecret16x\" oops}"));
    secrets.push_back("BrokenSecret16x");

    // With an empty log the loop below would pass without checking anything.
    EXPECT_FALSE(logLines().empty());
    for (const std::string& line : logLines())
        for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

}  // namespace
