#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/CEncryption.h"

namespace engine {
class ImageView;
}  // namespace engine

// Records of the design tables under "Data/" (read by the loaders of CGlobalCore) and of the fish the
// player catches and keeps. Numbers start at 0 and texts empty unless a field says otherwise.

struct tagItemInfo {
    int idx = 0;  // item id
    std::string name;
    std::string explain;
    std::string explain2;
    int effect = 0;  // prize grade 1..3 of the prize displays
};

struct tagStoreItem {
    int idx = 0;   // key, and the product number on the server
    int code = 0;  // item id given
    int price = 0;
    int price2 = 0;
    int count = 0;  // amount given
    int percent = 0;
    int buykind = 0;      // 0 gold, 1 pearls, 3 real money
    std::string explain;  // also the purchase plug-in's product name
};

// One fish: a row of the fish table, and the same record for a caught or kept fish (then the
// per-catch fields hold its values; they are 0 in the table).
struct tagFishData {
    int idx = 0;  // server index of a saved fish row; 0 in the table

    // From the fish table.
    int code = 0;
    int grade = 0;  // 1..7 a fish, 8 sell only, 9 a special prize
    int minsize = 0;
    int maxsize = 0;
    int spw = 0;
    int distance = 0;
    int exp = 0;
    int salemoney = 0;
    int imageNum = 0;
    int chance = 0;
    int effect = 0;  // 1 normal, 2 high, 3 jackpot result

    std::string name;  // from the language's fish file

    // One caught fish (saved as "c_aquaidx", "c_size" x 10, "c_weight", ...).
    int aquaidx = 0;    // tank index 0..9
    float size = 0.0f;  // centimetres
    int weight = 0;
    _ENUMBER expvalue;   // "c_exp"
    _ENUMBER salevalue;  // "c_salemoney"
    int catchidx = 0;
    _ENUMBER food;         // "c_food", 0..10
    int cgrade = 0;        // per-catch grade, "c_grade"
    int GpChanceKind = 0;  // 1/2 pearl win x10/x100, 3/4 GP win x10/x100
    int catchval1 = 0;
    int catchval2 = 0;
    _ENUMBER extra1;  // "c_extra1": bonus item of a fully fed fish, 0 none
    _ENUMBER extra2;  // "c_extra2": its count
    _ENUMBER gp;      // the catch's GP, shown by the result popups and raised by the GP chance
    int catchval3 = 0;
    int catchval4 = 0;
    int catchval5 = 0;

    // From the fish table: the swimming shape.
    int Cx = 0;
    int Cy = 0;
    int Range = 0;
    int Rate = 0;
    int Height = 0;
    int Speed = 0;
    int eyecount = 0;
    std::vector<std::pair<float, float>> eyes;  // x, y of each eye point
};

struct tagQuestData {
    int idx = 0;
    int kind = 0;
    int state = 0;
    int repeat = 0;
    int preidx = 0;  // quest of the same list to receive first; 0 or less none
    int nextidx = 0;
    int textnum = 0;  // row (from 1) of the language's quest texts
    int targetkind = 0;
    int targetcount = 0;
    int rcount = 0;
    int rewardkind = 0;  // reward kinds are item ids; 0 or less none
    int rewardcount = 0;
    int rewardkind1 = 0;
    int rewardcount1 = 0;
    int rewardkind2 = 0;
    int rewardcount2 = 0;
    int rewardkind3 = 0;
    int rewardcount3 = 0;
    std::string title;
    std::string explain;
    int progress = 0;
    int done = 0;  // 0 running, 1 complete, 2 reward received
};

struct tagAttendReward {
    int idx = 0;        // the day
    int paircount = 0;  // item pairs used, 1 or 2
    int codes[2] = {};  // item ids
    int counts[2] = {};
};

struct tagFishBook {
    int idx = 0;
    int fishcode = 0;
};

// One target of a golf hole.
struct tagGolfInitTarget {
    int idx = 0;
    float xPos = 0.0f;
    float yPos = 0.0f;
    int HP = 0;
    float TargetWidth = 0.0f;
    float TargetHeight = 0.0f;
    int StartXPos = 0;
    int StartYPos = 0;
    int MoveState = 0;
    int MoveSpeed = 0;
    int MoveXPos = 0;
    int MoveYPos = 0;
    int DefenceCheck = 0;
    int RunState = 0;  // 0 at load; the golf scene's own
    int ExeTime = 0;
    int UnExeTime = 0;
    int RunTime = 0;  // 0 at load; the golf scene's own
};

// One golf hole.
struct tagGolfLevel {
    int State = 0;                             // 0 at load
    std::map<int, tagGolfInitTarget> Targets;  // target number 1..n
};

// One row of the experience table "Data/level.json".
struct tagLevel {
    int lv = 0;
    int exp = 0;
};

// One swimming fish of the aquarium scene (the scene keeps one per fish of the shown tank, in list
// order).
struct tagAquaFish {
    int startx = 0;  // pixels
    int starty = 0;
    int targetx = 0;
    int targety = 0;
    int facing = 0;                      // 1 heading into the right half (picture as drawn), 0 flipped
    engine::ImageView* image = nullptr;  // the sprite, owned by the swim layer
};
