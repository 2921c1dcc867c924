/*
 * Declares the entry points through which network requests are carried out, with the request
 * number noted beside each. The bodies in network/JobsAdminRest.cpp hand a fixed step table and
 * its length to RunSteps, and a step that has nothing to do passes itself over with SkipSteps. The
 * tables are static, so what a job must remember between ticks lives in the layer and the shared
 * game data; changes that must not be repeated sit behind FirstRun. Some requests share one body,
 * so a change there reaches both.
 */
#pragma once

// The job bodies, one group a file (network/Jobs<Group>.cpp). Each runs one step of its job per
// layer tick and returns true when the job ends (see network/NetworkJobs.h for the conventions).

#include "network/NetworkJobs.h"

// ---- Start-up and lobby jobs: game info, login and the start-up load, the device unbind, the nickname, the
// title corrections, the lobby load and its daily rewards (network/JobsStartup.cpp) ----
bool Job_GameInfo(CNetworkLayer& layer);         // 0
bool Job_Login(CNetworkLayer& layer);            // 1
bool Job_StartupLoad(CNetworkLayer& layer);      // 2
bool Job_DeviceUnbind(CNetworkLayer& layer);     // 3
bool Job_NickName(CNetworkLayer& layer);         // 4
bool Job_LobbyRefresh(CNetworkLayer& layer);     // 5
bool Job_AttendReward(CNetworkLayer& layer);     // 6
bool Job_FirstGiftReward(CNetworkLayer& layer);  // 7
bool Job_TitleSync(CNetworkLayer& layer);        // 72

// ---- Play and prize jobs: mode entries, runs and their results, the roulettes, the double-up
// (network/JobsPlay.cpp) ----
bool Job_RandomBoxDraw(CNetworkLayer& layer);     // 21
bool Job_PremiumRoulette(CNetworkLayer& layer);   // 22
bool Job_GolfStart(CNetworkLayer& layer);         // 102
bool Job_GolfContinue(CNetworkLayer& layer);      // 103
bool Job_GolfItem(CNetworkLayer& layer);          // 104
bool Job_GolfResult(CNetworkLayer& layer);        // 105
bool Job_GameEntry(CNetworkLayer& layer);         // 110
bool Job_BoosterBuy(CNetworkLayer& layer);        // 111
bool Job_RoundResult(CNetworkLayer& layer);       // 113
bool Job_GameOverContinue(CNetworkLayer& layer);  // 114
bool Job_CatchEntry(CNetworkLayer& layer);        // 115
bool Job_ResultConfirm(CNetworkLayer& layer);     // 119
bool Job_DoubleUpLose(CNetworkLayer& layer);      // 120
bool Job_DoubleUpWin(CNetworkLayer& layer);       // 121

// ---- Mail, quest, store, reward and tutorial jobs (network/JobsMailStore.cpp) ----
bool Job_MailList(CNetworkLayer& layer);        // 10
bool Job_MailAccept(CNetworkLayer& layer);      // 11
bool Job_MailAcceptAll(CNetworkLayer& layer);   // 12
bool Job_MailResult1(CNetworkLayer& layer);     // 13
bool Job_MailViewResult(CNetworkLayer& layer);  // 14
bool Job_Coupon(CNetworkLayer& layer);          // 16
bool Job_CSInquiry(CNetworkLayer& layer);       // 17
bool Job_PointShopBuy(CNetworkLayer& layer);    // 20
bool Job_QuestReward(CNetworkLayer& layer);     // 24
bool Job_QuestRewardAll(CNetworkLayer& layer);  // 25
bool Job_TutorialReward(CNetworkLayer& layer);  // 36
bool Job_TutorialSkip(CNetworkLayer& layer);    // 37
bool Job_TutorialSave(CNetworkLayer& layer);    // 38
bool Job_TutorialExit(CNetworkLayer& layer);    // 39
bool Job_StorePurchase(CNetworkLayer& layer);   // 40
bool Job_AdReward(CNetworkLayer& layer);        // 67
bool Job_ReviewReward(CNetworkLayer& layer);    // 86
bool Job_FishBookReward(CNetworkLayer& layer);  // 91
bool Job_CreditChange(CNetworkLayer& layer);    // 96
bool Job_GPChange(CNetworkLayer& layer);        // 97
bool Job_GPChance(CNetworkLayer& layer);        // 100

// ---- Friend and ranking jobs (network/JobsFriendRank.cpp) ----
bool Job_RankBoard(CNetworkLayer& layer);            // 41
bool Job_RankCat1(CNetworkLayer& layer);             // 42
bool Job_FriendRequest(CNetworkLayer& layer);        // 75
bool Job_FriendListLoad(CNetworkLayer& layer);       // 76
bool Job_FriendRemove(CNetworkLayer& layer);         // 77
bool Job_FriendMainLoad(CNetworkLayer& layer);       // 78
bool Job_FriendAccept(CNetworkLayer& layer);         // 79
bool Job_FriendAquaVisit(CNetworkLayer& layer);      // 81
bool Job_FriendRequestCancel(CNetworkLayer& layer);  // 82
bool Job_FriendAcceptRefuse(CNetworkLayer& layer);   // 83
bool Job_FriendGift(CNetworkLayer& layer);           // 84
bool Job_FriendGiftAll(CNetworkLayer& layer);        // 85
bool Job_RecommendLoad(CNetworkLayer& layer);        // 94
bool Job_RecommendLoad2(CNetworkLayer& layer);       // 95
bool Job_RecommendReward(CNetworkLayer& layer);      // 101
bool Job_TouchRankLoad(CNetworkLayer& layer);        // 108
bool Job_TouchRankReward(CNetworkLayer& layer);      // 109

// ---- Aquarium, catch-keeping and inventory jobs (network/JobsAquaInven.cpp) ----
bool Job_TrapFishing(CNetworkLayer& layer);       // 26
// Request 54 runs this same body through Job_TicketUse54.
bool Job_TicketUse27(CNetworkLayer& layer);       // 27
bool Job_InvenEffect(CNetworkLayer& layer);       // 28
bool Job_CatchKeep(CNetworkLayer& layer);         // 29
bool Job_CatchSell(CNetworkLayer& layer);         // 30
bool Job_AquaBuy(CNetworkLayer& layer);           // 31
bool Job_FishSell(CNetworkLayer& layer);          // 32
bool Job_CatchGift(CNetworkLayer& layer);         // 33
bool Job_LevelUpReward(CNetworkLayer& layer);     // 34
bool Job_FishFeed(CNetworkLayer& layer);          // 35
bool Job_InvenSell(CNetworkLayer& layer);         // 53
bool Job_AquaEnter(CNetworkLayer& layer);         // 58
bool Job_AquaSave(CNetworkLayer& layer);          // 59
bool Job_UpgradeCommit(CNetworkLayer& layer);     // 63
bool Job_UpgradeStockRead(CNetworkLayer& layer);  // 64
bool Job_AquaFeedAll(CNetworkLayer& layer);       // 65
bool Job_AquaSellAll(CNetworkLayer& layer);       // 66
bool Job_FishnetResult(CNetworkLayer& layer);     // 73

// ---- Admin-stock jobs and the remaining ones (network/JobsAdminRest.cpp) ----
bool Job_GiveawaySave(CNetworkLayer& layer);    // 8
// The charge time is set and saved only with bait 0 equipped and the held bait exactly at
// shrimpMax; the later steps do not depend on it. RunCatchCount is added to two rank rows, on the
// admin account and on the player's, and each row is read just before its addition.
bool Job_ShrimpRecharge(CNetworkLayer& layer);  // 18
bool Job_AdminStockRead(CNetworkLayer& layer);  // 19
bool Job_ShrimpAddOne(CNetworkLayer& layer);    // 45
bool Job_CSSteam(CNetworkLayer& layer);         // 46
// The admin phase runs only when the opener left item changes in NetItems; otherwise the job ends
// after the support line.
bool Job_CSSteamAdmin(CNetworkLayer& layer);    // 47
bool Job_CSSteamBuy(CNetworkLayer& layer);      // 48
bool Job_PushRegister(CNetworkLayer& layer);    // 49
bool Job_PushUnregister(CNetworkLayer& layer);  // 50
bool Job_PearlToAdmin51(CNetworkLayer& layer);  // 51
// Serves request 51 as well, which stops after the pearl credit because NetKind is not 52. Even
// for 52, an empty NetItems passes the stock phase over.
bool Job_PearlToAdmin(CNetworkLayer& layer);    // 52
bool Job_TicketUse54(CNetworkLayer& layer);     // 54
bool Job_CSSteamQuest(CNetworkLayer& layer);    // 55
// The claimed quest is marked and saved before the pearls are mailed. A PearlAmount of 0 or less
// sends no mail.
bool Job_PearlMail(CNetworkLayer& layer);       // 56
bool Job_AdminEffect(CNetworkLayer& layer);     // 60
// Prize 1060 skips the stock change but is still credited. The credit and the ticket taken for it
// travel in one item list, so neither is sent without the other.
bool Job_AdminItemMove(CNetworkLayer& layer);   // 61
bool Job_GPUseSave(CNetworkLayer& layer);       // 62
// The count is raised first and the items follow while it is at most 10: 9 becomes 10 and pays, 10
// becomes 11 and does not, and 11 stays.
bool Job_DailyBonus68(CNetworkLayer& layer);    // 68
bool Job_DailyBonus69(CNetworkLayer& layer);    // 69
bool Job_GiveawayFlag(CNetworkLayer& layer);    // 70
bool Job_Bonus71(CNetworkLayer& layer);         // 71
bool Job_TrapCollect87(CNetworkLayer& layer);   // 87
// Takes SpendCount of SpendItem, where request 87 takes pearls. A count of 0 or less takes
// nothing, yet trap and record are still saved.
bool Job_TrapCollect88(CNetworkLayer& layer);   // 88
// The net is taken only after the player's own login, since the steps before it run on the admin
// account.
bool Job_TrapAdmin89(CNetworkLayer& layer);     // 89
bool Job_TrapAdmin90(CNetworkLayer& layer);     // 90
bool Job_ItemsSave92(CNetworkLayer& layer);     // 92
bool Job_Effect24(CNetworkLayer& layer);        // 93
bool Job_PearlSpend5(CNetworkLayer& layer);     // 98
// The 500 GP are taken first; the use log gets its entry once, behind FirstRun, and is then saved.
bool Job_GPSpend500(CNetworkLayer& layer);      // 99
bool Job_TouchSave106(CNetworkLayer& layer);    // 106
// The run is added to the counters before a day change zeroes the daily ones, so on a new day it
// stays in the totals only. The rank score and the point credit are sent only while RankShow is 1.
bool Job_TouchSave107(CNetworkLayer& layer);    // 107
