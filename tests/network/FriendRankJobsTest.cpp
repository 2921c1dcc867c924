// The friend and ranking jobs against the local server, with three accounts: what each friend job
// leaves on both accounts (also when the friend's login expires in the middle of the friend phase),
// a player that no longer exists, the hub loads, visits and gifts, the referral reward paid once,
// and the ranking jobs over boards longer than one page.

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/CBasicUtil.h"
#include "network/NetworkJobs.h"
#include "platform/WallClock.h"
#include "tests/network/NetworkFixture.h"

namespace network_test {
namespace {

CGlobalData* data() {
    return CGlobalData::get_Instance();
}

int value(const _ENUMBER& cell) {
    return data()->Encrypt->GetValue(&cell);
}

struct Who {
    const char* id;
    const char* nick;
};
const Who kAlice = {kPlayerId, "Alice"};
const Who kBob = {kFriendId, "Bobby"};
const Who kCara = {"g0000000043", "Carla"};

constexpr char kClock[] = "2024-05-20 09:30:00.000";
constexpr int kToday = 20240520;

// A code outside the job table: a layer that runs no job, for the tests' own requests.
constexpr int kNoJob = 200;

// The object types an account's own start-up reads back (the written slots learn their indices).
const int kOwnTypes[] = {1, 2, 4, 5, 9, 10, 11, 12, 13, 34, 35, 51, 52, 53, 54, 55};

std::multiset<std::string> namesOf(const std::map<int, tagFriendInfo>& list) {
    std::multiset<std::string> names;
    for (const auto& [key, entry] : list) names.insert(entry.NickName);
    return names;
}

// What the server holds for one account, read back as that account.
struct Stored {
    std::multiset<std::string> accepts;   // its "friendaccept"
    std::multiset<std::string> requests;  // its "friendrequest"
    std::multiset<std::string> friends;   // its friend list
    std::map<int, tagFriendInfo> gifts;
    tagRecommend recommend;
    int credits = 0;  // item 4000
    int gp = 0;       // item 4001
    std::vector<tagMESSAGE> mails;
};

class FriendRankJobsTest : public NetworkFixture {
public:
    void SetUp() override {
        NetworkFixture::SetUp();
        InstallJobs();
        for (const Who* who : {&kBob, &kCara, &kAlice}) {
            become(*who, false);
            data()->NickName = who->nick;
            ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_UserData(data()->AuthID); }));
            seqs[who->id] = data()->AuthSeq;
        }
        become(kAlice);
    }

    // The game as `who` after a login and the own reads of the start-up, on a fresh game state.
    void become(const Who& who, bool readObjects = true) {
        closeScratch();
        CGlobalData::resetForTests();
        CGlobalData& g = *data();
        g.PlayerID = who.id;
        g.NickName = who.nick;
        g.PackageName = "com.quorvix.mlw";
        g.ServerHost = "127.0.0.1";
        g.ServerTimeMs = CBasicUtil::GetConvertTime(kClock);
        g.DeviceTimeMs = platform::WallClock::nowMs();
        ASSERT_TRUE(call([&who](CNetworkLayer& l) { l.Send_Login(who.id); }));
        if (!readObjects) return;
        for (int type : kOwnTypes)
            ASSERT_TRUE(call([type](CNetworkLayer& l) { l.Send_ObjectInfo(data()->AuthID, 1, type, ""); }))
                << type;
        ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_ItemsInfo(data()->AuthID, 0, 0); }));
    }

    // One request of the test's own on a layer without a job; false when it failed.
    bool call(const std::function<void(CNetworkLayer&)>& send) {
        if (!scratchOpen) {
            open(kNoJob);
            scratchOpen = true;
        }
        data()->NetErr = 0;
        layer->StopFlag = 0;
        const int step = data()->NetStep;
        send(*layer);
        const bool done = runUntil([step] { return data()->NetStep >= step + 2 || data()->NetErr != 0; }, 5);
        return done && data()->NetErr == 0;
    }
    void closeScratch() {
        if (!scratchOpen) return;
        layer->removeFromParent(true);
        layer = nullptr;
        scratchOpen = false;
    }
    void writeOwn(int slot) {
        ASSERT_TRUE(call([slot](CNetworkLayer& l) {
            l.SaveObjectData(slot);
            l.Send_ObjectData(data()->AuthID, l.SaveSlots[static_cast<std::size_t>(slot)], 3);
        }));
    }

    // Runs a job to its report; the request log then holds its requests only.
    std::vector<std::string> runJob(int code) {
        closeScratch();
        control().requestLog().clear();
        opener->posts.clear();
        opener->netEnds = 0;
        open(code);
        EXPECT_TRUE(runUntil([this] { return layerGone(); }, 120)) << "job " << code;
        layer = nullptr;
        return opener->reports();
    }

    std::vector<std::string> loginIds() {
        std::vector<std::string> ids;
        for (const auto& entry : requests("login")) ids.push_back(entry.params.at("loginid"));
        return ids;
    }

    // What the server holds for `who` (the game is `who` afterwards).
    Stored held(const Who& who) {
        become(who);
        Stored h;
        CGlobalData& g = *data();
        h.accepts = namesOf(g.FriendAccept);
        h.requests = namesOf(g.FriendRequest);
        h.gifts = g.FriendGift;
        h.recommend = g.Recommend;
        h.credits = g.GetHoldItem(4000);
        h.gp = g.GetHoldItem(4001);
        EXPECT_TRUE(call([](CNetworkLayer& l) { l.Send_FriendList(data()->AuthID); }));
        h.friends = namesOf(g.FriendList);
        EXPECT_TRUE(call([](CNetworkLayer& l) { l.Send_MessageList(); }));
        h.mails = g.MailRecent;
        return h;
    }

    // The chosen entry of a list by nickname.
    static void choose(std::map<int, tagFriendInfo>& list, const std::string& nickname) {
        for (auto& [key, entry] : list) {
            if (entry.NickName == nickname) {
                data()->FriendSel = {&list, key};
                return;
            }
        }
        ADD_FAILURE() << nickname << " is not in the list";
    }

    // A suggested player as the hub's suggestion list holds him.
    tagFriendInfo suggested(const Who& who) {
        tagFriendInfo entry;
        entry.UserSeq = seqs[who.id];
        entry.NickName = who.nick;
        return entry;
    }
    tagFriendInfo listed(const Who& who) {
        tagFriendInfo entry = suggested(who);
        entry.LoginID = who.id;
        return entry;
    }

    // `asker` asks `asked` (request 75), as the hub would after its load.
    void ask(const Who& asker, const Who& asked) {
        become(asker);
        data()->FriendRecommend[1] = suggested(asked);
        choose(data()->FriendRecommend, asked.nick);
        EXPECT_EQ(runJob(75), (std::vector<std::string>{"post:50"}));
    }
    void makeFriends(const Who& a, const Who& b) {
        ask(a, b);
        become(b);
        choose(data()->FriendAccept, a.nick);
        EXPECT_EQ(runJob(79), (std::vector<std::string>{"post:50"}));
    }

    std::int64_t seqOf(const Who& who) { return std::stoll(seqs[who.id]); }

    // An expired login on the next call of `method` by `who`'s account.
    void expireOn(const std::string& method, const Who& who) {
        server::FaultRule expired;
        expired.method = method;
        expired.account = seqOf(who);
        expired.code = 10003;
        expired.endSession = true;
        control().addFault(expired);
    }

    std::map<std::string, std::string> seqs;
    bool scratchOpen = false;
};

// ---- Every friend job on both accounts, plain and with the friend's login expiring --------------

struct FriendCase {
    const char* name;
    int code;
    // Arranges the accounts and leaves the acting player chosen and logged in.
    void (*arrange)(FriendRankJobsTest& t);
    std::vector<std::string> methods;  // the job's requests
    const char* friendMethod;          // a request of the friend phase
    const Who* other;                  // the account of that phase
    // Checks what the job left, locally and (through held) on both accounts.
    void (*check)(FriendRankJobsTest& t);
};

class FriendJobCase : public FriendRankJobsTest,
                      public ::testing::WithParamInterface<std::tuple<int, bool>> {};

const std::vector<FriendCase>& friendCases() {
    using T = FriendRankJobsTest;
    static const std::vector<FriendCase> cases = {
        {"ask",
         75,
         [](T& t) {
             t.become(kAlice);
             // A list with a gap: the new entry must not overwrite key 2.
             data()->FriendRequest[2].NickName = "Zed";
             data()->FriendRecommend[4] = t.suggested(kBob);
             t.choose(data()->FriendRecommend, kBob.nick);
         },
         {"objectdata", "userinfo", "login", "objectinfo", "objectdata", "login"},
         "objectdata",
         &kBob,
         [](T& t) {
             EXPECT_EQ(data()->FriendRequest.size(), 2u);
             EXPECT_EQ(data()->FriendRequest[2].NickName, "Zed");
             EXPECT_EQ(data()->FriendRequest[3].NickName, "Bobby");
             EXPECT_TRUE(data()->FriendRecommend.empty());
             EXPECT_EQ(t.held(kBob).accepts, (std::multiset<std::string>{"Alice"}));
             const Stored alice = t.held(kAlice);
             EXPECT_EQ(alice.requests, (std::multiset<std::string>{"Zed", "Bobby"}));
             EXPECT_TRUE(alice.friends.empty());
         }},
        {"accept",
         79,
         [](T& t) {
             t.ask(kAlice, kBob);
             t.become(kBob);
             t.choose(data()->FriendAccept, kAlice.nick);
         },
         {"userinfo", "login", "objectinfo", "objectdata", "objectinfo", "userfriendsdata", "login",
          "objectdata", "userfriendsdata"},
         "objectinfo",
         &kAlice,
         [](T& t) {
             EXPECT_TRUE(data()->FriendAccept.empty());
             ASSERT_EQ(data()->FriendList.size(), 1u);
             const tagFriendInfo& added = data()->FriendList.begin()->second;
             EXPECT_EQ(added.NickName, "Alice");
             EXPECT_EQ(added.LoginID, kPlayerId);
             EXPECT_EQ(added.MyCats.lv, 1);  // read from her "Cats"
             const Stored bob = t.held(kBob);
             EXPECT_EQ(bob.friends, (std::multiset<std::string>{"Alice"}));
             EXPECT_TRUE(bob.accepts.empty());
             const Stored alice = t.held(kAlice);
             EXPECT_EQ(alice.friends, (std::multiset<std::string>{"Bobby"}));
             EXPECT_TRUE(alice.requests.empty());
         }},
        {"withdraw",
         82,
         [](T& t) {
             t.ask(kAlice, kBob);
             t.become(kAlice);
             t.choose(data()->FriendRequest, kBob.nick);
         },
         {"userinfo", "login", "objectinfo", "objectdata", "login", "objectdata"},
         "objectdata",
         &kBob,
         [](T& t) {
             EXPECT_TRUE(data()->FriendRequest.empty());
             EXPECT_TRUE(t.held(kBob).accepts.empty());
             EXPECT_TRUE(t.held(kAlice).requests.empty());
         }},
        {"refuse",
         83,
         [](T& t) {
             t.ask(kAlice, kBob);
             t.become(kBob);
             t.choose(data()->FriendAccept, kAlice.nick);
         },
         {"userinfo", "login", "objectinfo", "objectdata", "login", "objectdata"},
         "objectinfo",
         &kAlice,
         [](T& t) {
             EXPECT_TRUE(data()->FriendAccept.empty());
             const Stored bob = t.held(kBob);
             EXPECT_TRUE(bob.accepts.empty());
             EXPECT_TRUE(bob.friends.empty());
             const Stored alice = t.held(kAlice);
             EXPECT_TRUE(alice.requests.empty());
             EXPECT_TRUE(alice.friends.empty());
         }},
        {"remove",
         77,
         [](T& t) {
             t.makeFriends(kAlice, kBob);
             t.become(kAlice);
             data()->FriendList[1] = t.listed(kBob);
             t.choose(data()->FriendList, kBob.nick);
         },
         {"userfriendsdata", "userinfo", "login", "userfriendsdata", "login"},
         "userfriendsdata",
         &kBob,
         [](T& t) {
             EXPECT_TRUE(data()->FriendList.empty());
             EXPECT_TRUE(t.held(kBob).friends.empty());
             EXPECT_TRUE(t.held(kAlice).friends.empty());
         }},
    };
    return cases;
}

TEST_P(FriendJobCase, LeavesBothAccountsAsAskedAndEndsOnTheOwnLogin) {
    const auto [index, expire] = GetParam();
    const FriendCase& c = friendCases()[static_cast<std::size_t>(index)];
    SCOPED_TRACE(c.name);
    c.arrange(*this);
    const std::string player = data()->PlayerID;
    if (expire) expireOn(c.friendMethod, *c.other);
    EXPECT_EQ(runJob(c.code), (std::vector<std::string>{"post:50"}));

    std::vector<std::string> expected = c.methods;
    std::vector<std::string> ids = loginIds();
    if (expire) {
        // One silent login as the friend, with his exact login id, then the same request again.
        const auto at = std::find(expected.begin() + 2, expected.end(), c.friendMethod);
        ASSERT_NE(at, expected.end());
        const auto next = expected.insert(at + 1, "login");
        expected.insert(next + 1, c.friendMethod);
        ASSERT_EQ(ids.size(), 3u);
        EXPECT_EQ(ids[1], c.other->id);
    } else {
        ASSERT_EQ(ids.size(), 2u);
    }
    EXPECT_EQ(methodsSent(), expected);
    EXPECT_EQ(ids.front(), c.other->id);
    EXPECT_EQ(ids.back(), player);
    EXPECT_EQ(data()->LoginKind, 0);
    EXPECT_EQ(data()->LastLoginId, player);
    // The own login is live: the game can go on asking as itself.
    EXPECT_TRUE(call([](CNetworkLayer& l) { l.Send_ItemsInfo(data()->AuthID, 0, 0); }));
    c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(
    EveryFriendJob, FriendJobCase, ::testing::Combine(::testing::Range(0, 5), ::testing::Bool()),
    [](const auto& info) {
        return std::string(friendCases()[static_cast<std::size_t>(std::get<0>(info.param))].name) +
               (std::get<1>(info.param) ? "_Expired" : "");
    });

// ---- A player who no longer exists --------------------------------------------------------------

// The lookup finds nobody: no friend login at all, and the job still does its own part.
TEST_F(FriendRankJobsTest, UnknownPlayerSkipsTheOtherAccountsPart) {
    struct Case {
        int code;
        std::map<int, tagFriendInfo> CGlobalData::*list;
        std::vector<std::string> methods;
        bool leavesList;  // the entry leaves the chosen list
    };
    const std::vector<Case> cases = {
        {75, &CGlobalData::FriendRecommend, {"objectdata", "userinfo"}, true},
        {77, &CGlobalData::FriendList, {"userfriendsdata", "userinfo"}, true},
        {79, &CGlobalData::FriendAccept, {"userinfo", "objectdata"}, true},
        {81, &CGlobalData::FriendList, {"userinfo"}, false},
        {82, &CGlobalData::FriendRequest, {"userinfo", "objectdata"}, true},
        {83, &CGlobalData::FriendAccept, {"userinfo", "objectdata"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        become(kAlice);
        std::map<int, tagFriendInfo>& list = data()->*c.list;
        list.clear();
        tagFriendInfo ghost;
        ghost.NickName = "Ghost";
        ghost.LoginID = "g9999999999";
        ghost.UserSeq = "999";
        list[5] = ghost;
        choose(list, "Ghost");
        data()->FriendVisitKind = 0;
        data()->VisitRewardFlag = 1;
        const std::size_t friendsBefore = data()->FriendList.size();
        EXPECT_EQ(runJob(c.code), (std::vector<std::string>{"post:50"}));
        EXPECT_EQ(methodsSent(), c.methods);
        EXPECT_EQ(list.count(5), c.leavesList ? 0u : 1u);
        if (c.code == 75) {
            EXPECT_EQ(namesOf(data()->FriendRequest), (std::multiset<std::string>{"Ghost"}));
        }
        if (c.code == 79) {
            EXPECT_EQ(data()->FriendList.size(), friendsBefore);  // no friend made
        }
        if (c.code == 81) {
            EXPECT_EQ(data()->VisitRewardFlag, 0);
        }
    }
    EXPECT_TRUE(held(kAlice).friends.empty());
}

// A refusal inside the friend phase ends the job there: the opener hears "1", the own list keeps the
// entry, and the game is back on the own login for what comes next.
TEST_F(FriendRankJobsTest, RefusalInTheFriendPhaseEndsTheJobOnTheOwnAccount) {
    ask(kAlice, kBob);
    become(kAlice);
    choose(data()->FriendRequest, kBob.nick);
    server::FaultRule refused;
    refused.method = "objectinfo";
    refused.account = seqOf(kBob);
    refused.code = 10015;
    control().addFault(refused);
    closeScratch();
    control().requestLog().clear();
    opener->posts.clear();
    open(82);
    ASSERT_TRUE(runUntil([this] { return errorBox() != nullptr; }));
    closeErrorBox();
    ASSERT_TRUE(runUntil([this] { return layerGone(); }));
    layer = nullptr;
    EXPECT_EQ(opener->reports(), (std::vector<std::string>{"post:1"}));
    EXPECT_EQ(methodsSent(), (std::vector<std::string>{"userinfo", "login", "objectinfo"}));
    EXPECT_EQ(namesOf(data()->FriendRequest), (std::multiset<std::string>{"Bobby"}));
    EXPECT_EQ(data()->LoginKind, 0);
    EXPECT_EQ(data()->LastLoginId, kPlayerId);
    EXPECT_EQ(held(kBob).accepts, (std::multiset<std::string>{"Alice"}));
}

// ---- The hub loads ------------------------------------------------------------------------------

// Plain, and with a friend's login expiring in his phase: the phase resumes as him.
TEST_F(FriendRankJobsTest, HubLoadFillsEveryListWithLevelsAndDropsPlayersThatAreGone) {
    // Dora is suggested (she signed in lately); Bob is a friend and has grown; Carla is in Alice's
    // accept list next to a player that no longer exists.
    const Who dora = {"g0000000044", "Dora"};
    become(dora, false);
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_UserData(data()->AuthID); }));
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_RankData(data()->AuthID, 35, 1716197400); }));
    makeFriends(kAlice, kBob);
    become(kBob);
    data()->MyCats->lv = 7;
    writeOwn(0);
    become(kAlice);
    data()->FriendAccept.clear();
    data()->FriendAccept[1].NickName = "Ghost";
    data()->FriendAccept[2].NickName = "Carla";
    writeOwn(14);

    for (bool expire : {false, true}) {
        SCOPED_TRACE(expire ? "expired" : "plain");
        become(kAlice);
        if (expire) expireOn("objectinfo", kBob);
        EXPECT_EQ(runJob(78), (std::vector<std::string>{"post:50"}));
        CGlobalData& g = *data();
        ASSERT_EQ(g.FriendList.size(), 1u);
        EXPECT_EQ(g.FriendList.begin()->second.NickName, "Bobby");
        EXPECT_EQ(g.FriendList.begin()->second.MyCats.lv, 7);
        EXPECT_EQ(namesOf(g.FriendRecommend), (std::multiset<std::string>{"Dora"}));
        EXPECT_EQ(g.FriendRecommend.begin()->second.MyCats.lv, 1);
        EXPECT_EQ(namesOf(g.FriendAccept), (std::multiset<std::string>{"Carla"}));
        EXPECT_EQ(g.FriendAccept.begin()->second.MyCats.lv, 1);
        EXPECT_TRUE(g.FriendRequest.empty());
        // Each friend phase is closed by the own login; the end, past the empty request list, reads
        // "friendgift" as the player.
        std::vector<std::string> expected = {"userfriendsinfo", "objectinfo", "objectinfo", "ranksinfo"};
        for (const Who* who : {&kBob, &dora}) {
            expected.insert(expected.end(), {"userinfo", "login", "objectinfo"});
            if (expire && who == &kBob) expected.insert(expected.end(), {"login", "objectinfo"});
            expected.push_back("login");
        }
        expected.push_back("userinfo");  // the player who is gone
        expected.insert(expected.end(), {"userinfo", "login", "objectinfo", "login", "login", "objectinfo"});
        EXPECT_EQ(methodsSent(), expected);
        EXPECT_EQ(requests("objectinfo").back().params.at("value"), "53");
        std::vector<std::string> ids = {kBob.id,  kPlayerId, dora.id,  kPlayerId,
                                        kCara.id, kPlayerId, kPlayerId};
        if (expire) ids.insert(ids.begin() + 1, kBob.id);
        EXPECT_EQ(loginIds(), ids);
        EXPECT_EQ(g.LoginKind, 0);
    }

    // The plain friend list load: the same friends with their levels, then the items.
    become(kAlice);
    EXPECT_EQ(runJob(76), (std::vector<std::string>{"post:50"}));
    EXPECT_EQ(methodsSent(), (std::vector<std::string>{"userfriendsinfo", "userinfo", "login", "objectinfo",
                                                       "login", "itemsinfo"}));
    ASSERT_EQ(data()->FriendList.size(), 1u);
    EXPECT_EQ(data()->FriendList.begin()->second.MyCats.lv, 7);
}

// ---- Visits and gifts ---------------------------------------------------------------------------

TEST_F(FriendRankJobsTest, VisitReadsTheAquariumOnceAndPaysTheFirstFriendVisitOfTheDay) {
    // Bob keeps one fish in his first tank.
    tagFishData kept;
    kept.code = 101;
    kept.aquaidx = 0;
    kept.size = 12.5f;
    become(kBob);
    ASSERT_TRUE(
        call([&kept](CNetworkLayer& l) { l.Send_FishObjectData(data()->AuthID, l.SetFishData(kept), 1); }));

    auto visit = [&](int kind, bool expire) {
        become(kAlice);
        if (expire) expireOn("objectinfo", kBob);
        data()->FishData[101].code = 101;
        data()->FriendList[1] = listed(kBob);
        data()->FriendVisitKind = kind;
        choose(data()->FriendList, kBob.nick);
        EXPECT_EQ(runJob(81), (std::vector<std::string>{"post:50"}));
    };
    struct Case {
        int kind;
        bool again;  // the same day's second visit
        bool paid;
        bool expire;  // Bob's login expires in his phase
    };
    const Case cases[] = {{1, false, false, true}, {0, false, true, false}, {0, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << c.kind << (c.again ? " again" : "") << (c.expire ? " expired" : ""));
        visit(c.kind, c.expire);
        if (c.again) {
            // A second visit in the same session reads the tanks afresh, never doubling a fish.
            control().requestLog().clear();
            choose(data()->FriendList, kBob.nick);
            EXPECT_EQ(runJob(81), (std::vector<std::string>{"post:50"}));
        }
        const tagFriendInfo& seen = data()->FriendList[1];
        EXPECT_EQ(seen.AquaFish[0].size(), 1u);
        EXPECT_EQ(seen.MyCats.lv, 1);
        std::vector<std::string> expected = {"userinfo", "login"};
        expected.insert(expected.end(), 13, "objectinfo");
        expected.push_back("login");
        if (c.expire) expected.insert(expected.begin() + 3, {"login", "objectinfo"});
        if (c.paid) expected.insert(expected.end(), {"itemsdata", "objectdata", "objectdata"});
        EXPECT_EQ(methodsSent(), expected);
        EXPECT_EQ(data()->VisitRewardFlag, c.paid ? 1 : 0);
        std::vector<std::string> ids = {kBob.id, kPlayerId};
        if (c.expire) ids.insert(ids.begin(), kBob.id);
        EXPECT_EQ(loginIds(), ids);
    }
    const Stored alice = held(kAlice);
    EXPECT_EQ(alice.gp, 3);  // paid once
    ASSERT_EQ(alice.gifts.size(), 1u);
    EXPECT_EQ(alice.gifts.begin()->second.NickName, "Bobby");
    EXPECT_EQ(alice.gifts.begin()->second.ViewTime, kToday);
    ASSERT_FALSE(data()->GetPointList.empty());
}

TEST_F(FriendRankJobsTest, GiftsGoOutOnceADayAFriend) {
    // The server takes a gift mail only from a friend.
    makeFriends(kAlice, kBob);
    makeFriends(kAlice, kCara);
    become(kAlice);
    CGlobalData& g = *data();
    g.FriendGift.clear();
    g.FriendList[1] = listed(kBob);
    g.FriendList[2] = listed(kCara);
    // Carla was gifted today already; a gap in the keys must not swallow the new entry.
    g.FriendGift[5].NickName = "Carla";
    g.FriendGift[5].GiftTime = kToday;
    EXPECT_EQ(runJob(85), (std::vector<std::string>{"post:1"}));
    EXPECT_EQ(methodsSent(), (std::vector<std::string>{"messagedata", "objectdata"}));
    ASSERT_EQ(g.FriendGift.size(), 2u);
    EXPECT_EQ(g.FriendGift[6].NickName, "Bobby");
    EXPECT_EQ(g.FriendGift[6].GiftTime, kToday);

    // The same day again: no mail, "friendgift" still written.
    EXPECT_EQ(runJob(85), (std::vector<std::string>{"post:1"}));
    EXPECT_EQ(methodsSent(), (std::vector<std::string>{"objectdata"}));

    // One gift on its own goes whatever the date (the hub decides).
    choose(g.FriendList, kCara.nick);
    EXPECT_EQ(runJob(84), (std::vector<std::string>{"post:1"}));
    EXPECT_EQ(methodsSent(), (std::vector<std::string>{"messagedata", "objectdata"}));

    // No friends: nothing is sent.
    g.FriendList.clear();
    EXPECT_EQ(runJob(85), (std::vector<std::string>{"post:1"}));
    EXPECT_TRUE(methodsSent().empty());

    for (const Who* who : {&kBob, &kCara}) {
        SCOPED_TRACE(who->nick);
        const Stored h = held(*who);
        ASSERT_EQ(h.mails.size(), 1u);
        EXPECT_EQ(h.mails[0].text, "9000Alice");
        EXPECT_EQ(h.mails[0].itemid, 1001);
        EXPECT_EQ(h.mails[0].itemcount, 100);
    }
    const Stored alice = held(kAlice);
    EXPECT_EQ(alice.gifts.size(), 2u);
}

// A gift mail asked again under a new login (the first found its login expired) still goes: each
// friend gets the day's one mail.
TEST_F(FriendRankJobsTest, AGiftMailAskedAgainStillGoesOnce) {
    makeFriends(kAlice, kBob);
    makeFriends(kAlice, kCara);
    become(kAlice);
    CGlobalData& g = *data();
    g.FriendGift.clear();
    g.FriendList[1] = listed(kBob);
    g.FriendList[2] = listed(kCara);
    expireOn("messagedata", kAlice);
    EXPECT_EQ(runJob(85), (std::vector<std::string>{"post:1"}));
    EXPECT_EQ(methodsSent(),
              (std::vector<std::string>{"messagedata", "login", "messagedata", "messagedata", "objectdata"}));
    for (const Who* who : {&kBob, &kCara}) {
        SCOPED_TRACE(who->nick);
        EXPECT_EQ(held(*who).mails.size(), 1u);
    }
    EXPECT_EQ(held(kAlice).gifts.size(), 2u);
}

// The visit's grant asked again under a new login is paid, and logged, once.
TEST_F(FriendRankJobsTest, AVisitsGrantAskedAgainPaysOnce) {
    become(kAlice);
    CGlobalData& g = *data();
    g.GetPointList.clear();
    g.FriendList[1] = listed(kBob);
    g.FriendVisitKind = 0;
    choose(g.FriendList, kBob.nick);
    expireOn("itemsdata", kAlice);
    EXPECT_EQ(runJob(81), (std::vector<std::string>{"post:50"}));
    EXPECT_EQ(g.VisitRewardFlag, 1);
    const std::vector<server::RequestLogEntry> grants = requests("itemsdata");
    ASSERT_EQ(grants.size(), 2u);
    EXPECT_EQ(grants[1].rows, grants[0].rows);
    ASSERT_EQ(g.GetPointList.size(), 1u);
    EXPECT_EQ(g.GetPointList.front().kind, 9995);
    EXPECT_EQ(held(kAlice).gp, 3);
}

// ---- Referrals ----------------------------------------------------------------------------------

struct ReferralCase {
    const char* name;
    bool secondTier;      // Bob has a recommender of his own (Carla)
    const char* expires;  // a request of a friend phase whose login expires, or null
    const Who* on;
};

void PrintTo(const ReferralCase& c, std::ostream* os) {
    *os << c.name;
}

class ReferralReward : public FriendRankJobsTest, public ::testing::WithParamInterface<ReferralCase> {};

// 120 referrals of her own put Alice at 5%: with V = 1000 her recommender gets 50 credits, his
// recommender 25, and she 10 GP; each once, whatever expired on the way.
TEST_P(ReferralReward, PaysBothTiersOnce) {
    const ReferralCase& c = GetParam();
    if (c.secondTier) {
        become(kBob);
        data()->Recommend.userid = kCara.id;
        data()->Recommend.nickname = kCara.nick;
        writeOwn(19);
    }
    become(kAlice);
    CGlobalData& g = *data();
    g.Encrypt->SetValue(&g.GPValues[1085].gpvalue, 10);
    g.Recommend.userid = kBob.id;
    g.Recommend.nickname = kBob.nick;
    for (int i = 0; i < 120; ++i) g.Recommend.Users["u" + std::to_string(i)].userid = "u" + std::to_string(i);
    if (c.expires) expireOn(c.expires, *c.on);
    EXPECT_EQ(runJob(101), (std::vector<std::string>{"post:50"}));

    EXPECT_EQ(g.BasicValues[18], 1);
    EXPECT_EQ(g.GiveawayCount, 1);
    ASSERT_FALSE(g.GetPointList.empty());
    EXPECT_EQ(g.GetPointList.front().kind, 9997);
    EXPECT_EQ(g.GetPointList.front().amount, 10);
    EXPECT_EQ(g.LoginKind, 0);
    EXPECT_EQ(loginIds().back(), kPlayerId);
    // The silent login after an expiry is the very account whose phase it was.
    const std::vector<std::string> ids = loginIds();
    if (c.on) {
        EXPECT_EQ(std::count(ids.begin(), ids.end(), c.on->id), 2);
    }
    // No own row yet (-1) counts as 0.
    const auto ranks = requests("ranksdata");
    ASSERT_EQ(ranks.size(), 1u);
    EXPECT_EQ(ranks[0].rows.at(0).at("rankpoint"), "10");

    const Stored bob = held(kBob);
    EXPECT_EQ(bob.credits, 50);
    EXPECT_EQ(value(bob.recommend.Tier1Gift), 1000);
    EXPECT_EQ(value(bob.recommend.Tier1GiftPer), 50);
    ASSERT_EQ(bob.recommend.Users.count(kPlayerId), 1u);
    const tagRecommendUser& alice = bob.recommend.Users.at(kPlayerId);
    EXPECT_EQ(alice.nickname, "Alice");
    EXPECT_EQ(value(alice.Gift), 1000);
    EXPECT_EQ(value(alice.GiftPer), 50);
    EXPECT_EQ(value(alice.Cash), 0);
    const Stored cara = held(kCara);
    EXPECT_EQ(cara.credits, c.secondTier ? 25 : 0);
    EXPECT_EQ(value(cara.recommend.Tier2Gift), c.secondTier ? 1000 : 0);
    EXPECT_EQ(value(cara.recommend.Tier2GiftPer), c.secondTier ? 25 : 0);
    EXPECT_EQ(held(kAlice).gp, 10);
}

INSTANTIATE_TEST_SUITE_P(Tiers, ReferralReward,
                         ::testing::Values(ReferralCase{"OneTier", false, nullptr, nullptr},
                                           ReferralCase{"TwoTiers", true, nullptr, nullptr},
                                           ReferralCase{"RecommenderExpires", true, "itemsdata", &kBob},
                                           ReferralCase{"SecondRecommenderExpires", true, "objectdata",
                                                        &kCara},
                                           // His record's write is made again: tier one counted once.
                                           ReferralCase{"RecommendersRecordExpires", false, "objectdata",
                                                        &kBob}),
                         [](const auto& info) { return std::string(info.param.name); });

// The referral loads (the friends hub's and the inventory's) read the player's referral record and
// items, and report their end as "50".
TEST_F(FriendRankJobsTest, TheReferralLoadsReadTheRecordAndTheItems) {
    data()->Recommend.userid = kBob.id;
    data()->Recommend.nickname = kBob.nick;
    writeOwn(19);
    for (int code : {94, 95}) {
        SCOPED_TRACE(code);
        data()->Recommend = tagRecommend();
        data()->SetHoldItem(4001, -1);
        EXPECT_EQ(runJob(code), (std::vector<std::string>{"post:50"}));
        EXPECT_EQ(methodsSent(), (std::vector<std::string>{"objectinfo", "itemsinfo"}));
        EXPECT_EQ(data()->Recommend.userid, kBob.id);
        EXPECT_EQ(data()->GetHoldItem(4001), held(kAlice).gp);
        become(kAlice);
    }
}

TEST_F(FriendRankJobsTest, ReferralWithoutRecommenderPaysOnlyThePlayer) {
    CGlobalData& g = *data();
    g.Encrypt->SetValue(&g.GPValues[1085].gpvalue, 10);
    for (const char* none : {"", "null", "0"}) {
        SCOPED_TRACE(none);
        g.Recommend.userid = none;
        EXPECT_EQ(runJob(101), (std::vector<std::string>{"post:50"}));
        EXPECT_EQ(methodsSent(), (std::vector<std::string>{"objectdata", "login", "itemsdata", "objectdata",
                                                           "objectdata", "ranksinfo", "ranksdata"}));
    }
    EXPECT_EQ(held(kAlice).gp, 30);
}

// ---- Rankings -----------------------------------------------------------------------------------

TEST_F(FriendRankJobsTest, RankBoardReadsTheFirstPageAndTheOwnRowFarBelowIt) {
    // 24 other players in both categories, Alice 23rd of 25 in category 2 and last in 3.
    for (int i = 0; i < 24; ++i) {
        const std::string id = "g10000000" + std::to_string(10 + i);
        const Who who = {id.c_str(), ""};
        become(who, false);
        const int score = i < 22 ? 1000 - i : 100 - i;
        ASSERT_TRUE(call([score](CNetworkLayer& l) { l.Send_RankData(data()->AuthID, 2, score); }));
        ASSERT_TRUE(call([score](CNetworkLayer& l) { l.Send_RankData(data()->AuthID, 3, score + 5000); }));
    }
    become(kAlice, false);
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_RankData(data()->AuthID, 2, 500); }));
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_RankData(data()->AuthID, 3, 1); }));

    EXPECT_EQ(runJob(41), (std::vector<std::string>{"netend"}));
    EXPECT_EQ(methodsSent(), (std::vector<std::string>(4, "ranksinfo")));
    CGlobalData& g = *data();
    for (int k : {1, 2}) {
        SCOPED_TRACE(k + 1);
        ASSERT_EQ(g.RankList[k].size(), 20u);
        EXPECT_EQ(g.RankMaxCount[k], 25);
        EXPECT_TRUE(std::is_sorted(g.RankList[k].begin(), g.RankList[k].end(),
                                   [](const tagRank& a, const tagRank& b) { return a.score > b.score; }));
    }
    EXPECT_EQ(g.MyRank[1].place, 23);
    EXPECT_EQ(g.MyRank[1].score, 500);
    EXPECT_EQ(g.MyRank[2].place, 25);
    EXPECT_EQ(g.MyRank[2].score, 1);
}

TEST_F(FriendRankJobsTest, RankLoadsMakeTheOwnRowOnlyWhenThereIsNone) {
    struct Case {
        int code;
        int category;
        std::size_t listed;  // rows its board asks for
    };
    for (const Case& c : {Case{42, 1, 30}, Case{108, 2, 10}}) {
        SCOPED_TRACE(c.code);
        data()->RankLoadState = 2;
        EXPECT_EQ(runJob(c.code), (std::vector<std::string>{"post:50"}));
        EXPECT_EQ(methodsSent(),
                  (std::vector<std::string>{"ranksinfo", "ranksdata", "ranksinfo", "ranksinfo"}));
        EXPECT_EQ(data()->MyRank[c.category - 1].score, 0);
        ASSERT_EQ(data()->RankList[c.category - 1].size(), 1u);
        EXPECT_EQ(requests("ranksinfo").back().params.at("count"), std::to_string(c.listed));
        if (c.code == 42) {
            EXPECT_EQ(data()->RankLoadState, 0);
        }
        // With a row of score 0 nothing is created.
        EXPECT_EQ(runJob(c.code), (std::vector<std::string>{"post:50"}));
        EXPECT_EQ(methodsSent(), (std::vector<std::string>{"ranksinfo", "ranksinfo"}));
    }
}

TEST_F(FriendRankJobsTest, TouchRankRewardOnlyWhenThePopupAsksForIt) {
    CGlobalData& g = *data();
    g.TouchRankPage = 1;
    EXPECT_EQ(runJob(109), (std::vector<std::string>{"post:50"}));
    EXPECT_EQ(methodsSent(), (std::vector<std::string>{"ranksinfo", "ranksinfo"}));
    EXPECT_EQ(g.BasicValues[36], 0);

    g.TouchRankPage = 2;
    EXPECT_EQ(runJob(109), (std::vector<std::string>{"post:50"}));
    EXPECT_EQ(methodsSent(),
              (std::vector<std::string>{"ranksinfo", "ranksinfo", "objectdata", "itemsdata", "ranksdata"}));
    EXPECT_EQ(g.BasicValues[36], kToday);
    EXPECT_EQ(requests("ranksdata").back().rows.at(0).at("ranktype"), "7");
    become(kAlice);
    EXPECT_EQ(data()->GetHoldItem(1005), 1);
}

}  // namespace
}  // namespace network_test
