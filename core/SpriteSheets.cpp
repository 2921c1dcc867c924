/*
 * Builds the ordered list of sprite sheet paths and loads them into the engine's shared frame
 * cache. The list mixes fixed paths with numbered runs and is built once, on first use;
 * LoadStartupSpriteSheets then walks it from front to back.
 */
#include "core/SpriteSheets.h"

#include <cstdio>

#include "engine/graphics/SpriteFrames.h"

namespace {

std::vector<std::string> buildList() {
    std::vector<std::string> list = {"GamePlay/Cats/CatsMissPlist.plist", "GamePlay/Cats/Cats2Plist.plist",
                                     "GamePlay/Cats/Cats1Plist.plist"};
    char name[64];
    // Appends one path for each number from first to last, both included; the format decides the
    // padding. The buffer is reused because push_back copies the text into a string. A path must
    // stay under 64 characters, or snprintf cuts it short.
    auto numbered = [&](const char* format, int first, int last) {
        for (int i = first; i <= last; ++i) {
            std::snprintf(name, sizeof name, format, i);
            list.push_back(name);
        }
    };
    // Seventeen sheets, "00" to "16".
    numbered("GamePlay/FishBig/bigfish_data_%02dPlist.plist", 0, 16);
    // Etc3 and Etc4 each hold an Etc_04Plist.plist; the folders make them separate entries.
    for (const char* s : {"GamePlay/Etc/Etc_01Plist.plist", "GamePlay/Etc2/Etc_02Plist.plist",
                          "GamePlay/Etc3/Etc_03Plist.plist", "GamePlay/Etc3/Etc_04Plist.plist",
                          "GamePlay/Etc4/Etc_04Plist.plist", "Lobby/LobbyBtnPlist.plist", "Item/ItemPlist.plist",
                          "GamePlay/Result/GameResultPlist1.plist", "GamePlay/Result/GameResultPlist2.plist",
                          "GamePlay/ResultSub/GameResultPlist4.plist"})
        list.push_back(s);
    numbered("GamePlay/Effect/NetEffect%dPlist.plist", 1, 5);
    numbered("GamePlay/Effect/GE%dPlist.plist", 1, 7);
    numbered("GamePlay/Golf/golf%dPlist.plist", 1, 8);
    for (const char* s : {"GamePlay/Reefstorm/ReefstormPlist.plist", "GamePlay/Reefstorm/fishBG1Plist.plist",
                          "GamePlay/Reefstorm/fishBG2Plist.plist"})
        list.push_back(s);
    numbered("GamePlay/Reefstorm/EF%d_Plist.plist", 1, 5);
    for (const char* s :
         {"Store/StorePlist.plist", "Store/Store2Plist.plist", "MainIcon/Aquarium/AquaPlist.plist",
          "MainIcon/MainIconPlist.plist", "MainIcon/MainIconPlist2.plist", "MainIcon/MainIconPlist3.plist",
          "MainIcon/PlusPlist.plist", "GamePlay/BGbb/bgPlist.plist", "GamePlay/BGbb/bg2Plist.plist",
          "Tutorial/TutorialPlist.plist", "Tutorial/Tutorial2Plist.plist", "Tutorial/Tutorial3Plist.plist",
          "GamePlay/PlayPlist.plist", "GamePlay/Play2Plist.plist"})
        list.push_back(s);
    return list;
}

}  // namespace

const std::vector<std::string>& StartupSpriteSheets() {
    // Built on the first call and kept, so the returned reference stays valid afterwards.
    static const std::vector<std::string> list = buildList();
    return list;
}

int LoadStartupSpriteSheets() {
    int loaded = 0;
    for (const std::string& sheet : StartupSpriteSheets())
        if (engine::SpriteFrames::instance().loadSheet(sheet)) ++loaded;
    // A result below the list's size means that some sheets did not load.
    return loaded;
}
