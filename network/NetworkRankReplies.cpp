// Reply handlers of rankings, profiles, friends, events, push keys and random boxes. They share
// the preamble of every reply (ReplyOk); the screens read what they store after the job's report.

#include <algorithm>
#include <cstdlib>

#include "kesto/packets/BasePacket.h"
#include "kesto/records/Event.h"
#include "kesto/records/RandomBoxResult.h"
#include "kesto/records/Rank.h"
#include "kesto/records/UserFriend.h"
#include "kesto/records/UserInfo.h"
#include "network/CNetworkLayer.h"

namespace {

// Item ids of gold and pearls as they appear in a drawn prize. Recv_RandomBoxResult compares them
// with itemid to decide which running total a prize is added to.
constexpr int kGold = 1001;
constexpr int kPearls = 1002;
// The error code that Recv_PushInfo takes as a normal answer. In any other handler here it goes
// through ReplyOk and counts as a failure.
constexpr int kNoPushData = 20004;

// Calls apply for the filled rows in reply order and passes over empty maps. Apply is held by
// value, so a callback that has to hand back a result must capture its target by reference or
// pointer, as the callers below do.
template <class Apply>
void eachRow(const Kesto::BasePacket& packet, Apply apply) {
    for (const Kesto::TextMap& row : packet.rows) {
        if (!row.empty()) apply(row);
    }
}

// A missing key and an empty value look the same to the caller. Where the text is then read with
// atoi, as for MAXCOUNT, both end up as 0.
std::string paramOf(const Kesto::BasePacket& packet, const char* key) {
    auto it = packet.params.find(key);
    return it != packet.params.end() ? it->second : std::string();
}

tagRank rankOf(const Kesto::TextMap& row) {
    const Kesto::Rank rank(row);
    tagRank entry;
    entry.place = rank.RANK;
    entry.score = CBasicUtil::ClampToInt(rank.RANK_POINT);
    entry.userseq = rank.AUTH_SEQ;
    entry.nickname = rank.NICK_NAME;
    entry.imageurl = rank.IMG_URL;
    entry.time = rank.REG_TIME;
    return entry;
}

// The friend maps are keyed by a running number, so a name can only be found by scanning the
// entries. The comparison is exact and case-sensitive, and an empty list gives false.
bool holdsNickname(const std::map<int, tagFriendInfo>& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(),
                       [&name](const auto& entry) { return entry.second.NickName == name; });
}

}  // namespace

// ---- Rankings ----------------------------------------------------------------------------------

void CNetworkLayer::Recv_RankData(engine::Object* reply) {
    // On a null result ReplyOk has already set NetErr and NetErrCode, so the handler leaves
    // NetStep alone and the job stays on its waiting step.
    if (!ReplyOk(reply)) return;
    CGlobalData* data = G_Data();
    // A repeated step: back to the send step until every repetition has been answered.
    RepeatCount += 1;
    // Sending added 1 to NetStep, so -1 returns to the send step and +1 goes past the waiting
    // step. With RepeatTotal 3 and the send at step 4, the first two replies go from 5 back to 4
    // and the third goes on to 6. A total of 0 or 1 advances at once.
    data->NetStep += RepeatCount < RepeatTotal ? -1 : 1;
}

// The reply is filed by RankReqType and RankReqID, which Send_RankInfo stored, and not by anything
// in the packet. A second rank request sent before this reply would therefore redirect the data.
void CNetworkLayer::Recv_RankInfo(engine::Object* reply) {
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    CGlobalData* data = G_Data();
    const int type = data->RankReqType;
    // Handled ahead of the id check because recommendations go into one map and use no rank slot,
    // so whatever rank id was sent does not matter here.
    if (type == 99) {
        ApplyRecommendations(*packet);
        data->NetStep += 1;
        return;
    }
    // Rank ids are 1..10; any other id stores nothing (type 5 always writes entry 1).
    const int k = type == 5 ? 0 : data->RankReqID - 1;
    // The step advances even when nothing is stored, so an id outside the range does not leave the
    // job waiting. Id 10 gives k = 9 and is accepted; ids 0 and 11 give -1 and 10 and are passed
    // over.
    if (k < 0 || k >= 10) {
        data->NetStep += 1;
        return;
    }
    switch (type) {
        case 0:
        case 1: {
            std::vector<tagRank>& list = type == 0 ? data->RankList[k] : data->RankOldList[k];
            int& maxCount = type == 0 ? data->RankMaxCount[k] : data->RankOldMaxCount[k];
            list.clear();
            // The count comes from a reply parameter and not from the list size, because the
            // request asks for a window by position and count and the rows may be just a part of
            // the ranking.
            maxCount = std::atoi(paramOf(*packet, "MAXCOUNT").c_str());
            eachRow(*packet, [&list](const Kesto::TextMap& row) { list.push_back(rankOf(row)); });
            break;
        }
        case 2:
        case 3:
        case 5: {
            tagRank& mine = type == 3 ? data->MyOldRank[k] : data->MyRank[k];
            bool any = false;
            // If several rows are filled, the last one wins, since each overwrites the entry.
            eachRow(*packet, [&mine, &any](const Kesto::TextMap& row) {
                mine = rankOf(row);
                any = true;
            });
            if (type == 5) {
                // Type 5 ends with a score of 0 or more: without a row the entry is reset, and a
                // negative score is raised to 0. Types 2 and 3 keep the old place and name when no
                // row came and mark the entry with a score of -1.
                if (!any) mine = tagRank();
                if (mine.score < 0) mine.score = 0;
            } else if (!any) {
                mine.score = -1;
            }
            break;
        }
        default:
            break;
    }
    data->NetStep += 1;
}

// Rebuilds the recommendations from ranking rows, leaving out the player, a few fixed names and
// anyone already in one of the three friend maps. Those maps have to be loaded beforehand, or
// known friends will show up as recommendations.
void CNetworkLayer::ApplyRecommendations(const Kesto::BasePacket& packet) {
    CGlobalData* data = G_Data();
    data->FriendRecommend.clear();
    int n = 0;
    for (const Kesto::TextMap& row : packet.rows) {
        if (row.empty()) continue;
        // Counted before the filters, so a row left out still uses up its number. If the second of
        // three filled rows is dropped, the keys are 1 and 3; readers must walk the map and not
        // count up through the keys.
        ++n;
        const Kesto::Rank rank(row);
        const std::string& name = rank.NICK_NAME;
        if (name.empty() || name == data->NickName || name == "admin" || name == "admin2" || name == "null")
            continue;
        if (holdsNickname(data->FriendAccept, name) || holdsNickname(data->FriendRequest, name) ||
            holdsNickname(data->FriendList, name))
            continue;
        tagFriendInfo entry;
        entry.UserSeq = rank.AUTH_SEQ;
        entry.NickName = name;
        entry.ImageUrl = rank.IMG_URL;
        data->FriendRecommend.emplace(n, std::move(entry));
    }
}

// RankReqID holds the option given to Send_RankExtra here, so the time is stored under that
// option. With no filled row the earlier value stays.
void CNetworkLayer::Recv_RankExtra(engine::Object* reply) {
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    CGlobalData* data = G_Data();
    eachRow(*packet, [data](const Kesto::TextMap& row) {
        auto it = row.find("REMAIN_TIME");
        data->RankRemainTime[data->RankReqID] = it != row.end() ? std::atoi(it->second.c_str()) : 0;
    });
    data->NetStep += 1;
}

// ---- Profiles and friends ----------------------------------------------------------------------

void CNetworkLayer::Recv_UserInfo(engine::Object* reply) {
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    CGlobalData* data = G_Data();
    // An empty friend id afterwards means the player looked up no longer exists.
    data->FriendID.clear();
    // The friend fields are cleared for every kind of lookup, so asking for the player's own name
    // (kind 0) also drops the result of an earlier friend lookup.
    data->FriendAuthSeq.clear();
    data->FriendNickName.clear();
    eachRow(*packet, [this, data](const Kesto::TextMap& row) {
        const Kesto::UserInfo user(row);
        if (LookupKind == 0) {
            data->NickName = user.NICK_NAME;
        } else {
            data->FriendID = user.LOGIN_ID;
            data->FriendAuthSeq = user.AUTH_SEQ;
            data->FriendNickName = user.NICK_NAME;
        }
    });
    data->NetStep += 1;
}

void CNetworkLayer::Recv_FriendList(engine::Object* reply) {
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    CGlobalData* data = G_Data();
    // Cleared only after ReplyOk has accepted the reply, so a failed request keeps the previous
    // list.
    data->FriendList.clear();
    int n = 0;
    for (const Kesto::TextMap& row : packet->rows) {
        if (row.empty()) continue;
        ++n;
        const Kesto::UserFriend user(row);
        // The player's own row is left out; its number is not given to the next row.
        if (user.login_id == data->PlayerID || user.nick_name == data->NickName) continue;
        tagFriendInfo entry;
        entry.UserSeq = user.AUTH_SEQ;
        entry.LoginID = user.login_id;
        entry.NickName = user.nick_name;
        entry.ImageUrl = user.img_url;
        data->FriendList.emplace(n, std::move(entry));
    }
    data->NetStep += 1;
}

void CNetworkLayer::Recv_FriendData(engine::Object* reply) {
    ReplyConfirmed(reply);
}

// ---- Events, push keys ----------------------------------------------------------------------------

void CNetworkLayer::Recv_EventInfos(engine::Object* reply) {
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    CGlobalData* data = G_Data();
    auto noticeOf = [](const Kesto::Event& event) {
        tagNotiData entry;
        entry.idx = event.IDX;
        entry.title = event.TITLE;
        entry.url = event.PAGE_URL;
        return entry;
    };
    // EventCategory was stored by Send_EventInfos and picks the target: 0 fills the event map, 1
    // the notice queue. Other categories store nothing and just advance the step.
    if (EventCategory == 0) {
        data->EventMap.clear();
        eachRow(*packet, [data, &noticeOf](const Kesto::TextMap& row) {
            const Kesto::Event event(row);
            data->EventMap.emplace(event.TITLE, noticeOf(event));
            // The flag is only raised here. A later reply without this title clears the map but
            // leaves the flag at 1.
            if (event.TITLE == "EventUrl") data->EventUrlFlag = 1;
        });
    } else if (EventCategory == 1) {
        data->NoticeQueue.clear();
        // Milliseconds become whole days: 1700000000000 gives 1700000000 seconds and then day
        // 19675. The division drops the remainder, so all times within one day compare equal.
        const long today = static_cast<long>(Util.GetNowTime() / 1000 / 86400);
        eachRow(*packet, [data, &noticeOf, today](const Kesto::TextMap& row) {
            const Kesto::Event event(row);
            // emplace adds day 0 for a title not met before and otherwise returns the stored day
            // unchanged. Day 0 differs from today, so a new notice is queued.
            auto seen = data->WebViewClose.emplace(event.TITLE, 0L).first;
            // A notice hidden today stays hidden until tomorrow.
            if (seen->second != today) data->NoticeQueue.emplace(event.TITLE, noticeOf(event));
        });
        data->Save_WebView();
        if (!data->NoticeQueue.empty()) {
            data->NoticeShow = 1;
            data->NoticeIndex = 0;
        }
    }
    data->NetStep += 1;
}

void CNetworkLayer::Recv_PushInfo(engine::Object* reply) {
    // This check has to come before ReplyOk, which would record the code as an error. A null or
    // foreign reply falls through, so that ReplyOk reports it in the usual way.
    auto* raw = dynamic_cast<Kesto::BasePacket*>(reply);
    if (raw && raw->hasMethodElement() && raw->getError() == kNoPushData) {
        // No push key stored: the job goes on as after a success.
        G_Data()->NetStep += 1;
        return;
    }
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    CGlobalData* data = G_Data();
    data->PushProjectID = paramOf(*packet, "projectid");
    data->PushID = paramOf(*packet, "pushid");
    data->NetStep += 1;
}

// ---- Random boxes ------------------------------------------------------------------------------

void CNetworkLayer::Recv_RandomBoxResult(engine::Object* reply) {
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    CGlobalData* data = G_Data();
    // These pointers lead into the packet's own rows, so rows must not change while they are in
    // use. Collecting the filled rows first keeps blank ones out of the counts and the slot
    // indexes.
    std::vector<const Kesto::TextMap*> filled;
    for (const Kesto::TextMap& row : packet->rows) {
        if (!row.empty()) filled.push_back(&row);
    }
    const int mode = data->BoxReplyMode;
    int rows = static_cast<int>(filled.size());
    if (mode == 0) {
        data->BoxWheel.clear();
        data->WheelSlotCount = rows;
    } else if (mode == 1) {
        data->DrawnPrizes.clear();
        // Takes no more prizes than were drawn and no more than arrived: 10 draws with 12 rows
        // give 10, 10 draws with 7 rows give 7, and a negative draw count gives 0.
        rows = std::clamp(data->BoxDrawCount, 0, rows);
    }
    data->BoxReplyCount = rows;
    for (int i = 0; i < rows && (mode == 0 || mode == 1); ++i) {
        const Kesto::RandomBoxResult result(*filled[static_cast<std::size_t>(i)]);
        tagRandomBox box;
        box.name = result.NAME;
        box.idx = result.IDX;
        box.itemtype = result.ITEM_TYPE;
        box.itemid = result.ITEM_ID;
        box.itemattr = result.ITEM_ATTR;
        box.itemcount = result.ITEM_CNT;
        box.objectid = result.OBJECT_ID;
        box.message = result.MESSAGE;
        box.rate = result.RATE;
        box.op = result.OPERATOR;
        if (mode == 0) {
            // The slot table takes the first 100 prizes; any after that are kept in BoxWheel
            // alone.
            if (i < 100) {
                data->WheelSlots[i][0] = box.itemid;
                data->WheelSlots[i][1] = box.itemcount;
            }
            data->BoxWheel.push_back(std::move(box));
        } else {
            // Gold and pearls are added to the records for drawn prizes only, since mode 0 merely
            // lists what the wheel holds. The fields are read before box is moved into the list.
            if (box.itemid == kPearls) CBasicUtil::AddClamped(data->RecordPearl, box.itemcount);
            if (box.itemid == kGold) CBasicUtil::AddClamped(data->RecordGold, box.itemcount);
            data->DrawnPrizes.push_back(std::move(box));
        }
    }
    data->NetStep += 1;
}
