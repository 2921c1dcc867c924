#pragma once

// CGlobalData: the one game state of the process. Every scene, popup and network job reads and
// writes the player's state, the options, the design tables, the request block of the server jobs
// and the figures of the running play through it; nothing else keeps game state for longer than a
// screen. It is created at its first use (G_Data(), at the end of the logo) and lives until the
// process ends.
//
// It is an engine layer only so that engine callbacks can target it: it never joins a scene and
// is never scheduled. Its held items, design tables and settings files are CGlobalCore's.
//
// Tests start every case from a fresh state with CGlobalData::resetForTests().

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "core/CEncryption.h"
#include "core/CGlobalCore.h"
#include "core/Cats.h"
#include "core/FriendRecords.h"
#include "core/Records.h"
#include "core/ServerRecords.h"
#include "engine/scene/Layer.h"
#include "platform/plugins/SignInListener.h"
#include "platform/plugins/VideoAdsListener.h"

namespace engine {
class Scene;
class Texture;
class HttpClient;
class HttpResponse;
}  // namespace engine

class CGlobalData : public engine::Layer,
                    public platform::plugins::SignInListener,
                    public platform::plugins::VideoAdsListener,
                    public CGlobalCore {
public:
    // ---- Creation and lifetime --------------------------------------------------------------
    // Creates the instance on the first call: constructor, then initGData() (which already finds
    // the instance through G_Data()).
    static CGlobalData* get_Instance() {
        if (!s_instance) create();
        return s_instance;
    }
    static CGlobalData* G_Data() { return get_Instance(); }
    // Deletes the instance (the game never does).
    static void releaseInstance();
    // releaseInstance(), then asks the engine to end the application.
    static void GameEnd();
    // A fresh start for the next test: the instance goes, and so does the sound manager's.
    static void resetForTests();

    ~CGlobalData() override;

    Cats* MyCats;  // owned: the player's level and experience

    // Never scheduled: the popups' GDataupdate forwards here and nothing more happens.
    void update(float dt) override;

    // ---- Device data ------------------------------------------------------------------------
    // Copies the values of the native start-up call; ServerHost from the settings.
    void SetAndroidData();

    std::string Model;
    int Platform = 0;
    std::string PlatVer;
    std::string PackageName;
    std::string Uuid;
    std::string CountryCode;
    std::string ServerHost;

    // ---- New-player state -------------------------------------------------------------------
    void InitStartGame();
    int Save_Data() { return 0; }  // the state lives on the server
    int Load_Data() { return 0; }

    // ---- Scenes and music -------------------------------------------------------------------
    // Game states: 0 title, 1 lobby, 2 Catch, 3 aquarium (set by the aquarium scene itself, pushed
    // over the lobby), 4 trap fishing and 5 (empty scenes), 6 Bomb, 7 golf, 8 Reefstorm.
    // Builds the scene of the state, records the state (restarting its music) and has the engine
    // replace the running scene once the frame ends. A state without a scene gives an empty one;
    // trap fishing's (4) and 5's lead back to the lobby on the back key or a tap.
    void SceneChange(int state);
    // The layer of a state's scene, added to the scene; null when the state has none.
    static engine::Layer* CreateStateLayer(int state, engine::Scene* scene);
    void SetGameState(short state);
    // Restarts the current state's track from the beginning (silent while the music option is off).
    void SetBGSound();
    // Stops the music, then plays the file looped while the music option is on.
    void SetBGSound(std::string file);
    void StopBGSound();
    // The state's track, empty for a state without music.
    static std::string GetStateTrack(int state);
    // The sound id, or -1 (nothing played) while the effect option is off.
    int SetEffectSound(const std::string& file, bool loop);
    void StopEffect(int id);
    void StopAllEffect();
    // Vibrates only while the vibration option is on.
    void SetVibrator(float seconds);
    void _initLoading(engine::Node* layer) { (void)layer; }

    short GameState = 0;
    short PrevGameState = 0;

    // ---- Random checks ----------------------------------------------------------------------
    // 1 when a draw of 0..10 falls below the type's threshold: 1, 2, 3, 5 for types 0..3, never
    // for any other type.
    int HiLowCheck(int type);
    int GetRandomVal(int n, int k);

    // ---- Clocks (milliseconds since 1970) ---------------------------------------------------
    static std::int64_t GetCpuTime();
    // The server's time now, in whole seconds.
    std::int64_t GetNowSecondTime() const;

    std::int64_t ServerTimeMs = 0;  // server time at the last synchronisation
    std::int64_t DeviceTimeMs = 0;  // device time at the same moment

    // ---- Quests -----------------------------------------------------------------------------
    // Advances every open quest of the kind (0..44) in lists 0..2, finishes those that reach
    // their target with a toast of the last one finished, then DayQuestCheck().
    void QuestProcess(int kind, int target, int value);
    // The day quest of kind 18 gains 1 while every other day quest is done; returns 1.
    int DayQuestCheck();
    // Texts of a server quest (list 1..3) in the current language; empty when there is none.
    std::string GetQuestTitle(int list, int idx) const;
    std::string GetQuestExplain(int list, int idx) const;
    int QuestCheck(int kind, int target) const;

    // ---- Java side and plug-ins -------------------------------------------------------------
    void ExeToast(std::string text);
    // Opens only "http://" and "https://" addresses: the others (server data can name any) are
    // refused with a log line.
    void ExeOpenUrl(std::string url);
    // Reminder id after the delay; a delay outside the Java int's range is clamped to it.
    void ExeAlarm(int id, long delayMs);
    // Stops the music, shows the placement when it is ready; UnityAdState back to 0 in every case.
    void ExeUnityAds(std::string placement);
    // Clears the native end flag and returns UnityAdState.
    int GetUnityEnd();
    void ExeAdmob(bool show, std::string unit);
    void SetPushID();
    void ExeEndGame() {}
    void ExeDelAllAlarm() {}
    void PopupNoti() {}
    void SetRegister() {}
    // No caller. Captures the screen to "screenshot.png" in the writable folder; once it is
    // written, logs "screen shot" + the path and keeps the path. Headless there is no screen to
    // capture (no ScreenCapture): nothing is written or kept.
    void SetScreenShot();
    void PutTwitter();                                 // no caller; logs "PutTwitter Start"
    int GetTuMaxCount() const { return TutoStepMax; }  // no caller
    // Writes the screen as a picture file; false when it cannot. Set by the window once it draws.
    std::function<bool(const std::string& path)> ScreenCapture;
    std::string ScreenShotPath;

    // Sign-in: 1000 connected (player id taken, SignInState 1), anything else SignInState 99.
    void onConnectionStatusChanged(int status) override;
    // Video ads: the finish state of the last rewarded video.
    void onFinished(const std::string& placement, int state) override;
    void unityAdsDidFinish(const std::string& placement, int state);

    int UnityAdState = 0;  // 0 none, 1 not completed, 2 completed

    // ---- Web fetch --------------------------------------------------------------------------
    // One page or picture at a time, kept in the three members below. A new fetch of either kind
    // resets HttpState, and whichever reply comes last decides it.
    // Text up to its first zero byte into HttpHtml, then 1; returns the emptied HttpHtml.
    std::string GetHtml(std::string url);
    // The decoded picture as a new texture in HttpTexture (a picture left there is released),
    // then 2; a body that does not decode gives 99 and no texture.
    void GetHttpImage(std::string url);
    // Only the outcome: 2 on success.
    void GetHttpFile(std::string url);
    void CallFuncND_GetHtmlResult(engine::HttpClient* client, engine::HttpResponse* response);
    void CallFuncND_GetHttpImageResult(engine::HttpClient* client, engine::HttpResponse* response);

    int HttpState = 0;  // 0 running, 1 text ready, 2 picture ready, 99 failed
    std::string HttpHtml;
    engine::Texture* HttpTexture = nullptr;

    // ---- Aquarium and fish book checks ------------------------------------------------------
    int GetAquaStateCheck();
    int GetFishBookCheck(int book) const {
        (void)book;
        return 1;
    }

    // ---- Saved "basicdata" values -----------------------------------------------------------
    // "value01".."value50"; several have names of their own (below, and Quest28Flag above).
    int BasicValues[50] = {};
    int& AdFree = BasicValues[1];            // ads removed
    int& AdRewardToday = BasicValues[6];     // rewarded videos rewarded today
    int& ReviewDone = BasicValues[11];       // the review reward was granted
    int& DailyItemsDate = BasicValues[25];   // yyyymmdd the daily item counts were last set
    int& DailyLoginDate = BasicValues[35];   // yyyymmdd of the last daily login quest count
    int& Quest28Flag = BasicValues[32];      // quests of kind 28 advance only while it is 1
    // Seconds of the last daily aquarium clear-out: "value27", carried in 64 bits (past 2038).
    std::int64_t AquaResetTime = 0;
    int KeptValue03 = 0;                     // "value03" and "value08" go back as last read
    int KeptValue08 = 0;

    // ---- Game state -------------------------------------------------------------------------
    short FishingKind = 0;  // fishing place chosen in the lobby (4 trap fishing)
    int MapOpen[6] = {1, 1, 1, 1, 1, 1};  // the first five saved in "MapOpen" as "map1".."map5"
    int AquaOpen[10] = {1};               // tanks owned
    // Counters kept at most at their caps, in the order of the "record" keys "101_FishFood",
    // "101_NormalTicket", "101_SteelTicket", "101_GoldTicket", "101_FisheryTicket",
    // "101_PearlCount", "101_RouletteCount".
    int CapCount[7] = {};
    int CapLimit[7] = {100, 40, 30, 60, 8, 35, 5};

    // ---- Identity ---------------------------------------------------------------------------
    std::string PlayerID;  // the sign-in id, the login id of the own login
    std::string AuthID;
    std::string AuthSeq;
    int FirstLogin = 0;
    std::string AdminAuthID;
    std::string AdminAuthSeq;
    std::string FriendID;
    std::string FriendAuthID;
    std::string FriendAuthSeq;
    std::string FriendNickName;
    std::string NickName;  // "" or "null": none yet
    int NickLanguage = 0;  // LanguageIdx when the nickname was entered (nickname fonts)
    int DeviceBound = 0;   // "auth" "01_login"
    std::string BoundUuid;
    int LoginKind = 0;  // account of the last login: 0 own, 1 admin, 2 friend
    std::string LastLoginId;  // the exact login id of that login, which a silent re-login repeats
    std::string PushID;
    std::string PushProjectID;
    std::string ImageUrl;

    // ---- Request block ----------------------------------------------------------------------
    int NetBusy = 0;
    int NetKind = 0;  // request code of the running job
    int NetStep = 0;  // even steps send, odd steps wait
    int NetJumpStep = 0;
    int NetErrCode = 0;
    int NetErr = 0;
    int NetPacketID = 0;  // the last send
    int NetRelogin = 0;
    int NetLoginStep = 0;
    int LoginState = 0;   // 1 once the start-up load finished
    int SignInState = 0;  // 0 none, 1 signed in, 99 failed
    int SignInWait = 0;   // the title shows its sign-in button
    std::string ServerDateText;

    // ---- Design values from the server ------------------------------------------------------
    int BaitCouponPoints[7] = {};
    std::map<int, int> BaitFish[8];  // per bait kind: fish codes
    int BaitValues[8] = {};
    int FisheryValues[10] = {};
    std::map<int, tagFishery2> SpecialFishery[2];
    std::map<int, tagFishery> SpFisheryFish[6];
    std::map<int, tagFishery> GradeFish[4];  // normal, bronze, silver, gold
    int GPChanceValues[4] = {};
    int InitCounters[6] = {};  // level, quest, ad-free, coupon, fish-count rank and GP corrections
    int TicketValues[3] = {};
    int TrapTimes[4] = {};
    int UpdateValue = 0;
    int UpgradeNeed = 0;
    int RankShow = 0;
    int WhaleValue = 0;
    int WhaleResult = 0;
    int BgValues[9] = {};
    int ObjValues[9] = {};
    std::map<int, tagPremiumRoulette> PremiumRouletteData;  // key slot + 1
    std::map<int, tagAdReward> AdRewardData;                // the video ladder, step 1, 2, ...
    std::map<int, tagQuestReward> FishBookGift;             // per book row: item id, count

    // ---- Tutorial ---------------------------------------------------------------------------
    int TutoKind = 0;  // the running chapter, 0 none
    int TutoPhase = 0;
    int TutoOn = 0;  // an overlay runs
    int TutoStep = 0;
    int TutoStepMax = 0;
    int TutoSkipped[13] = {};  // declined in the skip question; not saved
    int TutoDone[13] = {};     // saved in "tutorial"

    // ---- Play and run figures ---------------------------------------------------------------
    int PlayMode = 0;  // mode row 0..3 (for golf the course)
    int StageIndex = 0;
    int StageCount = 0;
    _ENUMBER RunScore;
    _ENUMBER RunExp;
    _ENUMBER RunGp;
    _ENUMBER RunGold;  // catch + bonus gold + box prize
    int CatchGold = 0;
    int BonusGold = 0;
    int BonusCount = 0;
    int CatchCombo = 0;
    // Catch: one flag per item 1150..1152; Bomb and Reefstorm: the effect code in each slot.
    int RunItems[3] = {};
    std::map<int, int> GradeCatch[7];          // grades D..SSS: fish code -> count
    std::map<int, tagFishData> RunCatch;       // what the run-result request records
    int RunCatchCount = 0;
    std::map<int, tagFishData> ResultFish;     // the fish of a cleared stage, keyed 1, 2, ...
    int ResultFishCursor = 0;
    tagFishData CatchFish;                     // the catch the result popups show
    std::string BoxKey;
    int SpendItem = 0;  // what the next entry request takes
    int SpendCount = 0;
    // High/Low double-up.
    int DoubleRound = 0;
    _ENUMBER DoubleStake;
    int CardNow = 0;
    int CardNext = 0;
    // Touch counting of the run.
    int RunTouchOn = 0;
    int RunTouchCount = 0;
    int RunTouchKind = 0;

    // ---- Bonus wheel and boxes --------------------------------------------------------------
    int WheelSlots[100][2] = {};  // item id and count of each row of the box, row 0 first
    int WheelSlotCount = 0;
    int WheelWinSlot = 0;
    int BoxDrawCount = 0;
    int BoxReplyCount = 0;
    int BoxReplyMode = 0;  // 0 wheel load, 1 draw
    int BoxCostItem = 0;
    std::vector<tagRandomBox> BoxWheel;
    std::vector<tagRandomBox> DrawnPrizes;  // first drawn first

    // ---- Golf -------------------------------------------------------------------------------
    int GolfCourse = 0;    // 0..3
    int GolfPlayType = 0;  // 0 basic, 1 pro, 2 hardcore
    int GolfHole = 0;      // 0..4
    int GolfWeatherKind = 0;
    int GolfItemZone = 0;
    int GolfItemBigTarget = 0;
    int GolfItemNoWind = 0;
    int GolfItemPending = 0;
    int GolfContinues = 0;  // -1 unlimited
    std::map<int, tagGolfReward> GolfRewards;  // (course + 1) x 100 + hole + 1
    int GolfCourseOpen = 0;
    int GolfTypeOpen[4] = {};
    std::string GolfOpenOwner;  // the sign-in id the two above belong to
    // Takes the opened courses and play types of the signed-in player from the "golf" file (those
    // of another player are let go first); SaveGolfOpen writes them back.
    void LoadGolfOpen();
    void SaveGolfOpen() const { Save_GolfOpen(PlayerID, GolfCourseOpen, GolfTypeOpen); }
    int GolfRewardItem = 0;
    int GolfRewardCount = 0;

    // ---- Aquarium, catch keeping and inventory ----------------------------------------------
    std::list<tagFishData> AquaFish[10];  // kept fish per tank, at most 10
    std::map<int, tagAquaData> AquaData;  // key tank index + 1
    int AquaSel = 0;
    int AquaResetNoti = 0;
    int AquaReturn = 0;  // 0 lobby, 1 Catch, 2 state 4, 3 the previous state
    int AquaHungry = 0;
    tagFishData AquaFishWork;
    int FeedCount = 0;
    _ENUMBER AllFeedCount;
    _ENUMBER SellExp;
    _ENUMBER SellGold;
    _ENUMBER SellGp;
    std::map<int, tagFishData> CatchKeepList;
    std::map<int, tagFishData> CatchSellList;
    std::map<int, tagFishData> CatchSpecialList;
    int CatchKeepPolicy = 0;  // 0 keep all, 1 sell all, 2 keep grade 3 up, 3 keep grade 5 up
    int CatchPoint = 0;
    int CatchSel = 0;
    int CatchBonusOn = 0;
    int CatchGiftOff = 0;
    int ComboOn = 0;
    int NewScoreOn = 0;
    int GPChanceOn = 0;
    int EquipBait = 0;
    std::int64_t ShrimpChargeTime = 0;  // seconds, past 2038 too
    int ShrimpTimer = 0;
    int InvenKind = 0;
    int InvenSelItem = 0;
    int InvenEffectKind = 0;
    int InvenGainItem = 0;
    _ENUMBER InvenGainCount;
    int InvenTakeCount = 0;
    int FishBookSel = 0;
    int FishBookDone[7] = {};
    tagTrap Traps[4];

    // ---- Records saved in "record" ----------------------------------------------------------
    int RecordGold = 0;
    int RecordPearl = 0;
    int TicketsUsed = 0;  // saved as "RouletteCount"
    int PRouletteCount = 0;
    int RecordHoldFish = 0;  // "HoldFishCount"
    int RecordFishery1 = 0;  // "Fishery1Count" .. "Fishery6Count"
    int RecordFishery2 = 0;
    int RecordFishery3 = 0;
    int RecordFishery4 = 0;
    int RecordFishery5 = 0;
    int RecordFishery6 = 0;
    int RecommendCount = 0;

    // ---- Lobby, daily rewards and notices ---------------------------------------------------
    int LobbyLoaded = 0;
    int AttendState = 0;  // the lobby's card sequence, 0..4
    int AttendCount = 0;
    int AttendTime = 0;
    int AttendBadge = 0;
    int AttendFromButton = 0;
    int FirstGiftState = 0;  // 1 due today, 2 paid
    int FirstGiftCount = 0;
    int FirstGiftTime = 0;
    // 1 from the start-up's raise of the two marks above for today's gift until the gift's own job
    // saves them with its grant; until then "Attend" carries them as they were before (the two
    // below), so a game ended before the grant finds the gift still due at its next start.
    int FirstGiftRaised = 0;
    int FirstGiftCountBefore = 0;
    int FirstGiftTimeBefore = 0;
    int GiveawayState = 0;
    int GiveawayCount = 0;
    int GiveawayTime = 0;
    int CouponInitTime = 0;
    int RankLoadState = 0;
    int TouchRankRewarded = 0;
    int TouchRankPage = 0;
    int LobbyPanel = 0;
    int PlaysSinceReview = 0;
    int ShowFullAd = 0;
    int NewMail = 0;
    int FriendBadge = 0;
    int VisitRewardFlag = 0;
    int NoticeShow = 0;
    int NoticeIndex = 0;
    int NoticeCount() const { return static_cast<int>(NoticeQueue.size()); }
    std::map<std::string, tagNotiData> NoticeQueue;  // by title
    std::map<std::string, tagNotiData> EventMap;     // by title
    int EventUrlFlag = 0;
    int CaptureFlags[4] = {};
    int StoreJump = 0;  // store section to jump to, -1 none
    int PearlAmount = 0;

    // ---- Quests (lists and texts are CGlobalCore's) -----------------------------------------
    int QuestTab = 0;
    int QuestClaimIdx = 0;
    std::map<int, tagQuestReward> QuestRewardList;  // 1, 2, ... in crediting order
    int DayQuestDate = 0;   // yyyymmdd; 0 or less nothing to save
    int WeekQuestDate = 0;  // yyyymmdd of a Monday

    // ---- Stores, purchases and coupons ------------------------------------------------------
    int StoreTab = 0;
    int StoreMode = 0;  // 0 cash store, 1 currency store
    int StoreSel = 0;
    std::map<std::string, tagShop> ShopList;  // by bill code
    std::string BillCode;
    _ENUMBER BillPrice;
    std::string PurchaseReceipt;
    int PointProductID = 0;
    std::string CouponCode;
    std::map<int, tagCouponReward> CouponRewards;
    int AdRewardItem = 0;
    int AdRewardCount = 0;

    // ---- Support form and exchanges ---------------------------------------------------------
    std::string CSCategory;
    std::string CSContent;
    std::string CSEmail;
    std::string CSPhone;
    std::string CSAmount;

    // ---- Mail, ranks, friends and points ----------------------------------------------------
    std::vector<tagMESSAGE> MailRecent;  // up to 7 days old, in reply order
    std::vector<tagMESSAGE> MailOld;
    int MailIndex = 0;
    std::vector<tagRank> RankList[10];  // per rank category 1..10 at index category - 1
    std::vector<tagRank> RankOldList[10];
    tagRank MyRank[10];
    tagRank MyOldRank[10];
    int RankMaxCount[10] = {};
    int RankOldMaxCount[10] = {};
    std::map<int, int> RankRemainTime;  // by option
    int RankReqID = 0;
    int RankReqType = 0;
    int RankRewardDate = 0;
    int TouchDayDate = 0;
    _ENUMBER TouchCounters[13];  // saved in "TouchObject"
    std::map<int, tagFriendInfo> FriendList;
    std::map<int, tagFriendInfo> FriendAccept;
    std::map<int, tagFriendInfo> FriendRequest;
    std::map<int, tagFriendInfo> FriendGift;
    std::map<int, tagFriendInfo> FriendRecommend;
    std::map<int, tagFriendInfo> FriendWork;  // the other account a job works on, key 1
    tagFriendSel FriendSel;
    int FriendVisitKind = 0;
    _ENUMBER FriendCredit;
    tagRecommend Recommend;
    std::vector<tagGetPoint> GetPointList;  // at most 10, newest first
    std::vector<tagUsePoint> UsePointList;
    int ObjectIdx[23] = {};  // server index of each fixed saved object

protected:
    CGlobalData();

private:
    static void create();
    void initGData();
    void ResetNewPlayerState();
    // The toast of a finished quest; ownTitle: the quest's own title rather than its list's text.
    std::string QuestToast(int list, const tagQuestData& quest, bool ownTitle) const;

    static CGlobalData* s_instance;
};

// Every scene, popup and job reaches the game state the same way.
inline CGlobalData* G_Data() {
    return CGlobalData::get_Instance();
}
