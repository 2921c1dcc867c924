#pragma once

#include <list>
#include <map>
#include <string>
#include <utility>

#include "core/CEncryption.h"
#include "core/Cats.h"
#include "core/Records.h"
#include "core/ServerRecords.h"

// Records of other accounts: friends, recommended players, and the referral summary.

// One referred player.
struct tagRecommendUser {
    std::string userid;
    std::string nickname;
    _ENUMBER Cash;     // "%05d_Cash"
    _ENUMBER CashPer;  // "%05d_CashPer"
    _ENUMBER Gift;     // "%05d_Gift"
    _ENUMBER GiftPer;  // "%05d_GiftPer"
};

// A referral summary: the account's own recommender and the players it referred. Moving leaves
// the source empty.
struct tagRecommend {
    std::string userid;  // the recommender's login id
    std::string nickname;
    _ENUMBER Count;
    _ENUMBER Tier1Cash;  // "00_1TierCash"
    _ENUMBER Tier1CashPer;
    _ENUMBER Tier1Gift;
    _ENUMBER Tier1GiftPer;
    _ENUMBER Tier2Count;
    _ENUMBER Tier2Cash;
    _ENUMBER Tier2CashPer;
    _ENUMBER Tier2Gift;
    _ENUMBER Tier2GiftPer;                          // "00_2TierGiftPer"
    std::map<std::string, tagRecommendUser> Users;  // by user id; its size is the referral count

    tagRecommend() = default;
    tagRecommend(const tagRecommend&) = default;
    tagRecommend& operator=(const tagRecommend&) = default;
    tagRecommend(tagRecommend&& other) noexcept { *this = std::move(other); }
    tagRecommend& operator=(tagRecommend&& other) noexcept;
};

inline tagRecommend& tagRecommend::operator=(tagRecommend&& other) noexcept {
    if (this == &other) return *this;
    userid = std::exchange(other.userid, {});
    nickname = std::exchange(other.nickname, {});
    Count = std::exchange(other.Count, {});
    Tier1Cash = std::exchange(other.Tier1Cash, {});
    Tier1CashPer = std::exchange(other.Tier1CashPer, {});
    Tier1Gift = std::exchange(other.Tier1Gift, {});
    Tier1GiftPer = std::exchange(other.Tier1GiftPer, {});
    Tier2Count = std::exchange(other.Tier2Count, {});
    Tier2Cash = std::exchange(other.Tier2Cash, {});
    Tier2CashPer = std::exchange(other.Tier2CashPer, {});
    Tier2Gift = std::exchange(other.Tier2Gift, {});
    Tier2GiftPer = std::exchange(other.Tier2GiftPer, {});
    Users = std::exchange(other.Users, {});
    return *this;
}

// One friend or other account. Copying copies everything.
struct tagFriendInfo {
    int ObjectIdx[24] = {};                   // server index of each saved-object slot of the account
    Cats MyCats;                              // the account's level
    int AquaOpen[10] = {};                    // tanks owned
    int RecordCounters[19] = {};              // in the order of the "record" keys, "RecommendCount" first
    int GiftTime = 0;                         // yyyymmdd of the last gift mail ("%03d_gtime")
    int ViewTime = 0;                         // yyyymmdd of the last GP-paying visit ("%03d_vtime")
    std::list<tagFishData> AquaFish[10];      // kept fish per tank
    std::map<int, tagAquaData> AquaData;      // keyed tank index + 1
    std::map<int, std::string> AcceptNames;   // its "friendaccept" object
    std::map<int, std::string> RequestNames;  // its "friendrequest" object
    std::string UserSeq;
    std::string LoginID;
    std::string NickName;  // also the name of a gift, accept or request entry
    std::string ImageUrl;
    tagRecommend Recommend;
};

// The friend entry the next friend job works on: the list it is in and its key there (erased by
// key, so that a stale choice finds nothing instead of freed memory).
struct tagFriendSel {
    std::map<int, tagFriendInfo>* list = nullptr;
    int key = 0;
};
