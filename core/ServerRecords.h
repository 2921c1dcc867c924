#pragma once

#include <string>

#include "core/CEncryption.h"
#include "engine/base/Object.h"
#include "engine/graphics/Sprite.h"

// Records of the lists and tables that the game server sends (filled by the reply handlers and the
// jobs), and of the changes the game sends back. Numbers start at 0 and texts empty.

// One pending item change of the next items request.
struct tagItemList {
    int op = 0;        // 0 set the count to, 1 add, 2 subtract
    int itemtype = 0;  // the jobs always pass 1
    int itemid = 0;
    int itemattr = 0;
    long count = 0;
};

struct tagRank {
    int place = 0;
    int score = 0;
    std::string userseq;
    std::string nickname;
    std::string imageurl;
    std::string time;
};

// One mail.
struct tagMESSAGE {
    std::string authkey;
    std::string sender;
    int active = 0;
    int itemtype = 0;
    int itemid = 0;
    int itemattr = 0;
    int itemcount = 0;
    std::string text;  // begins with a four-digit code
    int type = 0;
    std::string attribute;
    std::string sendtime;
    std::string endtime;  // "null" or empty when none
    std::string text2;
    std::string text3;
};

// One real-money product of the server's list.
struct tagShop {
    int idx = 0;
    int shoptype = 0;
    int price = 0;
    std::string description;
    std::string billcode;
    std::string itemname;
    std::string imageurl;
    int option = 0;
};

struct tagRandomBox {
    std::string name;
    int idx = 0;
    int itemtype = 0;
    int itemid = 0;
    int itemattr = 0;
    int itemcount = 0;
    std::string objectid;
    std::string message;
    int rate = 0;
    int op = 0;
};

// One event notice.
struct tagNotiData {
    int idx = 0;
    std::string title;
    std::string url;   // page address
    std::string link;  // "0" for none
    std::string text;
    // The downloaded picture of a notice, once fetched (the notice shows it instead of its text).
    engine::Retained<engine::Sprite> picture;
};

// One line of the GP logs: date "yyyy/mm/dd", time "hh:mm:ss".
struct tagGetPoint {
    int kind = 0;
    int amount = 0;
    std::string date;
    std::string time;
};

struct tagUsePoint {
    int kind = 0;
    int amount = 0;
    std::string date;
    std::string time;
};

// GP figures of one item.
struct tagGPValue {
    int code = 0;
    _ENUMBER gpvalue;     // the item's GP value
    _ENUMBER pearlprice;  // pearl price of the chance offer
    _ENUMBER gpprice;     // GP price of the chance offer
};

// The player's record of one fish.
struct tagNewScore {
    int idx = 0;  // server index; -1 no object on the server yet
    int code = 0;
    int size = 0;     // best size x 10
    int regtime = 0;  // date of the best size, yyyymmdd
    int totalcount = 0;
    int lv = 0;
    int count = 0;
    int maxcount = 0;
};

// Texts of one server quest, per language.
struct tagQuestText {
    int idx = 0;
    std::string title_ko;
    std::string explain_ko;
    std::string title_en;
    std::string explain_en;
    std::string title_es;
    std::string explain_es;
    std::string title_jp;
    std::string explain_jp;
    std::string title_cn;
    std::string explain_cn;
};

// One aquarium tank.
struct tagAquaData {
    int idx = 0;  // server index of the tank object
    int bg = 0;
    int object[10] = {};
    int foodtime = 0;
    int friendly = 0;
    int eggtime = 0;
    int extra[10] = {};
};

struct tagAdReward {
    int itemid = 0;
    int count = 0;
};

struct tagCouponReward {
    int itemid = 0;
    int count = 0;
};

// One golf hole reward, keyed (course + 1) x 100 + hole + 1.
struct tagGolfReward {
    int key = 0;
    int itemid = 0;
    int count = 0;
};

struct tagPremiumRoulette {
    int itemkind = 0;
    int itemcount = 0;
    int percent = 0;
};

// One fish of a fishing ground.
struct tagFishery {
    int code = 0;
    int percent = 0;
};

struct tagFishery2 {
    int code = 0;
    int percent = 0;
    int height = 0;
    int range = 0;
    int rate = 0;
};

// One item credited by a reward claim.
struct tagQuestReward {
    int itemid = 0;
    int count = 0;
};

// Carries no data: nothing in the game fills or reads it.
struct tagEgg {};

// One trap slot, saved in "trap".
struct tagTrap {
    int Open = 0;
    int Kind = 0;
    int State = 0;
    int StartTime = 0;
};
