#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;

// The sounds the game plays are named in its code as text ("snd/s39.wav"); a name without its
// file plays nothing, with no more than a log line. Every name in the game's sources must have
// its file under res/. (Names put together at run time, as the preloaded effects' numbers are,
// are not seen here: their own tests list them.)
class SoundNamesTest : public engine::testing::Harness {
protected:
    // Each name found, with the first place it stands.
    static std::map<std::string, std::string> namesPlayed() {
        const std::regex name("\"(snd/[A-Za-z0-9_]+\\.(wav|mp3|ogg))\"");
        std::map<std::string, std::string> found;
        const std::string root = sourceDir();
        for (const char* folder : {"app", "core", "scenes", "play", "aquarium", "inventory", "shop", "social",
                                   "events", "network"}) {
            const fs::path dir = fs::path(root) / folder;
            if (!fs::is_directory(dir)) continue;
            for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir)) {
                const std::string ext = e.path().extension().string();
                if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
                std::ifstream in(e.path());
                std::stringstream text;
                text << in.rdbuf();
                const std::string s = text.str();
                for (auto it = std::sregex_iterator(s.begin(), s.end(), name); it != std::sregex_iterator();
                     ++it)
                    found.emplace((*it)[1].str(), fs::relative(e.path(), root).string());
            }
        }
        return found;
    }
};

TEST_F(SoundNamesTest, EverySoundTheGamePlaysHasItsFile) {
    const std::map<std::string, std::string> names = namesPlayed();
    // The sweep sees the names it should: the option popup's check sound is one of them.
    ASSERT_TRUE(names.count("snd/s10.wav"));
    for (const auto& [file, where] : names)
        EXPECT_TRUE(fs::is_regular_file(fs::path(sourceDir()) / "res" / file))
            << file << " (played in " << where << ") is missing under res/";
}

// The sounds the play modes name, the bonus stage's music among them, wait for their code.
TEST_F(SoundNamesTest, ThePlayModesSoundsAreThere) {
    for (const char* file :
         {"snd/s36.wav", "snd/s38.wav", "snd/s39.wav", "snd/s43.wav", "snd/s44.wav", "snd/s45.wav",
          "snd/s46.wav", "snd/s47.wav", "snd/s48.wav", "snd/s56.wav", "snd/s57.mp3"})
        EXPECT_TRUE(fs::is_regular_file(fs::path(sourceDir()) / "res" / file)) << file;
}

}  // namespace
