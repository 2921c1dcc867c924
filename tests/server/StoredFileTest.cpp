/*
 * Writes malformed, badly typed or out-of-range JSON to a temporary directory and checks that
 * loading it fails with an error naming the file and the place. One test goes through the server's
 * fixture loader, the other through the config's settings loader, each with a table of texts tried
 * one at a time. Both end with a positive check: a new account still gets the built-in objects,
 * and a settings file with unrelated keys still loads.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "server/JsonFile.h"
#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

// nested(2) gives "[[]]". The brackets balance, so the text is valid JSON and depth is the one
// thing left to refuse.
std::string nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// Files the server reads at its start: whatever they hold, the load fails with a message that
// names the file and the place, and the server carries on with what it had.
class StoredFileTest : public ServerTest {};

TEST_F(StoredFileTest, BadFixtureFilesAreRefusedNamingFileAndPlace) {
    struct Case {
        const char* file;
        std::string text;
        const char* place;  // in the error, after the file name
    };
    // The numbers fail in different ways: 1e30 and 1e40 are far beyond any integer type,
    // 18446744073709551615 fits unsigned 64 bits but not signed, and 1.5 is not whole. The last
    // text is cut off before its closing brace, so no key can be named and just the file name is
    // expected.
    const Case cases[] = {
        {"template.json", "{\"objects\": " + nested(5000) + "}", "nested deeper than"},
        {"settings.json", "{\"GM_VER\": " + nested(100) + "}", "nested deeper than"},
        {"template.json", R"({"objects": [1]})", "objects[0] is not an object"},
        {"template.json", R"({"objects": {"type": 1}})", "objects is not a list"},
        {"template.json", R"({"items": [{"type": "x"}]})", "items[0].type"},
        {"template.json", R"({"items": [{"id": 1001, "count": 1e30}]})", "items[0].count"},
        {"template.json", R"({"items": [{"id": 18446744073709551615, "count": 1}]})", "items[0].id"},
        {"template.json", R"({"items": [7]})", "items[0] is not an object"},
        {"template.json", R"({"objects": [{"type": 1, "name": "Cats", "data": {"lv": {"a": 1}}}]})",
         "objects[0].data.lv"},
        {"template.json", R"({"objects": [{"type": 1, "name": "Cats", "data": {"lv": 1.5}}]})",
         "objects[0].data.lv"},
        {"template.json", R"({"objects": [{"type": 1, "name": ["Cats"], "data": "{}"}]})", "objects[0].name"},
        {"template.json", R"({"objects": [{"type": 1e40, "name": "Cats", "data": "{}"}]})",
         "objects[0].type"},
        {"template.json", R"([1, 2])", "is not an object"},
        {"settings.json", R"({"GM_VER": 18446744073709551615})", "GM_VER"},
        {"settings.json", R"({"GM_VER": {"a": 1}})", "GM_VER"},
        {"settings.json", "{\"GM_VER\": \"8\"", "settings.json: "},
    };
    const std::string dir = tempDir();
    for (const Case& c : cases) {
        // Both files are removed first, so that one left by an earlier case cannot cause the
        // failure in place of this one.
        std::remove((dir + "/settings.json").c_str());
        std::remove((dir + "/template.json").c_str());
        std::ofstream(dir + "/" + c.file) << c.text;
        std::string error;
        EXPECT_FALSE(m_server->loadFixtures(dir, error)) << c.text.substr(0, 80);
        EXPECT_NE(error.find(dir + "/" + c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.place), std::string::npos) << error;
    }
    // Nothing of them took: a new account gets the built-in set.
    std::string authId = login("g-after");
    // The single type 1 object is "Cats". Logging in after the loop matters, as this account is
    // then provisioned with whatever the refused files left behind.
    EXPECT_EQ(sendAs(authId, "objectinfo", {{"category", "1"}, {"value", "1"}}).rows.size(), 1u);
}

TEST_F(StoredFileTest, BadSettingsAreRefusedNamingFileAndPlace) {
    const std::string path = tempDir() + "/game-settings.json";
    struct Case {
        std::string text;
        const char* place;
    };
    // 9223372036854775808 is one more than the largest signed 64-bit value. 200 levels are well
    // past the limit of 64 that the message states.
    const Case cases[] = {
        {"{\"LoginPassword\": " + nested(200) + "}", "line 1: nested deeper than 64 levels"},
        {R"({"LoginPassword": 1e300})", "LoginPassword"},
        {R"({"AdminLoginId": 9223372036854775808})", "AdminLoginId"},
        {R"({"PayloadKey": ["x"]})", "PayloadKey"},
        {"[\n1,\n2", "line"},
    };
    for (const Case& c : cases) {
        std::ofstream(path) << c.text;
        // A new config for each case, so nothing read by an earlier one carries over.
        server::ServerConfig config;
        std::string error;
        EXPECT_FALSE(config.loadSettingsFile(path, error)) << c.text.substr(0, 80);
        // rfind with position 0 matches only at the start, so the message must begin with the path
        // and not merely contain it.
        EXPECT_EQ(error.rfind(path, 0), 0u) << error;
        EXPECT_NE(error.find(c.place), std::string::npos) << error;
    }
    // The game's own settings of other shapes share the file and are not the server's business.
    std::ofstream(path)
        << R"({"LoginPassword": "pw", "GM_VER": 9, "Window": {"width": 1e300, "deep": [[[1]]]}})";
    server::ServerConfig config;
    std::string error;
    // A 1e300 is refused as LoginPassword but passes inside "Window", because the rules apply to
    // the keys the server reads. GM_VER may be a number and is kept as the text "9".
    EXPECT_TRUE(config.loadSettingsFile(path, error)) << error;
    EXPECT_EQ(config.loginPassword, "pw");
    EXPECT_EQ(config.gmVersion, "9");
}

}  // namespace
}  // namespace servertest
