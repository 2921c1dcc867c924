#pragma once

// CGlobalCore: the held items, the design tables and the two settings files of the game state.
//
// How it joins CGlobalData: CGlobalData derives from CGlobalCore (besides the engine layer and the two
// plug-in listener interfaces; CGlobalCore has no virtual functions, so it adds nothing to CGlobalData's
// slot order). Every member and operation below keeps the name it has on CGlobalData, so callers write
// G_Data()->GetHoldItem(1002), G_Data()->ItemInfo, G_Data()->Load_Language() and so on unchanged.
// InitStartGame calls, in its order: Load_Option(), Load_WebView(), ResetHoldItems(), then the loaders
// Load_ItemName ... Load_GolfInitTarget. SetAndroidData fills LanguageCode before that. The constructor
// already leaves every held cell at its start value and every table empty, so an instance is usable
// on its own (the tests use it that way).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <json/value.h>

#include "core/CEncryption.h"
#include "core/Records.h"
#include "core/ServerRecords.h"

class CGlobalCore {
public:
    CGlobalCore();
    ~CGlobalCore();
    CGlobalCore(const CGlobalCore&) = delete;
    CGlobalCore& operator=(const CGlobalCore&) = delete;

    // ---- Scrambled counters --------------------------------------------------------------------
    CEncryption* Encrypt;  // owned; the coder of every _ENUMBER cell

    // ---- Held items ------------------------------------------------------------------------------
    // Ids 1-5 and 1005 are plain counters; 7, 1001-1004, 1006-1158, 2001-2008, 4000 and 4001 are
    // scrambled cells; every other id reads 0 and ignores writes.
    int GetHoldItem(int id) const;
    // Id 7 stores a negative count as 0.
    void SetHoldItem(int id, int count);
    // n may be negative (no clamping at 0); id 7 ignores a negative n; id 1005 ignores every add.
    void AddHoldItem(int id, int n);
    // The same for an amount from outside (a server reply, a save): the sum is worked out in 64 bits
    // and kept within what the counter holds, where AddHoldItem wraps.
    void AddHoldItemClamped(int id, std::int64_t n);
    // The scrambled cell of an id (the touch steps raise item 7's cell directly); null for the plain
    // counters and for ids without a counter.
    _ENUMBER* GetHoldCell(int id);
    const _ENUMBER* GetHoldCell(int id) const;
    // The new-player counts: every cell 0, pearls (1002) 20, item 1004 3, the plain counters 0.
    void ResetHoldItems();

    std::string GetItemImage(int id) const;    // "Store/..." icon; empty for an id without one
    int GetSpecialItemID(int rewardId) const;  // item id of a server reward id 9001..9101; else 0
    int GetChanceItem(int rewardId) const;     // chance class 0..4 of the mapped item
    int CheckGift(int id) const;
    int CheckAdminItem(int rewardId) const;  // 1 when the reward comes out of the admin stock
    int GetGiftPoint(int id) const;          // GP value x 100, 0 without a GPValues row
    void GetChangeGP();                      // fills GPItemCount and GPChangeTotal (at most 2500)
    void SetNetItem(int op, int type, int id, int attr, long count);  // replaces NetItems by one change
    void AddNetItem(int op, int type, int id, int attr, long count);  // appends one change

    // Without a caller in the game; kept with the rest of the item-id helpers.
    void AddSpecialItem(int rewardId);     // +1 of the mapped item; 9070/9071/9072 add 100/1000/10000 gold
    int GetFishSpecialItem(int id) const;  // reward id of a gift item id 1085..1136; else 0
    // The admin stock of the reward's item into count; returns 1 when the item has a stock slot.
    int GetAdminCount(int rewardId, int& count) const;
    void SetAdminCount(int rewardId, int n);  // lowers the stock by n, not below 0
    // The shared admin account's stock of an item id (1014-1024, 1026-1038, 1040-1060, 1062-1095,
    // 1099, 1100, 1102-1108, 1112, 1116-1130); null for any other id.
    int* GetAdminStock(int id);

    std::vector<tagItemList> NetItems;   // pending item changes of the next items request
    int GPItemCount[4];                  // held counts summed per GP item group
    int GPChangeTotal;                   // summed GP value of the groups, at most 2500
    std::map<int, tagGPValue> GPValues;  // from the server: per item id its GP figures
    int AdminStock[1131 - 1014];         // by item id - 1014; see GetAdminStock

    // ---- Design tables ---------------------------------------------------------------------------
    // Every loader reads its file through Get_JSONData; a missing key reads its default (0 or the
    // empty text unless noted), a map keeps the first row of a key, and a missing or broken file
    // leaves the table as it was (empty at start). "lang" below is the folder of LanguageCode.
    static Json::Value Get_JSONData(std::string file);
    // ItemInfo emptied, then "Data/lang/item.json" "DataValue": "idx" (1001), "name", "explain",
    // "explain2" (empty or "null": the explain text); then "Data/item.json" "DataValue": "idx" (1001),
    // "effect" for the items already there (the first row of an idx).
    void Load_ItemName();
    // LangText emptied; "Data/lang/string.json": for i below the member count, id 1000 + i gets the
    // member named "1000 + i" (empty text when that member is missing).
    void Load_Language();
    // "Data/store.json", per kind 0..9 the array "GBait", "GItem", "Pearl", "Gold", "Bait", "Item",
    // "Package", "CPoint", "RouletteBall", "Credit": "idx", "code", "price", "price2", "count" (100),
    // "percent", "explain", "buykind".
    void Load_StoreItem();
    // "Data/fishdata.json" "FishData": the table ints, then "eyex"/"eyey" 1..eyecount (no more points
    // than the row has members); FishRecord gets idx -1 for each new code. Ends with
    // Load_FishDataString: "Data/lang/fishdata.json" "FishData": "code", "name" of fish present.
    void Load_FishData();
    void Load_FishDataString();
    // QuestComplete 0; "Data/questdata.json" "QuestData": the 18 ints into list 0. Ends with
    // Load_QuestDataString: "Data/lang/questdata.json" "QuestData" row textnum - 1 gives "title" and
    // "explain"; a textnum outside 1..rows leaves them empty.
    void Load_QuestData();
    void Load_QuestDataString();
    // "Data/attendreward.json" / "Data/firstreward.json" "DataValue": row r under key r + 1, "idx",
    // pairs ("code", "count"), ("code1", "count1"): members / 2 of them, at most 2.
    void Load_AttendReward();
    void Load_FirstGiftReward();
    // "Data/fishbook.json" "Group1".."Group7": "idx", "fishcode".
    void Load_FishBook();
    // "Data/golftarget.json": member i (below the member count, at most 20) is read as
    // "Level<i/5+1>_<i%5+1>", course i / 5, hole i % 5 + 1; its targets under row number + 1.
    void Load_GolfInitTarget();
    // "Data/fisherydata.json" "Fishery1".."Fishery4": each row a fish code, or {"code", "percent"};
    // keyed by row number + 1.
    void Load_Fishery();
    // "Data/" + LanguageCode + "/" + file for "ko", "en", "es", "jp" and "cn"; empty (a file that is
    // not there) for any other code, so an unknown device language never builds a path.
    std::string GetLanguagePath(const std::string& file) const;

    std::map<int, tagItemInfo> ItemInfo;
    std::map<int, std::string> LangText;
    std::map<int, tagStoreItem> StoreItems[10];  // per store kind, keyed by idx
    // Records per store kind: the records kept, so a walk over them never passes the map's end (a
    // repeated idx is kept once).
    int StoreItemCount[10];
    std::map<int, tagFishData> FishData;       // by fish code
    std::map<int, tagNewScore> FishRecord;     // one per fish of the table, idx -1 until saved
    std::map<int, tagQuestData> QuestData[4];  // list 0 from the file
    std::map<int, tagQuestText> QuestText[3];  // from the server
    int QuestComplete;
    std::map<int, tagAttendReward> AttendRewards;  // by day from 1
    std::map<int, tagAttendReward> FirstGiftRewards;
    std::map<int, tagFishBook> FishBookList[7];
    int FishBookCount;
    std::map<int, tagGolfLevel> GolfLevels[4];  // per course, keyed by hole 1..5
    std::map<int, tagFishery> FisheryFish[4];   // per fishing ground, keyed by row from 1

    // ---- Settings file "option" and hidden-notices file "close" ----------------------------------
    void Load_Option();
    void Save_Option();
    void Load_WebView();
    void Save_WebView();
    // File "golf": the courses and play types each sign-in id has opened on this device, so they
    // stay open after the game closes. Load is false when the file holds nothing for the id.
    static bool Load_GolfOpen(const std::string& playerId, int& courseOpen, int (&typeOpen)[4]);
    static void Save_GolfOpen(const std::string& playerId, int courseOpen, const int (&typeOpen)[4]);
    void SetPush(bool on);                          // nothing to do on the desktop
    static std::string GetLanguageCode(int index);  // 0 "ko" .. 4 "cn"; any other "ko"
    static int GetLanguageCode2(std::string code);  // the reverse; any other text 0

    unsigned char OptBGM;
    unsigned char OptEffect;
    unsigned char OptVibrate;
    unsigned char OptPush;
    int TutoCheck;
    int TutoCheck2;
    int TutoCheck3;
    unsigned char LanguageIdx;
    int OptNetResultHide;
    int OptFlags[6];
    int FirstRun;                              // 1 while "option" does not exist (until the consents)
    std::string LanguageCode;                  // the device's code at start, then the chosen one
    std::map<std::string, long> WebViewClose;  // notice name -> the day it was hidden

private:
    static int AdminSlot(int id);  // index into AdminStock, -1 for an id without a stock
    void LoadRewardTable(const char* file, std::map<int, tagAttendReward>& into);

    int HoldPlain[5];  // ids 1..5
    int HoldPlain1005;
    _ENUMBER HoldTouch;               // id 7
    _ENUMBER HoldCells[1159 - 1001];  // ids 1001..1158 (the slot of 1005 is unused)
    _ENUMBER HoldBait[8];             // ids 2001..2008
    _ENUMBER HoldCredit[2];           // ids 4000, 4001
};
