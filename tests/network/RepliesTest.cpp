// What each reply writes into the game state, with replies built by the local server from its
// fixtures: applied fields, error replies that change nothing, rows out of range dropped.

#include <climits>
#include <functional>
#include <regex>
#include <string>

#include "core/CBasicUtil.h"
#include "kesto/records/ObjectInfo.h"
#include "tests/network/NetworkFixture.h"

namespace network_test {
namespace {

CGlobalData* data() {
    return CGlobalData::get_Instance();
}

constexpr char kFriendNick[] = "Whiskers";

class RepliesTest : public NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        std::string error;
        ASSERT_TRUE(m_server->loadFixtures(sourceDir() + "/server/fixtures", error)) << error;
        data()->NickName = "Marlo";
        open(121);  // a layer without a job: the test makes the sends a job's steps would make
    }

    // Extra accounts for a test, loaded before their first login.
    void accounts(const std::string& json) {
        const std::string dir = tempDir() + "/accounts";
        writeTempFile("accounts/accounts.json", json);
        std::string error;
        ASSERT_TRUE(m_server->loadFixtures(dir, error)) << error;
    }

    // One request and its reply; true when the reply was a success.
    bool call(const std::function<void(CNetworkLayer&)>& send) {
        data()->NetErr = 0;
        layer->StopFlag = 0;
        const int step = data()->NetStep;
        send(*layer);
        EXPECT_TRUE(runUntil([step] { return data()->NetStep != step + 1 || data()->NetErr == 1; }, 2));
        const bool ok = data()->NetErr == 0;
        layer->StopFlag = 0;
        return ok;
    }
    void login(const std::string& id = kPlayerId) {
        data()->PlayerID = id;
        ASSERT_TRUE(call([id](CNetworkLayer& l) { l.Send_Login(id); }));
    }
    static std::string auth() { return data()->AuthID; }
};

TEST_F(RepliesTest, ItemCountsComeFromTheServer) {
    login();
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_ItemsInfo(auth(), 0, 0); }));
    const int gold = data()->GetHoldItem(1001);
    const int tickets = data()->GetHoldItem(1141);
    std::vector<tagItemList> items{{1, 1, 1001, 0, 777}, {1, 1, 1141, 0, 4}};
    ASSERT_TRUE(call([&](CNetworkLayer& l) { l.Send_ItemsData(auth(), items); }));
    EXPECT_EQ(data()->GetHoldItem(1001), gold + 777);
    data()->SetHoldItem(1141, 99);
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_ItemsInfo(auth(), 0, 0); }));
    EXPECT_EQ(data()->GetHoldItem(1141), tickets + 4);

    // The admin stock takes only the stock items; the player's own counts stay.
    data()->SetHoldItem(1014, 3);
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_AdminLogin(kAdminId); }));
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_AdminItemsInfo(data()->AdminAuthID, 0, 0); }));
    EXPECT_EQ(*data()->GetAdminStock(1014), 100000);
    EXPECT_EQ(*data()->GetAdminStock(1130), 100000);
    EXPECT_EQ(data()->GetHoldItem(1014), 3);
}

TEST_F(RepliesTest, MissingItemFlagsNameTheFirstMissingOfTheChainAndEachSingleOne) {
    struct Case {
        std::vector<int> missing;
        std::vector<int> flags;  // the raised flags, 1..11
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{1026, 1033}, {1}},
        {{1033, 2008}, {2}},
        {{1061, 1109}, {3}},
        {{1109}, {5}},
        {{4001}, {8}},
        {{2008, 4000, 1149}, {4, 6, 11}},
    };
    const int kTracked[11] = {1026, 1033, 1061, 2008, 1109, 4000, 1113, 4001, 1131, 1132, 1149};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        std::string items;
        for (int id : kTracked) {
            if (std::find(c.missing.begin(), c.missing.end(), id) != c.missing.end()) continue;
            items +=
                std::string(items.empty() ? "" : ", ") + "{\"id\": " + std::to_string(id) + ", \"count\": 0}";
        }
        writeTempFile("template/template.json", "{\"items\": [" + items + "]}");
        std::string error;
        ASSERT_TRUE(m_server->loadFixtures(tempDir() + "/template", error)) << error;
        login("g00000001" + std::to_string(n++));
        layer->MissingItemFlags.fill(0);
        ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_ItemsInfo(auth(), 0, 0); }));
        std::vector<int> raised;
        for (int i = 0; i < 11; ++i) {
            if (layer->MissingItemFlags[static_cast<std::size_t>(i)] == 1) raised.push_back(i + 1);
        }
        EXPECT_EQ(raised, c.flags);
    }
}

TEST_F(RepliesTest, AnErrorReplyChangesOnlyTheErrorFields) {
    login();
    struct Case {
        const char* method;
        std::function<void(CNetworkLayer&)> send;
    };
    const std::vector<Case> cases = {
        {"itemsinfo", [](CNetworkLayer& l) { l.Send_ItemsInfo(auth(), 0, 0); }},
        {"shopinfos", [](CNetworkLayer& l) { l.Send_ShopInfos(); }},
        {"messageinfos", [](CNetworkLayer& l) { l.Send_MessageList(); }},
        {"ranksinfo", [](CNetworkLayer& l) { l.Send_RankInfo(auth(), 2, 0, 0, 20); }},
        {"userfriendsinfo", [](CNetworkLayer& l) { l.Send_FriendList(auth()); }},
        {"eventinfos", [](CNetworkLayer& l) { l.Send_EventInfos(0); }},
        {"randomboxresult", [](CNetworkLayer& l) { l.Send_RandomBoxResult(0, "BarN", 1); }},
        {"objecteffect", [](CNetworkLayer& l) { l.Send_ObjectEffectData(auth(), 1, 16, ""); }},
        {"couponresult", [](CNetworkLayer& l) { l.Send_CouponResult("WELCOME2024"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        data()->SetHoldItem(1001, 5);
        data()->ShopList["kept"] = tagShop{};
        data()->MailRecent.assign(1, tagMESSAGE{});
        data()->RankList[1].assign(1, tagRank{});
        data()->FriendList[7] = tagFriendInfo{};
        data()->EventMap["kept"] = tagNotiData{};
        data()->BoxWheel.assign(1, tagRandomBox{});
        data()->BaitValues[0] = 5;
        data()->CouponRewards[1] = tagCouponReward{1, 1};
        server::FaultRule rule;
        rule.method = c.method;
        rule.code = 10001;
        control().addFault(rule);
        const int step = data()->NetStep;
        EXPECT_FALSE(call(c.send));
        EXPECT_EQ(data()->NetErrCode, 10001);
        EXPECT_EQ(data()->NetStep, step + 1);  // still waiting on the odd step
        EXPECT_EQ(data()->GetHoldItem(1001), 5);
        EXPECT_EQ(data()->ShopList.size(), 1u);
        EXPECT_EQ(data()->MailRecent.size(), 1u);
        EXPECT_EQ(data()->RankList[1].size(), 1u);
        EXPECT_EQ(data()->FriendList.size(), 1u);
        EXPECT_EQ(data()->EventMap.size(), 1u);
        EXPECT_EQ(data()->BoxWheel.size(), 1u);
        EXPECT_EQ(data()->BaitValues[0], 5);
        EXPECT_EQ(data()->CouponRewards.size(), 1u);
        data()->NetStep = step;
    }
}

TEST_F(RepliesTest, ShopListsPurchasesAndCoupons) {
    login();
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_ShopInfos(); }));
    ASSERT_EQ(data()->ShopList.count("mlw_shrimp_refill"), 1u);
    EXPECT_EQ(data()->ShopList["mlw_shrimp_refill"].idx, 314);
    EXPECT_EQ(data()->ShopList["mlw_shrimp_refill"].price, 1000);

    // The point-shop reply updates the catalogue entries that the data file made.
    data()->StoreItems[0].clear();
    data()->StoreItems[0][302] = tagStoreItem{302, 1141, 1, 1, 5, 0, 3, ""};
    data()->StoreItems[0][304] = tagStoreItem{304, 1141, 1, 1, 30, 0, 3, ""};
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_PointShopInfo(0); }));
    EXPECT_EQ(data()->StoreItems[0][302].price, 5000);
    EXPECT_EQ(data()->StoreItems[0][302].buykind, 0);
    EXPECT_EQ(data()->StoreItems[0][302].percent, 4500);
    EXPECT_EQ(data()->StoreItems[0][304].price2, 20);
    EXPECT_EQ(data()->StoreItems[0][304].price, 1);
    EXPECT_EQ(data()->StoreItems[0][304].buykind, 1);
    EXPECT_EQ(data()->StoreItems[0].size(), 2u);  // products not in the catalogue are not added

    // A coupon's reply carries totals; the rewards list what it added.
    const int goldBefore = data()->GetHoldItem(1001);
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_CouponResult("WELCOME2024"); }));
    EXPECT_EQ(data()->GetHoldItem(1001), goldBefore + 5000);
    bool gold = false;
    for (const auto& [key, reward] : data()->CouponRewards) {
        if (reward.itemid == 1001) gold = reward.count == 5000;
    }
    EXPECT_TRUE(gold);
    EXPECT_EQ(data()->CouponRewards.begin()->first, 1);
}

TEST_F(RepliesTest, APurchaseAddsToThePearlRecordWhatItAdded) {
    login();
    data()->BillCode = "mlw_pearl_10";
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_ShopResult(0); }));  // the account's first pearls
    const int pearls = data()->GetHoldItem(1002);
    data()->RecordPearl = 40;
    login();                 // the receipt is the session and the second: another one
    layer->Receipt.clear();  // another purchase, as a new job would make it
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_ShopResult(0); }));
    EXPECT_EQ(data()->GetHoldItem(1002), pearls + 10);
    // The reply's count is the new total: only what the purchase added goes to the record.
    EXPECT_EQ(data()->RecordPearl, 50);

    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_PointShopBuy(auth(), 99); }));
    EXPECT_GE(data()->GetHoldItem(1039), 1);
}

// Counts a server may send past what an int holds: what they add to the held counts and the records
// is worked out in 64 bits and kept within the counters, never wrapped to the other sign.
TEST_F(RepliesTest, CountsPastAnIntAreKeptWithinTheCounters) {
    accounts(R"({"accounts": [{"loginId": "g0123456789", "nickname": "Marlo",
        "mails": [{"text": "1068 gift", "itemId": 1002, "count": 7}]}]})");
    login();
    auto countsOf = [this](const char* count) {
        editReply = [count](std::string& document) {
            document = std::regex_replace(document, std::regex("ITEM_CNT=\"-?[0-9]+\""),
                                          std::string("ITEM_CNT=\"") + count + "\"");
        };
    };
    auto couponReward = [](int id) {
        for (const auto& [key, reward] : data()->CouponRewards)
            if (reward.itemid == id) return reward.count;
        return 0;
    };
    CGlobalData& g = *data();

    // A coupon's total far below zero: no gain shown, no gold made of it.
    g.SetHoldItem(1001, 186);
    countsOf("-99999999999");
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_CouponResult("WELCOME2024"); }));
    EXPECT_LT(couponReward(1001), 0);
    EXPECT_LT(g.GetHoldItem(1001), 0);
    // ... and far above.
    g.SetHoldItem(1002, 186);
    countsOf("99999999999");
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_CouponResult("PEARLS10"); }));
    EXPECT_EQ(couponReward(1002), INT_MAX - 186);
    EXPECT_EQ(g.GetHoldItem(1002), INT_MAX);

    // A purchase's pearl total: the record stops at its top.
    g.BillCode = "mlw_pearl_10";
    g.SetHoldItem(1002, 100);
    g.RecordPearl = 2000000000;
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_ShopResult(0); }));
    EXPECT_EQ(g.GetHoldItem(1002), INT_MAX);
    EXPECT_EQ(g.RecordPearl, INT_MAX);

    // A mail's count taken onto what is held.
    g.ServerTimeMs = 1716197400250;  // the server's day: the mail is recent
    g.DeviceTimeMs = CGlobalData::GetCpuTime();
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_MessageList(); }));
    editReply = nullptr;
    ASSERT_EQ(g.MailRecent.size(), 1u);
    g.SetHoldItem(1002, 100);
    g.RecordPearl = 40;
    ASSERT_TRUE(call([&](CNetworkLayer& l) { l.Send_MessageResult(g.MailRecent[0].authkey, 3); }));
    EXPECT_EQ(g.GetHoldItem(1002), INT_MAX);
    EXPECT_EQ(g.RecordPearl, INT_MAX);

    // A box's prizes into the gold record.
    std::vector<tagItemList> tickets{{1, 1, 1004, 0, 10}};
    ASSERT_TRUE(call([&](CNetworkLayer& l) { l.Send_ItemsData(auth(), tickets); }));
    control().scriptBox("BarN", {1, 1});  // the gold slot twice
    g.BoxReplyMode = 1;
    g.BoxDrawCount = 2;
    g.RecordGold = 2000000000;
    countsOf("99999999999");
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_RandomBoxResult(0, "BarN", 2); }));
    editReply = nullptr;
    EXPECT_EQ(g.RecordGold, INT_MAX);
}

TEST_F(RepliesTest, MailIsSplitAtSevenDaysAndTakenOnce) {
    accounts(R"({"accounts": [{"loginId": "g0123456789", "nickname": "Marlo",
        "mails": [{"text": "1068 gift", "itemId": 1002, "count": 7}, {"text": "1080 more", "itemId": 1001, "count": 50}]}]})");
    login();
    data()->ServerTimeMs = 1716197400250;
    data()->DeviceTimeMs = CGlobalData::GetCpuTime();
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_MessageList(); }));
    ASSERT_EQ(data()->MailRecent.size(), 2u);
    EXPECT_TRUE(data()->MailOld.empty());
    EXPECT_EQ(data()->NewMail, 1);

    // Seven days old is still recent; one millisecond more is old. (The game clock runs on while
    // the request travels, a frame or two: the recent case starts half a second early.)
    const std::int64_t sent = CBasicUtil::GetConvertTime(data()->MailRecent[0].sendtime);
    for (const auto& [extra, old] : std::vector<std::pair<int, bool>>{{-500, false}, {1, true}}) {
        data()->ServerTimeMs = sent + 604800000 + extra;
        data()->DeviceTimeMs = CGlobalData::GetCpuTime();
        ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_MessageList(); }));
        EXPECT_EQ(data()->MailOld.size(), old ? 2u : 0u);
        EXPECT_EQ(data()->MailRecent.size(), old ? 0u : 2u);
    }

    // Taking a mail credits its item and removes it; an unknown key changes nothing.
    data()->ServerTimeMs = sent;
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_MessageList(); }));
    tagMESSAGE pearls;
    for (const tagMESSAGE& m : data()->MailRecent) {
        if (m.itemid == 1002) pearls = m;
    }
    ASSERT_EQ(pearls.itemcount, 7);
    const int held = data()->GetHoldItem(1002);
    const int record = data()->RecordPearl;
    ASSERT_TRUE(call([&](CNetworkLayer& l) { l.Send_MessageResult("no-such-mail", 3); }));
    EXPECT_EQ(data()->GetHoldItem(1002), held);
    ASSERT_TRUE(call([&](CNetworkLayer& l) { l.Send_MessageResult(pearls.authkey, 3); }));
    EXPECT_EQ(data()->GetHoldItem(1002), held + 7);
    EXPECT_EQ(data()->RecordPearl, record + 7);
    EXPECT_EQ(data()->MailRecent.size(), 1u);
    EXPECT_EQ(data()->NewMail, 1);
    ASSERT_TRUE(call([&](CNetworkLayer& l) { l.Send_MessageResultList(data()->MailRecent, 3); }));
    EXPECT_TRUE(data()->MailRecent.empty());
    EXPECT_EQ(data()->NewMail, 0);
}

TEST_F(RepliesTest, RankingsByRequestTypeAndRepeats) {
    accounts(R"({"accounts": [{"loginId": "g0123456789", "nickname": "Marlo",
        "ranks": [{"category": 2, "score": 500}, {"category": 3, "score": 40, "previous": true}]},
        {"loginId": "g0000000042", "nickname": "Whiskers", "ranks": [{"category": 2, "score": 900}]}]})");
    login();
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_RankInfo(auth(), 2, 0, 0, 20); }));
    ASSERT_EQ(data()->RankList[1].size(), 2u);
    EXPECT_EQ(data()->RankList[1][0].nickname, kFriendNick);
    EXPECT_EQ(data()->RankList[1][0].score, 900);
    EXPECT_EQ(data()->RankMaxCount[1], 2);

    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_RankInfo(auth(), 2, 2, 0, 1); }));
    EXPECT_EQ(data()->MyRank[1].score, 500);
    EXPECT_EQ(data()->MyRank[1].place, 2);

    // No own row: only the score says so.
    data()->MyRank[4].place = 9;
    data()->MyRank[4].nickname = "kept";
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_RankInfo(auth(), 5, 2, 0, 1); }));
    EXPECT_EQ(data()->MyRank[4].score, -1);
    EXPECT_EQ(data()->MyRank[4].place, 9);
    EXPECT_EQ(data()->MyRank[4].nickname, "kept");

    // Rank ids outside 1..10 store nothing, and the job still goes on.
    const int step = data()->NetStep;
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_RankInfo(auth(), 11, 0, 0, 20); }));
    EXPECT_EQ(data()->NetStep, step + 2);

    // A repeated rank-data send steps back until its last repetition.
    layer->RepeatCount = 0;
    layer->RepeatTotal = 3;
    const int base = data()->NetStep;
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_RankData(auth(), 6, 10); }));
    EXPECT_EQ(data()->NetStep, base);
    EXPECT_EQ(layer->RepeatCount, 1);
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_RankData(auth(), 6, 10); }));
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_RankData(auth(), 6, 10); }));
    EXPECT_EQ(data()->NetStep, base + 2);
    EXPECT_EQ(layer->RepeatCount, 3);
}

TEST_F(RepliesTest, RecommendationsLeaveOutThePlayerAdminsAndKnownNames) {
    accounts(
        R"({"accounts": [{"loginId": "g0123456789", "nickname": "Marlo", "ranks": [{"category": 35, "score": 10}]},
        {"loginId": "g1", "nickname": "Alpha", "ranks": [{"category": 35, "score": 50}]},
        {"loginId": "g2", "nickname": "admin2", "ranks": [{"category": 35, "score": 40}]},
        {"loginId": "g3", "nickname": "Known", "ranks": [{"category": 35, "score": 30}]},
        {"loginId": "g4", "nickname": "Delta", "ranks": [{"category": 35, "score": 20}]}]})");
    login();
    data()->FriendRequest[1].NickName = "Known";
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_RankInfo(auth(), 35, 99, 0, 20); }));
    std::vector<std::pair<int, std::string>> got;
    for (const auto& [key, entry] : data()->FriendRecommend) got.emplace_back(key, entry.NickName);
    EXPECT_EQ(got, (std::vector<std::pair<int, std::string>>{{1, "Alpha"}, {4, "Delta"}}));
}

TEST_F(RepliesTest, ProfilesAndFriends) {
    accounts(R"({"accounts": [{"loginId": "g0000000042", "nickname": "Whiskers"}]})");
    login();
    // The server keeps no friend list yet: its empty reply gains rows on the way, the player's
    // own row (by login id) second.
    editReply = [](std::string& document) {
        const std::string close = "</userfriendsinfo>";
        const std::size_t at = document.find(close);
        if (at == std::string::npos) return;
        document.insert(
            at,
            "<friend AUTH_SEQ=\"7\" login_id=\"g0000000042\" nick_name=\"Whiskers\" img_url=\"\"></friend>"
            "<friend AUTH_SEQ=\"1\" login_id=\"g0123456789\" nick_name=\"Other\" img_url=\"\"></friend>"
            "<friend AUTH_SEQ=\"9\" login_id=\"g9\" nick_name=\"Tabby\" img_url=\"\"></friend>");
    };
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_FriendList(auth()); }));
    editReply = nullptr;
    ASSERT_EQ(data()->FriendList.size(), 2u);
    EXPECT_EQ(data()->FriendList[1].LoginID, kFriendId);
    EXPECT_EQ(data()->FriendList[1].NickName, kFriendNick);
    EXPECT_EQ(data()->FriendList[3].NickName, "Tabby");

    data()->FriendID = kFriendId;
    data()->FriendAuthSeq = "7";
    data()->FriendNickName = kFriendNick;
    // A player who no longer exists: the friend fields are empty afterwards.
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_UserInfo(auth(), "NobodyHere", 3); }));
    EXPECT_TRUE(data()->FriendID.empty());
    EXPECT_TRUE(data()->FriendAuthSeq.empty());
    EXPECT_TRUE(data()->FriendNickName.empty());
}

TEST_F(RepliesTest, EventsAndNoticesHiddenToday) {
    login();
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_EventInfos(0); }));
    EXPECT_EQ(data()->EventMap.count("EventUrl"), 1u);
    EXPECT_EQ(data()->EventUrlFlag, 1);

    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_EventInfos(1); }));
    ASSERT_FALSE(data()->NoticeQueue.empty());
    const std::string title = data()->NoticeQueue.begin()->first;
    EXPECT_EQ(data()->WebViewClose[title], 0);
    EXPECT_EQ(data()->NoticeShow, 1);

    // Hidden today: left out until another day.
    CBasicUtil util;
    data()->WebViewClose[title] = static_cast<long>(util.GetNowTime() / 1000 / 86400);
    data()->NoticeShow = 0;
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_EventInfos(1); }));
    EXPECT_EQ(data()->NoticeQueue.count(title), 0u);
}

TEST_F(RepliesTest, RandomBoxWheelAndDraw) {
    login();
    data()->BoxReplyMode = 0;
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_RandomBoxResult(1, "BarN", 1); }));
    ASSERT_EQ(data()->BoxWheel.size(), 5u);
    EXPECT_EQ(data()->WheelSlotCount, 5);
    EXPECT_EQ(data()->WheelSlots[1][0], 1001);
    EXPECT_EQ(data()->WheelSlots[1][1], 300);

    std::vector<tagItemList> tickets{{1, 1, 1004, 0, 10}};
    ASSERT_TRUE(call([&](CNetworkLayer& l) { l.Send_ItemsData(auth(), tickets); }));
    control().scriptBox("BarN", {0, 4});
    data()->BoxReplyMode = 1;
    data()->BoxDrawCount = 2;
    const int gold = data()->RecordGold;
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_RandomBoxResult(0, "BarN", 2); }));
    ASSERT_EQ(data()->DrawnPrizes.size(), 2u);
    EXPECT_EQ(data()->BoxReplyCount, 2);
    EXPECT_EQ(data()->RecordGold, gold + 1100);
}

TEST_F(RepliesTest, SavedObjectBookkeeping) {
    login();
    Kesto::ObjectInfo quest(6, "Quest");
    quest.setDataToInt("q", 1);
    ASSERT_TRUE(call([&](CNetworkLayer& l) { l.Send_ObjectData(auth(), quest, 1); }));
    EXPECT_GT(data()->ObjectIdx[3], 0);

    data()->ObjectIdx[3] = 0;
    Kesto::ObjectInfo cats(7, "Cats");
    ASSERT_TRUE(call([&](CNetworkLayer& l) { l.Send_ObjectData(auth(), cats, 1); }));
    EXPECT_EQ(data()->ObjectIdx[3], 0);

    // Rows for a catch while the kept-fish source is the aquarium change nothing but the step.
    layer->FishSource = 1;
    data()->CatchKeepList[1].idx = 0;
    std::vector<Kesto::ObjectInfo> fish{Kesto::ObjectInfo(1000, "1")};
    ASSERT_TRUE(call([&](CNetworkLayer& l) { l.Send_FishObjectDatas(auth(), fish, 1); }));
    EXPECT_EQ(data()->CatchKeepList[1].idx, 0);
    layer->FishSource = 0;
    ASSERT_TRUE(call([&](CNetworkLayer& l) { l.Send_FishObjectDatas(auth(), fish, 1); }));
    EXPECT_GT(data()->CatchKeepList[1].idx, 0);

    data()->ServerDateText.clear();
    ASSERT_TRUE(call([](CNetworkLayer& l) { l.Send_ObjectInfo(auth(), 1, 12, ""); }));
    EXPECT_EQ(data()->ServerDateText.substr(0, 10), "2024-05-20");
}

}  // namespace
}  // namespace network_test
