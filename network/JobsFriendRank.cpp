// The friend and ranking jobs.
//
// A friend job works on another player's account: it looks him up, logs in as him, reads and
// rewrites his saved lists, and logs in again as the player before it touches the player's own
// objects. The other account in work is the one entry of FriendWork; ListNode points at the entry
// whose objects the friend replies fill and the friend writes are built from.

#include <algorithm>
#include <map>
#include <string>

#include "network/JobBodies.h"

namespace {

CGlobalData& G() {
    return *CNetworkLayer::G_Data();
}

// The job's step; a jump sets it, the next tick runs the step reached.
int Step() {
    return G().NetStep;
}
void GoTo(int step) {
    G().NetStep = step;
}
// The step does nothing to send: on to the next even step.
void Skip() {
    SkipSteps(1);
}

// A recommender id names nobody when it is empty, "null" or "0".
bool NoAccount(const std::string& id) {
    return id.empty() || id == "null" || id == "0";
}

// A new entry's key: one past the largest, so that a map with gaps never overwrites an entry.
template <class Value>
int NextKey(const std::map<int, Value>& map) {
    return map.empty() ? 1 : map.rbegin()->first + 1;
}

// The entry the hub chose, found again by its key; null when it is gone.
tagFriendInfo* Selected() {
    const tagFriendSel& sel = G().FriendSel;
    if (!sel.list) return nullptr;
    auto it = sel.list->find(sel.key);
    return it == sel.list->end() ? nullptr : &it->second;
}

// Removes the chosen entry from `list` (by key, so a second removal finds nothing).
void DropSelected(std::map<int, tagFriendInfo>& list) {
    const tagFriendSel& sel = G().FriendSel;
    if (sel.list == &list) list.erase(sel.key);
}

// The entry of the other account in work, made the one the friend replies fill.
tagFriendInfo& Work(CNetworkLayer& layer) {
    tagFriendInfo& work = G().FriendWork[1];
    layer.ListNode = &work;
    layer.ListKey = 1;
    return work;
}

// Starts the entry of the other account afresh: the lists and object indices of the account worked
// on before must never be written into this one's objects.
tagFriendInfo& NewWork(CNetworkLayer& layer, const std::string& seq, const std::string& loginId,
                       const std::string& nickname) {
    tagFriendInfo& work = Work(layer);
    work = tagFriendInfo();
    work.UserSeq = seq;
    work.LoginID = loginId;
    work.NickName = nickname;
    return work;
}

// Removes every entry of a saved name list that reads `name`.
void RemoveName(std::map<int, std::string>& names, const std::string& name) {
    std::erase_if(names, [&name](const auto& entry) { return entry.second == name; });
}

// Writes one of the other account's lists (14 "friendaccept", 15 "friendrequest", 19 "recommend").
void WriteFriendSlot(CNetworkLayer& layer, int k) {
    layer.FriendSaveObjectData(k);
    layer.Send_ObjectData(G().FriendAuthID, layer.FriendSlots[static_cast<std::size_t>(k)], 3);
}

void OwnLogin(CNetworkLayer& layer) {
    layer.Send_Login(G().PlayerID);
}

int Today(CNetworkLayer& layer) {
    return layer.Util.GetDay();
}

// A rank score as a base to add to: no own row (-1) counts as 0.
int ScoreOrZero(const tagRank& row) {
    return std::max(row.score, 0);
}

// ---- The per-entry loop of the friend-list loads ------------------------------------------------
// Over one friend map, steps s to s + 8: look the entry's player up (by login id or nickname); a
// player not found leaves the map, otherwise his "Cats" gives the entry its level, read in a friend
// phase closed by the own login. The step before s sets the loop up (ListBegin).

struct EntryLoop {
    int first;                           // step s
    std::map<int, tagFriendInfo>* list;  // the map walked
    int kind;                            // the lookup kind: 4 by login id, 3 by nickname
};

// Runs the loop's step, or returns false for a step outside it; `atEnd` is called at s + 8 once the
// loop is over (it sets up what follows and moves on).
bool RunLoopStep(CNetworkLayer& layer, const EntryLoop& loop, void (*atEnd)(CNetworkLayer&)) {
    const int s = loop.first;
    const int step = Step();
    if (step < s || step > s + 8) return false;
    tagFriendInfo* entry = ListEntry(layer);
    switch (step - s) {
        case 0:
            if (layer.ListCount <= 0 || !entry) {
                GoTo(s + 8);
                return true;
            }
            layer.Send_UserInfo(G().AuthID, loop.kind == 4 ? entry->LoginID : entry->NickName, loop.kind);
            return true;
        case 2: {
            if (!G().FriendID.empty()) {
                layer.Send_FriendLogin(G().FriendID);
                return true;
            }
            // No such player any more: the entry goes, and the loop goes on with the one after it.
            const int gone = layer.ListKey;
            loop.list->erase(gone);
            layer.ListCount -= 1;
            auto next = loop.list->upper_bound(gone);
            if (layer.ListIndex < layer.ListCount && next != loop.list->end()) {
                layer.ListKey = next->first;
                layer.ListNode = &next->second;
                GoTo(s);
            } else {
                layer.ListNode = nullptr;
                GoTo(s + 8);
            }
            return true;
        }
        case 4:
            layer.Send_FriendObjectInfo(G().FriendAuthID, 1, 1, "");
            return true;
        case 6:
            OwnLogin(layer);
            return true;
        case 8:
            if (ListNext(layer, *loop.list)) {
                GoTo(s);
            } else {
                atEnd(layer);
            }
            return true;
        default:
            return true;  // an odd step: the job waits
    }
}

}  // namespace

// ---- Friend lists -------------------------------------------------------------------------------

bool Job_FriendMainLoad(CNetworkLayer& layer) {
    CGlobalData& g = G();
    const EntryLoop loops[] = {{8, &g.FriendList, 4},
                               {18, &g.FriendRecommend, 3},
                               {28, &g.FriendAccept, 3},
                               {38, &g.FriendRequest, 3}};
    for (const EntryLoop& loop : loops) {
        void (*atEnd)(CNetworkLayer&) = nullptr;
        switch (loop.first) {
            case 8:
                atEnd = [](CNetworkLayer& l) {
                    ListBegin(l, G().FriendRecommend);
                    Skip();
                };
                break;
            case 18:
                atEnd = [](CNetworkLayer& l) {
                    ListBegin(l, G().FriendAccept);
                    Skip();
                };
                break;
            case 28:
                atEnd = [](CNetworkLayer& l) {
                    ListBegin(l, G().FriendRequest);
                    Skip();
                };
                break;
            default:
                // The end of the last loop closes whatever friend phase was last.
                atEnd = [](CNetworkLayer& l) { OwnLogin(l); };
                break;
        }
        if (RunLoopStep(layer, loop, atEnd)) return false;
    }
    switch (Step()) {
        case 0:
            layer.Send_FriendList(g.AuthID);
            return false;
        case 2:
            layer.Send_ObjectInfo(g.AuthID, 1, 52, "");
            return false;
        case 4:
            layer.Send_ObjectInfo(g.AuthID, 1, 51, "");
            return false;
        case 6:
            ListBegin(layer, g.FriendList);
            layer.Send_RankInfo(g.AuthID, 35, 99, 0, 5);
            return false;
        case 48:
            layer.Send_ObjectInfo(g.AuthID, 1, 53, "");
            return false;
        case 50:
            return true;
        default:
            return false;
    }
}

bool Job_FriendListLoad(CNetworkLayer& layer) {
    CGlobalData& g = G();
    const EntryLoop loop = {4, &g.FriendList, 4};
    if (RunLoopStep(layer, loop, [](CNetworkLayer&) { Skip(); })) return false;
    switch (Step()) {
        case 0:
            layer.Send_FriendList(g.AuthID);
            return false;
        case 2:
            ListBegin(layer, g.FriendList);
            Skip();
            return false;
        case 14:
            layer.Send_ItemsInfo(g.AuthID, 0, 0);
            return false;
        case 16:
            return true;
        default:
            return false;
    }
}

// ---- Asking, accepting, refusing, withdrawing, removing ----------------------------------------

namespace {

// The steps the friend jobs share.

// Looks the chosen player up by nickname; with nobody chosen the job ends.
bool LookUpChosen(CNetworkLayer& layer) {
    const tagFriendInfo* chosen = Selected();
    if (!chosen) return true;
    Work(layer);
    layer.Send_UserInfo(G().AuthID, chosen->NickName, 3);
    return false;
}

// Logs in as the player found; a player not found skips the friend phase to step `ownPart`.
template <int ownPart>
bool LogInAsFound(CNetworkLayer& layer) {
    if (G().FriendID.empty()) {
        GoTo(ownPart);
        return false;
    }
    layer.Send_FriendLogin(G().FriendID);
    return false;
}

bool OwnLoginStep(CNetworkLayer& layer) {
    OwnLogin(layer);
    return false;
}

// A request names two lists: the asked player's "friendaccept" and the asker's "friendrequest".
// Withdrawing (82) works on the other account's accept list and the own request list, refusing
// (83) and accepting (79) on his request list and the own accept list.
enum class TheirList { Accept, Request };

template <TheirList their>
struct RequestLists {
    static constexpr bool kAccept = their == TheirList::Accept;
    static constexpr int kTheirType = kAccept ? 51 : 52;
    static constexpr int kTheirSlot = kAccept ? 14 : 15;
    static constexpr int kOwnSlot = kAccept ? 15 : 14;
    static std::map<int, std::string>& theirNames(tagFriendInfo& work) {
        return kAccept ? work.AcceptNames : work.RequestNames;
    }
    static std::map<int, tagFriendInfo>& ownList() { return kAccept ? G().FriendRequest : G().FriendAccept; }

    // The player found becomes the account in work; his list is read.
    static bool ReadTheirs(CNetworkLayer& layer) {
        CGlobalData& g = G();
        if (FirstRun(layer)) NewWork(layer, g.FriendAuthSeq, g.FriendID, g.FriendNickName);
        Work(layer);
        layer.Send_FriendObjectInfo(g.FriendAuthID, 1, kTheirType, "");
        return false;
    }
    // The player leaves his list; an empty list is not written.
    static bool LeaveTheirs(CNetworkLayer& layer) {
        std::map<int, std::string>& names = theirNames(Work(layer));
        if (FirstRun(layer)) {
            if (names.empty()) {
                Skip();
                return false;
            }
            RemoveName(names, G().NickName);
        }
        WriteFriendSlot(layer, kTheirSlot);
        return false;
    }
    // He leaves the own list.
    static bool LeaveOwn(CNetworkLayer& layer) {
        DropSelected(ownList());
        WriteSlot(layer, kOwnSlot);
        return false;
    }
};

using AcceptSide = RequestLists<TheirList::Accept>;
using RequestSide = RequestLists<TheirList::Request>;

}  // namespace

bool Job_FriendRequest(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        // 0: the request joins the own list and the other account is taken up.
        [](CNetworkLayer& l) {
            CGlobalData& g = G();
            if (FirstRun(l)) {
                const tagFriendInfo* chosen = Selected();
                if (!chosen) return true;  // nobody chosen: nothing to ask
                const tagFriendInfo copy = *chosen;
                g.FriendRequest[NextKey(g.FriendRequest)] = copy;
                NewWork(l, copy.UserSeq, copy.LoginID, copy.NickName);
            }
            WriteSlot(l, 15);
            return false;
        },
        // 2
        [](CNetworkLayer& l) {
            CGlobalData& g = G();
            DropSelected(g.FriendRecommend);
            l.Send_UserInfo(g.AuthID, Work(l).NickName, 3);
            return false;
        },
        // 4: a player not found keeps only the own side of the request.
        &LogInAsFound<12>,
        // 6: his "friendaccept"
        [](CNetworkLayer& l) {
            Work(l);
            l.Send_FriendObjectInfo(G().FriendAuthID, 1, 51, "");
            return false;
        },
        // 8: the player joins his accept names
        [](CNetworkLayer& l) {
            tagFriendInfo& work = Work(l);
            if (FirstRun(l)) work.AcceptNames[NextKey(work.AcceptNames)] = G().NickName;
            WriteFriendSlot(l, 14);
            return false;
        },
        // 10
        &OwnLoginStep,
    };
    return RunSteps(layer, kSteps, 6);
}

bool Job_FriendRemove(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        // 0: the friend leaves the own list
        [](CNetworkLayer& l) {
            const tagFriendInfo* chosen = Selected();
            if (!chosen) return true;
            l.Send_FriendData(G().AuthID, chosen->LoginID, chosen->NickName, "", 1);
            return false;
        },
        // 2
        [](CNetworkLayer& l) {
            const tagFriendInfo* chosen = Selected();
            if (!chosen) return true;
            l.Send_UserInfo(G().AuthID, chosen->LoginID, 4);
            return false;
        },
        // 4
        &LogInAsFound<10>,
        // 6: the player leaves his list
        [](CNetworkLayer& l) {
            CGlobalData& g = G();
            l.Send_FriendData(g.FriendAuthID, g.PlayerID, g.NickName, "", 1);
            return false;
        },
        // 8
        &OwnLoginStep,
        // 10
        [](CNetworkLayer&) {
            DropSelected(G().FriendList);
            return true;
        },
    };
    return RunSteps(layer, kSteps, 6);
}

bool Job_FriendAccept(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        &LookUpChosen,              // 0
        &LogInAsFound<14>,          // 2: a player not found only leaves the own accept list
        &RequestSide::ReadTheirs,   // 4: his "friendrequest"
        &RequestSide::LeaveTheirs,  // 6
        // 8: his "Cats"
        [](CNetworkLayer& l) {
            Work(l);
            l.Send_FriendObjectInfo(G().FriendAuthID, 1, 1, "");
            return false;
        },
        // 10: the player joins his friends
        [](CNetworkLayer& l) {
            CGlobalData& g = G();
            l.Send_FriendData(g.FriendAuthID, g.PlayerID, g.NickName, "", 0);
            return false;
        },
        &OwnLoginStep,           // 12
        &RequestSide::LeaveOwn,  // 14
        // 16: he joins the own friends, when there is such a player
        [](CNetworkLayer& l) {
            CGlobalData& g = G();
            if (g.FriendID.empty()) return true;
            l.Send_FriendData(g.AuthID, g.FriendID, g.FriendNickName, "", 0);
            return false;
        },
        // 18
        [](CNetworkLayer&) {
            CGlobalData& g = G();
            g.FriendList[NextKey(g.FriendList)] = g.FriendWork[1];
            return true;
        },
    };
    return RunSteps(layer, kSteps, 10);
}

template <class Side>
bool RunRequestRemoval(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        &LookUpChosen,      &LogInAsFound<10>, &Side::ReadTheirs,
        &Side::LeaveTheirs, &OwnLoginStep,     &Side::LeaveOwn,
    };
    return RunSteps(layer, kSteps, 6);
}

bool Job_FriendRequestCancel(CNetworkLayer& layer) {
    return RunRequestRemoval<AcceptSide>(layer);
}

bool Job_FriendAcceptRefuse(CNetworkLayer& layer) {
    return RunRequestRemoval<RequestSide>(layer);
}

// ---- Visits and gifts ---------------------------------------------------------------------------

namespace {

// The "friendgift" entry of a nickname (gift and visit dates), made when there is none.
tagFriendInfo& GiftEntry(const std::string& nickname) {
    CGlobalData& g = G();
    for (auto& [key, entry] : g.FriendGift) {
        if (entry.NickName == nickname) return entry;
    }
    tagFriendInfo& entry = g.FriendGift[NextKey(g.FriendGift)];
    entry.NickName = nickname;
    return entry;
}

void SendGiftMail(CNetworkLayer& layer, const tagFriendInfo& to) {
    CGlobalData& g = G();
    layer.Send_MessageData("9000" + g.NickName, to.UserSeq, 1, 1001, 1, 100);
}

}  // namespace

bool Job_FriendAquaVisit(CNetworkLayer& layer) {
    CGlobalData& g = G();
    const int step = Step();
    if (step < 0 || step % 2 != 0) return false;
    tagFriendInfo* entry = Selected();
    if (step <= 28) {
        // The visited player's aquarium fills the chosen entry itself.
        if (!entry) return true;
        layer.ListNode = entry;
        layer.ListKey = g.FriendSel.key;
    }
    switch (step) {
        case 0:
            layer.Send_UserInfo(g.AuthID, entry->NickName, 3);
            return false;
        case 2:
            if (g.FriendID.empty()) {
                // Nobody to visit: no friend phase and no visit reward.
                g.VisitRewardFlag = 0;
                GoTo(38);
                return false;
            }
            layer.Send_FriendLogin(g.FriendID);
            return false;
        case 4:
            layer.Send_FriendObjectInfo(g.FriendAuthID, 1, 1, "");
            return false;
        case 6:
            layer.Send_FriendObjectInfo(g.FriendAuthID, 1, 10, "");
            return false;
        case 8:
            // The reads append: a second visit starts from empty tanks.
            entry->AquaData.clear();
            for (auto& tank : entry->AquaFish) tank.clear();
            layer.Send_FriendObjectInfo(g.FriendAuthID, 1, 13, "");
            return false;
        case 30:
            OwnLogin(layer);
            return false;
        case 32: {
            // The visit date lives with the gift date in "friendgift", so a second visit the same
            // day pays nothing, also after the hub has loaded the lists again.
            const std::string nickname = entry ? entry->NickName : g.FriendNickName;
            if (FirstRun(layer)) {
                tagFriendInfo& dates = GiftEntry(nickname);
                const int today = Today(layer);
                if (g.FriendVisitKind != 0 || dates.ViewTime == today) {
                    g.VisitRewardFlag = 0;
                    GoTo(38);
                    return false;
                }
                dates.ViewTime = today;
                g.VisitRewardFlag = 1;
            }
            g.SetNetItem(1, 1, 4001, 0, 3);
            layer.Send_ItemsData(g.AuthID, g.NetItems);
            return false;
        }
        case 34:
            WriteSlot(layer, 16);
            return false;
        case 36:
            if (FirstRun(layer)) layer.GPGetLog(9995, 3);
            WriteSlot(layer, 20);
            return false;
        case 38:
            return true;
        default:
            if (step >= 10 && step <= 28) {
                layer.Send_FriendObjectInfo(g.FriendAuthID, 1, 1000 + (step - 10) / 2, "");
            }
            return false;
    }
}

bool Job_FriendGift(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        [](CNetworkLayer& l) {
            const tagFriendInfo* chosen = Selected();
            if (!chosen) return true;
            SendGiftMail(l, *chosen);
            return false;
        },
        [](CNetworkLayer& l) {
            WriteSlot(l, 16);
            return false;
        },
    };
    return RunSteps(layer, kSteps, 2);
}

bool Job_FriendGiftAll(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        // 0
        [](CNetworkLayer& l) {
            ListBegin(l, G().FriendList);
            if (l.ListCount <= 0) {
                GoTo(8);
            } else {
                Skip();
            }
            return false;
        },
        // 2: one mail a friend a day
        [](CNetworkLayer& l) {
            const tagFriendInfo* to = ListEntry(l);
            if (!to) {
                Skip();
                return false;
            }
            if (FirstRun(l)) {
                tagFriendInfo& dates = GiftEntry(to->NickName);
                const int today = Today(l);
                if (dates.GiftTime == today) {
                    Skip();
                    return false;
                }
                dates.GiftTime = today;
            }
            SendGiftMail(l, *to);
            return false;
        },
        // 4
        [](CNetworkLayer& l) {
            if (ListNext(l, G().FriendList)) {
                GoTo(2);
            } else {
                Skip();
            }
            return false;
        },
        // 6
        [](CNetworkLayer& l) {
            WriteSlot(l, 16);
            return false;
        },
    };
    return RunSteps(layer, kSteps, 4);
}

// ---- Referrals ----------------------------------------------------------------------------------

bool Job_RecommendLoad(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        [](CNetworkLayer& l) {
            l.StepTotal = 10;
            l.Send_ObjectInfo(G().AuthID, 1, 54, "");
            return false;
        },
        [](CNetworkLayer& l) {
            l.Send_ItemsInfo(G().AuthID, 0, 0);
            return false;
        },
    };
    return RunSteps(layer, kSteps, 2);
}

bool Job_RecommendLoad2(CNetworkLayer& layer) {
    return Job_RecommendLoad(layer);
}

namespace {

int ReferralValue() {
    CGlobalData& g = G();
    return g.Encrypt->GetValue(&g.BillPrice);
}

void AddTo(_ENUMBER& cell, int n) {
    G().Encrypt->_ADD(&cell, n);
}

}  // namespace

bool Job_RecommendReward(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        // 0
        [](CNetworkLayer& l) {
            G().BasicValues[18] = 1;
            WriteSlot(l, 11);
            return false;
        },
        // 2: the recommender's phase
        [](CNetworkLayer& l) {
            CGlobalData& g = G();
            if (FirstRun(l)) {
                g.Encrypt->SetValue(&g.BillPrice, g.GetGiftPoint(1085));
                if (NoAccount(g.Recommend.userid)) {
                    GoTo(22);
                    return false;
                }
                NewWork(l, "", g.Recommend.userid, g.Recommend.nickname);
            }
            l.Send_FriendLogin(Work(l).LoginID);
            return false;
        },
        // 4: his referral record
        [](CNetworkLayer& l) {
            Work(l);
            l.Send_FriendObjectInfo(G().FriendAuthID, 1, 54, "");
            return false;
        },
        // 6: tier one
        [](CNetworkLayer& l) {
            CGlobalData& g = G();
            tagFriendInfo& work = Work(l);
            if (FirstRun(l)) {
                const std::size_t referred = g.Recommend.Users.size();
                l.ReferralPercent = referred <= 49 ? 2 : referred <= 99 ? 3 : 5;
                const int v = ReferralValue();
                const int share = l.ReferralPercent * v / 100;
                tagRecommend& his = work.Recommend;
                AddTo(his.Tier1Gift, v);
                AddTo(his.Tier1GiftPer, share);
                auto found = his.Users.find(g.PlayerID);
                if (found != his.Users.end()) {
                    AddTo(found->second.Gift, v);
                    AddTo(found->second.GiftPer, share);
                } else {
                    tagRecommendUser user;
                    user.userid = g.PlayerID;
                    user.nickname = g.NickName;
                    g.Encrypt->SetValue(&user.Cash, 0);
                    g.Encrypt->SetValue(&user.CashPer, 0);
                    g.Encrypt->SetValue(&user.Gift, v);
                    g.Encrypt->SetValue(&user.GiftPer, share);
                    his.Users.emplace(user.userid, std::move(user));
                }
            }
            WriteFriendSlot(l, 19);
            return false;
        },
        // 8
        [](CNetworkLayer& l) {
            l.Send_FriendItemsInfo(G().FriendAuthID, 0, 0);
            return false;
        },
        // 10: his credits
        [](CNetworkLayer& l) {
            CGlobalData& g = G();
            g.SetNetItem(1, 1, 4000, 0, l.ReferralPercent * ReferralValue() / 100);
            l.Send_FriendItemData(g.FriendAuthID, g.NetItems);
            return false;
        },
        // 12: tier two, his own recommender
        [](CNetworkLayer& l) {
            CGlobalData& g = G();
            if (FirstRun(l)) {
                const tagRecommend his = Work(l).Recommend;
                g.FriendID = his.userid;
                g.FriendNickName = his.nickname;
                if (NoAccount(g.FriendID)) {
                    GoTo(22);
                    return false;
                }
                NewWork(l, "", g.FriendID, g.FriendNickName);
            }
            Work(l);
            l.Send_FriendLogin(g.FriendID);
            return false;
        },
        // 14
        [](CNetworkLayer& l) {
            Work(l);
            l.Send_FriendObjectInfo(G().FriendAuthID, 1, 54, "");
            return false;
        },
        // 16
        [](CNetworkLayer& l) {
            tagFriendInfo& work = Work(l);
            if (FirstRun(l)) {
                const int v = ReferralValue();
                AddTo(work.Recommend.Tier2Gift, v);
                AddTo(work.Recommend.Tier2GiftPer, 5 * l.ReferralPercent * v / 1000);
            }
            WriteFriendSlot(l, 19);
            return false;
        },
        // 18
        [](CNetworkLayer& l) {
            l.Send_FriendItemsInfo(G().FriendAuthID, 0, 0);
            return false;
        },
        // 20
        [](CNetworkLayer& l) {
            CGlobalData& g = G();
            g.SetNetItem(1, 1, 4000, 0, 5 * l.ReferralPercent * ReferralValue() / 1000);
            l.Send_FriendItemData(g.FriendAuthID, g.NetItems);
            return false;
        },
        // 22
        &OwnLoginStep,
        // 24: the player's GP
        [](CNetworkLayer& l) {
            CGlobalData& g = G();
            g.SetNetItem(1, 1, 4001, 0, ReferralValue() / 100);
            l.Send_ItemsData(g.AuthID, g.NetItems);
            return false;
        },
        // 26
        [](CNetworkLayer& l) {
            if (FirstRun(l)) l.GPGetLog(9997, ReferralValue() / 100);
            WriteSlot(l, 20);
            return false;
        },
        // 28
        [](CNetworkLayer& l) {
            G().GiveawayCount = 1;
            WriteSlot(l, 4);
            return false;
        },
        // 30
        [](CNetworkLayer& l) {
            StartRepeat(l, 1);
            l.Send_RankInfo(G().AuthID, 1, 2, 0, 1);
            return false;
        },
        // 32
        [](CNetworkLayer& l) {
            CGlobalData& g = G();
            l.Send_RankData(g.AuthID, 1, ReferralValue() / 100 + ScoreOrZero(g.MyRank[0]));
            return false;
        },
    };
    return RunSteps(layer, kSteps, 17);
}

// ---- Rankings -----------------------------------------------------------------------------------

bool Job_RankBoard(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        [](CNetworkLayer& l) {
            l.StepTotal = 10;
            l.Send_RankInfo(G().AuthID, 2, 0, 0, 20);
            return false;
        },
        [](CNetworkLayer& l) {
            l.Send_RankInfo(G().AuthID, 3, 0, 0, 20);
            return false;
        },
        [](CNetworkLayer& l) {
            l.Send_RankInfo(G().AuthID, 2, 2, 0, 1);
            return false;
        },
        [](CNetworkLayer& l) {
            l.Send_RankInfo(G().AuthID, 3, 2, 0, 1);
            return false;
        },
        [](CNetworkLayer&) {
            Skip();
            return false;
        },
    };
    return RunSteps(layer, kSteps, 5);
}

namespace {

// A board with the own row first: the own row is read, made with 0 when there is none and read
// again, then the board's top rows. Category 1 counts any negative score as "none", category 2
// only the -1 of a missing row; the own row is asked for with `ownCount` rows.
template <int category, int ownCount, int listed, bool anyNegative>
struct OwnRowBoard {
    static bool ReadOwn(CNetworkLayer& layer) {
        layer.Send_RankInfo(G().AuthID, category, 2, 0, ownCount);
        return false;
    }
    static bool MakeOwn(CNetworkLayer& layer) {
        const int score = G().MyRank[category - 1].score;
        if (anyNegative ? score >= 0 : score != -1) {
            GoTo(6);
            return false;
        }
        layer.Send_RankData(G().AuthID, category, 0);
        return false;
    }
    static bool ReadBoard(CNetworkLayer& layer) {
        layer.Send_RankInfo(G().AuthID, category, 0, 0, listed);
        return false;
    }
    static bool Run(CNetworkLayer& layer, JobStep first) {
        static const JobStep kSteps[] = {first, &MakeOwn, &ReadOwn, &ReadBoard};
        return RunSteps(layer, kSteps, 4);
    }
};

using LobbyBoard = OwnRowBoard<1, 0, 30, true>;
using TouchBoard = OwnRowBoard<2, 1, 10, false>;

}  // namespace

bool Job_RankCat1(CNetworkLayer& layer) {
    return LobbyBoard::Run(layer, [](CNetworkLayer& l) {
        G().RankLoadState = 0;
        StartRepeat(l, 1);
        return LobbyBoard::ReadOwn(l);
    });
}

bool Job_TouchRankLoad(CNetworkLayer& layer) {
    return TouchBoard::Run(layer, [](CNetworkLayer& l) {
        StartRepeat(l, 1);
        return TouchBoard::ReadOwn(l);
    });
}

bool Job_TouchRankReward(CNetworkLayer& layer) {
    static const JobStep kSteps[] = {
        // 0: the own row of the last period, then its top ten
        [](CNetworkLayer& l) {
            l.Send_RankInfo(G().AuthID, 2, 3, 0, 1);
            return false;
        },
        [](CNetworkLayer& l) {
            l.Send_RankInfo(G().AuthID, 2, 1, 0, 10);
            return false;
        },
        // 4: the reward only when the popup asked for it
        [](CNetworkLayer&) {
            GoTo(G().TouchRankPage == 2 ? 8 : 14);
            return false;
        },
        // 6 (not reached)
        [](CNetworkLayer&) {
            Skip();
            return false;
        },
        // 8
        [](CNetworkLayer& l) {
            G().BasicValues[36] = Today(l);
            WriteSlot(l, 11);
            return false;
        },
        // 10
        [](CNetworkLayer& l) {
            CGlobalData& g = G();
            g.SetNetItem(0, 1, 1005, 0, 1);
            StartRepeat(l, 1);
            l.Send_ItemsData(g.AuthID, g.NetItems);
            return false;
        },
        // 12
        [](CNetworkLayer& l) {
            l.Send_RankData(G().AuthID, 7, 1);
            return false;
        },
    };
    return RunSteps(layer, kSteps, 7);
}
