/*
 * Ties each network job code to its body and its way of ending, and provides the small step engine
 * from which bodies can be built. InstallJobs hands the bodies to CNetworkLayer, and JobEndOf
 * answers from the same rows. Progress is kept in the shared game data, not on the stack: RunSteps
 * reads NetStep and runs at most one function per call, where even numbers select a function and
 * odd ones select none. SkipSteps and ChainTo change that progress, while the loop cursors for
 * repeats and friend lists sit in the layer and so survive between calls.
 */
#include "network/NetworkJobs.h"

#include <array>

#include "engine/base/Log.h"
#include "network/JobBodies.h"

namespace {

// Rows in code order; the index of a row is its code.
const JobRow kRows[CNetworkLayer::kJobCount] = {
    {0, "Job_GameInfo", "CTitle", "GameInfo; continues as 1 unless the reply asked for a newer version",
     JobEnd::Post1, &Job_GameInfo},
    {1, "Job_Login", "continued from 0",
     "Login; PointShopBuy 99 [first login of the account]; ObjectInfo 12; device check: ObjectData \"auth\" "
     "[unbound account, binds it] then continues as 2, or continues as 2 [bound to this device], or UserInfo "
     "0 [bound elsewhere]",
     JobEnd::NetEnd, &Job_Login},
    {2, "Job_StartupLoad", "continued from 1",
     "[first login: RankData 35, ObjectData2, RankData 1 to 7]; Device; UserInfo 0; PointShopInfo 0; "
     "ShopInfos; ItemsInfo; ObjectInfo 1, 2, 3, 101 to 109, 1000 to 1009, 5; PushInfo; EventInfos 0 and 1; "
     "ObjectData2 [new fish records]; ObjectData \"Quest\" (delete, then create); ObjectEffectData 90 to 93; "
     "ObjectInfo 6, 7; quest objects; ObjectInfo 9, 10, 11; PointShopBuy 95; ObjectEffectData 16, 18; "
     "PointShopBuy 98; ObjectInfo 34; PointShopBuy 97; ObjectEffectData 27; PointShopBuy 96; RankData 35 "
     "(login time); ObjectEffectData 32, 33, 31; PointShopBuy 94, 203, 204, 205, 207, 208, 210 (each "
     "PointShopBuy only for a missing item); ObjectInfo 54, 55; [once a month: PointShopBuy 202, ObjectData "
     "\"Attend\"]; [first start of the day: quest objects, ObjectData \"basicdata\"]",
     JobEnd::Post1, &Job_StartupLoad},
    {3, "Job_DeviceUnbind", "CPopupGameOption", "ObjectData \"auth\" (unbound)", JobEnd::NetEnd,
     &Job_DeviceUnbind},
    {4, "Job_NickName", "CPopupNickName", "Login; UserData", JobEnd::Popup0, &Job_NickName},
    {5, "Job_LobbyRefresh", "CLobby",
     "ItemsInfo; MessageList; MessageResultList 2 [old mails]; ObjectInfo 51, 34; ObjectEffectData 37; "
     "[first start of the day: ItemsData (17 items set)]; ObjectData \"basicdata\"",
     JobEnd::Post1, &Job_LobbyRefresh},
    {6, "Job_AttendReward", "CLobby",
     "ObjectData \"Attend\"; [attendance due: one MessageData \"1068\" per reward item of the day]",
     JobEnd::Post1, &Job_AttendReward},
    {7, "Job_FirstGiftReward", "CLobby",
     "ObjectData \"Attend\"; ItemsData [first gift due]; ObjectData \"record\"", JobEnd::Post1,
     &Job_FirstGiftReward},
    {8, "Job_GiveawaySave", "none", "ObjectData \"Attend\"; ObjectData \"record\"", JobEnd::Post50,
     &Job_GiveawaySave},
    {9, "Job_Idle9", "none", "no step acts", JobEnd::Post50, &IdleJob},
    {10, "Job_MailList", "CPopupPost", "MessageList; MessageResultList 2 [old mails]", JobEnd::Post1,
     &Job_MailList},
    {11, "Job_MailAccept", "CPopupPost",
     "MessageResult 3 [MailIndex names a mail]; quest objects; ObjectData \"record\"", JobEnd::Post1,
     &Job_MailAccept},
    {12, "Job_MailAcceptAll", "CPopupPost",
     "MessageResultList 3; quest objects; ObjectData \"record\"; MessageList", JobEnd::NetEnd,
     &Job_MailAcceptAll},
    {13, "Job_MailResult1", "none", "MessageResult 1 [MailIndex names a mail]", JobEnd::Post1,
     &Job_MailResult1},
    {14, "Job_MailViewResult", "CPopupPostView", "MessageResult 2 [MailIndex names a mail]", JobEnd::NetEnd,
     &Job_MailViewResult},
    {15, "Job_Idle15", "none", "no step acts", JobEnd::Post1, &IdleJob},
    {16, "Job_Coupon", "none", "CouponResult; ItemsInfo", JobEnd::Post1, &Job_Coupon},
    {17, "Job_CSInquiry", "CPopupCS", "CSData", JobEnd::Popup0, &Job_CSInquiry},
    {18, "Job_ShrimpRecharge", "none",
     "ObjectData \"chargeshrimp\" [bait full]; AdminLogin; AdminItemsInfo; RankInfo 32 and RankData 32 of "
     "the admin account; Login; quest objects; ItemsData; RankInfo 32; RankData 32; ObjectData \"record\"",
     JobEnd::Post50, &Job_ShrimpRecharge},
    {19, "Job_AdminStockRead", "none", "AdminLogin; AdminItemsInfo; Login; ItemsData; quest objects",
     JobEnd::Post50, &Job_AdminStockRead},
    {20, "Job_PointShopBuy", "CPopupInvenList, CPopupStoreQuestion",
     "PointShopBuy; ItemsInfo; quest objects; ObjectData \"record\"", JobEnd::Post50, &Job_PointShopBuy},
    {21, "Job_RandomBoxDraw",
     "CLobby, CPopupRoulette, CPopupBombLastResult, CPopupCatchResult, CPopupReefstormLastResult, "
     "CPopupGolfResultTwo",
     "RandomBoxResult 1", JobEnd::Post50, &Job_RandomBoxDraw},
    {22, "Job_PremiumRoulette", "CPopupClearRoulette, CPopupPreminumRoulette, CPopupRoulette",
     "ItemData [box other than \"roulette\"]; RandomBoxResult 0; quest objects; ItemsInfo; ObjectData "
     "\"record\"",
     JobEnd::Post50, &Job_PremiumRoulette},
    {23, "Job_Idle23", "none", "no step acts", JobEnd::Post1, &IdleJob},
    {24, "Job_QuestReward", "CPopupQuest",
     "quest objects [a claimed quest of its list]; ItemsData [a pair with an item]; ObjectData \"record\"",
     JobEnd::End0, &Job_QuestReward},
    {25, "Job_QuestRewardAll", "CPopupQuest",
     "ItemsData [something received]; quest objects; ObjectData \"record\"", JobEnd::End1,
     &Job_QuestRewardAll},
    {26, "Job_TrapFishing", "CLobby",
     "quest objects; ObjectData \"record\"; ObjectEffectData 29 [trap fishing place]; ObjectData \"trap\" [a "
     "trap slot opened]",
     JobEnd::Post50, &Job_TrapFishing},
    {27, "Job_TicketUse27", "none",
     "ItemData; ObjectData \"basicdata\"; quest objects; ObjectData \"record\"", JobEnd::Post50,
     &Job_TicketUse27},
    {28, "Job_InvenEffect", "CPopupInvenList", "ObjectEffectData 28", JobEnd::Post50, &Job_InvenEffect},
    {29, "Job_CatchKeep", "CPopupResultFishnetDetail, CPopupResultGame",
     "ObjectData (score row) [new catch record]; ItemsData; FishObjectData (create); [touch play: RankData "
     "6 and ItemsData when RankShow is 1, ObjectData \"TouchObject\"]; quest objects; ObjectData \"record\"",
     JobEnd::NetEndUnless52, &Job_CatchKeep},
    {30, "Job_CatchSell", "CPopupResultFishnetDetail, CPopupResultGame",
     "ItemsData; ObjectData (score row) [bigger catch]; [touch play: RankData 6 and ItemsData when RankShow "
     "is 1, "
     "ObjectData \"TouchObject\"]; ObjectData \"Cats\"; quest objects; ObjectData \"record\"",
     JobEnd::NetEndUnless52, &Job_CatchSell},
    {31, "Job_AquaBuy", "CPopupAquaBuy", "ObjectData \"AquaOpen\"; ItemData; ObjectData \"record\"",
     JobEnd::NetEnd, &Job_AquaBuy},
    {32, "Job_FishSell", "CPopupFishSell",
     "ObjectData \"Cats\"; ItemsData; FishObjectData (delete); quest objects", JobEnd::NetEnd, &Job_FishSell},
    {33, "Job_CatchGift", "CPopupResultGame",
     "ObjectData \"Cats\"; ItemsData [not a limited item held 110 or more]; [a stock special granted: "
     "AdminLogin, AdminItemData, Login]; [a stock special: RankInfo and RankData 1, 2 or 3]; quest objects; "
     "[referral, two tiers: FriendLogin, FriendObjectInfo 54, ObjectData "
     "\"recommend\" of the recommender, FriendItemsInfo, FriendItemData]; Login; [SellGp > 0: ItemsData "
     "(GP), "
     "ObjectData \"GetPointList\"]; [touch play: RankData 6 and ItemsData when RankShow is 1, ObjectData "
     "\"TouchObject\"]",
     JobEnd::NetEndUnless52, &Job_CatchGift},
    {34, "Job_LevelUpReward", "CPopupLevelUP",
     "ItemData [shrimp bait below its maximum]; ObjectData \"Cats\"; ObjectData \"MapOpen\"; quest objects; "
     "ObjectData \"trap\"; ObjectData \"basicdata\"",
     JobEnd::Post1, &Job_LevelUpReward},
    {35, "Job_FishFeed", "CPopupFishSell",
     "FishObjectData (replace); ItemData; quest objects; ObjectData \"record\"", JobEnd::NetEnd,
     &Job_FishFeed},
    {36, "Job_TutorialReward", "CAquarium, CLobby, CPopupResultFishnet, CPopupTutoSkip",
     "ObjectData \"tutorial\" [TutoKind 0 to 12]; ItemsData [chapters 1 to 12]; ObjectData \"record\"",
     JobEnd::Post50, &Job_TutorialReward},
    {37, "Job_TutorialSkip", "CPopupTutoSkip", "ObjectData \"tutorial\" [TutoKind 0 to 12]", JobEnd::Post50,
     &Job_TutorialSkip},
    {38, "Job_TutorialSave", "none", "ObjectData \"tutorial\"", JobEnd::NetEnd, &Job_TutorialSave},
    {39, "Job_TutorialExit", "CPopupTutoExit", "ObjectData \"tutorial\" [TutoKind 0 to 12]", JobEnd::Post50,
     &Job_TutorialExit},
    {40, "Job_StorePurchase", "CPopupStoreMain",
     "ShopResult; quest objects; ObjectData \"basicdata\"; ObjectData \"record\"", JobEnd::Post1,
     &Job_StorePurchase},
    {41, "Job_RankBoard", "CPopupRank",
     "RankInfo 2, RankInfo 3 (20 rows each); RankInfo 2, RankInfo 3 (own row)", JobEnd::NetEnd,
     &Job_RankBoard},
    {42, "Job_RankCat1", "none",
     "RankInfo 1 (own row); RankData 1 [no own row]; RankInfo 1 (own row); RankInfo 1 (30 rows)",
     JobEnd::Post50, &Job_RankCat1},
    {43, "Job_Idle43", "none", "no step acts", JobEnd::Post1, &IdleJob},
    {44, "Job_Idle44", "none", "no step acts", JobEnd::Post1, &IdleJob},
    {45, "Job_ShrimpAddOne", "none", "ItemData; ObjectData \"chargeshrimp\"", JobEnd::Post1,
     &Job_ShrimpAddOne},
    {46, "Job_CSSteam", "none", "CSData", JobEnd::Post1, &Job_CSSteam},
    {47, "Job_CSSteamAdmin", "none", "CSData; [item changes: AdminLogin, AdminItemData, Login]",
     JobEnd::Post1, &Job_CSSteamAdmin},
    {48, "Job_CSSteamBuy", "none", "CSData; PointShopBuy", JobEnd::Post1, &Job_CSSteamBuy},
    {49, "Job_PushRegister", "none", "PushData", JobEnd::NetEnd, &Job_PushRegister},
    {50, "Job_PushUnregister", "none", "PushData", JobEnd::NetEnd, &Job_PushUnregister},
    {51, "Job_PearlToAdmin51", "none", "ItemData [PearlAmount > 0]", JobEnd::Post1, &Job_PearlToAdmin51},
    {52, "Job_PearlToAdmin", "none",
     "ItemData [PearlAmount > 0]; [item changes: AdminLogin, AdminItemData, Login]", JobEnd::Post1,
     &Job_PearlToAdmin},
    {53, "Job_InvenSell", "CPopupSell", "ItemData (take); ItemData (add)", JobEnd::NetEnd, &Job_InvenSell},
    {54, "Job_TicketUse54", "none", "as 27", JobEnd::Post1, &Job_TicketUse54},
    {55, "Job_CSSteamQuest", "none", "quest objects [the claimed quest exists]; CSData", JobEnd::Post1,
     &Job_CSSteamQuest},
    {56, "Job_PearlMail", "none", "quest objects [the claimed quest exists]; MessageData \"1080\"",
     JobEnd::Post1, &Job_PearlMail},
    {57, "Job_Idle57", "none", "no step acts", JobEnd::Post1, &IdleJob},
    {58, "Job_AquaEnter", "CAquarium",
     "[daily clear-out: ObjectData \"Cats\", ItemsData, fish rows (delete) tank by tank]; ObjectInfo 13; "
     "quest objects; ObjectData \"basicdata\"",
     JobEnd::NetEnd, &Job_AquaEnter},
    {59, "Job_AquaSave", "CAquarium", "tank objects; fish rows (replace) [fish of the tank not fully fed]",
     JobEnd::NetEnd, &Job_AquaSave},
    {60, "Job_AdminEffect", "none", "ObjectEffectData 30; AdminLogin; AdminItemsInfo; Login", JobEnd::Post1,
     &Job_AdminEffect},
    {61, "Job_AdminItemMove", "none",
     "AdminLogin; AdminItemData [prize in stock]; Login; ItemsData [a prize]; ObjectData \"record\"",
     JobEnd::Post1, &Job_AdminItemMove},
    {62, "Job_GPUseSave", "none", "ItemsData; ObjectData \"UsePointList\"", JobEnd::Post1, &Job_GPUseSave},
    {63, "Job_UpgradeCommit", "CPopupUpgrade",
     "ItemData (take); ItemData (add); AdminLogin; AdminItemData; Login", JobEnd::NetEnd, &Job_UpgradeCommit},
    {64, "Job_UpgradeStockRead", "CPopupUpgrade", "AdminLogin; AdminItemsInfo; Login", JobEnd::NetEnd,
     &Job_UpgradeStockRead},
    {65, "Job_AquaFeedAll", "CAquarium",
     "fish rows (replace); quest objects; ItemData; ObjectData \"record\"", JobEnd::NetEnd, &Job_AquaFeedAll},
    {66, "Job_AquaSellAll", "CPopupAllFishSell",
     "ObjectData \"Cats\"; quest objects; ItemsData; fish rows (delete)", JobEnd::NetEnd, &Job_AquaSellAll},
    {67, "Job_AdReward", "CPopupAdReward", "ObjectData \"basicdata\"; ItemData", JobEnd::NetEnd,
     &Job_AdReward},
    {68, "Job_DailyBonus68", "none", "ObjectData \"basicdata\"; ItemsData [bonus counter at most 10]",
     JobEnd::NetEnd, &Job_DailyBonus68},
    {69, "Job_DailyBonus69", "none", "as 68", JobEnd::NetEndUnless52, &Job_DailyBonus69},
    {70, "Job_GiveawayFlag", "none", "ObjectData \"Attend\"", JobEnd::Post50, &Job_GiveawayFlag},
    {71, "Job_Bonus71", "none", "ObjectData \"basicdata\"; ItemData", JobEnd::Post50, &Job_Bonus71},
    {72, "Job_TitleSync", "CTitle",
     "PointShopBuy 200; ObjectData \"Cats\"; quest objects; RankData 31 to 34; ItemsData; ObjectData "
     "\"GetPointList\"; PointShopBuy 206; ObjectData \"basicdata\" (each of the first six groups only when "
     "its correction counter is behind)",
     JobEnd::NetEnd, &Job_TitleSync},
    {73, "Job_FishnetResult",
     "CPopupResultFishnet, CPopupResultFishnetNoti, CPopupResultFishnetSellNoti, CPopupResultSpecial",
     "ObjectData \"Cats\"; quest objects; ItemsData; score rows [changed]; fish rows (create) [new]; "
     "ItemsData [specials granted]; [a granted stock special: AdminLogin, AdminItemData, Login]; RankInfo "
     "and RankData 2, 3 and 1 [each when a fish counts for it; 1 with a gift]; ObjectData \"record\"; "
     "[referral, two tiers: FriendLogin, FriendObjectInfo "
     "54, ObjectData \"recommend\" of the recommender, FriendItemsInfo, FriendItemData]; Login; ItemsData "
     "(GP); ObjectData \"GetPointList\"; [touch play: RankData 6, ItemsData, ObjectData \"TouchObject\"]",
     JobEnd::Post50, &Job_FishnetResult},
    {74, "Job_Idle74", "none", "no step acts", JobEnd::Post1, &IdleJob},
    {75, "Job_FriendRequest", "CPopupFriendMain",
     "ObjectData \"friendrequest\"; UserInfo 3; [player found: FriendLogin, FriendObjectInfo 51, ObjectData "
     "\"friendaccept\" of the friend, Login]",
     JobEnd::Post50, &Job_FriendRequest},
    {76, "Job_FriendListLoad", "none",
     "FriendList; per friend: UserInfo 4, FriendLogin, FriendObjectInfo 1, Login; ItemsInfo", JobEnd::Post50,
     &Job_FriendListLoad},
    {77, "Job_FriendRemove", "CPopupFriendMain",
     "FriendData 1; UserInfo 4; [player found: FriendLogin, FriendData 1 of the friend, Login]",
     JobEnd::Post50, &Job_FriendRemove},
    {78, "Job_FriendMainLoad", "CPopupFriendMain",
     "FriendList; ObjectInfo 52, 51; RankInfo 35 (suggestions); for each friend, suggested player, "
     "accept-list and request-list entry: UserInfo, FriendLogin, FriendObjectInfo 1, Login; Login; "
     "ObjectInfo 53",
     JobEnd::Post50, &Job_FriendMainLoad},
    {79, "Job_FriendAccept", "CPopupFriendMain",
     "UserInfo 3; [player found: FriendLogin; FriendObjectInfo 52; ObjectData \"friendrequest\" of the "
     "friend [his request "
     "names not empty]; FriendObjectInfo 1; FriendData 0 of the friend; Login]; ObjectData "
     "\"friendaccept\"; [player found: FriendData 0]",
     JobEnd::Post50, &Job_FriendAccept},
    {80, "Job_Idle80", "none", "no step acts", JobEnd::Post1, &IdleJob},
    {81, "Job_FriendAquaVisit", "CPopupFriendMain",
     "UserInfo 3; [player found: FriendLogin, FriendObjectInfo 1, 10, 13, 1000, FriendObjectInfo 1001 to "
     "1009, Login; [a friend's first visit of the day: ItemsData (GP), ObjectData \"friendgift\", ObjectData "
     "\"GetPointList\"]]",
     JobEnd::Post50, &Job_FriendAquaVisit},
    {82, "Job_FriendRequestCancel", "CPopupFriendMain",
     "UserInfo 3; [player found: FriendLogin, FriendObjectInfo 51, ObjectData \"friendaccept\" of the friend "
     "[his accept names not empty], Login]; ObjectData \"friendrequest\"",
     JobEnd::Post50, &Job_FriendRequestCancel},
    {83, "Job_FriendAcceptRefuse", "CPopupFriendMain",
     "as 82 with the friend's \"friendrequest\" and the own \"friendaccept\"", JobEnd::Post50,
     &Job_FriendAcceptRefuse},
    {84, "Job_FriendGift", "CPopupFriendMain", "MessageData \"9000\" + nickname; ObjectData \"friendgift\"",
     JobEnd::Post1, &Job_FriendGift},
    {85, "Job_FriendGiftAll", "CPopupFriendMain",
     "one MessageData \"9000\" + nickname per friend not yet gifted today; ObjectData \"friendgift\"",
     JobEnd::Post1, &Job_FriendGiftAll},
    {86, "Job_ReviewReward", "CPopupReview", "MessageData \"9001\"; ObjectData \"basicdata\"", JobEnd::Post50,
     &Job_ReviewReward},
    {87, "Job_TrapCollect87", "none", "ItemsData [a count > 0]; ObjectData \"trap\"; ObjectData \"record\"",
     JobEnd::Post50, &Job_TrapCollect87},
    {88, "Job_TrapCollect88", "none", "ItemsData [a count > 0]; ObjectData \"trap\"; ObjectData \"record\"",
     JobEnd::Post50, &Job_TrapCollect88},
    {89, "Job_TrapAdmin89", "none",
     "AdminLogin; AdminItemsInfo; Login; ItemsData [a count > 0]; ObjectData \"trap\"; ObjectData "
     "\"record\"; quest "
     "objects",
     JobEnd::Post50, &Job_TrapAdmin89},
    {90, "Job_TrapAdmin90", "none",
     "AdminLogin; AdminItemsInfo; Login; ObjectData \"trap\"; ObjectData \"record\"", JobEnd::Post50,
     &Job_TrapAdmin90},
    {91, "Job_FishBookReward", "CPopupFishBook",
     "ObjectData \"MapOpen\" [books 0 to 6]; ItemData [a valid reward row]", JobEnd::Post50,
     &Job_FishBookReward},
    {92, "Job_ItemsSave92", "none", "ItemsData [no tutorial running]", JobEnd::Post50, &Job_ItemsSave92},
    {93, "Job_Effect24", "none", "ObjectEffectData 24", JobEnd::Post50, &Job_Effect24},
    {94, "Job_RecommendLoad", "CPopupFriendMain", "ObjectInfo 54; ItemsInfo", JobEnd::Post50,
     &Job_RecommendLoad},
    {95, "Job_RecommendLoad2", "CPopupInvenList2", "as 94", JobEnd::Post50, &Job_RecommendLoad2},
    {96, "Job_CreditChange", "CPopupCreditShop", "CSData \"CreditChange\"; ItemsData", JobEnd::Post50,
     &Job_CreditChange},
    {97, "Job_GPChange", "CPopupGPShop", "CSData \"GPChange\"; ItemsData; ObjectData \"UsePointList\"",
     JobEnd::Post50, &Job_GPChange},
    {98, "Job_PearlSpend5", "none", "ItemsData", JobEnd::Post50, &Job_PearlSpend5},
    {99, "Job_GPSpend500", "none", "ItemsData; ObjectData \"UsePointList\"", JobEnd::Post50, &Job_GPSpend500},
    {100, "Job_GPChance", "CPopupGPChance",
     "ItemsData; ObjectData \"UsePointList\" [GP wins, GpChanceKind 3 or 4]", JobEnd::Post50, &Job_GPChance},
    {101, "Job_RecommendReward", "none",
     "ObjectData \"basicdata\"; [referral, two tiers: FriendLogin, FriendObjectInfo 54, ObjectData "
     "\"recommend\" of the recommender, FriendItemsInfo, FriendItemData]; Login; ItemsData (GP); ObjectData "
     "\"GetPointList\"; ObjectData \"Attend\"; RankInfo 1; RankData 1",
     JobEnd::Post50, &Job_RecommendReward},
    {102, "Job_GolfStart", "CPopupGolfStart",
     "ItemsData; ObjectEffectData 37; quest objects; ObjectData \"record\"", JobEnd::Post50, &Job_GolfStart},
    {103, "Job_GolfContinue", "CPopupGolfContinue", "ItemsData", JobEnd::Post50, &Job_GolfContinue},
    {104, "Job_GolfItem", "CPopupGolfItem", "ItemsData [an item used]; quest objects", JobEnd::Post50,
     &Job_GolfItem},
    {105, "Job_GolfResult", "CGameGolf",
     "ItemsData [a reward line, or the last hole]; ObjectData \"basicdata\"; quest objects; ObjectData "
     "\"record\"",
     JobEnd::Post50, &Job_GolfResult},
    {106, "Job_TouchSave106", "none", "ends at step 0 (RunTouchOn = 0)", JobEnd::Post50, &Job_TouchSave106},
    {107, "Job_TouchSave107", "none",
     "[RankShow is 1: RankData 6, ItemsData]; ObjectData \"TouchObject\"; ObjectData \"trap\"; quest objects",
     JobEnd::Post50, &Job_TouchSave107},
    {108, "Job_TouchRankLoad", "CPopupTouchRank",
     "RankInfo 2 (own row); [no own row: RankData 2, RankInfo 2 (own row)]; RankInfo 2 (10 rows)",
     JobEnd::Post50, &Job_TouchRankLoad},
    {109, "Job_TouchRankReward", "CPopupTouchRank",
     "RankInfo 2 (type 3, own row); RankInfo 2 (type 1, 10 rows); [reward due: ObjectData \"basicdata\", "
     "ItemsData, RankData 7]",
     JobEnd::Post50, &Job_TouchRankReward},
    {110, "Job_GameEntry", "CPopupSelAttack, CPopupSelBomb",
     "ItemsData [entry item set, a count of at least 1]; quest objects; ObjectData \"record\"",
     JobEnd::Post50, &Job_GameEntry},
    {111, "Job_BoosterBuy", "CPopupReefstormItem, CPopupSelFBItem, CPopupSelFCItem",
     "ItemsData [items chosen]; quest objects; ObjectData \"record\"", JobEnd::Post50, &Job_BoosterBuy},
    {112, "Job_Idle112", "none", "no step acts", JobEnd::Post50, &IdleJob},
    {113, "Job_RoundResult", "CGamePlay, CGamePlayPull, CGameReefstorm",
     "score rows [changed]; ItemsData; RankInfo 2 (own row); RankData 2; quest objects; ObjectData "
     "\"record\"",
     JobEnd::Post50, &Job_RoundResult},
    {114, "Job_GameOverContinue", "CPopupBombGameOver, CPopupCatchGameOver, CPopupReefstormGameOver",
     "ItemsData; quest objects; ObjectData \"record\"", JobEnd::Post50, &Job_GameOverContinue},
    {115, "Job_CatchEntry", "CPopupSelCatch", "as 110", JobEnd::Post50, &Job_CatchEntry},
    {116, "Job_Idle116", "none", "no step acts", JobEnd::Post50, &IdleJob},
    {117, "Job_Idle117", "none", "no step acts", JobEnd::Post50, &IdleJob},
    {118, "Job_Idle118", "none", "no step acts", JobEnd::Post50, &IdleJob},
    {119, "Job_ResultConfirm",
     "CPopupBombLastResult, CPopupCatchResult, CPopupReefstormLastResult, CPopupGolfResultTwo",
     "quest objects; ObjectData \"record\"", JobEnd::Post50, &Job_ResultConfirm},
    {120, "Job_DoubleUpLose", "CPopupClearLHLose", "ItemsData; ObjectData \"record\"", JobEnd::Post1,
     &Job_DoubleUpLose},
    {121, "Job_DoubleUpWin", "CPopupClearLHWin", "ItemsData; quest objects; ObjectData \"record\"",
     JobEnd::Post50, &Job_DoubleUpWin},
};

}  // namespace

// The code is used directly as the index, so the rows must stay in code order without gaps and
// kJobCount must match their number. With rows 40 and 41 swapped, InstallJobs would still register
// the right bodies, as it uses row.code, but this lookup would return the other job's row and
// JobEndOf(40) would give NetEnd instead of Post1. Codes outside the table give null, so callers
// must check.
const JobRow* JobRowOf(int code) {
    return code >= 0 && code < CNetworkLayer::kJobCount ? &kRows[code] : nullptr;
}

// A code outside the table counts as Post1, so the caller needs no null check of its own.
// Otherwise the row decides: 8 gives Post50, 24 gives End0. The value is only reported; nothing is
// ended here.
JobEnd JobEndOf(int code) {
    const JobRow* row = JobRowOf(code);
    return row ? row->end : JobEnd::Post1;
}

// Has to run before the first job that needs one of these bodies. SetJob belongs to the class, so
// no layer object is needed yet. Idle codes are registered too, with IdleJob as their body, and a
// new row in the table needs no further registration.
void InstallJobs() {
    for (const JobRow& row : kRows) CNetworkLayer::SetJob(row.code, row.body);
}

// Sends nothing, leaves NetStep alone and returns false each time, so a job with this body never
// reports its own end; true is the value RunSteps gives for a finished list.
bool IdleJob(CNetworkLayer&) {
    return false;
}

// Returns true while NetStep is still 0 and false on later steps. This is what RunSteps gives for
// an empty list: with count 0, step 0 has index 0 and returns true, while step 2 has index 1 and
// returns false.
bool EndAtOnce(CNetworkLayer&) {
    return CNetworkLayer::G_Data()->NetStep == 0;
}

// Turns NetStep into a position in `steps`: number 2 * i stands for steps[i]. With count 3, the
// numbers 0, 2 and 4 run the three functions and 6 returns true as the end of the list. `steps`
// must hold at least count functions, none of them null, as the call is made unchecked. NetStep is
// read once at the start, so a function that changes it takes effect on the next call.
bool RunSteps(CNetworkLayer& layer, const JobStep* steps, int count) {
    const int step = CNetworkLayer::G_Data()->NetStep;
    // Odd numbers are the gaps between functions. The reply handlers add 1 for a good reply, so a
    // job resting on 3 goes on to 4, which is index 2. Without this test 3 / 2 would give index 1,
    // and that function would run again before the reply is in. A negative number would otherwise
    // give an index below the list.
    if (step < 0 || step % 2 != 0) return false;
    const int index = step / 2;
    // Past the end is not the end: true comes back only at exactly 2 * count, so a skip must not
    // go beyond that number or the list never reports that it is done.
    if (index > count) return false;
    if (index == count) return true;
    // The function's own result is passed on, so it can end the list early by returning true. One
    // that returns false and leaves NetStep as it was is run again on the next call.
    return steps[index](layer);
}

// Each function takes two numbers, so the doubling keeps an even step even. Called from the
// function at index 2 (NetStep 4), SkipSteps(1) leads to 6, the next function, and SkipSteps(2) to
// 8, which leaves index 3 out. This suits a step that has nothing to send and so gets no reply to
// move it on.
void SkipSteps(int steps) {
    CNetworkLayer::G_Data()->NetStep += 2 * steps;
}

// Goes over from one job to another, as the table tells for Job_Login, which can continue as 2.
// Both fields belong together: if NetStep kept 6 from the old job, a new one built on RunSteps
// would start at index 3 and miss its first three functions. The code is not checked here, so it
// should be one that JobRowOf knows.
void ChainTo(int code) {
    CGlobalData* data = CNetworkLayer::G_Data();
    data->NetKind = code;
    data->NetStep = 0;
}

// Only stores the target: NetStep stays, so a RunSteps call made right after this still sees the
// old step. The number is stored as given, neither doubled nor added to the current step as in
// SkipSteps.
void JumpTo(int step) {
    CNetworkLayer::G_Data()->NetJumpStep = step;
}

// Has to run before each repeated part, as RepeatCount would otherwise go on from the previous
// one. With times = 0 count and total are equal from the start, so a caller that can pass 0 must
// compare them before the first round.
void StartRepeat(CNetworkLayer& layer, int times) {
    layer.RepeatCount = 0;
    layer.RepeatTotal = times;
}

// Puts the cursor on the lowest key, as std::map is sorted. For an empty list the node is null, so
// the caller must test ListEntry before the first pass; the key 0 is then only a filler. A layer
// has one cursor, so two of these loops cannot be nested.
void ListBegin(CNetworkLayer& layer, std::map<int, tagFriendInfo>& list) {
    layer.ListIndex = 0;
    layer.ListCount = static_cast<int>(list.size());
    layer.ListKey = list.empty() ? 0 : list.begin()->first;
    // Points into the map itself, so changes made through it reach the list. The address stays
    // valid while other entries are added or erased, which std::map guarantees.
    layer.ListNode = list.empty() ? nullptr : &list.begin()->second;
}

// Moves to the next higher key and tells whether there is one. With keys 3, 5 and 9 and the cursor
// on 3, upper_bound(3) gives 5 even if the loop body has erased 3. `list` must be the map given to
// ListBegin, since the stored key means nothing in another one.
bool ListNext(CNetworkLayer& layer, std::map<int, tagFriendInfo>& list) {
    // The entry is found again by its key, so an entry the loop body removed ends nothing early
    // and never leaves the cursor on freed memory.
    auto next = list.upper_bound(layer.ListKey);
    layer.ListIndex += 1;
    // The map's end covers a list that shrank, and ListCount, taken once at the start, one that
    // grew: if 12 is added to keys 3, 5 and 9, the index is 3 after 9, and 3 >= 3 stops before 12.
    if (next == list.end() || layer.ListIndex >= layer.ListCount) {
        // Makes ListEntry return null after the last entry, as it does for an empty list.
        layer.ListNode = nullptr;
        return false;
    }
    layer.ListKey = next->first;
    layer.ListNode = &next->second;
    return true;
}

// The cast is unchecked and holds only while ListNode was set by ListBegin or ListNext, which
// store a tagFriendInfo there. After erasing the current entry, call ListNext before using this
// again, as the node still points to the erased one.
tagFriendInfo* ListEntry(const CNetworkLayer& layer) {
    return static_cast<tagFriendInfo*>(layer.ListNode);
}

// SaveObjectData runs before the send, because the send takes SaveSlots[k] as it stands at that
// moment. `fullRebuild` chooses the SaveObjectData without a slot number, but only slot k is sent
// in both cases. k must be a valid index of SaveSlots: it is not checked, and the cast would turn
// a negative one into a huge number.
void WriteSlot(CNetworkLayer& layer, int k, bool fullRebuild) {
    if (fullRebuild)
        layer.SaveObjectData();
    else
        layer.SaveObjectData(k);
    layer.Send_ObjectData(CNetworkLayer::G_Data()->AuthID, layer.SaveSlots[static_cast<std::size_t>(k)], 3);
}

// A step for a RunSteps list. It saves slot 3, the number under which Recv_ObjectData keeps the id
// of the "Quest" object, and then sends the whole ObjectList, where WriteSlot sends a single slot.
// The save comes first so that the list goes out in the state it leaves.
bool SaveQuestsStep(CNetworkLayer& layer) {
    layer.SaveObjectData(3);
    layer.Send_ObjectDatas(CNetworkLayer::G_Data()->AuthID, layer.ObjectList, 3);
    // Sending is not the end of the list: RunSteps goes on with the next function once NetStep has
    // reached the next even number.
    return false;
}

// Has the form RunSteps calls, so it can stand directly in a list; going through WriteSlot keeps
// the order of saving slot 17 before sending it.
bool SaveRecordStep(CNetworkLayer& layer) {
    WriteSlot(layer, 17);
    return false;
}
