// The mail, quest, store, reward and tutorial jobs against the local server: each job run from a
// test opener on an account of its own, its requests in order, what it leaves in the game state
// and on the server, and its report; refusals, invalid inputs and retries.

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/CBasicUtil.h"
#include "network/NetworkJobs.h"
#include "platform/WallClock.h"
#include "tests/network/NetworkFixture.h"

namespace network_test {
namespace {

using Steps = std::vector<std::function<void(CNetworkLayer&)>>;
using Rewards = std::map<int, std::pair<int, int>>;  // key -> item id, count

CGlobalData* data() {
    return CGlobalData::get_Instance();
}

// The server's clock in the fixture, on the game clock's scale.
const std::int64_t kServerNowMs = CBasicUtil::GetConvertTime("2024-05-20 09:30:00.250");
constexpr std::int64_t kDayMs = 86400000;
// An idle code whose slot carries the test's own sends (sign-in, reading back).
constexpr int kScriptCode = 9;
const char kQuestObjects[] = "objectdata Quest,DayQuestResult,WeekQuestResult";

void setGameClock(std::int64_t serverMs) {
    data()->ServerTimeMs = serverMs;
    data()->DeviceTimeMs = platform::WallClock::nowMs();
}

tagQuestData quest(int idx, int kind, int done, int preidx = 0,
                   std::vector<std::pair<int, int>> rewards = {}) {
    tagQuestData q;
    q.idx = idx;
    q.kind = kind;
    q.done = done;
    q.preidx = preidx;
    q.targetcount = 100000;
    rewards.resize(4, {0, 0});
    q.rewardkind = rewards[0].first;
    q.rewardcount = rewards[0].second;
    q.rewardkind1 = rewards[1].first;
    q.rewardcount1 = rewards[1].second;
    q.rewardkind2 = rewards[2].first;
    q.rewardcount2 = rewards[2].second;
    q.rewardkind3 = rewards[3].first;
    q.rewardcount3 = rewards[3].second;
    return q;
}

Rewards rewardList() {
    Rewards list;
    for (const auto& [key, reward] : data()->QuestRewardList) list[key] = {reward.itemid, reward.count};
    return list;
}

server::FaultRule fault(const std::string& method, int code) {
    server::FaultRule rule;
    rule.method = method;
    rule.code = code;
    return rule;
}

class MailStoreJobsTest : public NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        std::string error;
        ASSERT_TRUE(m_server->loadFixtures(sourceDir() + "/server/fixtures", error)) << error;
        InstallJobs();
    }

    // A player of its own, with the held items and mails given (JSON arrays of the account
    // fixtures): a fresh game state, the login, the held items and the saved objects read, and the
    // quest object created, as the start-up load leaves them.
    void signIn(const std::string& items = "[]", const std::string& mails = "[]") {
        const std::string number = std::to_string(1000000 + m_accounts++);
        const std::string id = "g77" + number;
        const std::string nickname = "Marlo" + number;
        const std::string dir = "accounts-" + id;
        writeTempFile(dir + "/accounts.json", R"({"accounts": [{"loginId": ")" + id + R"(", "nickname": ")" +
                                                  nickname + R"(", "items": )" + items + R"(, "mails": )" +
                                                  mails + "}]}");
        std::string error;
        ASSERT_TRUE(m_server->loadFixtures(tempDir() + "/" + dir, error)) << error;

        CGlobalData::resetForTests();
        CGlobalData& g = *data();
        g.PlayerID = id;
        g.PackageName = "com.quorvix.mlw";
        g.ServerHost = "127.0.0.1";
        g.NickName = nickname;
        setGameClock(kServerNowMs);
        script({[](CNetworkLayer& l) { l.Send_Login(data()->PlayerID); },
                [](CNetworkLayer& l) { l.Send_ItemsInfo(data()->AuthID, 0, 0); },
                [](CNetworkLayer& l) {
                    l.SaveObjectData(3);
                    l.Send_ObjectData(data()->AuthID, l.SaveSlots[3], 1);
                }});
        readBack({1, 5, 6, 7, 9, 11, 34, 56});
        ASSERT_FALSE(g.AuthID.empty());
        ASSERT_GT(g.DayQuestDate, 0);
        for (int k : {1, 3, 7, 8, 9, 11, 17, 21}) ASSERT_GT(g.ObjectIdx[k], 0) << "slot " << k;
    }

    // Runs the test's own sends as a job, to its end.
    void script(Steps steps) {
        startJob(kScriptCode, std::move(steps));
        ASSERT_TRUE(runUntil([this] { return layerGone(); }, 5));
        ASSERT_EQ(data()->NetErr, 0);
        InstallJobs();
        clearReports();
    }
    void readBack(const std::vector<int>& types) {
        Steps steps;
        for (int type : types)
            steps.push_back([type](CNetworkLayer& l) { l.Send_ObjectInfo(data()->AuthID, 1, type, ""); });
        script(std::move(steps));
    }

    // What the server holds now, read into the game state (an item without a row there is held 0).
    std::map<int, int> serverItems(const std::vector<int>& ids) {
        for (int id : ids) data()->SetHoldItem(id, 0);
        script({[](CNetworkLayer& l) { l.Send_ItemsInfo(data()->AuthID, 0, 0); }});
        std::map<int, int> counts;
        for (int id : ids) counts[id] = data()->GetHoldItem(id);
        return counts;
    }
    int serverItem(int id) { return serverItems({id})[id]; }
    // The record read back over values that only the reply can set.
    std::pair<int, int> serverRecord() {
        data()->RecordGold = data()->RecordPearl = -4242;
        readBack({34});
        return {data()->RecordGold, data()->RecordPearl};
    }

    // The records and the reward items on the server before a reward job; after it, what the job
    // credited (gold and pearls to the records too) locally and on the server.
    struct Held {
        std::pair<int, int> record;
        std::map<int, int> items;
    };
    Held rewardState() { return {serverRecord(), serverItems(kRewardItems)}; }
    void expectCredited(const Held& before, const Rewards& list, int gold, int pearls) {
        EXPECT_EQ(data()->RecordGold, before.record.first + gold);
        EXPECT_EQ(data()->RecordPearl, before.record.second + pearls);
        EXPECT_EQ(serverRecord(), std::make_pair(before.record.first + gold, before.record.second + pearls));
        std::map<int, int> after = before.items;
        for (const auto& [key, reward] : list) after[reward.first] += reward.second;
        EXPECT_EQ(serverItems(kRewardItems), after);
    }
    static inline const std::vector<int> kRewardItems = {1001, 1002, 1141, 1004};

    // Opens the job from the test opener and runs it to its report; the requests it made, in order.
    std::vector<std::string> runJob(int code) {
        control().requestLog().clear();
        clearReports();
        open(code);
        EXPECT_TRUE(runUntil([this] { return layerGone(); }, 60)) << "job " << code;
        return trace();
    }
    // The same for a job that an error stops: the box comes, the player closes it, the job ends.
    std::vector<std::string> runRefusedJob(int code) {
        control().requestLog().clear();
        clearReports();
        open(code);
        EXPECT_TRUE(runUntil([this] { return errorBox() != nullptr; }, 30)) << "job " << code;
        closeErrorBox();
        EXPECT_TRUE(runUntil([this] { return layerGone(); }, 5)) << "job " << code;
        return trace();
    }

    // Each request of the log in short: the method, the saved objects by name, the item changes as
    // operator:id:count, the mail answers as result:rows.
    std::vector<std::string> trace() const {
        std::vector<std::string> lines;
        for (const server::RequestLogEntry& entry : m_server->testControl().requestLog().entries()) {
            std::string line = entry.method;
            std::string rows;
            for (const server::Attributes& row : entry.rows) {
                auto at = [&row](const char* key) {
                    auto it = row.find(key);
                    return it != row.end() ? it->second : std::string();
                };
                if (entry.method == "objectdata")
                    rows += (rows.empty() ? "" : ",") + at("OBJECT_NAME");
                else if (entry.method == "itemsdata")
                    rows += (rows.empty() ? "" : ",") + at("operator") + ":" + at("itemid") + ":" +
                            at("itemcount");
            }
            if (entry.method == "messageresults" && !entry.rows.empty())
                rows = entry.rows[0].at("result") + ":" + std::to_string(entry.rows.size());
            if (!rows.empty()) line += " " + rows;
            lines.push_back(line);
        }
        return lines;
    }
    server::RequestLogEntry lastOf(const std::string& method) {
        const std::vector<server::RequestLogEntry> found = requests(method);
        return found.empty() ? server::RequestLogEntry{} : found.back();
    }

    void clearReports() {
        opener->posts.clear();
        opener->netEnds = 0;
        opener->popupCloses.clear();
        opener->endResults.clear();
    }
    std::vector<std::string> reports() const { return opener->reports(); }

private:
    int m_accounts = 0;
};

using List = std::vector<std::string>;

// ---- Mail ---------------------------------------------------------------------------------------

// One mail taken: its item is credited by the server and by the reply, gold counts for the record
// and the gold quests, the item mails 2-5 for their quests, and pearls reach the record once.
TEST_F(MailStoreJobsTest, TakingAMailCreditsItsItemCountsItsQuestAndItsRecord) {
    struct Case {
        int item;
        int count;
        int gold;       // added to the gold record
        int pearls;     // added to the pearl record
        int questKind;  // the quest kind that advances by the count, -1 none
    };
    const std::vector<Case> cases = {
        {1001, 500, 500, 0, 1}, {2, 4, 0, 0, 10},    {4, 3, 0, 0, 10},    {3, 6, 0, 0, 11},
        {5, 2, 0, 0, 11},       {1002, 7, 0, 7, -1}, {1141, 2, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item));
        signIn("[]", R"([{"text": "1068 gift", "itemId": )" + std::to_string(c.item) + R"(, "count": )" +
                         std::to_string(c.count) + "}]");
        CGlobalData& g = *data();
        g.QuestData[0] = {{1, quest(1, 1, 0)}, {2, quest(2, 10, 0)}, {3, quest(3, 11, 0)}};
        EXPECT_EQ(runJob(10), List{"messageinfos"});
        EXPECT_EQ(reports(), List{"post:1"});
        ASSERT_EQ(g.MailRecent.size(), 1u);
        const int held = serverItem(c.item);
        const int gold = g.RecordGold;
        const int pearls = g.RecordPearl;

        g.MailIndex = 0;
        EXPECT_EQ(runJob(11), (List{"messageresults 3:1", kQuestObjects, "objectdata record"}));
        EXPECT_EQ(reports(), List{"post:1"});
        EXPECT_TRUE(g.MailRecent.empty());
        EXPECT_EQ(g.GetHoldItem(c.item), held + c.count);
        EXPECT_EQ(g.RecordGold, gold + c.gold);
        EXPECT_EQ(g.RecordPearl, pearls + c.pearls);
        for (const auto& [idx, q] : g.QuestData[0])
            EXPECT_EQ(q.progress, q.kind == c.questKind ? c.count : 0) << "quest kind " << q.kind;

        EXPECT_EQ(serverRecord(), std::make_pair(gold + c.gold, pearls + c.pearls));
        EXPECT_EQ(serverItem(c.item), held + c.count);
        for (auto& [idx, q] : g.QuestData[0]) q.progress = -1;
        readBack({1});
        for (const auto& [idx, q] : g.QuestData[0])
            EXPECT_EQ(q.progress, q.kind == c.questKind ? c.count : 0) << "saved quest kind " << q.kind;
        EXPECT_EQ(runJob(10), List{"messageinfos"});
        EXPECT_TRUE(g.MailRecent.empty());  // taken on the server too
    }
}

// Take all: every mail with a count is answered and listed from key 1 in mailbox order; a text
// mail stays; the pearls of two mails reach the record once; the lists are read again.
TEST_F(MailStoreJobsTest, TakingAllMailsListsWhatWasTakenAndCountsPearlsOnce) {
    signIn("[]", R"([{"text": "1068 gold", "itemId": 1001, "count": 500},
                     {"text": "1068 pearls", "itemId": 1002, "count": 7},
                     {"text": "0000hello", "itemId": 0, "count": 0},
                     {"text": "1080 more pearls", "itemId": 1002, "count": 3}])");
    CGlobalData& g = *data();
    g.QuestData[0] = {{1, quest(1, 1, 0)}};
    runJob(10);
    ASSERT_EQ(g.MailRecent.size(), 4u);
    Rewards expected;
    for (const tagMESSAGE& m : g.MailRecent) {
        if (m.itemcount > 0) expected[static_cast<int>(expected.size()) + 1] = {m.itemid, m.itemcount};
    }
    g.QuestRewardList[9] = {1141, 99};  // a list of an earlier job goes
    const int gold = serverItem(1001);
    const int held = serverItem(1002);
    const int goldRecord = g.RecordGold;
    const int pearlRecord = g.RecordPearl;

    EXPECT_EQ(runJob(12), (List{"messageresults 3:3", kQuestObjects, "objectdata record", "messageinfos"}));
    EXPECT_EQ(reports(), List{"netend"});
    EXPECT_EQ(rewardList(), expected);
    ASSERT_EQ(g.MailRecent.size(), 1u);
    EXPECT_EQ(g.MailRecent[0].itemcount, 0);
    EXPECT_EQ(g.GetHoldItem(1001), gold + 500);
    EXPECT_EQ(g.GetHoldItem(1002), held + 10);
    EXPECT_EQ(g.RecordGold, goldRecord + 500);
    EXPECT_EQ(g.RecordPearl, pearlRecord + 10);
    EXPECT_EQ(g.QuestData[0][1].progress, 500);

    EXPECT_EQ(serverRecord(), std::make_pair(goldRecord + 500, pearlRecord + 10));
    EXPECT_EQ(serverItems({1001, 1002}), (std::map<int, int>{{1001, gold + 500}, {1002, held + 10}}));
}

// Mails past seven days are answered as deleted by the mail list; without any, the list is all.
TEST_F(MailStoreJobsTest, TheMailListAnswersExpiredMailsAsDeleted) {
    signIn(
        "[]",
        R"([{"text": "1068 a", "itemId": 1001, "count": 50}, {"text": "1068 b", "itemId": 1141, "count": 1}])");
    CGlobalData& g = *data();
    const int gold = serverItem(1001);
    setGameClock(kServerNowMs + 8 * kDayMs);
    EXPECT_EQ(runJob(10), (List{"messageinfos", "messageresults 2:2"}));
    EXPECT_EQ(reports(), List{"post:1"});
    EXPECT_TRUE(g.MailRecent.empty());
    EXPECT_EQ(g.MailOld.size(), 2u);
    EXPECT_EQ(g.GetHoldItem(1001), gold);  // deleted, not taken

    setGameClock(kServerNowMs);
    EXPECT_EQ(runJob(10), List{"messageinfos"});
    EXPECT_TRUE(g.MailRecent.empty());
    EXPECT_TRUE(g.MailOld.empty());
    EXPECT_EQ(serverItem(1001), gold);
}

// Answering the picked mail: 13 marks it read, 14 deletes it; it is gone from the next list.
TEST_F(MailStoreJobsTest, AnsweringThePickedMail) {
    for (const auto& [code, result, report] :
         std::vector<std::tuple<int, std::string, std::string>>{{13, "1", "post:1"}, {14, "2", "netend"}}) {
        SCOPED_TRACE(code);
        signIn(
            "[]",
            R"([{"text": "0000first", "itemId": 0, "count": 0}, {"text": "0000second", "itemId": 0, "count": 0}])");
        CGlobalData& g = *data();
        runJob(10);
        ASSERT_EQ(g.MailRecent.size(), 2u);
        const std::string picked = g.MailRecent[1].authkey;
        g.MailIndex = 1;
        EXPECT_EQ(runJob(code), List{"messageresults " + result + ":1"});
        EXPECT_EQ(lastOf("messageresults").rows[0].at("authkey"), picked);
        EXPECT_EQ(reports(), List{report});
    }
}

// ---- Quests -------------------------------------------------------------------------------------

// One quest's reward: the quest received and saved first, then its reward pairs with an item as a
// new item list (a list of an earlier job is never sent along), the records, and "record".
TEST_F(MailStoreJobsTest, AQuestRewardCreditsItsPairsAndSavesTheQuestReceived) {
    struct Case {
        const char* name;
        int tab;
        tagQuestData claimed;
        std::string items;
        Rewards list;
        int gold;
        int pearls;
        int objectType;  // where the list's quests are saved
    };
    const std::vector<Case> cases = {
        {"day quest, four pairs", 1, quest(11, 3, 1, 0, {{1001, 300}, {1002, 5}, {0, 0}, {1141, 2}}),
         "1:1001:300,1:1002:5,1:1141:2", Rewards{{1, {1001, 300}}, {2, {1002, 5}}, {3, {1141, 2}}}, 300, 5,
         6},
        {"main quest, first pair empty", 0, quest(4, 3, 1, 0, {{0, 0}, {1141, 4}}), "1:1141:4",
         Rewards{{1, {1141, 4}}}, 0, 0, 1},
        {"week quest behind another one", 2, quest(21, 3, 1, 20, {{1004, 1}}), "1:1004:1",
         Rewards{{1, {1004, 1}}}, 0, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        signIn();
        CGlobalData& g = *data();
        g.QuestData[c.tab] = {{c.claimed.idx, c.claimed}, {99, quest(99, 3, 1, 0, {{1001, 1}})}};
        g.QuestTab = c.tab;
        g.QuestClaimIdx = c.claimed.idx;
        g.SetNetItem(1, 1, 1002, 0, 999);  // an earlier job's list
        const Held before = rewardState();

        EXPECT_EQ(runJob(24), (List{kQuestObjects, "itemsdata " + c.items, "objectdata record"}));
        EXPECT_EQ(reports(), List{"end:0"});
        EXPECT_EQ(rewardList(), c.list);
        EXPECT_EQ(g.QuestData[c.tab][c.claimed.idx].done, 2);
        EXPECT_EQ(g.QuestData[c.tab][99].done, 1);  // only the claimed one
        expectCredited(before, c.list, c.gold, c.pearls);
        g.QuestData[c.tab][c.claimed.idx].done = -1;
        readBack({c.objectType});
        EXPECT_EQ(g.QuestData[c.tab][c.claimed.idx].done, 2);
    }
}

// All rewards: a finished quest is received when it has no predecessor or its predecessor has been
// received (earlier in the same pass too); the others, and every quest of list 3, stay.
TEST_F(MailStoreJobsTest, AllQuestRewardsTakeTheQuestsWhosePredecessorWasReceived) {
    struct Case {
        const char* name;
        std::map<int, tagQuestData> lists[4];
        std::map<int, int> doneAfter[4];  // idx -> done, for the quests of each list
        List requests;
        Rewards list;
        int gold;
        int pearls;
    };
    const std::vector<Case> cases = {
        {"no predecessor",
         {{{1, quest(1, 3, 1, 0, {{1001, 100}, {1002, 2}})}}, {}, {}, {}},
         {{{1, 2}}, {}, {}, {}},
         {"itemsdata 1:1001:100,1:1002:2", kQuestObjects, "objectdata record"},
         Rewards{{1, {1001, 100}}, {2, {1002, 2}}},
         100,
         2},
        {"predecessor received before",
         {{}, {{11, quest(11, 3, 1, 12, {{1141, 1}})}, {12, quest(12, 3, 2, 0, {{1001, 9}})}}, {}, {}},
         {{}, {{11, 2}, {12, 2}}, {}, {}},
         {"itemsdata 1:1141:1", kQuestObjects, "objectdata record"},
         Rewards{{1, {1141, 1}}},
         0,
         0},
        {"predecessor received in the same pass, over three lists",
         {{{1, quest(1, 3, 1, 0, {{1001, 10}})}, {2, quest(2, 3, 1, 1, {{1001, 20}})}},
          {{5, quest(5, 3, 1, 0, {{1141, 3}})}},
          {{7, quest(7, 3, 1, 0, {{1002, 1}, {1004, 2}})}},
          {}},
         {{{1, 2}, {2, 2}}, {{5, 2}}, {{7, 2}}, {}},
         {"itemsdata 1:1001:10,1:1001:20,1:1141:3,1:1002:1,1:1004:2", kQuestObjects, "objectdata record"},
         Rewards{{1, {1001, 10}}, {2, {1001, 20}}, {3, {1141, 3}}, {4, {1002, 1}}, {5, {1004, 2}}},
         30,
         1},
        {"predecessor not received, and list 3",
         {{{1, quest(1, 3, 0, 0, {{1001, 10}})}, {2, quest(2, 3, 1, 1, {{1001, 20}})}},
          {{5, quest(5, 3, 1, 6, {{1001, 30}})}},
          {},
          {{31, quest(31, 3, 1, 0, {{1001, 40}})}}},
         {{{1, 0}, {2, 1}}, {{5, 1}}, {}, {{31, 1}}},
         {kQuestObjects, "objectdata record"},  // nothing to credit: no item list goes
         Rewards{},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        signIn();
        CGlobalData& g = *data();
        for (int tab = 0; tab < 4; ++tab) g.QuestData[tab] = c.lists[tab];
        g.QuestData[0][50] = quest(50, 1, 0);  // counts the gold received
        g.SetNetItem(1, 1, 1002, 0, 999);      // an earlier job's list
        g.QuestRewardList[7] = {1, 1};
        const Held before = rewardState();

        EXPECT_EQ(runJob(25), c.requests);
        EXPECT_EQ(reports(), List{"end:1"});
        EXPECT_EQ(rewardList(), c.list);
        for (int tab = 0; tab < 4; ++tab) {
            for (const auto& [idx, done] : c.doneAfter[tab])
                EXPECT_EQ(g.QuestData[tab][idx].done, done) << idx;
        }
        EXPECT_EQ(g.QuestData[0][50].progress, c.gold);
        expectCredited(before, c.list, c.gold, c.pearls);
        for (int tab = 0; tab < 3; ++tab) {
            for (auto& [idx, q] : g.QuestData[tab]) q.done = -1;
        }
        readBack({1, 6, 7});
        for (int tab = 0; tab < 3; ++tab) {
            for (const auto& [idx, done] : c.doneAfter[tab])
                EXPECT_EQ(g.QuestData[tab][idx].done, done) << "saved " << idx;
        }
    }
}

// ---- Point shop and store -----------------------------------------------------------------------

// A purchase by each currency: the point shop takes gold, pearls, points or credits and grants the
// product; the store credits a real-money product (pearls raise the record by what they added).
TEST_F(MailStoreJobsTest, APurchaseByEachCurrency) {
    struct Case {
        const char* name;
        int code;
        std::function<void()> choose;
        int paidWith;  // 0: real money
        int price;
        int granted;
        int count;
        int pearlRecord;
        List requests;
        std::string report;
    };
    const List pointShop = {"pointshopresult", "itemsinfo", kQuestObjects, "objectdata record"};
    const List store = {"shopresult", kQuestObjects, "objectdata basicdata", "objectdata record"};
    const std::vector<Case> cases = {
        {"gold", 20, [] { data()->PointProductID = 301; }, 1001, 1000, 1141, 1, 0, pointShop, "post:50"},
        {"pearls", 20, [] { data()->PointProductID = 304; }, 1002, 20, 1141, 30, 0, pointShop, "post:50"},
        {"points", 20, [] { data()->PointProductID = 1101; }, 1061, 100, 1004, 1, 0, pointShop, "post:50"},
        {"credits", 20, [] { data()->PointProductID = 1201; }, 4000, 1000, 1116, 1, 0, pointShop, "post:50"},
        {"store pearls", 40, [] { data()->BillCode = "mlw_pearl_10"; }, 0, 0, 1002, 10, 10, store, "post:1"},
        {"store item", 40, [] { data()->BillCode = "mlw_shrimp_refill"; }, 0, 0, 1109, 1, 0, store, "post:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        signIn(R"([{"id": 1001, "count": 5000}, {"id": 1002, "count": 100}, {"id": 1061, "count": 500},
                   {"id": 4000, "count": 2000}])");
        CGlobalData& g = *data();
        const std::vector<int> ids = {1001, 1002, 1061, 4000, c.granted};
        const std::map<int, int> before = serverItems(ids);
        const int pearlRecord = serverRecord().second;
        c.choose();

        EXPECT_EQ(runJob(c.code), c.requests);
        EXPECT_EQ(reports(), List{c.report});
        std::map<int, int> after = before;
        if (c.paidWith != 0) after[c.paidWith] -= c.price;
        after[c.granted] += c.count;
        for (int id : ids) EXPECT_EQ(g.GetHoldItem(id), after[id]) << "item " << id;
        EXPECT_EQ(g.RecordPearl, pearlRecord + c.pearlRecord);
        EXPECT_EQ(serverItems(ids), after);
        EXPECT_EQ(serverRecord().second, pearlRecord + c.pearlRecord);
    }
}

// A paid purchase is credited once whatever becomes of its request: a reply lost after the server
// credited it (the box, then the same packet), a login that expired after (a new login, the purchase
// asked again with the receipt it had) or before (the receipt of the earlier session credited).
TEST_F(MailStoreJobsTest, APurchaseIsCreditedOnceWhateverBecomesOfItsReply) {
    struct Case {
        const char* name;
        server::FaultRule rule;
        bool box;
    };
    server::FaultRule lost;
    lost.drop = true;
    lost.afterCommit = true;
    server::FaultRule expiredAfter = fault("", 10003);
    expiredAfter.endSession = true;
    expiredAfter.afterCommit = true;
    server::FaultRule expiredBefore = fault("", 10003);
    expiredBefore.endSession = true;
    const std::vector<Case> cases = {{"reply lost after the credit", lost, true},
                                     {"login expired after the credit", expiredAfter, false},
                                     {"login expired before", expiredBefore, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        signIn(R"([{"id": 1002, "count": 100}])");
        CGlobalData& g = *data();
        const int pearlRecord = serverRecord().second;
        g.BillCode = "mlw_pearl_10";
        server::FaultRule rule = c.rule;
        rule.method = "shopresult";
        control().addFault(rule);
        control().requestLog().clear();
        clearReports();
        open(40);
        if (c.box) {
            ASSERT_TRUE(runUntil([this] { return errorBox() != nullptr; }, 30));
            closeErrorBox();
        }
        ASSERT_TRUE(runUntil([this] { return layerGone(); }, 30));
        EXPECT_EQ(reports(), List{"post:1"});
        const std::vector<server::RequestLogEntry> sent = requests("shopresult");
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[1].params.at("result"), sent[0].params.at("result"));
        EXPECT_EQ(g.GetHoldItem(1002), 110);
        EXPECT_EQ(g.RecordPearl, pearlRecord + 10);
        EXPECT_EQ(serverItem(1002), 110);
        EXPECT_EQ(serverRecord().second, pearlRecord + 10);
        control().clearFaults();
    }
}

// ---- Coupon and support -------------------------------------------------------------------------

TEST_F(MailStoreJobsTest, ACouponCreditsItsRewardsOnceAndItsErrorEndsTheJob) {
    signIn();
    CGlobalData& g = *data();
    const int gold = serverItem(1001);
    g.CouponCode = "WELCOME2024";
    EXPECT_EQ(runJob(16), (List{"couponresult", "itemsinfo"}));
    EXPECT_EQ(reports(), List{"post:1"});
    std::map<int, int> rewards;
    for (const auto& [key, reward] : g.CouponRewards) rewards[reward.itemid] = reward.count;
    EXPECT_EQ(rewards, (std::map<int, int>{{1001, 5000}, {1141, 3}}));
    EXPECT_EQ(g.GetHoldItem(1001), gold + 5000);

    // Used already, or unknown: the box names the error, and closing it ends the job.
    for (const auto& [code, error] :
         std::vector<std::pair<std::string, int>>{{"WELCOME2024", 10200}, {"NO-SUCH-CODE", 10014}}) {
        SCOPED_TRACE(code);
        g.CouponCode = code;
        EXPECT_EQ(runRefusedJob(16), List{"couponresult"});
        EXPECT_EQ(g.NetErrCode, error);
        EXPECT_EQ(g.NetErr, 1);
        EXPECT_EQ(reports(), List{"post:1"});
    }
    EXPECT_EQ(serverItem(1001), gold + 5000);
}

TEST_F(MailStoreJobsTest, TheSupportFormAndTheExchangesFileTheirText) {
    signIn(R"([{"id": 4000, "count": 2000}, {"id": 4001, "count": 500}])");
    CGlobalData& g = *data();
    const std::string id = g.PlayerID;
    g.CSCategory = "Bug";
    g.CSContent = "it froze";
    g.CSEmail = "cat@sea.example";
    g.CSPhone = "555";
    EXPECT_EQ(runJob(17), List{"csdata"});
    EXPECT_EQ(reports(), List{"popup:0"});
    server::Attributes params = lastOf("csdata").params;
    params.erase("pkcount");
    params.erase("authid");
    EXPECT_EQ(params,
              (server::Attributes{{"category", "Bug"},
                                  {"content", "ID:" + id + "\nName:" + g.NickName + "\ncontent:it froze"},
                                  {"email", "cat@sea.example"},
                                  {"phone", "555"}}));

    // 96 takes the amount x 100 credits, 97 the amount in GP and logs it as GP use of kind 3.
    struct Case {
        int code;
        const char* category;
        std::string content;
        int item;
        int taken;
        List requests;
    };
    const std::vector<Case> cases = {
        {96, "CreditChange", "12 Credit Change!", 4000, 1200, {"csdata", "itemsdata 2:4000:1200"}},
        {97,
         "GPChange",
         "12 GP Change!",
         4001,
         12,
         {"csdata", "itemsdata 2:4001:12", "objectdata UsePointList"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        g.UsePointList.clear();
        g.CSAmount = "12";
        g.CSContent = c.content;
        const int held = serverItem(c.item);
        EXPECT_EQ(runJob(c.code), c.requests);
        EXPECT_EQ(reports(), List{"post:50"});
        params = lastOf("csdata").params;
        EXPECT_EQ(params.at("category"), c.category);
        EXPECT_EQ(params.at("content"), "ID:" + id + "\n Name:" + g.NickName + "\n content:" + c.content);
        EXPECT_EQ(params.at("email"), "cat@sea.example");
        EXPECT_EQ(params.at("phone"), "");
        EXPECT_EQ(g.GetHoldItem(c.item), held - c.taken);
        EXPECT_EQ(serverItem(c.item), held - c.taken);
    }
    ASSERT_EQ(g.UsePointList.size(), 1u);
    EXPECT_EQ(g.UsePointList[0].kind, 3);
    EXPECT_EQ(g.UsePointList[0].amount, 12);
    g.UsePointList.clear();
    readBack({56});
    ASSERT_EQ(g.UsePointList.size(), 1u);
    EXPECT_EQ(g.UsePointList[0].amount, 12);
}

// The chance game's items go as the popup prepared them; only GP wins (3, 4) log GP use (1, 2).
TEST_F(MailStoreJobsTest, TheChanceGameLogsOnlyItsGpWins) {
    signIn(R"([{"id": 4001, "count": 500}])");
    CGlobalData& g = *data();
    struct Case {
        int kind;
        int loggedKind;  // 0: nothing logged
    };
    int logged = 0;
    for (const Case& c : std::vector<Case>{{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 2}}) {
        SCOPED_TRACE(c.kind);
        g.CatchFish.GpChanceKind = c.kind;
        g.Encrypt->SetValue(&g.InvenGainCount, 40 + c.kind);
        g.SetNetItem(1, 1, 4001, 0, 10 * c.kind + 1);
        const List sent = runJob(100);
        EXPECT_EQ(reports(), List{"post:50"});
        const std::string items = "itemsdata 1:4001:" + std::to_string(10 * c.kind + 1);
        if (c.loggedKind == 0) {
            EXPECT_EQ(sent, List{items});
            EXPECT_EQ(static_cast<int>(g.UsePointList.size()), logged);
        } else {
            EXPECT_EQ(sent, (List{items, "objectdata UsePointList"}));
            ASSERT_EQ(static_cast<int>(g.UsePointList.size()), ++logged);
            EXPECT_EQ(g.UsePointList[0].kind, c.loggedKind);
            EXPECT_EQ(g.UsePointList[0].amount, 40 + c.kind);
        }
    }
    g.UsePointList.clear();
    readBack({56});
    EXPECT_EQ(g.UsePointList.size(), 2u);
    EXPECT_EQ(serverItem(4001), 500 + 1 + 11 + 21 + 31 + 41);
}

// ---- Tutorial -----------------------------------------------------------------------------------

TEST_F(MailStoreJobsTest, TutorialRewardSkipSaveAndExit) {
    struct Case {
        int code;
        int chapter;
        std::string items;  // empty: no item request
        int pearls;
        std::string report;
    };
    const std::vector<Case> cases = {
        {36, 1, "1:1002:2", 2, "post:50"},
        {36, 2, "1:1002:1", 1, "post:50"},
        {36, 3, "1:2002:30,1:1020:2,1:1021:1,1:1022:1", 0, "post:50"},
        {36, 6, "1:1001:2000", 0, "post:50"},
        {36, 8, "1:1004:2,1:1039:2,1:1054:1,1:1059:1", 0, "post:50"},
        {36, 9, "1:1001:2000", 0, "post:50"},
        {36, 12, "1:1137:5", 0, "post:50"},
        {37, 4, "", 0, "post:50"},
        {39, 5, "", 0, "post:50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " chapter " + std::to_string(c.chapter));
        signIn();
        CGlobalData& g = *data();
        g.TutoKind = c.chapter;
        const std::pair<int, int> record = serverRecord();
        const int gold = serverItem(1001);
        List expected = {"objectdata tutorial"};
        if (c.code == 36) expected = {"objectdata tutorial", "itemsdata " + c.items, "objectdata record"};
        EXPECT_EQ(runJob(c.code), expected);
        EXPECT_EQ(reports(), List{c.report});
        EXPECT_EQ(g.TutoDone[c.chapter], 1);
        EXPECT_EQ(g.RecordPearl, record.second + c.pearls);
        EXPECT_EQ(g.RecordGold, record.first);  // tutorial gold is no record gold
        EXPECT_EQ(serverItem(1001), gold + (c.code == 36 && (c.chapter == 6 || c.chapter == 9) ? 2000 : 0));
        EXPECT_EQ(serverRecord().second, record.second + c.pearls);
        for (int& done : g.TutoDone) done = 0;
        readBack({5});
        for (int k = 0; k < 13; ++k) EXPECT_EQ(g.TutoDone[k], k == c.chapter ? 1 : 0) << "chapter " << k;
    }

    // 38 saves the chapters as they stand and tells the result popup.
    signIn();
    CGlobalData& g = *data();
    g.TutoKind = 3;
    g.TutoDone[2] = 1;
    g.TutoDone[7] = 1;
    EXPECT_EQ(runJob(38), List{"objectdata tutorial"});
    EXPECT_EQ(reports(), List{"netend"});
    for (int& done : g.TutoDone) done = 0;
    readBack({5});
    for (int k = 0; k < 13; ++k) EXPECT_EQ(g.TutoDone[k], k == 2 || k == 7 ? 1 : 0) << "chapter " << k;
}

// ---- Rewards ------------------------------------------------------------------------------------

TEST_F(MailStoreJobsTest, VideoReviewAndFishBookRewards) {
    signIn();
    CGlobalData& g = *data();

    // The rewarded video: its date and time and the day's count saved, then its item.
    g.AdRewardItem = 1141;
    g.AdRewardCount = 2;
    g.AdRewardToday = 3;
    const int tickets = serverItem(1141);
    EXPECT_EQ(runJob(67), (List{"objectdata basicdata", "itemsdata 1:1141:2"}));
    EXPECT_EQ(reports(), List{"netend"});
    EXPECT_EQ(g.BasicValues[4], 20240520);
    EXPECT_GE(g.BasicValues[5], 93000);
    EXPECT_LE(g.BasicValues[5], 93100);
    EXPECT_EQ(g.AdRewardToday, 4);
    EXPECT_EQ(g.GetHoldItem(1141), tickets + 2);
    const int videoTime = g.BasicValues[5];
    for (int& v : g.BasicValues) v = 0;
    readBack({9});
    EXPECT_EQ(g.BasicValues[4], 20240520);
    EXPECT_EQ(g.BasicValues[5], videoTime);
    EXPECT_EQ(g.AdRewardToday, 4);

    // The review: ten pearls mailed to the player's own mailbox, then the flag saved.
    EXPECT_EQ(runJob(86), (List{"messagedata", "objectdata basicdata"}));
    EXPECT_EQ(reports(), List{"post:50"});
    EXPECT_EQ(g.ReviewDone, 1);
    const server::Attributes mail = lastOf("messagedata").params;
    EXPECT_EQ(mail.at("message"), "9001");
    EXPECT_EQ(mail.at("toauthseq"), g.AuthSeq);
    EXPECT_EQ(mail.at("itemid"), "1002");
    EXPECT_EQ(mail.at("itemcnt"), "10");
    EXPECT_EQ(mail.at("itemattr"), "1");
    runJob(10);
    ASSERT_EQ(g.MailRecent.size(), 1u);
    EXPECT_EQ(g.MailRecent[0].text, "9001");
    EXPECT_EQ(g.MailRecent[0].itemid, 1002);
    EXPECT_EQ(g.MailRecent[0].itemcount, 10);
    g.ReviewDone = 0;
    readBack({9});
    EXPECT_EQ(g.ReviewDone, 1);

    // The fish book: the book's flag in "MapOpen", then its reward row (key book + 1).
    g.FishBookSel = 2;
    g.FishBookGift = {{3, {1141, 5}}, {1, {1001, 99}}};
    EXPECT_EQ(runJob(91), (List{"objectdata MapOpen", "itemsdata 1:1141:5"}));
    EXPECT_EQ(reports(), List{"post:50"});
    EXPECT_EQ(g.FishBookDone[2], 1);
    EXPECT_EQ(serverItem(1141), tickets + 2 + 5);
    for (int& done : g.FishBookDone) done = 0;
    readBack({11});
    for (int k = 0; k < 7; ++k) EXPECT_EQ(g.FishBookDone[k], k == 2 ? 1 : 0) << "book " << k;
}

// ---- Invalid inputs, refusals and retries -------------------------------------------------------

// An input that names nothing ends its step without a request; an item list of an earlier job is
// never sent again, and the job still ends with its own report.
TEST_F(MailStoreJobsTest, AnInvalidInputSendsNothingForItsStep) {
    struct Case {
        const char* name;
        int code;
        std::function<void()> input;
        List requests;
        std::string report;
    };
    const std::vector<Case> cases = {
        {"mail index past the list",
         11,
         [] { data()->MailIndex = 1; },
         {kQuestObjects, "objectdata record"},
         "post:1"},
        {"negative mail index",
         11,
         [] { data()->MailIndex = -1; },
         {kQuestObjects, "objectdata record"},
         "post:1"},
        {"mail to mark read", 13, [] { data()->MailIndex = 5; }, {}, "post:1"},
        {"mail to delete", 14, [] { data()->MailIndex = -2; }, {}, "netend"},
        {"claimed quest not in its list",
         24,
         [] { data()->QuestClaimIdx = 8; },
         {"objectdata record"},
         "end:0"},
        {"quest tab outside the lists", 24, [] { data()->QuestTab = 4; }, {"objectdata record"}, "end:0"},
        {"negative quest tab", 24, [] { data()->QuestTab = -1; }, {"objectdata record"}, "end:0"},
        {"nothing to receive",
         25,
         [] { data()->QuestData[0][1].done = 2; },
         {kQuestObjects, "objectdata record"},
         "end:1"},
        {"chapter without a flag", 36, [] { data()->TutoKind = 13; }, {"objectdata record"}, "post:50"},
        {"chapter without a reward",
         36,
         [] { data()->TutoKind = 0; },
         {"objectdata tutorial", "objectdata record"},
         "post:50"},
        {"skipped chapter without a flag", 37, [] { data()->TutoKind = -1; }, {}, "post:50"},
        {"left chapter without a flag", 39, [] { data()->TutoKind = 20; }, {}, "post:50"},
        {"book outside the seven", 91, [] { data()->FishBookSel = 7; }, {}, "post:50"},
        {"book without a reward row", 91, [] { data()->FishBookSel = 4; }, {"objectdata MapOpen"}, "post:50"},
        {"reward row without an item",
         91,
         [] {
             data()->FishBookSel = 0;
             data()->FishBookGift[1] = {-9999, -9999};
         },
         {"objectdata MapOpen"},
         "post:50"},
    };
    signIn(R"([])", R"([{"text": "1068 gift", "itemId": 1001, "count": 70}])");
    CGlobalData& g = *data();
    runJob(10);
    ASSERT_EQ(g.MailRecent.size(), 1u);
    const int gold = serverItem(1001);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.MailIndex = 0;
        g.QuestTab = 0;
        g.QuestClaimIdx = 1;
        g.QuestData[0] = {{1, quest(1, 3, 1, 0, {{1001, 30}})}};
        g.TutoKind = 1;
        g.FishBookSel = 0;
        g.FishBookGift = {{1, {1001, 40}}};
        g.SetNetItem(1, 1, 1001, 0, 999);  // an earlier job's list
        c.input();
        EXPECT_EQ(runJob(c.code), c.requests);
        EXPECT_EQ(reports(), List{c.report});
        EXPECT_EQ(g.MailRecent.size(), 1u);
    }
    EXPECT_EQ(serverItem(1001), gold);
}

// A refusal (10015, a purchase's 10302, a coupon error) ends the job once its box is closed: the
// opener hears only "1", whatever the job's own report, and the steps after it do not run.
TEST_F(MailStoreJobsTest, ARefusalEndsTheJobWithTheReportOfAnEnd) {
    struct Case {
        const char* name;
        int code;
        std::function<void(server::TestControl&)> prepare;
        List requests;
        int error;
    };
    const std::vector<Case> cases = {
        {"point shop, too little gold",
         20,
         [](server::TestControl&) { data()->PointProductID = 303; },
         {"pointshopresult"},
         10015},
        {"store, unknown product",
         40,
         [](server::TestControl&) { data()->BillCode = "mlw_no_such_product"; },
         {"shopresult"},
         10302},
        {"coupon, unknown code",
         16,
         [](server::TestControl&) { data()->CouponCode = "NOPE"; },
         {"couponresult"},
         10014},
        {"quest reward refused",
         24,
         [](server::TestControl& control) {
             data()->QuestData[1] = {{3, quest(3, 3, 1, 0, {{1001, 30}})}};
             data()->QuestTab = 1;
             data()->QuestClaimIdx = 3;
             control.addFault(fault("itemsdata", 10015));
         },
         {kQuestObjects, "itemsdata 1:1001:30"},
         10015},
        {"all quest rewards refused",
         25,
         [](server::TestControl& control) {
             data()->QuestData[0] = {{3, quest(3, 3, 1, 0, {{1001, 30}})}};
             control.addFault(fault("itemsdata", 10015));
         },
         {"itemsdata 1:1001:30"},
         10015},
        {"take all refused",
         12,
         [](server::TestControl& control) { control.addFault(fault("messageresults", 10015)); },
         {"messageresults"},
         10015},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        signIn(R"([{"id": 1001, "count": 10}])");
        c.prepare(control());
        EXPECT_EQ(runRefusedJob(c.code), c.requests);
        EXPECT_EQ(data()->NetErrCode, c.error);
        EXPECT_EQ(data()->NetErr, 1);
        EXPECT_EQ(data()->NetBusy, 0);
        EXPECT_EQ(reports(), List{"post:1"});
        control().clearFaults();
    }
}

// A step whose request fails (an expired login answered 10003, or no reply at all) is sent again,
// rebuilt with the current login, and its local changes are made once; the server applies it once.
TEST_F(MailStoreJobsTest, ARetriedStepChangesNothingTwice) {
    struct Case {
        const char* name;
        int code;
        const char* method;  // the request of the step with local changes
        std::function<void()> input;
        std::function<void()> check;  // the local changes, made once
        int item;
        int added;  // to the item on the server
    };
    const std::vector<Case> cases = {
        {"take a gold mail", 11, "messageresults", [] { data()->MailIndex = 0; },
         [] {
             EXPECT_EQ(data()->RecordGold, 500);
             EXPECT_EQ(data()->QuestData[0][1].progress, 500);
         },
         1001, 500},
        {"take all", 12, "messageresults", [] {},
         [] {
             EXPECT_EQ(data()->RecordGold, 500);
             EXPECT_EQ(data()->RecordPearl, 7);
             EXPECT_EQ(data()->QuestData[0][1].progress, 500);
             EXPECT_EQ(data()->QuestRewardList.size(), 2u);
         },
         1002, 7},
        {"one quest reward", 24, "itemsdata",
         [] {
             data()->QuestData[0][2] = quest(2, 3, 1, 0, {{1001, 30}, {1002, 4}});
             data()->QuestClaimIdx = 2;
         },
         [] {
             EXPECT_EQ(data()->RecordGold, 30);
             EXPECT_EQ(data()->RecordPearl, 4);
             EXPECT_EQ(rewardList(), (Rewards{{1, {1001, 30}}, {2, {1002, 4}}}));
         },
         1002, 4},
        {"all quest rewards", 25, "itemsdata",
         [] {
             data()->QuestData[0][2] = quest(2, 3, 1, 0, {{1001, 30}, {1002, 4}});
         },
         [] {
             EXPECT_EQ(data()->RecordGold, 30);
             EXPECT_EQ(data()->RecordPearl, 4);
             EXPECT_EQ(data()->QuestData[0][1].progress, 30);
             EXPECT_EQ(rewardList(), (Rewards{{1, {1001, 30}}, {2, {1002, 4}}}));
         },
         1002, 4},
        {"tutorial reward", 36, "itemsdata", [] { data()->TutoKind = 1; },
         [] { EXPECT_EQ(data()->RecordPearl, 2); }, 1002, 2},
        {"rewarded video", 67, "objectdata",
         [] {
             data()->AdRewardItem = 1141;
             data()->AdRewardCount = 1;
         },
         [] { EXPECT_EQ(data()->AdRewardToday, 1); }, 1141, 1},
        {"GP exchange", 97, "objectdata", [] { data()->CSAmount = "12"; },
         [] { EXPECT_EQ(data()->UsePointList.size(), 1u); }, 4001, -12},
        {"GP chance", 100, "objectdata",
         [] {
             data()->CatchFish.GpChanceKind = 4;
             data()->Encrypt->SetValue(&data()->InvenGainCount, 25);
             data()->SetNetItem(1, 1, 4001, 0, 250);
         },
         [] { EXPECT_EQ(data()->UsePointList.size(), 1u); }, 4001, 250},
    };
    struct Failure {
        const char* name;
        server::FaultRule rule;
        bool box;
    };
    server::FaultRule expired = fault("", 10003);
    expired.endSession = true;
    server::FaultRule lost = fault("", 10001);
    lost.drop = true;  // not applied, and no reply: the time-out
    const std::vector<Failure> failures = {{"expired login", expired, false}, {"no reply", lost, true}};

    for (const Failure& failure : failures) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(failure.name) + ", " + c.name);
            signIn(R"([{"id": 4001, "count": 100}])", R"([{"text": "1068 gold", "itemId": 1001, "count": 500},
                                                         {"text": "1068 pearls", "itemId": 1002, "count": 7}])");
            CGlobalData& g = *data();
            runJob(10);
            // The gold mail first, whatever order the server lists them in.
            if (!g.MailRecent.empty() && g.MailRecent[0].itemid != 1001)
                std::swap(g.MailRecent[0], g.MailRecent[1]);
            g.RecordGold = g.RecordPearl = 0;
            g.QuestData[0] = {{1, quest(1, 1, 0)}};
            g.QuestTab = 0;
            g.CSEmail = "cat@sea.example";
            c.input();
            const int before = serverItem(c.item);
            const std::string firstAuth = g.AuthID;

            server::FaultRule rule = failure.rule;
            rule.method = c.method;
            control().addFault(rule);
            control().requestLog().clear();
            clearReports();
            open(c.code);
            if (failure.box) {
                ASSERT_TRUE(runUntil([this] { return errorBox() != nullptr; }, 30));
                EXPECT_EQ(g.NetErrCode, CNetworkLayer::kTimeoutCode);
                closeErrorBox();
            }
            ASSERT_TRUE(runUntil([this] { return layerGone(); }, 30));
            EXPECT_EQ(g.NetErr, 0);
            const std::vector<server::RequestLogEntry> sent = requests(c.method);
            ASSERT_GE(sent.size(), 2u);
            EXPECT_EQ(sent[0].rows, sent[1].rows);  // the same request again
            if (!failure.box) {
                EXPECT_EQ(sent[0].params.at("authid"), firstAuth);
                EXPECT_EQ(sent[1].params.at("authid"), g.AuthID);
                EXPECT_NE(g.AuthID, firstAuth);
            }
            c.check();
            EXPECT_EQ(serverItem(c.item), before + c.added);
            control().clearFaults();
        }
    }
}

}  // namespace
}  // namespace network_test
