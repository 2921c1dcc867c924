// The start-up and lobby jobs against the local server: a new and a returning player reach the
// lobby state with the requests in the start-up's order, on the same day and on later days, after
// a logout, under an expired login, a time-out and a ban; the nickname, the title's corrections,
// the lobby load and its daily rewards; the date rules of the day's cards and the monthly gift.

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/CurlHttpTransport.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Runtime.h"
#include "server/HttpListener.h"
#include "tests/network/JobRun.h"

namespace network_test {
namespace {

using Calls = std::vector<std::string>;

server::FaultRule Fault(const std::string& method, int code, int nth = 1) {
    server::FaultRule rule;
    rule.method = method;
    rule.code = code;
    rule.calls = nth == 1 ? server::FaultRule::Calls::Next : server::FaultRule::Calls::NthFromNow;
    rule.count = nth;
    return rule;
}

Calls Range(const std::string& method, int first, int last) {
    Calls out;
    for (int i = first; i <= last; ++i) out.push_back(method + " " + std::to_string(i));
    return out;
}

Calls Join(std::initializer_list<Calls> parts) {
    Calls out;
    for (const Calls& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

int Count(const Calls& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// The start-up from the saved objects on, the same for every login (steps 20 to 186).
Calls LoadTail(bool monthlyGift, bool firstStartOfDay) {
    return Join({Range("objectinfo", 1, 3),
                 Range("objectinfo", 101, 109),
                 Range("objectinfo", 1000, 1009),
                 {"objectinfo 5", "pushinfo", "eventinfos 0", "eventinfos 1"},
                 {"objectdata 2:QUEST", "objectdata 1:Quest"},
                 Range("objecteffect", 90, 93),
                 {"objectinfo 6", "objectinfo 7", "objectdata 3:QUESTS", "objectinfo 9", "objectinfo 10",
                  "objectinfo 11", "objecteffect 16", "objecteffect 18", "objectinfo 34", "objecteffect 27",
                  "ranksdata 35", "objecteffect 32", "objecteffect 33", "objecteffect 31", "objectinfo 54",
                  "objectinfo 55"},
                 // Outside the gift's period the "Attend" write is skipped with it.
                 monthlyGift ? Calls{"pointshopresult 202", "objectdata 3:Attend"} : Calls{},
                 firstStartOfDay ? Calls{"objectdata 3:QUESTS", "objectdata 3:basicdata"} : Calls{}});
}

Calls LoadHead() {
    return {"devicedata", "userinfo", "pointshopinfo", "shopinfos", "itemsinfo"};
}

Calls FirstLoginRanks() {
    return Join({{"ranksdata 35", "objectdata 1:FISH"}, Range("ranksdata", 1, 7)});
}

Calls NewAccountLog() {
    return Join({{"gameinfo", "login", "pointshopresult 99", "objectinfo 12", "objectdata 3:auth"},
                 FirstLoginRanks(),
                 LoadHead(),
                 LoadTail(true, true)});
}

class StartupJobsTest : public JobRun {
protected:
    // The log with the rows that vary from run to run named by what they are: the fish records'
    // create, the "Quest" delete (by its IDX) and the quest objects (by their names).
    Calls Log(std::size_t from = 0) {
        Calls out;
        const std::vector<server::RequestLogEntry> all = control().requestLog().entries();
        for (std::size_t i = from; i < all.size(); ++i) {
            const server::RequestLogEntry& e = all[i];
            std::string text = label(e);
            if (e.method == "objectdata" && !e.rows.empty()) {
                const auto& row = e.rows[0];
                const std::string op = row.count("operator") ? row.at("operator") : "";
                const std::string name = row.count("OBJECT_NAME") ? row.at("OBJECT_NAME") : "";
                if (op == "1" && e.rows.size() > 20) text = "objectdata 1:FISH";
                if (op == "2") text = "objectdata 2:QUEST";
                if (op == "3" && (name == "Quest" || name == "DayQuestResult")) text = "objectdata 3:QUESTS";
            } else if (e.method == "objectdata") {
                text = "objectdata 2:QUEST";  // a new account's "Quest" has no IDX yet: no row
            }
            out.push_back(text);
        }
        return out;
    }

    int Today() const {
        const std::string& t = G()->ServerDateText;
        return std::stoi(t.substr(0, 4)) * 10000 + std::stoi(t.substr(5, 2)) * 100 +
               std::stoi(t.substr(8, 2));
    }

    // A fish kept in tank 2 of the account, written as the catch-keeping job writes one.
    void KeepFish() {
        startJob(121, {[](CNetworkLayer& l) {
                     const Kesto::ObjectInfo row = l.SetFishData(fishOf());
                     l.Send_FishObjectData(G()->AuthID, row, 1);
                 }});
        ASSERT_TRUE(runUntilGone());
        InstallJobs();
    }
    static tagFishData fishOf() {
        tagFishData fish = G()->FishData.begin()->second;
        fish.aquaidx = 2;
        fish.size = 12.5f;
        return fish;
    }
};

TEST_F(StartupJobsTest, NewAccountReachesTheLobbyStateInTheStartUpOrder) {
    ASSERT_TRUE(startUp());
    EXPECT_EQ(opener->reports(), (Calls{"post:1"}));
    EXPECT_EQ(Log(), NewAccountLog());
    for (const server::RequestLogEntry& e : control().requestLog().entries()) {
        EXPECT_EQ(e.error, e.method == "pushinfo" ? 20004 : 0) << label(e);
        EXPECT_EQ(e.strictFindings, std::vector<std::string>{}) << label(e);
    }

    CGlobalData* g = G();
    EXPECT_EQ(g->FirstLogin, 1);
    EXPECT_EQ(g->DeviceBound, 1);
    EXPECT_EQ(g->BoundUuid, g->Uuid);
    EXPECT_EQ(g->SignInWait, 0);
    // The first-login gift came before the inventory read.
    EXPECT_EQ(g->GetHoldItem(1001), 3000);
    // Every fish of the fish table has its score row on the server.
    ASSERT_FALSE(g->FishRecord.empty());
    for (const auto& [code, record] : g->FishRecord) EXPECT_GT(record.idx, 0) << code;
    EXPECT_GT(g->ObjectIdx[3], 0);  // "Quest" created, its index kept
    EXPECT_FALSE(g->QuestData[0].empty());
    // The day's cards of a first start.
    const int today = Today();
    EXPECT_EQ(today, 20240520);
    EXPECT_EQ(g->AttendCount, 1);
    EXPECT_EQ(g->AttendTime, today);
    EXPECT_EQ(g->AttendState, 1);
    EXPECT_EQ(g->FirstGiftCount, 1);
    EXPECT_EQ(g->FirstGiftState, 1);
    EXPECT_EQ(g->GiveawayState, 1);
    EXPECT_EQ(g->CouponInitTime, today);
    EXPECT_EQ(g->DailyLoginDate, today);
    for (int c : g->InitCounters) EXPECT_EQ(c, 0);
}

// The same start-up with the real HTTP client over a socket to the server's HTTP front end.
class StartupOverTheSocket : public StartupJobsTest {
protected:
    void SetUp() override {
        StartupJobsTest::SetUp();
        m_listener = std::make_unique<server::HttpListener>(*m_server);
        std::string error;
        ASSERT_TRUE(m_listener->bind("127.0.0.1", 0, false, error)) << error;
        m_thread = std::thread([this] { m_listener->run(); });
        m_listener->waitUntilReady();
        platform::Settings::instance().set("ServerPort", std::to_string(m_listener->port()));
        engine::HttpClient::instance().setTransport(std::make_shared<engine::CurlHttpTransport>());
    }
    void TearDown() override {
        engine::HttpClient::instance().reset();
        m_listener->stop();
        m_thread.join();
        StartupJobsTest::TearDown();
    }
    // Frames until the layer is gone, waiting for the socket whenever a request is out.
    bool RunOverTheSocket() {
        for (int i = 0; i < 20000; ++i) {
            if (layerGone()) return true;
            if (engine::HttpClient::instance().inFlight() > 0)
                engine::HttpClient::instance().waitForCompletion(std::chrono::seconds(5));
            tick();
        }
        return layerGone();
    }

    std::unique_ptr<server::HttpListener> m_listener;
    std::thread m_thread;
};

TEST_F(StartupOverTheSocket, NewAccountReachesTheLobbyState) {
    open(0);
    ASSERT_TRUE(RunOverTheSocket());
    EXPECT_EQ(G()->LoginState, 1);
    EXPECT_EQ(opener->reports(), (Calls{"post:1"}));
    EXPECT_EQ(Log(), NewAccountLog());
    for (const server::RequestLogEntry& e : control().requestLog().entries()) {
        EXPECT_EQ(e.frontEnd, "http") << label(e);
        EXPECT_EQ(e.strictFindings, std::vector<std::string>{}) << label(e);
    }
}

TEST_F(StartupJobsTest, ReturningPlayerOnTheSameDayAndOnLaterDays) {
    // The lobby pays the day's cards, and so saves them.
    auto lobbyCards = [this] {
        if (G()->AttendState == 1) ASSERT_TRUE(runJob(6));
        if (G()->FirstGiftState == 1) ASSERT_TRUE(runJob(7));
    };
    ASSERT_TRUE(startUp());
    lobbyCards();
    struct Case {
        const char* when;
        bool monthlyGift;
        bool newDay;
        int attendCount;
        int firstGiftCount;
    };
    const Case cases[] = {
        {"2024-05-20 18:00:00", false, false, 1, 1},  // the same day: no card, no quest count
        {"2024-05-21 08:00:00", false, true, 2, 2},   // a new day in the same monthly period
        {"2024-06-15 08:00:00", false, true, 3, 3},   // the period's last day
        {"2024-06-16 08:00:00", true, true, 4, 4},    // the next period: the monthly gift again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        setServerTime(c.when);
        opener->posts.clear();
        const std::size_t from = mark();
        ASSERT_TRUE(startUp());
        EXPECT_EQ(opener->reports(), (Calls{"post:1"}));
        EXPECT_EQ(G()->FirstLogin, 0);
        // A returning player: no gift, no new score rows, straight from step 2 to step 10.
        EXPECT_EQ(
            Log(from),
            Join({{"gameinfo", "login", "objectinfo 12"}, LoadHead(), LoadTail(c.monthlyGift, c.newDay)}));
        EXPECT_EQ(G()->AttendCount, c.attendCount);
        EXPECT_EQ(G()->AttendState, c.newDay ? 1 : 0);
        EXPECT_EQ(G()->FirstGiftCount, c.firstGiftCount);
        EXPECT_EQ(G()->FirstGiftState, c.newDay ? 1 : 0);
        EXPECT_EQ(G()->DailyLoginDate, Today());
        lobbyCards();
    }
}

TEST_F(StartupJobsTest, LogoutThenStartUpAgainBindsAgainAndKeepsTheFishOnce) {
    ASSERT_TRUE(startUp());
    KeepFish();
    const std::size_t from = mark();
    opener->posts.clear();
    ASSERT_TRUE(runJob(3));
    EXPECT_EQ(opener->reports(), (Calls{"netend"}));
    ASSERT_EQ(Log(from), (Calls{"objectdata 3:auth"}));
    const auto unbound = requests("objectdata").back().rows[0].at("OBJECT_DATA");
    EXPECT_NE(unbound.find("01_login=0"), std::string::npos) << unbound;
    EXPECT_EQ(G()->DeviceBound, 0);

    // The options popup's logout leaves the title to sign in again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const std::size_t again = mark();
        ASSERT_TRUE(startUp());
        const Calls log = Log(again);
        EXPECT_EQ(Count(log, "objectdata 3:auth"), round == 0 ? 1 : 0);  // bound again, once
        EXPECT_EQ(G()->DeviceBound, 1);
        EXPECT_EQ(G()->BoundUuid, G()->Uuid);
        EXPECT_EQ(G()->AquaFish[2].size(), 1u);
        std::size_t kept = 0;
        for (const auto& tank : G()->AquaFish) kept += tank.size();
        EXPECT_EQ(kept, 1u);
    }
}

TEST_F(StartupJobsTest, DeviceBoundElsewhereEndsTheLoginWithTheOwnProfile) {
    ASSERT_TRUE(startUp());
    // The same account signs in on another device.
    G()->Uuid = "another-device";
    const std::size_t from = mark();
    opener->posts.clear();
    G()->LoginState = 0;
    ASSERT_TRUE(runJob(0));
    EXPECT_EQ(Log(from), (Calls{"gameinfo", "login", "objectinfo 12", "userinfo"}));
    EXPECT_EQ(opener->reports(), (Calls{"netend"}));
    EXPECT_EQ(G()->NetKind, 1);
    EXPECT_EQ(G()->LoginState, 0);
}

TEST_F(StartupJobsTest, NicknameTakenEndsTheJobAndAFreeOneIsKept) {
    ASSERT_TRUE(startUp());
    G()->NickName = "Marlo";
    ASSERT_TRUE(runJob(4));
    EXPECT_EQ(opener->reports(), (Calls{"popup:0"}));
    EXPECT_EQ(G()->NickName, "Marlo");

    // A second player asks for the same name: refused, the box, the job ends, the name is emptied.
    G()->PlayerID = "g0000000099";
    ASSERT_TRUE(startUp());
    opener->posts.clear();
    opener->popupCloses.clear();
    G()->NickName = "Marlo";
    const std::size_t from = mark();
    ASSERT_TRUE(runJob(4, 1));
    EXPECT_EQ(boxesClosed, 1);
    EXPECT_EQ(Log(from), (Calls{"login", "userdata"}));
    EXPECT_EQ(G()->NetErrCode, 10015);
    EXPECT_EQ(opener->reports(), (Calls{"post:1"}));
    EXPECT_EQ(G()->NickName, "");

    // A refusal that a retry may cure sends the entered name again, not the emptied one.
    control().addFault(Fault("userdata", 10001));
    G()->NickName = "Marlin";
    opener->posts.clear();
    const std::size_t retry = mark();
    ASSERT_TRUE(runJob(4, 1));
    EXPECT_EQ(boxesClosed, 1);
    const auto sent = requests("userdata");
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent.back().params.at("nickname"), "Marlin");
    EXPECT_EQ(Log(retry), (Calls{"login", "userdata", "userdata"}));
    EXPECT_EQ(G()->NickName, "Marlin");
    EXPECT_EQ(opener->reports(), (Calls{"popup:0"}));
}

TEST_F(StartupJobsTest, TitleCorrectionsRunOnlyForTheCountersBehind) {
    ASSERT_TRUE(startUp());
    struct Case {
        int counter;  // -1: none behind
        Calls calls;
    };
    const Case cases[] = {
        {-1, {"objectdata 3:basicdata"}},
        {0, {"objectdata 3:Cats", "objectdata 3:basicdata"}},
        {1, {"objectdata 3:QUESTS", "objectdata 3:basicdata"}},
        {2, {"objectdata 3:basicdata"}},
        {3, {"pointshopresult 200", "objectdata 3:basicdata"}},
        {4, {"ranksdata 31", "ranksdata 32", "ranksdata 33", "ranksdata 34", "objectdata 3:basicdata"}},
        {5, {"itemsdata", "objectdata 3:GetPointList", "pointshopresult 206", "objectdata 3:basicdata"}},
    };
    constexpr int kApplied[6] = {16, 12, 13, 14, 15, 19};
    int target = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        CGlobalData* g = G();
        ++target;
        if (c.counter >= 0) g->InitCounters[c.counter] = target;
        g->MyCats->lv = 7;
        g->MapOpen[3] = 0;
        g->AdFree = 1;
        for (auto& [idx, quest] : g->QuestData[0]) quest.progress = 3;
        g->GetPointList.clear();
        g->GetChangeGP();
        opener->netEnds = 0;
        const std::size_t from = mark();
        ASSERT_TRUE(runJob(72));
        EXPECT_EQ(opener->reports(), (Calls{"netend"}));
        EXPECT_EQ(Log(from), c.calls);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(g->BasicValues[kApplied[i]], g->InitCounters[i]) << i;
        EXPECT_EQ(g->MyCats->lv, c.counter == 0 ? 1 : 7);
        EXPECT_EQ(g->MapOpen[3], c.counter == 0 ? 1 : 0);
        EXPECT_EQ(g->AdFree, c.counter == 2 ? 0 : 1);
        for (auto& [idx, quest] : g->QuestData[0]) EXPECT_EQ(quest.progress, c.counter == 1 ? 0 : 3);
        EXPECT_EQ(g->GetPointList.size(), c.counter == 5 ? 1u : 0u);
        if (c.counter == 5) {
            EXPECT_EQ(g->GetPointList.front().kind, 9999);
            EXPECT_EQ(g->GetPointList.front().amount, g->GPChangeTotal);
        }
    }

    // The point log's write refused once: made again, the log keeps the one entry.
    G()->InitCounters[5] = ++target;
    G()->GetPointList.clear();
    control().addFault(Fault("objectdata", 10001));
    const std::size_t from = mark();
    ASSERT_TRUE(runJob(72, 1));
    EXPECT_EQ(boxesClosed, 1);
    EXPECT_EQ(Count(Log(from), "objectdata 3:GetPointList"), 2);
    EXPECT_EQ(G()->GetPointList.size(), 1u);
}

TEST_F(StartupJobsTest, LobbyLoadSetsTheDailyItemsOncePerDay) {
    ASSERT_TRUE(startUp());
    const Calls firstVisit = {"itemsinfo",       "messageinfos", "objectinfo 51",         "objectinfo 34",
                              "objecteffect 37", "itemsdata",    "objectdata 3:basicdata"};
    std::size_t from = mark();
    ASSERT_TRUE(runJob(5));
    EXPECT_EQ(Log(from), firstVisit);
    EXPECT_EQ(G()->LobbyLoaded, 1);
    EXPECT_EQ(G()->DailyItemsDate, 20240520);
    const auto set = requests("itemsdata").back().rows;
    ASSERT_EQ(set.size(), 17u);
    EXPECT_EQ(set[0].at("itemid"), "1020");
    EXPECT_EQ(set[0].at("operator"), "0");
    EXPECT_EQ(set[16].at("itemid"), "1035");

    // Again the same day: no item list, "basicdata" all the same.
    from = mark();
    ASSERT_TRUE(runJob(5));
    EXPECT_EQ(Log(from), (Calls{"itemsinfo", "messageinfos", "objectinfo 51", "objectinfo 34",
                                "objecteffect 37", "objectdata 3:basicdata"}));
    // The next day, after the start-up of the day.
    setServerTime("2024-05-21 07:00:00");
    ASSERT_TRUE(startUp());
    from = mark();
    ASSERT_TRUE(runJob(5));
    EXPECT_EQ(Log(from), firstVisit);
    EXPECT_EQ(G()->DailyItemsDate, 20240521);
    EXPECT_EQ(G()->GetHoldItem(1034), 30);
}

// The day's items after a reply that never came (the box, then the same packet) or a refusal (the
// box, then the step again): the items are set, and the day's date with them.
TEST_F(StartupJobsTest, TheDaysItemsAreSetAfterATimeOutOrARefusal) {
    server::FaultRule slow;
    slow.method = "itemsdata";
    slow.delayMs = 25000;
    const std::pair<const char*, server::FaultRule> faults[] = {{"a time-out", slow},
                                                                {"refused once", Fault("itemsdata", 10001)}};
    const char* days[] = {"2024-05-20 10:00:00", "2024-05-21 10:00:00"};
    ASSERT_TRUE(startUp());
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(faults[i].first);
        setServerTime(days[i]);
        if (i > 0) ASSERT_TRUE(startUp());
        control().addFault(faults[i].second);
        const std::size_t from = mark();
        ASSERT_TRUE(runJob(5, 1));
        EXPECT_EQ(boxesClosed, 1);
        EXPECT_EQ(Count(Log(from), "itemsdata"), 2);
        const server::RequestLogEntry last = requests("itemsdata").back();
        EXPECT_EQ(last.rows.size(), 17u);
        EXPECT_EQ(last.error, 0);
        EXPECT_EQ(G()->DailyItemsDate, Today());
        // The same day again: nothing more to set.
        const std::size_t again = mark();
        ASSERT_TRUE(runJob(5));
        EXPECT_EQ(Count(Log(again), "itemsdata"), 0);
        EXPECT_EQ(G()->GetHoldItem(1034), 30);
    }
}

TEST_F(StartupJobsTest, AttendanceMailsOneASendEvenWhenOneFails) {
    ASSERT_TRUE(startUp());
    ASSERT_EQ(G()->AttendState, 1);
    const tagAttendReward& row = G()->AttendRewards.at(G()->AttendCount);
    // The first mail fails once: it is sent again, and the day's reward arrives whole, once.
    control().addFault(Fault("messagedata", 10001));
    const std::size_t from = mark();
    ASSERT_TRUE(runJob(6, 1));
    EXPECT_EQ(boxesClosed, 1);
    const Calls mails(static_cast<std::size_t>(row.paircount), "messagedata");
    EXPECT_EQ(Log(from), Join({{"objectdata 3:Attend", "messagedata"}, mails}));
    EXPECT_EQ(G()->NewMail, 1);
    EXPECT_EQ(G()->AttendState, 2);
    ASSERT_TRUE(runJob(5));
    EXPECT_EQ(G()->MailRecent.size(), static_cast<std::size_t>(row.paircount));

    // The days of two reward pairs mail both; the others one.
    for (int day : {7, 14, 21, 28, 13}) {
        SCOPED_TRACE(day);
        G()->AttendState = 1;
        G()->AttendCount = day;
        const tagAttendReward& pairs = G()->AttendRewards.at(day);
        EXPECT_EQ(pairs.paircount, day % 7 == 0 ? 2 : 1);
        const std::size_t mailed = mark();
        ASSERT_TRUE(runJob(6));
        const std::vector<server::RequestLogEntry> all = control().requestLog().entries();
        std::vector<std::string> items;
        for (std::size_t k = mailed; k < all.size(); ++k)
            if (all[k].method == "messagedata") items.push_back(all[k].params.at("itemid"));
        std::vector<std::string> expected;
        for (int pair = 0; pair < pairs.paircount; ++pair) expected.push_back(std::to_string(pairs.codes[pair]));
        EXPECT_EQ(items, expected);
    }

    // Nothing due, or a day without a reward row: the "Attend" write only.
    for (int count : {1, 99}) {
        G()->AttendState = count == 1 ? 0 : 1;
        G()->AttendCount = count;
        const std::size_t again = mark();
        ASSERT_TRUE(runJob(6));
        EXPECT_EQ(Log(again), (Calls{"objectdata 3:Attend"}));
        EXPECT_EQ(G()->AttendState, 2);
    }
}

TEST_F(StartupJobsTest, FirstGiftCreditsTheDaysItemsAndTheRecord) {
    ASSERT_TRUE(startUp());
    ASSERT_EQ(G()->FirstGiftState, 1);
    const tagAttendReward& row = G()->FirstGiftRewards.at(G()->FirstGiftCount);
    int gold = 0;
    for (int i = 0; i < row.paircount; ++i)
        if (row.codes[i] == 1001) gold += row.counts[i];
    const int recordGold = G()->RecordGold;
    // The item list fails once after the server applied it: the repeat adds the record once.
    control().addFault(Fault("itemsdata", 10001));
    const std::size_t from = mark();
    ASSERT_TRUE(runJob(7, 1));
    EXPECT_EQ(Log(from), (Calls{"objectdata 3:Attend", "itemsdata", "itemsdata", "objectdata 3:record"}));
    EXPECT_EQ(G()->FirstGiftState, 2);
    EXPECT_EQ(G()->RecordGold, recordGold + gold);
    EXPECT_EQ(static_cast<int>(requests("itemsdata").back().rows.size()), row.paircount);

    // A count without a reward row sends no items.
    G()->FirstGiftState = 1;
    G()->FirstGiftCount = 8;
    const std::size_t again = mark();
    ASSERT_TRUE(runJob(7));
    EXPECT_EQ(Log(again), (Calls{"objectdata 3:Attend", "objectdata 3:record"}));
}

// The game ended while the attendance card is up: request 6 has saved "Attend", the first gift's
// request 7 has not run. The next start (which reads "Attend" back) finds the gift still due, and
// once granted it is not due again that day.
TEST_F(StartupJobsTest, AGameEndedUnderTheAttendanceCardStillGrantsTheFirstGift) {
    ASSERT_TRUE(startUp());
    ASSERT_EQ(G()->FirstGiftState, 1);
    const int day = G()->FirstGiftCount;
    ASSERT_TRUE(runJob(6));

    ASSERT_TRUE(startUp());
    EXPECT_EQ(G()->AttendState, 0) << "the attendance was saved";
    EXPECT_EQ(G()->FirstGiftState, 1);
    EXPECT_EQ(G()->FirstGiftCount, day);
    const std::size_t from = mark();
    ASSERT_TRUE(runJob(7));
    EXPECT_EQ(Count(Log(from), "itemsdata"), 1);

    ASSERT_TRUE(startUp());
    EXPECT_EQ(G()->FirstGiftState, 0);
    EXPECT_EQ(G()->FirstGiftCount, day);
}

// The day's first login counted and saved: its save refused once is made again with the count, and
// the count is made once.
TEST_F(StartupJobsTest, TheDailyLoginIsSavedAfterARefusalAndCountedOnce) {
    control().addFault(Fault("objectdata", 10001, 7));  // the daily login's quest objects
    ASSERT_TRUE(startUp(1));
    EXPECT_EQ(boxesClosed, 1);
    const Calls log = Log();
    EXPECT_EQ(Count(log, "objectdata 3:QUESTS"), 3);
    const server::RequestLogEntry saved = requests("objectdata").at(7);
    EXPECT_EQ(saved.error, 0);
    EXPECT_EQ(saved.rows, requests("objectdata").at(6).rows);
    EXPECT_EQ(G()->DailyLoginDate, Today());
    int counted = 0;
    for (const auto& list : G()->QuestData)
        for (const auto& [idx, quest] : list)
            if (quest.kind == 27) counted = std::max(counted, quest.progress);
    EXPECT_EQ(counted, 1);
}

// Step 174's read, whose reply lands two steps on: asked again under a new login, it is sent again
// from the step the repeat runs, and the start-up goes on.
TEST_F(StartupJobsTest, TheLastReadOfTheStartUpAskedAgainIsSentAgain) {
    ASSERT_TRUE(startUp());
    server::FaultRule expired = Fault("objectinfo", 10003);
    expired.endSession = true;
    control().addFault(expired);
    openAt(2, 174);
    const std::size_t from = mark();
    ASSERT_TRUE(runUntilGone());
    const Calls log = Log(from);
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(Calls(log.begin(), log.begin() + 3), (Calls{"objectinfo 55", "login", "objectinfo 55"}));
    EXPECT_EQ(opener->reports(), (Calls{"post:1"}));
    EXPECT_EQ(G()->LoginState, 1);
}

// A binding that reads as neither 0 nor 1 is no binding: this device takes the account, and the
// binding's write asked again under a new login goes out again.
TEST_F(StartupJobsTest, ABindingOfAnotherValueIsTakenByThisDevice) {
    ASSERT_TRUE(startUp());
    startJob(121, {[](CNetworkLayer& l) {
                 G()->DeviceBound = 7;
                 G()->BoundUuid = "another-device";
                 l.SaveObjectData();
                 l.Send_ObjectData(G()->AuthID, l.SaveSlots[12], 3);
             }});
    ASSERT_TRUE(runUntilGone());
    InstallJobs();
    server::FaultRule expired = Fault("objectdata", 10003);
    expired.endSession = true;
    control().addFault(expired);
    const std::size_t from = mark();
    opener->posts.clear();
    ASSERT_TRUE(startUp());
    const Calls log = Log(from);
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(Calls(log.begin(), log.begin() + 6),
              (Calls{"gameinfo", "login", "objectinfo 12", "objectdata 3:auth", "login", "objectdata 3:auth"}));
    EXPECT_EQ(G()->DeviceBound, 1);
    EXPECT_EQ(G()->BoundUuid, G()->Uuid);
    const server::RequestLogEntry binding = control().requestLog().entries().at(from + 5);
    ASSERT_EQ(binding.method, "objectdata");
    EXPECT_EQ(binding.error, 0);
    const std::string saved = binding.rows.at(0).at("OBJECT_DATA");
    EXPECT_NE(saved.find("01_login=1"), std::string::npos) << saved;
    EXPECT_NE(saved.find("02_uuid=" + G()->Uuid), std::string::npos) << saved;
}

TEST_F(StartupJobsTest, MissingItemRowsAreGrantedEachByItsProduct) {
    ASSERT_TRUE(startUp());
    // The inventory read found no row of 2008, 1061 and 1149 (flags 3, 2 and 10).
    openAt(2, 118);
    for (int flag : {3, 2, 10}) layer->MissingItemFlags[static_cast<std::size_t>(flag)] = 1;
    const std::size_t from = mark();
    ASSERT_TRUE(runUntilGone());
    Calls grants;
    for (const std::string& call : Log(from))
        if (call.rfind("pointshopresult", 0) == 0) grants.push_back(call);
    EXPECT_EQ(grants, (Calls{"pointshopresult 95", "pointshopresult 96", "pointshopresult 210"}));
}

// ---- Faults on the way --------------------------------------------------------------------------

TEST_F(StartupJobsTest, ExpiredLoginInTheMiddleLogsInSilentlyAndAppliesNothingTwice) {
    // The monthly gift (the second grant of a new account, after the first-login gift) finds its
    // login expired: a silent login, and the gift is bought again though its date is already set.
    server::FaultRule expired = Fault("pointshopresult", 10003, 2);
    expired.endSession = true;
    control().addFault(expired);
    ASSERT_TRUE(startUp());
    EXPECT_EQ(boxesClosed, 0);
    EXPECT_EQ(opener->reports(), (Calls{"post:1"}));
    Calls tail = LoadTail(true, true);
    const auto gift = std::find(tail.begin(), tail.end(), "pointshopresult 202");
    tail.insert(gift, {"pointshopresult 202", "login"});
    EXPECT_EQ(Log(), Join({{"gameinfo", "login", "pointshopresult 99", "objectinfo 12", "objectdata 3:auth"},
                           FirstLoginRanks(),
                           LoadHead(),
                           tail}));
    EXPECT_EQ(G()->CouponInitTime, 20240520);
    EXPECT_EQ(G()->AttendCount, 1);
    EXPECT_EQ(G()->FirstGiftCount, 1);
}

// A new account's login expires right after its first-login gift: the silent login's reply no longer
// reports a first login, and the start-up still makes the first login's rank and score rows.
TEST_F(StartupJobsTest, AnExpiredLoginAfterTheFirstLoginGiftKeepsTheFirstLogin) {
    server::FaultRule expired = Fault("objectinfo", 10003);
    expired.endSession = true;
    control().addFault(expired);
    ASSERT_TRUE(startUp());
    EXPECT_EQ(G()->FirstLogin, 1);
    EXPECT_EQ(Log(), Join({{"gameinfo", "login", "pointshopresult 99", "objectinfo 12", "login", "objectinfo 12",
                            "objectdata 3:auth"},
                           FirstLoginRanks(),
                           LoadHead(),
                           LoadTail(true, true)}));
}

TEST_F(StartupJobsTest, TimeOutGivesTheBoxAndTheRepeatSendsTheSameRankAgain) {
    // The reply of the second of the seven first-login ranks comes too late.
    server::FaultRule slow = Fault("ranksdata", 0, 3);
    slow.delayMs = 25000;
    control().addFault(slow);
    ASSERT_TRUE(startUp(1));
    EXPECT_EQ(boxesClosed, 1);
    EXPECT_EQ(G()->NetErrCode, CNetworkLayer::kTimeoutCode);
    const Calls log = Log();
    for (int type = 1; type <= 7; ++type)
        EXPECT_EQ(Count(log, "ranksdata " + std::to_string(type)), type == 2 ? 2 : 1) << type;
    EXPECT_EQ(G()->AttendCount, 1);
}

TEST_F(StartupJobsTest, BanInTheMiddleEndsTheApplication) {
    control().addFault(Fault("devicedata", 10018));
    open(0);
    ASSERT_TRUE(runUntil([&] { return errorBox() != nullptr; }, 60));
    EXPECT_EQ(G()->NetErrCode, 10018);
    closeErrorBox();
    EXPECT_TRUE(engine::Runtime::instance().quitRequested());
    EXPECT_EQ(G()->LoginState, 0);
    EXPECT_TRUE(opener->reports().empty());
}

// ---- Dates --------------------------------------------------------------------------------------

TEST_F(StartupJobsTest, MonthlyGiftWindowRunsFromThe16thToThe15th) {
    ASSERT_TRUE(startUp());
    struct Case {
        const char* date;  // the server's date text
        int couponInitTime;
        bool gift;
        int after;
    };
    const Case cases[] = {
        {"2024-05-20 10:00:00", 20240520, false, 20240520},  // window 20240516 .. 20240615
        {"2024-06-16 10:00:00", 20240520, true, 20240616},   // before the window of the 16th of June
        {"2024-12-20 10:00:00", 20241216, false, 20241216},  // the window runs into January
        {"2025-01-10 10:00:00", 20241216, false, 20241216},  // the same window, in January
        {"2017-05-15 10:00:00", 0, false, 0},                // the period before the first boundary
        {"2024-05-15 10:00:00", 20240416, false, 20240416},  // the period's first and last day
        {"2024-05-16 10:00:00", 20240515, true, 20240516},   // a gift on a 15th is the old period's
        {"", 20240520, true, 0},                             // no date: a new period, dated 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        G()->CouponInitTime = c.couponInitTime;
        G()->ServerDateText = c.date;
        const std::size_t from = mark();
        openAt(2, 178);
        ASSERT_TRUE(runUntilGone());
        const Calls log = Log(from);
        EXPECT_EQ(Count(log, "pointshopresult 202"), c.gift ? 1 : 0);
        EXPECT_EQ(G()->CouponInitTime, c.after);
    }
}

TEST_F(StartupJobsTest, DaysCardsByTheirCounters) {
    ASSERT_TRUE(startUp());
    struct Case {
        const char* name;
        int attendCount, attendTime;
        int giftCount, giftTime;
        int giveawayCount, giveawayTime, referral;
        int wantAttendCount, wantAttendState, wantGiftCount, wantGiftState, wantGiveawayState;
    };
    constexpr int kToday = 20240601;
    constexpr int kBefore = 20240531;
    const Case cases[] = {
        {"new day", 3, kBefore, 2, kBefore, 0, 0, 0, 4, 1, 3, 1, 1},
        {"same day", 3, kToday, 2, kToday, 0, kToday, 0, 3, 0, 2, 0, 0},
        {"28 then 1", 28, kBefore, 2, kBefore, 0, 0, 0, 1, 1, 3, 1, 1},
        {"27 then 28", 27, kBefore, 6, kBefore, 0, 0, 0, 28, 1, 7, 1, 1},
        {"gifts end after 7", 5, kBefore, 7, kBefore, 0, 0, 0, 6, 1, 7, 0, 1},
        {"gift count 9 reset", 5, kBefore, 9, kBefore, 0, 0, 0, 6, 1, 1, 1, 1},
        {"gift count -1 reset", 5, kBefore, -1, kBefore, 0, 0, 0, 6, 1, 1, 1, 1},
        {"giveaway taken", 5, kBefore, 2, kBefore, 1, 0, 0, 6, 1, 3, 1, 0},
        {"referral given", 5, kBefore, 2, kBefore, 0, 0, 1, 6, 1, 3, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGlobalData* g = G();
        g->ServerDateText = "2024-06-01 09:00:00";
        g->AttendCount = c.attendCount;
        g->AttendTime = c.attendTime;
        g->FirstGiftCount = c.giftCount;
        g->FirstGiftTime = c.giftTime;
        g->GiveawayCount = c.giveawayCount;
        g->GiveawayTime = c.giveawayTime;
        g->BasicValues[18] = c.referral;
        g->LoginState = 0;
        const std::size_t from = mark();
        openAt(2, 186);
        ASSERT_TRUE(runUntilGone());
        EXPECT_EQ(Log(from), Calls{});
        EXPECT_EQ(g->LoginState, 1);
        EXPECT_EQ(g->AttendCount, c.wantAttendCount);
        EXPECT_EQ(g->AttendState, c.wantAttendState);
        EXPECT_EQ(g->FirstGiftCount, c.wantGiftCount);
        EXPECT_EQ(g->FirstGiftState, c.wantGiftState);
        EXPECT_EQ(g->GiveawayState, c.wantGiveawayState);
    }
}

TEST_F(StartupJobsTest, LoginTimeRankPoint) {
    ASSERT_TRUE(startUp());
    const struct {
        const char* when;
        const char* point;
    } cases[] = {
        {"2018-03-05 10:20:30", "130537230"},
        {"2024-05-20 09:30:00", "752034200"},
        {"2038-04-30 23:59:59", "2143086399"},  // past 2^31 seconds of the epoch, still a valid point
        {"2038-05-01 00:00:00", "2150100000"},  // past 32 bits
        {"2099-12-31 23:59:59", "8323186399"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        setGameTime(c.when);
        openAt(2, 134);
        ASSERT_TRUE(runUntilGone());
        const auto ranks = requests("ranksdata");
        ASSERT_FALSE(ranks.empty());
        EXPECT_EQ(ranks.back().rows[0].at("ranktype"), "35");
        EXPECT_EQ(ranks.back().rows[0].at("rankpoint"), c.point);
        EXPECT_EQ(ranks.back().error, 0);
    }
}

}  // namespace
}  // namespace network_test
