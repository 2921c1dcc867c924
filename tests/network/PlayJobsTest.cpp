// The play and prize jobs against the local server: the requests each job makes in order, what it
// leaves in the game state and on the server, and its report; the gold record on every way a run
// can end; a refusal ending a job; a repeated request changing nothing twice.

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "network/NetworkJobs.h"
#include "tests/network/NetworkFixture.h"

namespace network_test {
namespace {

using Methods = std::vector<std::string>;
using Items = std::vector<tagItemList>;

CGlobalData* data() {
    return CGlobalData::get_Instance();
}

// RunScore, RunGold and DoubleStake are _ENUMBER cells, so the tests fill them through the game's
// own Encrypt object rather than by plain assignment.
void setValue(_ENUMBER& cell, int value) {
    data()->Encrypt->SetValue(&cell, value);
}

// The leading 2 marks the row as a withdrawal, where the stock rows in SetUp lead with 1 to add.
// The count stays positive: take(1141, 3) lowers item 1141 by three.
tagItemList take(int id, long count) {
    return {2, 1, id, 0, count};
}

// Quests of the kinds these jobs count, each far from its target.
constexpr int kGoldQuest = 1;   // gold earned
constexpr int kBoxQuest = 7;    // wheel spins
constexpr int kGolfQuest = 37;  // golf items used

// Replaces the whole of QuestData[0], so nothing that the login sequence put there can count
// along. The huge target keeps the amounts used here, a few thousand at most, from completing a
// quest.
void setQuests() {
    auto quest = [](int idx, int kind) {
        tagQuestData q;
        q.idx = idx;
        q.kind = kind;
        q.targetcount = 1000000000;
        return q;
    };
    data()->QuestData[0] = {{1, quest(1, kGoldQuest)}, {2, quest(2, kBoxQuest)}, {3, quest(3, kGolfQuest)}};
}

// Searches by kind, not by map key. The -1 for a missing quest keeps "no such quest" apart from a
// quest that has made no progress.
int questProgress(int kind) {
    for (const auto& [idx, q] : data()->QuestData[0])
        if (q.kind == kind) return q.progress;
    return -1;
}

// The local state the jobs change, to compare before and after.
struct Tally {
    // The field order matters: tally() and the expected changes in the test tables are brace lists
    // filled by position, so {300, 0, 0, 0, 0} means 300 on the gold record. A new field also
    // needs a place in plus() and in the stream operator.
    int recordGold = 0;
    int fishery1 = 0;
    int questGold = 0;
    int questBox = 0;
    int questGolf = 0;
    bool operator==(const Tally&) const = default;
};

Tally tally() {
    return {data()->RecordGold, data()->RecordFishery1, questProgress(kGoldQuest), questProgress(kBoxQuest),
            questProgress(kGolfQuest)};
}

// Builds the expected state from a snapshot and a change. The snapshot comes in by value, so the
// caller's copy stays as it was. A gold record of 1000 plus {300, 0, 0, 0, 0} gives 1300, with the
// other fields unchanged.
Tally plus(Tally t, const Tally& d) {
    t.recordGold += d.recordGold;
    t.fishery1 += d.fishery1;
    t.questGold += d.questGold;
    t.questBox += d.questBox;
    t.questGolf += d.questGolf;
    return t;
}

// GoogleTest finds this operator through the namespace of Tally and uses it to print both sides
// when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Tally& t) {
    return out << "{gold record " << t.recordGold << ", fishery " << t.fishery1 << ", quests " << t.questGold
               << "/" << t.questBox << "/" << t.questGolf << "}";
}

// Each test starts from a logged-in, stocked account and drives the real jobs through runJob, then
// compares the requests, the local state and the server's state. The account lives for the whole
// test, so the cases of a table inherit the balances of the cases before them and have to compare
// against values read at their own start.
class PlayJobsTest : public NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        std::string error;
        ASSERT_TRUE(m_server->loadFixtures(sourceDir() + "/server/fixtures", error)) << error;
        // A fresh account: logged in, its "record" and "basicdata" read (so that the jobs' writes
        // land on them), and a stock of what the jobs spend.
        script({[](CNetworkLayer& l) { l.Send_Login(kPlayerId); },
                [](CNetworkLayer& l) { l.Send_ObjectInfo(data()->AuthID, 1, 34, ""); },
                [](CNetworkLayer& l) { l.Send_ObjectInfo(data()->AuthID, 1, 9, ""); },
                [](CNetworkLayer& l) {
                    // The stock has to cover what the cases of one test spend together. The entry
                    // and item table, for example, takes 2 + 1 + 1 = 4 of the five 1005 and 3 + 1
                    // = 4 of the ten 1141.
                    l.Send_ItemsData(data()->AuthID, {{1, 1, 1001, 0, 10000},
                                                      {1, 1, 1005, 0, 5},
                                                      {1, 1, 1004, 0, 3},
                                                      {1, 1, 1039, 0, 2},
                                                      {1, 1, 1138, 0, 3},
                                                      {1, 1, 1139, 0, 3},
                                                      {1, 1, 1140, 0, 3},
                                                      {1, 1, 1141, 0, 10},
                                                      {1, 1, 1150, 0, 2}});
                }});
        // A failed ASSERT inside script() returns from script() alone, not from SetUp, so the
        // login and the stock are checked again here. Holding exactly 10000 gold also shows that
        // the account had none before.
        ASSERT_FALSE(data()->AuthID.empty());
        ASSERT_EQ(data()->GetHoldItem(1001), 10000);
        setQuests();
    }

    // Sends of the test's own, as a job of their own; waits until it is over.
    void script(std::vector<std::function<void(CNetworkLayer&)>> steps) {
        // The steps run through the same layer mechanism as a real job, so the call returns after
        // the replies have been handled and the caller can read the results from the game state at
        // once.
        startJob(112, std::move(steps));
        ASSERT_TRUE(runUntil([this] { return layerGone(); }, 30));
        ASSERT_EQ(data()->NetErr, 0);
    }

    // Opens the job of `code` as its screen does and runs it to its end, closing every error box
    // it shows the way a player does. The methods it sent, in order; its reports in `reports`.
    Methods runJob(int code, int* boxes = nullptr) {
        InstallJobs();
        // Requests and posts left by held(), script() or an earlier job would otherwise be counted
        // as this job's own, and the exact method lists would not match.
        control().requestLog().clear();
        opener->posts.clear();
        open(code);
        int shown = 0;
        // Each round waits until the job is over or an error box is up. The limit of ten rounds
        // stops a job that keeps failing from holding the test forever; the layerGone() check
        // after the loop then reports it.
        for (int i = 0; i < 10 && !layerGone(); ++i) {
            runUntil([this] { return layerGone() || errorBox() != nullptr; }, 60);
            if (errorBox()) {
                ++shown;
                closeErrorBox();
                // Waits until the closed box has really gone. Without this the next round would
                // find the same box still there and count it twice.
                runUntil([this] { return errorBox() == nullptr; }, 3);
            }
        }
        EXPECT_TRUE(layerGone());
        if (boxes) *boxes = shown;
        // Copied into the member for the test to read afterwards. The next runJob overwrites it,
        // so a test that runs two jobs has to check the first reports before it starts the second.
        reports = opener->reports();
        Methods sent = methodsSent();
        // The format of the logged requests is checked here for whichever test runs a job, so a
        // malformed request fails even when the order of methods is right.
        for (const server::RequestLogEntry& entry : control().requestLog().entries())
            EXPECT_TRUE(entry.strictFindings.empty()) << entry.method << " is not as the game writes it";
        return sent;
    }

    // What the server holds of an item, read back.
    int held(int id) {
        // The reply overwrites the local item counts with the server's. A check on what a job
        // itself left in the local inventory therefore has to come before a call to held().
        script({[](CNetworkLayer& l) { l.Send_ItemsInfo(data()->AuthID, 0, 0); }});
        return data()->GetHoldItem(id);
    }
    // The gold record of the server's "record" object, read back (the local one is kept).
    int serverRecordGold() {
        const int local = data()->RecordGold;
        // The -1 stands in while the reply is awaited: if the reply brought no gold record, the
        // result would be -1 and not the local value passing for the server's.
        data()->RecordGold = -1;
        script({[](CNetworkLayer& l) { l.Send_ObjectInfo(data()->AuthID, 1, 34, ""); }});
        const int stored = data()->RecordGold;
        data()->RecordGold = local;
        return stored;
    }
    // The item rows of the last "itemsdata" request: (item, count) with the operator's sign.
    std::vector<std::pair<int, long>> itemRows() {
        std::vector<std::pair<int, long>> rows;
        const auto sent = requests("itemsdata");
        // No "itemsdata" request gives an empty list, which is what the cases that move no items
        // expect.
        if (sent.empty()) return rows;
        for (const server::Attributes& row : sent.back().rows) {
            const long count = std::stol(row.at("itemcount"));
            // Operator "2" is a withdrawal, so a row for 1001 with count 800 and operator "2"
            // becomes (1001, -800).
            rows.emplace_back(std::stoi(row.at("itemid")), row.at("operator") == "2" ? -count : count);
        }
        return rows;
    }

    // "post:50" is the report of a job that ran through and "post:1" that of a refused one, but
    // job 120, the lost double-up, ends with "post:1" even when it succeeds. The report alone does
    // not tell those two apart; NetErr does.
    std::vector<std::string> reports;
};

// The two saves share one method name, so the lists compare how many object writes are sent and
// where, not which object each one carries.
const Methods kSaveQuestsAndRecord = {"objectdata", "objectdata"};

// Joins two lists in request order: then({"itemsdata"}, kSaveQuestsAndRecord) is one item request
// followed by two object writes.
Methods then(Methods first, const Methods& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// ---- Mode entries, run items, continues, golf start and continue -------------------------------

struct ItemJobCase {
    const char* name;
    int code;
    // Read by the entry jobs 110 and 115. An item of 0 means nothing is spent, whatever the count
    // says: the second Catch case has a count of 3 and still sends no "itemsdata".
    int spendItem;
    int spendCount;
    // Read by the jobs 102, 103, 111 and 114. The entry job 110 leaves it alone, which the Bomb
    // case without tickets shows: a row for 1005 is waiting there and the server's count does not
    // move.
    Items netItems;
    Methods methods;
    int item;
    int change;  // of the item on the server
};

TEST_F(PlayJobsTest, EntriesRunItemsAndContinuesTakeWhatTheOpenerSet) {
    const ItemJobCase cases[] = {
        {"Bomb entry with tickets", 110, 1005, 2, {}, then({"itemsdata"}, kSaveQuestsAndRecord), 1005, -2},
        {"Bomb entry without tickets", 110, 0, 0, {take(1005, 1)}, kSaveQuestsAndRecord, 1005, 0},
        {"Catch entry with tickets", 115, 1005, 1, {}, then({"itemsdata"}, kSaveQuestsAndRecord), 1005, -1},
        {"Catch entry without tickets", 115, 0, 3, {}, kSaveQuestsAndRecord, 1005, 0},
        {"run items bought", 111, 0, 0, {take(1150, 1)}, then({"itemsdata"}, kSaveQuestsAndRecord), 1150, -1},
        {"no run items", 111, 0, 0, {}, kSaveQuestsAndRecord, 1150, 0},
        {"continue after a game over",
         114,
         0,
         0,
         {take(1141, 3)},
         then({"itemsdata"}, kSaveQuestsAndRecord),
         1141,
         -3},
        {"golf start",
         102,
         0,
         0,
         {take(1005, 1)},
         then({"itemsdata", "objecteffect"}, kSaveQuestsAndRecord),
         1005,
         -1},
        {"golf continue", 103, 0, 0, {take(1141, 1)}, {"itemsdata"}, 1141, -1},
    };
    for (const ItemJobCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = held(c.item);
        data()->SpendItem = c.spendItem;
        data()->SpendCount = c.spendCount;
        data()->NetItems = c.netItems;
        // Emptied first so that a filled map after job 102 can only come from that job's own
        // "objecteffect" request.
        data()->GolfRewards.clear();
        EXPECT_EQ(runJob(c.code), c.methods);
        EXPECT_EQ(reports, (std::vector<std::string>{"post:50"}));
        EXPECT_EQ(held(c.item), before + c.change);
        if (c.code == 102) {
            EXPECT_FALSE(data()->GolfRewards.empty()) << "the golf rewards were read";
        }
    }
}

// ---- The run result ------------------------------------------------------------------------------

TEST_F(PlayJobsTest, RunResultRecordsTheFishCreditsTheGoldAndAddsTheScoreToTheRankTotal) {
    // Two fish records on the server, as the first login makes them.
    data()->FishRecord[1001] = tagNewScore{-1, 1001};
    // An index of -1 marks a record the server has not stored yet. The script below inserts both
    // records and reads them back, which replaces the -1 with a positive index.
    data()->FishRecord[1002] = tagNewScore{-1, 1002};
    script({[](CNetworkLayer& l) {
                l.SetInsertNewScore();
                l.Send_ObjectDatas(data()->AuthID, l.FishObjectList, 1);
            },
            [](CNetworkLayer& l) { l.Send_ObjectInfo(data()->AuthID, 1, 101, ""); }});
    ASSERT_GT(data()->FishRecord[1001].idx, 0);

    tagFishData big;
    big.code = 1001;
    // The record keeps sizes as whole tenths, so 30.5 is expected back as 305. The second catch,
    // 12.0, is smaller and must not replace it.
    big.size = 30.5f;
    tagFishData small = big;
    small.size = 12.0f;
    data()->RunCatch = {{1, big}, {2, small}};
    setValue(data()->RunScore, 120);
    setValue(data()->RunGold, 300);
    const int gold = held(1001);
    const int record = data()->RecordGold;

    // The order carries meaning: the player's rank total is asked for with "ranksinfo" before
    // "ranksdata" writes the new one, because the request sends a total and not the score of the
    // run.
    EXPECT_EQ(runJob(113), then({"objectdata", "itemsdata", "ranksinfo", "ranksdata"}, kSaveQuestsAndRecord));
    EXPECT_EQ(reports, (std::vector<std::string>{"post:50"}));
    EXPECT_EQ(requests("objectdata").front().rows.size(), 2u) << "the record of fish 1001, once a fish";
    EXPECT_EQ(itemRows(), (std::vector<std::pair<int, long>>{{1001, 300}}));
    EXPECT_EQ(std::stoi(requests("ranksdata").front().rows.at(0).at("rankpoint")), 120);
    EXPECT_EQ(held(1001), gold + 300);
    // The gold goes onto the record with the run result itself, before the player confirms or
    // doubles. The closing jobs adjust it from there.
    EXPECT_EQ(data()->RecordGold, record + 300);
    EXPECT_EQ(serverRecordGold(), record + 300);

    // On the server: the fish record counted both fish and kept the larger size.
    data()->FishRecord[1001].totalcount = 0;
    script({[](CNetworkLayer& l) { l.Send_ObjectInfo(data()->AuthID, 1, 101, ""); }});
    // The local count was set to 0 just before the read, so the 2 comes from the server.
    EXPECT_EQ(data()->FishRecord[1001].totalcount, 2);
    EXPECT_EQ(data()->FishRecord[1001].size, 305);
    EXPECT_EQ(data()->FishRecord[1002].totalcount, 0);

    // A run without a catch skips the fish rows; its score adds to the player's total.
    data()->RunCatch.clear();
    setValue(data()->RunScore, 80);
    setValue(data()->RunGold, 0);
    // A run gold of 0 still makes its "itemsdata" request; just the fish rows drop out.
    EXPECT_EQ(runJob(113), then({"itemsdata", "ranksinfo", "ranksdata"}, kSaveQuestsAndRecord));
    // 120 from the first run plus 80 from this one.
    EXPECT_EQ(std::stoi(requests("ranksdata").front().rows.at(0).at("rankpoint")), 200);
    script({[](CNetworkLayer& l) { l.Send_RankInfo(data()->AuthID, 2, 5, 0, 1); }});
    EXPECT_EQ(data()->MyRank[0].score, 200);
}

// Every way a run can end: the gold record grows by exactly the gold the player keeps, once.
struct GoldPath {
    const char* name;
    bool golf;
    int closing;  // 119 confirmed, 121 double-up won, 120 double-up lost
    int runGold;
    // The run result has already credited the run's gold, so a win adds the difference: with 800
    // and a stake of 3200 the closing job credits 2400 and the player keeps 3200. A loss takes the
    // 800 back and leaves 0.
    int stake;  // what a won double-up is worth in all
    int kept;
    std::vector<std::string> closingReports;
};

TEST_F(PlayJobsTest, TheGoldRecordFollowsTheGoldKeptOnEveryPath) {
    const GoldPath paths[] = {
        {"run, result confirmed", false, 119, 800, 0, 800, {"post:50"}},
        {"run, double-up won", false, 121, 800, 3200, 3200, {"post:50"}},
        {"run, double-up lost", false, 120, 800, 0, 0, {"post:1"}},
        {"golf, result confirmed", true, 119, 500, 0, 500, {"post:50"}},
        {"golf, double-up won", true, 121, 500, 2000, 2000, {"post:50"}},
        {"golf, double-up lost", true, 120, 500, 0, 0, {"post:1"}},
    };
    for (const GoldPath& p : paths) {
        SCOPED_TRACE(p.name);
        const int gold = held(1001);
        const int record = data()->RecordGold;
        const int golfReward = held(1141);
        setValue(data()->RunGold, p.runGold);
        setValue(data()->DoubleStake, p.stake);
        data()->RunCatch.clear();
        if (p.golf) {
            // Hole 4 is the last one, where job 105 credits the course gold next to the hole's
            // reward. On an earlier hole the golf paths would have no gold to confirm or double.
            data()->GolfHole = 4;
            data()->GolfRewardItem = 1141;
            data()->GolfRewardCount = 2;
            runJob(105);
        } else {
            runJob(113);
        }
        // Belongs to the run or golf job and has to be read before the closing job replaces it.
        EXPECT_EQ(reports, (std::vector<std::string>{"post:50"}));
        const Methods closing = runJob(p.closing);
        EXPECT_EQ(reports, p.closingReports);
        if (p.closing == 121) {
            EXPECT_EQ(closing, then({"itemsdata"}, kSaveQuestsAndRecord));
            EXPECT_EQ(itemRows(), (std::vector<std::pair<int, long>>{{1001, p.stake - p.runGold}}));
        } else if (p.closing == 120) {
            // One object write where the other endings make two, in line with a loss counting
            // nothing for the quests.
            EXPECT_EQ(closing, (Methods{"itemsdata", "objectdata"}));
            EXPECT_EQ(itemRows(), (std::vector<std::pair<int, long>>{{1001, -p.runGold}}));
        } else {
            EXPECT_EQ(closing, kSaveQuestsAndRecord) << "confirming credits nothing";
        }
        EXPECT_EQ(held(1001), gold + p.kept);
        EXPECT_EQ(data()->RecordGold, record + p.kept);
        EXPECT_EQ(serverRecordGold(), record + p.kept);
        if (p.golf) {
            EXPECT_EQ(held(1141), golfReward + 2);
        }
    }
}

// The closing jobs count the quest gold, not the run result. Confirming adds the run's 800, while
// a win adds the full stake of 3200 and not the 2400 it credits, so the progress stands at 4000
// and a loss leaves it there.
TEST_F(PlayJobsTest, ConfirmingAndWinningCountTheGoldForTheQuests) {
    setValue(data()->RunGold, 800);
    setValue(data()->DoubleStake, 3200);
    runJob(119);
    EXPECT_EQ(questProgress(kGoldQuest), 800);
    runJob(121);
    EXPECT_EQ(questProgress(kGoldQuest), 800 + 3200);
    runJob(120);
    EXPECT_EQ(questProgress(kGoldQuest), 800 + 3200) << "a loss counts nothing";
}

// ---- The wheels --------------------------------------------------------------------------------

TEST_F(PlayJobsTest, TheBoxPrizeWheelLoadsTheBoxAndCreditsNothing) {
    data()->BoxKey = "BarS";
    data()->BoxDrawCount = 1;
    // Set to 1 beforehand so that the 0 checked below shows job 21 setting the mode itself.
    data()->BoxReplyMode = 1;
    const int gold = held(1001);
    EXPECT_EQ(runJob(21), (Methods{"randomboxresult"}));
    EXPECT_EQ(reports, (std::vector<std::string>{"post:50"}));
    // Category "1" loads the wheel without drawing; the draw in job 22 sends "0".
    EXPECT_EQ(requests("randomboxresult").front().params.at("category"), "1");
    EXPECT_EQ(data()->BoxReplyMode, 0);
    EXPECT_EQ(data()->WheelSlotCount, 5);
    // A slot holds the item and its count, numbered from 0, so this is the last of the five. Its
    // 4000 gold is on show but not credited, as the unchanged gold below confirms.
    EXPECT_EQ(data()->WheelSlots[4][0], 1001);
    EXPECT_EQ(data()->WheelSlots[4][1], 4000);
    EXPECT_EQ(held(1001), gold);
}

struct WheelCase {
    const char* box;
    int slot;  // the server's draw
    Methods methods;
    int prizeItem;
    int prizeCount;
    int costItem;
    // The BarN draw first adds one 1004 and then spends it, +1 - 1 = 0. The roulette draw adds
    // nothing, so one 1039 is gone: -1.
    int costChange;  // of the cost item, the added ticket included
};

TEST_F(PlayJobsTest, TheDrawAddsATicketUnlessItIsThePremiumWheel) {
    const WheelCase cases[] = {
        {"BarN", 4, then({"itemsdata", "randomboxresult", "objectdata", "itemsinfo"}, {"objectdata"}), 1001,
         1000, 1004, 0},
        {"roulette", 5, {"randomboxresult", "objectdata", "itemsinfo", "objectdata"}, 1010, 10, 1039, -1},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.box);
        // Fixes the server's draw in advance, so that the prize is known: slot 4 of BarN is 1000
        // gold.
        control().scriptBox(c.box, {c.slot});
        data()->BoxKey = c.box;
        data()->BoxDrawCount = 1;
        const int prize = held(c.prizeItem);
        const int cost = held(c.costItem);
        const int record = data()->RecordGold;
        const int spins = questProgress(kBoxQuest);
        EXPECT_EQ(runJob(22), c.methods);
        EXPECT_EQ(reports, (std::vector<std::string>{"post:50"}));
        EXPECT_EQ(requests("randomboxresult").front().params.at("category"), "0");
        ASSERT_EQ(data()->DrawnPrizes.size(), 1u);
        EXPECT_EQ(data()->DrawnPrizes[0].itemid, c.prizeItem);
        EXPECT_EQ(data()->DrawnPrizes[0].itemcount, c.prizeCount);
        // Looks at the local count before held() refreshes it, so it proves that the job's own
        // "itemsinfo" brought the prize in.
        EXPECT_EQ(data()->GetHoldItem(c.prizeItem), prize + c.prizeCount) << "the inventory was read after";
        EXPECT_EQ(held(c.prizeItem), prize + c.prizeCount);
        EXPECT_EQ(held(c.costItem), cost + c.costChange);
        EXPECT_EQ(questProgress(kBoxQuest), spins + 1);
        // The gold record moves for a gold prize alone: +1000 for BarN, +0 for the roulette item
        // 1010.
        EXPECT_EQ(data()->RecordGold, record + (c.prizeItem == 1001 ? c.prizeCount : 0));
    }
}

// ---- Golf ----------------------------------------------------------------------------------------

struct GolfItemCase {
    int zone, bigTarget, noWind;
    std::vector<std::pair<int, long>> rows;
};

TEST_F(PlayJobsTest, GolfItemsUsedAreTakenInOneListAndCounted) {
    const GolfItemCase cases[] = {
        {0, 0, 0, {}},
        {1, 0, 1, {{1138, -1}, {1140, -1}}},
        {1, 1, 1, {{1138, -1}, {1139, -1}, {1140, -1}}},
    };
    for (const GolfItemCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.zone << c.bigTarget << c.noWind);
        data()->GolfItemZone = c.zone;
        data()->GolfItemBigTarget = c.bigTarget;
        data()->GolfItemNoWind = c.noWind;
        const Tally before = tally();
        const std::map<int, int> heldBefore = {{1138, held(1138)}, {1139, held(1139)}, {1140, held(1140)}};
        const int used = static_cast<int>(c.rows.size());
        // With no item used, the "itemsdata" request is left out but the object write is still
        // made.
        EXPECT_EQ(runJob(104), (used ? Methods{"itemsdata", "objectdata"} : Methods{"objectdata"}));
        EXPECT_EQ(reports, (std::vector<std::string>{"post:50"}));
        EXPECT_EQ(itemRows(), c.rows);
        // The fishery record and the golf quest both rise by the number of items used, so three
        // items in one round add 3 to each; the other fields must stay put.
        EXPECT_EQ(tally(), plus(before, {0, used, 0, 0, used}));
        for (const auto& [id, count] : c.rows) EXPECT_EQ(held(id), heldBefore.at(id) - 1) << id;
    }
}

struct GolfHoleCase {
    const char* name;
    int hole;
    // Both 0 and -9999 stand for a hole without a reward and put no row in the request.
    int rewardItem;
    int rewardCount;
    std::vector<std::pair<int, long>> rows;
    int recorded;
};

TEST_F(PlayJobsTest, AGolfHoleCreditsItsRewardAndTheLastHoleTheCourseGold) {
    const GolfHoleCase cases[] = {
        {"hole 2", 2, 1141, 3, {{1141, 3}}, 0},
        {"last hole", 4, 1141, 3, {{1141, 3}, {1001, 500}}, 500},
        {"hole 2 without a reward row", 2, -9999, -9999, {}, 0},
        {"last hole without a reward row", 4, 0, 0, {{1001, 500}}, 500},
    };
    for (const GolfHoleCase& c : cases) {
        SCOPED_TRACE(c.name);
        data()->GolfHole = c.hole;
        data()->GolfRewardItem = c.rewardItem;
        data()->GolfRewardCount = c.rewardCount;
        // Set for hole 2 as well, so those cases show that the course gold waits for the last
        // hole.
        setValue(data()->RunGold, 500);
        const int gold = held(1001);
        const int record = data()->RecordGold;
        const Methods methods = runJob(105);
        // Three object writes follow the optional item request. The first is "basicdata", checked
        // by name below; the other two are the usual pair of saves.
        EXPECT_EQ(methods, then(c.rows.empty() ? Methods{} : Methods{"itemsdata"},
                                then({"objectdata"}, kSaveQuestsAndRecord)));
        EXPECT_EQ(reports, (std::vector<std::string>{"post:50"}));
        EXPECT_EQ(itemRows(), c.rows);
        EXPECT_EQ(requests("objectdata").front().rows.at(0).at("OBJECT_NAME"), "basicdata");
        EXPECT_EQ(held(1001), gold + (c.hole == 4 ? 500 : 0));
        EXPECT_EQ(data()->RecordGold, record + c.recorded);
    }
}

// ---- Refusals and repeats ------------------------------------------------------------------------

struct RefusalCase {
    const char* name;
    int code;
    const char* refused;
    std::function<void()> setup;
    // Ends with the refused request, since nothing may follow it. In the golf case the refusal
    // hits the second request, so the item credit before it has already gone through.
    Methods methods;
};

TEST_F(PlayJobsTest, ARefusalEndsTheJobAndTheOpenerOnlyHearsItIsOver) {
    const RefusalCase cases[] = {
        {"mode entry",
         110,
         "itemsdata",
         [] { data()->SpendItem = 1005, data()->SpendCount = 1; },
         {"itemsdata"}},
        {"run result", 113, "itemsdata", [] { data()->RunCatch.clear(); }, {"itemsdata"}},
        {"double-up lost", 120, "itemsdata", [] {}, {"itemsdata"}},
        {"double-up won", 121, "itemsdata", [] {}, {"itemsdata"}},
        {"premium draw", 22, "randomboxresult", [] { data()->BoxKey = "roulette"; }, {"randomboxresult"}},
        {"golf hole",
         105,
         "objectdata",
         [] { data()->GolfHole = 1, data()->GolfRewardItem = 1141; },
         {"itemsdata", "objectdata"}},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        setValue(data()->RunGold, 100);
        setValue(data()->DoubleStake, 400);
        data()->BoxDrawCount = 1;
        data()->GolfRewardCount = 1;
        // Runs after the shared values are set, so a case can add to them or replace them.
        c.setup();
        const int tickets = held(1005);
        const int record = data()->RecordGold;
        server::FaultRule rule;
        rule.method = c.refused;
        rule.code = 10015;
        control().addFault(rule);
        int boxes = 0;
        EXPECT_EQ(runJob(c.code, &boxes), c.methods);
        EXPECT_EQ(boxes, 1);
        EXPECT_EQ(reports, (std::vector<std::string>{"post:1"}));
        // The error fields have to be checked before held(): it runs a job of its own, after which
        // script() expects NetErr to be 0 again.
        EXPECT_EQ(data()->NetErr, 1);
        EXPECT_EQ(data()->NetErrCode, 10015);
        EXPECT_EQ(held(1005), tickets);
        if (c.code == 120 || c.code == 121) {
            EXPECT_EQ(data()->RecordGold, record) << "nothing was credited";
        }
        // The server outlives the case, so a rule left behind could hit the next one.
        control().clearFaults();
    }
}

// The two faults recover differently. After a time-out the player closes one error box and the
// request is sent again; after an expired login the job logs in by itself, shows no box and
// repeats the request.
enum class Fault { TimeOut, Expired };

struct RepeatCase {
    const char* name;
    int code;
    const char* method;
    Fault fault;
    std::function<void()> setup;
    // Works from a run gold of 300 and a stake of 1200. A win puts 1200 - 300 = 900 on the gold
    // record but counts the whole 1200 for the gold quest; a loss takes 300 off the record and
    // counts nothing.
    Tally change;
    int goldChange;  // of the gold on the server
};

TEST_F(PlayJobsTest, ARepeatedRequestChangesNothingTwice) {
    auto golfItems = [] {
        data()->GolfItemZone = 1;
        data()->GolfItemBigTarget = 0;
        data()->GolfItemNoWind = 0;
    };
    const RepeatCase cases[] = {
        {"run result gold, time-out", 113, "itemsdata", Fault::TimeOut, [] {}, {300, 0, 0, 0, 0}, 300},
        {"run result gold, login expired", 113, "itemsdata", Fault::Expired, [] {}, {300, 0, 0, 0, 0}, 300},
        {"confirmed result quests, time-out", 119, "objectdata", Fault::TimeOut, [] {}, {0, 0, 300, 0, 0}, 0},
        {"double-up won quests, login expired",
         121,
         "objectdata",
         Fault::Expired,
         [] {},
         {900, 0, 1200, 0, 0},
         900},
        {"double-up lost stake, time-out", 120, "itemsdata", Fault::TimeOut, [] {}, {-300, 0, 0, 0, 0}, -300},
        {"golf items, time-out", 104, "itemsdata", Fault::TimeOut, golfItems, {0, 1, 0, 0, 1}, 0},
        {"golf items, login expired", 104, "itemsdata", Fault::Expired, golfItems, {0, 1, 0, 0, 1}, 0},
        {"last golf hole, time-out",
         105,
         "itemsdata",
         Fault::TimeOut,
         [] { data()->GolfHole = 4, data()->GolfRewardItem = 0; },
         {300, 0, 0, 0, 0},
         300},
        {"draw, login expired",
         22,
         "randomboxresult",
         Fault::Expired,
         [] { data()->BoxKey = "BarN"; },
         {100, 0, 0, 1, 0},
         100},
    };
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE(c.name);
        data()->RunCatch.clear();
        setValue(data()->RunGold, 300);
        setValue(data()->DoubleStake, 1200);
        data()->BoxDrawCount = 1;
        c.setup();
        // Slot 0 of BarN is worth 100 gold, the amount the draw case expects on both the record
        // and the server.
        if (c.code == 22) control().scriptBox("BarN", {0});
        const Tally before = tally();
        const int gold = held(1001);
        server::FaultRule rule;
        rule.method = c.method;
        if (c.fault == Fault::TimeOut) {
            // Lost on its way in: the server never applies it and the client hears nothing.
            rule.code = 10015;
            rule.drop = true;
        } else {
            rule.code = 10003;
            rule.endSession = true;
        }
        control().addFault(rule);
        int boxes = 0;
        const Methods methods = runJob(c.code, &boxes);
        EXPECT_EQ(boxes, c.fault == Fault::TimeOut ? 1 : 0);
        EXPECT_EQ(reports, (std::vector<std::string>{c.code == 120 ? "post:1" : "post:50"}));
        EXPECT_EQ(data()->NetErr, 0);
        EXPECT_GE(std::count(methods.begin(), methods.end(), std::string(c.method)), 2) << "sent again";
        if (c.fault == Fault::Expired) {
            // The log was cleared when the job was opened, so the login made in SetUp is not part
            // of this count.
            EXPECT_EQ(std::count(methods.begin(), methods.end(), std::string("login")), 1)
                << "logged in again";
        }
        // Compares the whole state, so a step applied twice shows up: the run result would leave
        // 600 more on the gold record instead of 300.
        EXPECT_EQ(tally(), plus(before, c.change));
        EXPECT_EQ(held(1001), gold + c.goldChange);
        control().clearFaults();
    }
}

}  // namespace
}  // namespace network_test
