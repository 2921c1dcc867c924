# The sprite sheets the game loads at start, in the order it loads them (core/SpriteSheets.cpp holds
# the same list; the tests load every one of them). Modules add frames to these by path.


def _numbered(fmt, first, last):
    return [fmt % i for i in range(first, last + 1)]


STARTUP = (
    ["GamePlay/Cats/CatsMissPlist.plist", "GamePlay/Cats/Cats2Plist.plist", "GamePlay/Cats/Cats1Plist.plist"]
    + _numbered("GamePlay/FishBig/bigfish_data_%02dPlist.plist", 0, 16)
    + ["GamePlay/Etc/Etc_01Plist.plist", "GamePlay/Etc2/Etc_02Plist.plist", "GamePlay/Etc3/Etc_03Plist.plist",
       "GamePlay/Etc3/Etc_04Plist.plist", "GamePlay/Etc4/Etc_04Plist.plist", "Lobby/LobbyBtnPlist.plist",
       "Item/ItemPlist.plist", "GamePlay/Result/GameResultPlist1.plist", "GamePlay/Result/GameResultPlist2.plist",
       "GamePlay/ResultSub/GameResultPlist4.plist"]
    + _numbered("GamePlay/Effect/NetEffect%dPlist.plist", 1, 5)
    + _numbered("GamePlay/Effect/GE%dPlist.plist", 1, 7)
    + _numbered("GamePlay/Golf/golf%dPlist.plist", 1, 8)
    + ["GamePlay/Reefstorm/ReefstormPlist.plist", "GamePlay/Reefstorm/fishBG1Plist.plist",
       "GamePlay/Reefstorm/fishBG2Plist.plist"]
    + _numbered("GamePlay/Reefstorm/EF%d_Plist.plist", 1, 5)
    + ["Store/StorePlist.plist", "Store/Store2Plist.plist", "MainIcon/Aquarium/AquaPlist.plist",
       "MainIcon/MainIconPlist.plist", "MainIcon/MainIconPlist2.plist", "MainIcon/MainIconPlist3.plist",
       "MainIcon/PlusPlist.plist", "GamePlay/BGbb/bgPlist.plist", "GamePlay/BGbb/bg2Plist.plist",
       "Tutorial/TutorialPlist.plist", "Tutorial/Tutorial2Plist.plist", "Tutorial/Tutorial3Plist.plist",
       "GamePlay/PlayPlist.plist", "GamePlay/Play2Plist.plist"]
)

assert len(STARTUP) == 72 and len(set(STARTUP)) == 72

# Where the shared pieces live (all loaded at start, so every screen finds them).
COMMON = "MainIcon/MainIconPlist.plist"  # popup panels and buttons
COMMON_SMALL = "MainIcon/MainIconPlist2.plist"  # check boxes, bars, dim, arrows, flags, currency icons
# The item icons under both names the game asks for ("Item/item_<id>.png" and the held-item helper's
# "Store/i13.png" ...), one region each.
ITEMS = "Item/ItemPlist.plist"
STORE = "Store/StorePlist.plist"  # the store's own cell pictures (gold and pearl packs, packages)
