// The aquarium, catch-keeping and inventory jobs against the local server: each job's requests in
// order (who sent them, their item and object rows), what it leaves in the game state and on the
// server, its end report; the shared stock taking only what was granted and never going below 0;
// a refusal ending a job; a retry that changes nothing twice.

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/CBasicUtil.h"
#include "network/NetworkJobs.h"
#include "platform/WallClock.h"
#include "tests/network/NetworkFixture.h"

namespace network_test {
namespace {

CGlobalData& g() {
    return *CGlobalData::get_Instance();
}

// Counters and prices of type _ENUMBER are read through the game's Encrypt object, so tests
// compare the number it gives back and not the cell itself.
int value(const _ENUMBER& cell) {
    return g().Encrypt->GetValue(&cell);
}

void setValue(_ENUMBER& cell, int v) {
    g().Encrypt->SetValue(&cell, v);
}

constexpr char kRef1[] = "g0000000077";  // the player's recommender
constexpr char kRef2[] = "g0000000078";  // his recommender

// The quest objects as every "quests" step writes them.
const std::string kQuests = "objectdata 3:Quest 3:DayQuestResult 3:WeekQuestResult";
// The ten tank objects.
const std::string kTanks =
    "objectdata 3:aqua1 3:aqua2 3:aqua3 3:aqua4 3:aqua5 3:aqua6 3:aqua7 3:aqua8 3:aqua9 3:aqua10";

// Grade 3 and size 20.0 are enough for the jobs here; a fish-net record of such a fish holds its
// size as 200. The server index keeps its default until keep() or a job creates the row.
tagFishData fish(int code, int tank, int sale, int exp = 5) {
    tagFishData f;
    f.code = code;
    f.grade = 3;
    f.aquaidx = tank;
    f.size = 20.0f;
    setValue(f.salevalue, sale);
    setValue(f.expvalue, exp);
    return f;
}

// The catch a result popup shows: sale value 70, 3 points.
void setCatch(int code, float size = 12.34f) {
    // The sale value 70 is what a sold catch pays in item 1001, seen as the row "1:1001:70".
    g().CatchFish = fish(code, 0, 70);
    // Records hold ten times the size with the rest cut off: 12.34 becomes 123, which beats a
    // record of 120 but not one of 130.
    g().CatchFish.size = size;
    // The 3 points reach the server as the row "1:1061:3".
    g().CatchPoint = 3;
}

// Runs one network job at a time and compares what it sent with what it left behind. Setup and
// checks go through a separate helper layer opened by direct(); startJob() closes that layer,
// empties the request log and opens the job. Since held(), stock() and friendCredits() send
// requests of their own, a test has to call trace() before them, or their requests would appear in
// the job's trace.
class AquaInvenJobsTest : public NetworkFixture {
protected:
    void SetUp() override {
        // The base class must come first: the server and the temporary directory used below belong
        // to it.
        NetworkFixture::SetUp();
        // The shared stock: 2 of item 1085 (the gift of catch 9055), none of 1106 (catch 9078).
        const std::string json = std::string(R"({"accounts": [
            {"admin": true, "nickname": "admin", "items": [{"id": 1085, "count": 2}, {"id": 1014, "count": 50},
                {"id": 1106, "count": 0}, {"id": 1107, "count": 9}, {"id": 1041, "count": 7}]},
            {"loginId": ")") + kPlayerId +
                                 R"(", "nickname": "Marlo", "items": [{"id": 1002, "count": 40},
                {"id": 1010, "count": 30}, {"id": 1003, "count": 2}, {"id": 1040, "count": 6}]},
            {"loginId": ")" + kRef1 +
                                 R"(", "nickname": "Ref1", "objects": [{"type": 54, "name": "recommend",
                "data": {"00_UserID": ")" +
                                 kRef2 + R"(", "00_NickName": "Ref2", "00_Count": "0",
                    "00_1TierCash": "0", "00_1TierCashPer": "0", "00_1TierGift": "0", "00_1TierGiftPer": "0",
                    "00_2TierCount": "0", "00_2TierCash": "0", "00_2TierCashPer": "0", "00_2TierGift": "0",
                    "00_2TierGiftPer": "0"}}]},
            {"loginId": ")" + kRef2 +
                                 R"(", "nickname": "Ref2"}]})";
        // The small counts matter to the tests: the player's 40 of item 1002 and 6 of item 1040
        // are spent down to 0 by some of them. Ref1's stored object names Ref2, which gives the
        // two-step chain for the referral payments; Ref2 has no such object and neither
        // recommender starts with items.
        writeTempFile("accounts/accounts.json", json);
        std::string error;
        ASSERT_TRUE(m_server->loadFixtures(tempDir() + "/accounts", error)) << error;

        // Fixes the game's date at 20 May 2024, from which the 20240520 in the expected results
        // comes. The device time is read at the same moment, so that the two stamps belong
        // together.
        g().ServerTimeMs = CBasicUtil::GetConvertTime("2024-05-20 09:30:00.000");
        g().DeviceTimeMs = platform::WallClock::nowMs();
        g().NickName = "Marlo";
        g().DayQuestDate = 20240520;
        g().WeekQuestDate = 20240520;
        // The admin logs in first so that the player's login is the last one, and the later
        // requests made with AuthID are his.
        direct([](CNetworkLayer& l) { l.Send_AdminLogin(kAdminId); });
        direct([](CNetworkLayer& l) { l.Send_Login(kPlayerId); });
        // The saved objects' indexes, so that the jobs' replace rows find them.
        for (int type : {1, 6, 7, 9, 10, 11, 13, 34, 35, 38, 54, 55})
            direct([type](CNetworkLayer& l) { l.Send_ObjectInfo(g().AuthID, 1, type, ""); });
        // "Quest" is the one fixed object that the game creates itself (at the first start-up).
        direct([](CNetworkLayer& l) {
            l.SaveObjectData(3);
            l.Send_ObjectData(g().AuthID, l.SaveSlots[3], 1);
        });
        // Fills the held counts in the game state, which GetHoldItem() answers from.
        direct([](CNetworkLayer& l) { l.Send_ItemsInfo(g().AuthID, 0, 0); });
        // Learns the account numbers now, because startJob() empties the log these logins stand
        // in.
        noteLogins();
    }

    // One request outside a job, from a layer without a job (code 121 has no body here).
    void direct(const std::function<void(CNetworkLayer&)>& send) {
        // The helper layer is opened at the first use and kept for the following requests;
        // closeDirect() clears the pointer, so the next call after a job opens a new one.
        if (!m_direct) {
            open(121);
            m_direct = layer;
        }
        // An error or a stop left by an earlier job would otherwise end the wait below at once or
        // hold the request back.
        g().NetErr = 0;
        m_direct->StopFlag = 0;
        const int step = g().NetStep;
        send(*m_direct);
        // A completed request moves NetStep on by two, one for the sending and one for the reply,
        // so step + 2 means that the answer has been taken in. An error ends the wait early and is
        // caught by the next line.
        ASSERT_TRUE(runUntil([step] { return g().NetStep == step + 2 || g().NetErr == 1; }, 3));
        // A failed ASSERT leaves this helper alone, not the test that called it: the caller runs
        // on with the old game state, and the failure is reported here.
        ASSERT_EQ(g().NetErr, 0);
    }
    // Does nothing when no helper layer is open, so startJob() can call it without asking. The
    // fixture's layer pointer is cleared too, because open() had set it to this same layer.
    void closeDirect() {
        if (!m_direct) return;
        m_direct->removeFromParent(true);
        m_direct = nullptr;
        layer = nullptr;
    }

    // Runs the job of `code` from the test opener until its layer has gone.
    void runJob(int code, int openerId = kOpenerId) {
        // The late-reply tests delay dozens of requests in one job, hence the high limit of 120. A
        // job that stops at an error box needs startJob() instead, since the box has to be closed
        // before the layer goes.
        startJob(code, openerId);
        ASSERT_TRUE(runUntil([this] { return layerGone(); }, 120));
    }
    void startJob(int code, int openerId = kOpenerId) {
        closeDirect();
        // Has to come before the log is cleared: logins made through direct() since the last job
        // are known from the log alone, and trace() would show their accounts as "?".
        noteLogins();
        control().requestLog().clear();
        opener->posts.clear();
        opener->netEnds = 0;
        // The body is chosen before the layer opens, from the same table row that the code names.
        CNetworkLayer::SetJob(code, JobRowOf(code)->body);
        open(code, openerId);
    }

    // The requests since the job started, one line each: the account (left out for the player's
    // own), the method and what matters of it.
    std::vector<std::string> trace() {
        // The job's own logins are learnt before its requests are translated, so an account first
        // met in this job, such as a recommender's, already has its name.
        noteLogins();
        std::vector<std::string> lines;
        for (const server::RequestLogEntry& e : control().requestLog().entries()) {
            auto param = [&e](const char* key) {
                // A missing parameter gives an empty text, so the line shows a gap instead of the
                // test stopping.
                auto found = e.params.find(key);
                return found == e.params.end() ? std::string() : found->second;
            };
            auto field = [](const server::Attributes& row, const char* key) {
                auto found = row.find(key);
                return found == row.end() ? std::string() : found->second;
            };
            std::string line;
            const std::string who = m_names.count(e.account) ? m_names[e.account] : "?";
            // Login lines get no account in front, as they already name the login id. Another
            // account's request reads, for example, "admin itemsdata 2:1085:1".
            if (e.method != "login" && who != kPlayerId) line = who + " ";
            line += e.method;
            if (e.method == "login") {
                line += " " + param("loginid");
            } else if (e.method == "itemsdata") {
                // Rows sent together stay on one line, each as operator:item:count. Operator 1
                // adds and 2 takes, so "itemsdata 2:1040:4" takes four of item 1040. Splitting a
                // request in two therefore changes the trace even if the totals agree.
                for (const server::Attributes& row : e.rows)
                    line += " " + field(row, "operator") + ":" + field(row, "itemid") + ":" +
                            field(row, "itemcount");
            } else if (e.method == "objectdata") {
                // A delete row names its object only by its index.
                for (const server::Attributes& row : e.rows) {
                    std::string name = field(row, "OBJECT_NAME");
                    // The index is looked up among the fish that keep() created. A row deleted
                    // under an index not noted there shows an empty name, as "2:".
                    if (name.empty()) name = m_rowNames[field(row, "IDX")];
                    line += " " + field(row, "operator") + ":" + name;
                }
            } else if (e.method == "ranksdata") {
                // The points are the category's new total, not the gain: a second gift worth 30
                // points shows "1:60".
                for (const server::Attributes& row : e.rows)
                    line += " " + field(row, "ranktype") + ":" + field(row, "rankpoint");
            } else if (e.method == "ranksinfo") {
                line += " " + param("type");
            } else if (e.method == "objectinfo" || e.method == "objecteffect") {
                line += " " + param("value");
            }
            lines.push_back(line);
        }
        return lines;
    }
    // The object data text of the last row of that name the job wrote.
    std::string written(const std::string& name) {
        // Later rows overwrite earlier ones. The text stays empty when the job wrote no such
        // object, so a search in it finds nothing and the check fails.
        std::string text;
        for (const server::RequestLogEntry& e : requests("objectdata"))
            for (const server::Attributes& row : e.rows)
                if (row.count("OBJECT_NAME") && row.at("OBJECT_NAME") == name) text = row.at("OBJECT_DATA");
        return text;
    }

    // Counts as the server holds them now: the player's (the game state is refreshed) and the stock.
    int held(int id) {
        // Reading from the server replaces the counts in the game state, including those a test
        // set with SetHoldItem(). The request uses the player's AuthID, so his login has to be the
        // current one.
        direct([](CNetworkLayer& l) { l.Send_ItemsInfo(g().AuthID, 0, 0); });
        return g().GetHoldItem(id);
    }
    // Changes to the admin account to read the shared stock and then logs the player in again,
    // because the next request is expected to be his. The result comes from the game's copy, which
    // the middle request has just refreshed.
    int stock(int id) {
        direct([](CNetworkLayer& l) { l.Send_AdminLogin(kAdminId); });
        direct([](CNetworkLayer& l) { l.Send_AdminItemsInfo(g().AdminAuthID, 0, 0); });
        direct([](CNetworkLayer& l) { l.Send_Login(kPlayerId); });
        return *g().GetAdminStock(id);
    }
    // Works as stock() does, with a friend's login. It overwrites the friend values in the game
    // state, so checks on what a job left there belong before it.
    int friendCredits(const std::string& loginId) {
        direct([loginId](CNetworkLayer& l) { l.Send_FriendLogin(loginId); });
        direct([](CNetworkLayer& l) { l.Send_FriendItemsInfo(g().FriendAuthID, 0, 0); });
        direct([](CNetworkLayer& l) { l.Send_Login(kPlayerId); });
        return value(g().FriendCredit);
    }

    // Every reply comes a few ticks late: the jobs wait on their odd steps.
    void lateReplies() {
        server::FaultRule slow;
        // The delay stays in force until clearFaults(), and would also slow the requests of held()
        // and the other helpers; the tests clear it straight after the job.
        slow.calls = server::FaultRule::Calls::Always;
        slow.delayMs = 250;
        control().addFault(slow);
    }

    // Login ids by account, learnt from the logins seen.
    void noteLogins() {
        // The map grows over the whole test and is not emptied with the log. Entries with account
        // 0 are passed over, since they name no account to remember.
        for (const server::RequestLogEntry& e : requests("login")) {
            auto id = e.params.find("loginid");
            if (id != e.params.end() && e.account != 0)
                m_names[e.account] = id->second == kAdminId ? "admin" : id->second;
        }
    }

    // A kept fish created on the server, as the aquarium holds it.
    void keep(tagFishData& f) {
        // Overwrites AquaFishWork on its way. A test that needs that field for its job must set it
        // after this call, not before.
        direct([&f](CNetworkLayer& l) {
            l.FishSource = 1;
            g().AquaFishWork = f;
            l.Send_FishObjectData(g().AuthID, l.SetFishData(f), 1);
        });
        // The reply puts the new row's index into the work copy; carrying it back to the caller's
        // fish lets a job later replace or delete that row. The index is also noted for trace(),
        // because delete rows carry no name.
        f.idx = g().AquaFishWork.idx;
        m_rowNames[std::to_string(f.idx)] = std::to_string(f.code);
    }
    // The fish record of a code, created on the server.
    void record(const tagNewScore& r) {
        // The record is stored locally with index -1 and gets its real index from the create
        // reply. Without a positive one the job's replace row would have no row to find, which the
        // last line guards.
        g().FishRecord[r.code] = r;
        g().FishRecord[r.code].idx = -1;
        direct([](CNetworkLayer& l) {
            l.SetInsertNewScore();
            l.Send_ObjectData2(g().AuthID, 1);
        });
        ASSERT_GT(g().FishRecord[r.code].idx, 0);
    }
    // Sets a held count on the server by adding or taking the difference.
    void hold(int id, int count) {
        // Items move by differences here: from 0 to 110 adds 110, from 110 back to 0 takes 110,
        // and an equal count sends nothing. The closing check reads the server again, so the game
        // state agrees as well.
        const int now = held(id);
        if (count != now)
            direct([id, count, now](CNetworkLayer& l) {
                const int op = count > now ? 1 : 2;
                l.Send_ItemsData(g().AuthID,
                                 {tagItemList{op, 1, id, 0, count > now ? count - now : now - count}});
            });
        ASSERT_EQ(held(id), count);
    }

    // Null while a job runs; otherwise the layer that direct() sends from.
    engine::Retained<CNetworkLayer> m_direct;
    // Survives the clearing of the log, so an account that logged in before the job is still known
    // by name in its trace.
    std::map<int64_t, std::string> m_names;
    std::map<std::string, std::string> m_rowNames;  // by index
};

// ---- Jobs whose requests follow one shape --------------------------------------------------------

struct JobCase {
    const char* name;
    int code;
    // Runs just before the job, on top of whatever the cases before it left in the game and on the
    // server.
    std::function<void()> prepare;
    std::vector<std::string> requests;
    // The single report the opener must hear, either "netend" or "post:" with a number.
    std::string report;
};

TEST_F(AquaInvenJobsTest, EachJobMakesItsRequestsInOrderAndReportsItsEnd) {
    // The cases share one server, so their order and amounts count. The 40 of item 1002 pay for
    // tank 3 (15) and tank 8 (25) and end at 0; the 6 of item 1040 go as 4 to the sale and 2 to
    // the upgrade. One more purchase would be refused, since the server does not give more than is
    // held.
    const std::vector<JobCase> cases = {
        {"inventory effects", 28, [] {}, {"objecteffect 28"}, "post:50"},
        {"ticket use",
         27,
         [] {},
         {"itemsdata 2:1003:1", "objectdata 3:basicdata", kQuests, "objectdata 3:record"},
         "post:50"},
        {"inventory sale",
         53,
         [] {
             // The taking goes out before the gain, in two requests. If the server refuses the
             // first, the 600 of item 1001 are not asked for.
             g().InvenSelItem = 1040;
             g().InvenTakeCount = 4;
             g().InvenGainItem = 1001;
             setValue(g().InvenGainCount, 600);
         },
         {"itemsdata 2:1040:4", "itemsdata 1:1001:600"},
         "netend"},
        {"upgrade stock",
         64,
         [] {},
         {"login admin-account", "admin itemsinfo", "login g0123456789"},
         "netend"},
        {"upgrade",
         63,
         [] {
             // The gained items come out of the shared stock as well, which needs the admin's
             // login between the gain and the return to the player's.
             g().InvenSelItem = 1040;
             g().InvenTakeCount = 2;
             g().InvenGainItem = 1041;
             setValue(g().InvenGainCount, 3);
         },
         {"itemsdata 2:1040:2", "itemsdata 1:1041:3", "login admin-account", "admin itemsdata 2:1041:3",
          "login g0123456789"},
         "netend"},
        {"tank purchase, tank 3",
         31,
         [] { g().AquaSel = 3; },
         {"objectdata 3:AquaOpen", "itemsdata 2:1002:15", "objectdata 3:record"},
         "netend"},
        {"tank purchase, tank 8",
         31,
         [] { g().AquaSel = 8; },
         {"objectdata 3:AquaOpen", "itemsdata 2:1002:25", "objectdata 3:record"},
         "netend"},
        {"feeding one fish",
         35,
         [this] {
             // The work copy is set after keep(), so that it carries the index of the server row
             // which the job then replaces. The feed count of 3 comes back as the food taken,
             // "2:1010:3".
             tagFishData f = fish(1003, 0, 80);
             keep(f);
             g().AquaFishWork = f;
             g().FeedCount = 3;
         },
         {"objectdata 3:1003", "itemsdata 2:1010:3", kQuests, "objectdata 3:record"},
         "netend"},
        {"selling one kept fish with its bonus",
         32,
         [this] {
             tagFishData f = fish(1003, 0, 80);
             keep(f);
             g().AquaFishWork = f;
             // The two extra cells are an item and its count: one of item 1113 is paid in the same
             // request as the price of 80.
             setValue(g().AquaFishWork.extra1, 1113);
             setValue(g().AquaFishWork.extra2, 1);
         },
         {"objectdata 3:Cats", "itemsdata 1:1001:80 1:1113:1", "objectdata 2:1003", kQuests},
         "netend"},
        {"level-up reward below the bait maximum",
         34,
         [] {
             // With 5 held and a maximum of 39, the item row carries the full 39 under operator 0,
             // not the missing 34. The next case starts at 39 and sends no item row.
             g().MyCats->lv = 30;
             g().MyCats->shrimpMax = 39;
             g().SetHoldItem(2001, 5);
         },
         {"itemsdata 0:2001:39", "objectdata 3:Cats", "objectdata 3:MapOpen", kQuests, "objectdata 3:trap",
          "objectdata 3:basicdata"},
         "post:1"},
        {"level-up reward with the bait full",
         34,
         [] { g().SetHoldItem(2001, 39); },
         {"objectdata 3:Cats", "objectdata 3:MapOpen", kQuests, "objectdata 3:trap",
          "objectdata 3:basicdata"},
         "post:1"},
        {"trap fishing at level 30, slot 2 open",
         26,
         [] {
             // Slots 1 and 2 are already open and level 30 also opens the third, so the trap
             // object is written at the end.
             g().FishingKind = 4;
             g().MyCats->lv = 30;
             for (tagTrap& t : g().Traps) t = tagTrap{};
             g().Traps[0].Open = 1;
             g().Traps[1] = tagTrap{1, 2, 1, 1700000000};
         },
         {kQuests, "objectdata 3:record", "objecteffect 29", "objectdata 3:trap"},
         "post:50"},
        {"trap fishing at level 5, elsewhere",
         26,
         [] {
             // At level 5 no slot opens, although they all start closed, and the trap object is
             // left out.
             g().FishingKind = 1;
             g().MyCats->lv = 5;
             for (tagTrap& t : g().Traps) t = tagTrap{};
         },
         {kQuests, "objectdata 3:record"},
         "post:50"},
        {"aquarium save",
         59,
         [this] {
             // The ten tank objects go out whatever the tanks hold; the fish follow in a second
             // request.
             g().AquaSel = 0;
             g().AquaFish[0] = {fish(1003, 0, 80)};
             keep(g().AquaFish[0].front());
         },
         {kTanks, "objectdata 3:1003"},
         "netend"},
        {"aquarium save, every fish full",
         59,
         [this] {
             g().AquaFish[0] = {fish(1003, 0, 80)};
             keep(g().AquaFish[0].front());
             // A food value of 10 counts as full. No fish is left to write, so the second request
             // is dropped altogether, not sent without rows.
             setValue(g().AquaFish[0].front().food, 10);
         },
         {kTanks},
         "netend"},
        {"selling a whole tank",
         66,
         [this] {
             // The price is the sum prepared in SellGold, 80 + 90 = 170, and the second fish's
             // bonus adds five of item 1011. Both fish are deleted in one request, after the
             // payment.
             g().AquaSel = 1;
             g().AquaFish[1] = {fish(1003, 1, 80), fish(1004, 1, 90)};
             for (tagFishData& f : g().AquaFish[1]) keep(f);
             setValue(g().AquaFish[1].back().extra1, 1011);
             setValue(g().AquaFish[1].back().extra2, 5);
             setValue(g().SellGold, 170);
         },
         {"objectdata 3:Cats", kQuests, "itemsdata 1:1001:170 1:1011:5", "objectdata 2:1003 2:1004"},
         "netend"},
    };
    for (const JobCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        runJob(c.code);
        // The whole list is compared, so an extra or misplaced request fails as well as a missing
        // one.
        EXPECT_EQ(trace(), c.requests);
        EXPECT_EQ(opener->reports(), std::vector<std::string>{c.report});
        EXPECT_EQ(g().NetErr, 0);
    }
}

TEST_F(AquaInvenJobsTest, ItemJobsLeaveTheCountsOnTheServer) {
    g().AquaSel = 3;
    // Tank 3 costs 15 of item 1002: 40 - 15 leaves 25.
    runJob(31);
    EXPECT_EQ(held(1002), 25);

    g().InvenSelItem = 1040;
    g().InvenTakeCount = 4;
    g().InvenGainItem = 1001;
    setValue(g().InvenGainCount, 600);
    // The fixture gives the player no item 1001, so the sale is measured against the count read
    // just before it.
    const int gold = held(1001);
    runJob(53);
    EXPECT_EQ(held(1040), 2);
    EXPECT_EQ(held(1001), gold + 600);

    // The upgrade's items leave the shared stock, and the stock it reads is the game's afterwards.
    g().InvenSelItem = 1040;
    // The sale left 2 of the 6, and the upgrade takes exactly these.
    g().InvenTakeCount = 2;
    g().InvenGainItem = 1041;
    setValue(g().InvenGainCount, 3);
    runJob(63);
    EXPECT_EQ(held(1041), 3);
    // 7 in the stock less the 3 gained leaves 4. The game's copy is then set to 0, so that the 4
    // after job 64 can have come from the server alone.
    EXPECT_EQ(stock(1041), 4);
    *g().GetAdminStock(1041) = 0;
    runJob(64);
    EXPECT_EQ(*g().GetAdminStock(1041), 4);
    // Zero means that the job handed the session back to the player after its admin login.
    EXPECT_EQ(g().LoginKind, 0);
}

TEST_F(AquaInvenJobsTest, TrapSlotsOpenByLevel) {
    for (tagTrap& t : g().Traps) t = tagTrap{};
    // The array counts from 0 and the stored text from 1: Traps[1] is "02_" in the object and
    // Traps[2] is "03_".
    g().Traps[0].Open = 1;
    // A trap of kind 2 already at work in the second slot; its kind and start time show whether a
    // job resets an open slot.
    g().Traps[1] = tagTrap{1, 2, 1, 1700000000};
    g().MyCats->lv = 30;
    runJob(26);
    // Trap fishing opens only what is closed; the level-up sets every slot of the level again.
    EXPECT_EQ(g().Traps[1].Kind, 2);
    EXPECT_EQ(g().Traps[2].Open, 1);
    EXPECT_EQ(g().Traps[3].Open, 0);
    // Both texts must be present in the object that was sent, so the running trap was written back
    // unchanged beside the newly opened slot.
    EXPECT_NE(written("trap").find("02_Kind=2"), std::string::npos) << written("trap");
    EXPECT_NE(written("trap").find("03_Open=1"), std::string::npos);
    g().SetHoldItem(2001, 100);
    runJob(34);
    EXPECT_EQ(g().Traps[1].Open, 1);
    EXPECT_EQ(g().Traps[1].Kind, 0);
    EXPECT_EQ(g().Traps[1].StartTime, 0);
    EXPECT_EQ(g().Traps[2].Open, 1);
    EXPECT_EQ(g().Traps[3].Open, 0);
}

// ---- Catch keeping and selling ------------------------------------------------------------------

TEST_F(AquaInvenJobsTest, KeepingACatchCreatesTheFishAndCountsTheTouches) {
    setCatch(1003);
    g().NewScoreOn = 1;
    // The values after the code are size, date and catch count; the level follows them. This
    // existing record of size 120 is below the catch's 123.
    record(tagNewScore{0, 1003, 120, 20240101, 4, 0, 0, 0});
    // The reward for an advertisement, two of item 1011, travels in the same item request as the
    // catch's points.
    g().AdRewardItem = 1011;
    g().AdRewardCount = 2;
    g().RunTouchOn = 1;
    g().RunTouchCount = 7;
    g().RunTouchKind = 0;
    g().RankShow = 1;
    g().TouchDayDate = 20240519;  // yesterday: the daily counters start again after this run
    for (_ENUMBER& c : g().TouchCounters) setValue(c, 100);
    // Read before the job, because the rank row carries the new total (touch + 7) while the item
    // row carries the gain of 7.
    const int touch = held(7);
    runJob(29);
    EXPECT_EQ(trace(), (std::vector<std::string>{
                           "objectdata 3:1003", "itemsdata 1:1061:3 1:1011:2", "objectdata 1:1003",
                           "ranksdata 6:" + std::to_string(touch + 7), "itemsdata 1:7:7",
                           "objectdata 3:TouchObject", kQuests, "objectdata 3:record"}));
    EXPECT_EQ(opener->reports(), std::vector<std::string>{"netend"});
    EXPECT_GT(g().CatchFish.idx, 0);  // the kept fish's row on the server
    EXPECT_EQ(held(7), touch + 7);
    // 100 + 7. The total and the lucky counter keep growing across the day's change, while the
    // daily one goes back to 0 and does not keep the 7.
    EXPECT_EQ(value(g().TouchCounters[0]), 107);
    EXPECT_EQ(value(g().TouchCounters[1]), 107);  // lucky
    EXPECT_EQ(value(g().TouchCounters[6]), 0);    // daily lucky, a new day
    EXPECT_EQ(value(g().TouchCounters[3]), 100);  // pull
    EXPECT_EQ(g().TouchDayDate, 20240520);
    // The mark is cleared once the touches are booked, so a second job in the same run would not
    // book them again.
    EXPECT_EQ(g().RunTouchOn, 0);

    // The fish-net detail hears "50".
    runJob(29, 52);
    EXPECT_EQ(opener->reports(), std::vector<std::string>{"post:50"});
}

TEST_F(AquaInvenJobsTest, SellingACatchPaysAndKeepsABiggerOneAsTheRecord) {
    struct Case {
        int recordSize;
        bool newRecord;
    };
    // The catch measures 123 in record units, so the two records lie on either side of it: 120 is
    // beaten, 130 stands.
    for (const Case& c : {Case{120, true}, Case{130, false}}) {
        SCOPED_TRACE(c.recordSize);
        setCatch(1003, 12.34f);
        g().RunTouchOn = 0;
        // The last three values are not 0, so that the reset of the level by a new record can be
        // seen.
        record(tagNewScore{0, 1003, c.recordSize, 20240101, 4, 2, 3, 4});
        const int gold = held(1001);
        runJob(30);
        std::vector<std::string> expected = {"itemsdata 1:1061:3 1:1001:70", "objectdata 3:Cats", kQuests,
                                             "objectdata 3:record"};
        // The record is written right after the payment; with a smaller catch this one request is
        // absent and the others keep their order.
        if (c.newRecord) expected.insert(expected.begin() + 1, "objectdata 3:1003");
        EXPECT_EQ(trace(), expected);
        const tagNewScore& r = g().FishRecord[1003];
        EXPECT_EQ(r.size, c.newRecord ? 123 : c.recordSize);
        EXPECT_EQ(r.regtime, c.newRecord ? 20240520 : 20240101);
        // The catch count goes up together with the new size; a smaller catch leaves the stored
        // record as it was.
        EXPECT_EQ(r.totalcount, c.newRecord ? 5 : 4);
        EXPECT_EQ(r.lv, c.newRecord ? 0 : 2);
        EXPECT_EQ(held(1001), gold + 70);
    }
}

// A fish-net result with every tank full: nothing is kept, everything is sold.
TEST_F(AquaInvenJobsTest, AFishnetResultWithFullTanksSellsEverything) {
    for (int tank = 0; tank < 10; ++tank) g().AquaOpen[tank] = tank < 2 ? 1 : 0;
    g().CatchKeepList.clear();
    // The lists are keyed from 1. Both fish have size 200 in record units: above the 100 stored
    // for 1003, below the 300 stored for 1004. Both records are sent all the same.
    g().CatchSellList = {{1, fish(1003, 0, 40)}, {2, fish(1004, 0, 60)}};
    g().CatchSpecialList.clear();
    record(tagNewScore{0, 1003, 100, 20240101, 1, 0, 0, 0});
    record(tagNewScore{0, 1004, 300, 20240101, 1, 0, 0, 0});
    // The points of a fish-net run are multiplied by the number of catches: 2 x 2 gives the row
    // "1:1061:4".
    g().CatchPoint = 2;
    g().RunCatchCount = 2;
    // The total of the sell list, 40 + 60; the item request pays this one sum, not a row for each
    // fish.
    setValue(g().SellGold, 100);
    setValue(g().SellGp, 0);
    g().RunTouchOn = 0;
    const int gold = held(1001);
    runJob(73);
    EXPECT_EQ(trace(), (std::vector<std::string>{"objectdata 3:Cats", kQuests,
                                                 "itemsdata 1:1061:4 1:1001:100", "objectdata 3:1003 3:1004",
                                                 "objectdata 3:record", "login g0123456789"}));
    EXPECT_EQ(opener->reports(), std::vector<std::string>{"post:50"});
    EXPECT_EQ(held(1001), gold + 100);
    EXPECT_EQ(g().FishRecord[1003].size, 200);
    EXPECT_EQ(g().FishRecord[1003].totalcount, 2);

    // With room, the kept fish are created.
    g().CatchKeepList = {{1, fish(1005, 1, 30)}};
    g().CatchSellList.clear();
    // With nothing sold, the row for item 1001 is left out and the points go alone.
    setValue(g().SellGold, 0);
    runJob(73);
    EXPECT_EQ(trace(), (std::vector<std::string>{"objectdata 3:Cats", kQuests, "itemsdata 1:1061:4",
                                                 "objectdata 3:1005", "objectdata 1:1", "objectdata 3:record",
                                                 "login g0123456789"}));
    // The job wrote the new row's index back into the list entry, so later requests can name the
    // fish.
    EXPECT_GT(g().CatchKeepList[1].idx, 0);
}

// ---- Specials and the shared stock --------------------------------------------------------------

// A catch with a special item: granted, taken from the shared stock (which stops at 0), ranked.
TEST_F(AquaInvenJobsTest, ASpecialCatchTakesFromTheStockOnlyWhatItGranted) {
    struct Case {
        const char* name;
        int code;
        int heldBefore;
        std::vector<std::string> requests;
        int stockAfter;  // of the special item
        int heldAfter;
    };
    g().GPValues[1085].code = 1085;
    setValue(g().GPValues[1085].gpvalue, 30);  // 3000 x 100 per cent: 30 rank points
    // The cases build on one another: three gifts in a row raise the held count 0, 1, 2, 3 and the
    // rank points 30, 60, 90, while the stock of 2 goes to 1, 0 and stays there. Moving a case
    // changes the numbers of those after it.
    const std::vector<Case> cases = {
        {"a gift, in stock",
         9055,
         0,
         {"objectdata 3:Cats", "itemsdata 1:1061:3 1:1085:1", "login admin-account",
          "admin itemsdata 2:1085:1", "login g0123456789", "ranksinfo 1", "ranksdata 1:30", kQuests,
          "login g0123456789"},
         1,
         1},
        {"a gift, the stock emptied on the way",
         9055,
         1,
         {"objectdata 3:Cats", "itemsdata 1:1061:3 1:1085:1", "login admin-account",
          "admin itemsdata 2:1085:1", "login g0123456789", "ranksinfo 1", "ranksdata 1:60", kQuests,
          "login g0123456789"},
         0,
         2},
        {"the stock at 0 stays at 0",
         9055,
         2,
         {"objectdata 3:Cats", "itemsdata 1:1061:3 1:1085:1", "login admin-account",
          "admin itemsdata 2:1085:1", "login g0123456789", "ranksinfo 1", "ranksdata 1:90", kQuests,
          "login g0123456789"},
         0,
         3},
        {"a limited item held 110 times: not granted, not taken, still ranked",
         9012,
         110,
         {"objectdata 3:Cats", "ranksinfo 2", "ranksdata 2:10", kQuests, "login g0123456789"},
         50,
         110},
        {"a rank-3 catch",
         9077,
         0,
         {"objectdata 3:Cats", "itemsdata 1:1061:3 1:1107:1", "login admin-account",
          "admin itemsdata 2:1107:1", "login g0123456789", "ranksinfo 3", "ranksdata 3:40", kQuests,
          "login g0123456789"},
         8,
         1},
    };
    g().Recommend.userid = "null";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCatch(c.code);
        // The catch code is turned into the item it gives, 9055 into 1085 for example; the stock
        // and the held count are kept under the item.
        const int special = g().GetSpecialItemID(c.code);
        // The smaller counts are simply what the previous case left. At 110 the item is no longer
        // granted, and then the whole item request falls away, the 3 points with it, as does the
        // admin's part.
        if (c.heldBefore >= 110) hold(special, c.heldBefore);
        // With no GP to pay, the job ends without the row for item 4001 and without the point
        // list.
        setValue(g().SellGp, 0);
        g().RunTouchOn = 0;
        runJob(33);
        // Compared before stock() and held() below, which log in and add lines to the same log.
        EXPECT_EQ(trace(), c.requests);
        EXPECT_EQ(opener->reports(), std::vector<std::string>{"netend"});
        EXPECT_EQ(g().NetErr, 0);
        EXPECT_EQ(g().LoginKind, 0);
        EXPECT_EQ(stock(special), c.stockAfter);
        EXPECT_EQ(held(special), c.heldAfter);
    }
}

// A rank-2 catch whose rank write is asked again under a new login: its quest counts the catch once.
TEST_F(AquaInvenJobsTest, ACatchsRankAskedAgainCountsItsQuestOnce) {
    g().Recommend.userid = "null";
    tagQuestData rankTwo;
    // One unfinished quest whose progress starts at 0. The target of 5 keeps a single count from
    // completing it, so the progress can be read afterwards.
    rankTwo.idx = 1;
    rankTwo.kind = 10;
    rankTwo.targetcount = 5;
    g().QuestData[0] = {{1, rankTwo}};
    setCatch(9012);
    setValue(g().SellGp, 0);
    g().RunTouchOn = 0;
    // The first rank write is answered with code 10003 and the session is ended, which makes the
    // job log in again and repeat the step.
    server::FaultRule expired;
    expired.method = "ranksdata";
    expired.code = 10003;
    expired.endSession = true;
    control().addFault(expired);
    runJob(33);
    const std::vector<std::string> lines = trace();
    // True for lines that begin with a rank write to category 2; the points behind it do not
    // matter here.
    const auto ranks = [](const std::string& line) { return line.rfind("ranksdata 2:", 0) == 0; };
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), ranks), 2);
    // Two writes went out, yet the quest moved by 1: the local count belongs to the step, not to
    // the sending.
    EXPECT_EQ(g().QuestData[0][1].progress, 1);
    EXPECT_EQ(g().NetErr, 0);
}

// A gift catch pays the two referral tiers on the recommenders' accounts, then the player's GP.
TEST_F(AquaInvenJobsTest, AGiftCatchPaysBothReferralTiersAndEndsOnTheOwnAccount) {
    g().GPValues[1085].code = 1085;
    setValue(g().GPValues[1085].gpvalue, 10);  // V = 1000
    g().Recommend.userid = kRef1;
    // The number of referred players sets the first tier's share: these 120 bring 5 per cent, an
    // empty list brings 2.
    for (int i = 0; i < 120; ++i)
        g().Recommend.Users["u" + std::to_string(i)].userid = "u" + std::to_string(i);
    setCatch(9055);
    // The fish's own GP and the run's sum are separate values. The sum is paid as item 4001, the
    // fish's value goes into the point list.
    setValue(g().CatchFish.gp, 4);
    setValue(g().SellGp, 4);
    g().GetPointList.clear();
    const int gp = held(4001);
    lateReplies();
    runJob(33);
    // Ends the delay before the checks, which send requests themselves.
    control().clearFaults();
    const std::vector<std::string> expected = {
        "objectdata 3:Cats", "itemsdata 1:1061:3 1:1085:1", "login admin-account", "admin itemsdata 2:1085:1",
        "login g0123456789", "ranksinfo 1", "ranksdata 1:10", kQuests,
        // Tier one: 5 % of 1000 for 120 referred players; tier two: half of that.
        "login g0000000077", "g0000000077 objectinfo 54", "g0000000077 objectdata 3:recommend",
        "g0000000077 itemsinfo", "g0000000077 itemsdata 1:4000:50", "login g0000000078",
        "g0000000078 objectinfo 54", "g0000000078 objectdata 3:recommend", "g0000000078 itemsinfo",
        "g0000000078 itemsdata 1:4000:25", "login g0123456789", "itemsdata 1:4001:4",
        "objectdata 3:GetPointList"};
    EXPECT_EQ(trace(), expected);
    EXPECT_EQ(opener->reports(), std::vector<std::string>{"netend"});
    EXPECT_EQ(g().LoginKind, 0);
    // Neither recommender had credits before, so the balance is exactly the share paid by this
    // job.
    EXPECT_EQ(friendCredits(kRef1), 50);
    EXPECT_EQ(friendCredits(kRef2), 25);
    EXPECT_EQ(held(4001), gp + 4);
    // The log gets one entry, which names the catch's code 9055 and not the item 1085.
    ASSERT_EQ(g().GetPointList.size(), 1u);
    EXPECT_EQ(g().GetPointList[0].kind, 9055);
    EXPECT_EQ(g().GetPointList[0].amount, 4);
    // The recommender's record names the player with the gift and his share.
    const tagRecommend& tier1 = g().FriendWork[1].Recommend;  // the last read: tier two's
    // The record holds the gift's full value, 1000, next to the 25 that this recommender received
    // of it.
    EXPECT_EQ(value(tier1.Tier2Gift), 1000);
    EXPECT_EQ(value(tier1.Tier2GiftPer), 25);
}

TEST_F(AquaInvenJobsTest, AFishnetResultWithSpecialsTakesOnlyTheGrantedStockItems) {
    struct Case {
        const char* name;
        std::vector<int> codes;
        // The held count of item 1014, the special of catch 9012; at 110 it is not granted.
        int held1014;
        std::vector<std::string> requests;
    };
    // Rank points add up over the cases: 9012 brings 10 and 9078 brings 50, which gives 60 in the
    // first case and 70 when 9012 comes again in the third. The item that was not granted is
    // missing from both the gain and the admin's request but is still ranked.
    const std::vector<Case> cases = {
        {"rank catches, one a limited item held 110 times",
         {9012, 9078, 9077},
         110,
         {"objectdata 3:Cats", kQuests, "itemsdata 1:1061:0", "itemsdata 1:1106:1 1:1107:1",
          "login admin-account", "admin itemsdata 2:1106:1 2:1107:1", "login g0123456789", "ranksinfo 2",
          "ranksdata 2:60", "ranksinfo 3", "ranksdata 3:40", "objectdata 3:record", "login g0123456789"}},
        {"specials that the stock does not give: no admin phase",
         {9006, 9007},
         0,
         {"objectdata 3:Cats", kQuests, "itemsdata 1:1061:0", "itemsdata 1:2002:1 1:2003:1",
          "objectdata 3:record", "login g0123456789"}},
        {"only a capped special: nothing granted, nothing taken",
         {9012},
         110,
         {"objectdata 3:Cats", kQuests, "itemsdata 1:1061:0", "ranksinfo 2", "ranksdata 2:70",
          "objectdata 3:record", "login g0123456789"}},
    };
    g().Recommend.userid = "";
    g().CatchKeepList.clear();
    g().CatchSellList.clear();
    // With no points, no gold and no GP, the item request still goes out as "1061:0", and what
    // else the trace shows comes from the specials.
    g().CatchPoint = 0;
    setValue(g().SellGold, 0);
    setValue(g().SellGp, 0);
    g().RunTouchOn = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g().CatchSpecialList.clear();
        int key = 1;
        // Keys follow the order of the codes, which is also the order of the item rows expected
        // above.
        for (int code : c.codes) g().CatchSpecialList[key++] = fish(code, 0, 0);
        hold(1014, c.held1014);
        // The stock is read before the job and not in the trace check, because stock() logs in
        // three times in all its steps and startJob() then clears those lines.
        const int stock1106 = stock(1106);
        const int stock1107 = stock(1107);
        const int stock1014 = stock(1014);
        runJob(73);
        EXPECT_EQ(trace(), c.requests);
        EXPECT_EQ(opener->reports(), std::vector<std::string>{"post:50"});
        EXPECT_EQ(g().LoginKind, 0);
        // The case with three codes is the one that takes from the stock, and there just item 1107
        // goes down by one.
        const bool takes = c.codes.size() == 3;
        EXPECT_EQ(stock(1014), stock1014);
        EXPECT_EQ(stock(1106), stock1106);  // 0 stays 0
        EXPECT_EQ(stock(1107), takes ? stock1107 - 1 : stock1107);
    }
}

// A fish-net result with a gift among its specials: the gift's value goes to rank category 1 and
// to both referral tiers, and each fish's GP is logged.
TEST_F(AquaInvenJobsTest, AFishnetResultWithAGiftPaysTheReferralTiersAndTheGp) {
    g().GPValues[1085].code = 1085;
    setValue(g().GPValues[1085].gpvalue, 10);  // V = 1000
    g().Recommend.userid = kRef1;
    g().Recommend.Users.clear();  // 2 % for the first tier
    g().CatchKeepList.clear();
    g().CatchSellList.clear();
    g().CatchSpecialList = {{1, fish(9055, 0, 0)}, {2, fish(9013, 0, 0)}};
    // The second special has no GP, so the point list ends with a single entry although two fish
    // were caught.
    setValue(g().CatchSpecialList[1].gp, 3);
    g().CatchPoint = 1;
    // 1 point x 2 catches gives "1:1061:2".
    g().RunCatchCount = 2;
    setValue(g().SellGold, 0);
    setValue(g().SellGp, 3);
    g().RunTouchOn = 0;
    g().GetPointList.clear();
    lateReplies();
    runJob(73);
    control().clearFaults();
    // The recommenders are paid after the player's own records are written. The first tier gets 2
    // per cent of 1000, the second half of that: 20 and 10. The player's login has to come back
    // before his GP and his point list can be saved.
    EXPECT_EQ(trace(), (std::vector<std::string>{"objectdata 3:Cats",
                                                 kQuests,
                                                 "itemsdata 1:1061:2",
                                                 "itemsdata 1:1085:1 1:1017:1",
                                                 "login admin-account",
                                                 "admin itemsdata 2:1085:1 2:1017:1",
                                                 "login g0123456789",
                                                 "ranksinfo 3",
                                                 "ranksdata 3:10",
                                                 "ranksinfo 1",
                                                 "ranksdata 1:10",
                                                 "objectdata 3:record",
                                                 "login g0000000077",
                                                 "g0000000077 objectinfo 54",
                                                 "g0000000077 objectdata 3:recommend",
                                                 "g0000000077 itemsinfo",
                                                 "g0000000077 itemsdata 1:4000:20",
                                                 "login g0000000078",
                                                 "g0000000078 objectinfo 54",
                                                 "g0000000078 objectdata 3:recommend",
                                                 "g0000000078 itemsinfo",
                                                 "g0000000078 itemsdata 1:4000:10",
                                                 "login g0123456789",
                                                 "itemsdata 1:4001:3",
                                                 "objectdata 3:GetPointList"}));
    EXPECT_EQ(opener->reports(), std::vector<std::string>{"post:50"});
    EXPECT_EQ(g().LoginKind, 0);
    ASSERT_EQ(g().GetPointList.size(), 1u);
    EXPECT_EQ(g().GetPointList[0].kind, 9055);
    EXPECT_EQ(g().GetPointList[0].amount, 3);
    EXPECT_EQ(friendCredits(kRef1), 20);
    EXPECT_EQ(friendCredits(kRef2), 10);
}

// The run's touches go to the counters of its kind; the touch rank and item 7 on the server only
// while the touch ranking shows.
TEST_F(AquaInvenJobsTest, TouchesGoToTheCountersOfTheirKind) {
    struct Case {
        int code;
        int kind;
        int fishingKind;
        int rankShow;
        std::vector<int> raised;  // TouchCounters cells that gain the run's 5 touches
    };
    // Cell 0 counts touches of both kinds. The others come in pairs, one lasting and one daily: 1
    // with 6, 3 with 8 and 4 with 9. A lucky fish-net run away from ground 6 raises the total
    // alone.
    const std::vector<Case> cases = {
        {29, 0, 1, 1, {0, 1, 6}},  // lucky
        {29, 1, 1, 1, {0, 3, 8}},  // pull
        {30, 1, 1, 0, {0, 3, 8}},
        {73, 0, 6, 1, {0, 4, 9}},  // a fish-net run's lucky touches count as big hits on ground 6
        {73, 0, 1, 1, {0}},
        {73, 1, 1, 0, {0, 3, 8}},
    };
    g().CatchKeepList.clear();
    g().CatchSellList.clear();
    g().CatchSpecialList.clear();
    g().Recommend.userid = "";
    setValue(g().SellGp, 0);
    g().NewScoreOn = 0;
    // Set to the current day, so the daily cells are not put back to 0 after the run and show
    // their gain.
    g().TouchDayDate = 20240520;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " kind " + std::to_string(c.kind) + " ground " +
                     std::to_string(c.fishingKind));
        setCatch(1003, 1.0f);
        for (_ENUMBER& cell : g().TouchCounters) setValue(cell, 0);
        // Set anew for each case, since the job before it cleared the mark.
        g().RunTouchOn = 1;
        g().RunTouchCount = 5;
        g().RunTouchKind = c.kind;
        g().FishingKind = static_cast<short>(c.fishingKind);
        g().RankShow = c.rankShow;
        const int touch = held(7);
        runJob(c.code);
        // Goes through the cells one by one, so a touch booked under a wrong kind fails too.
        for (int k = 0; k < 13; ++k) {
            const bool raised = std::find(c.raised.begin(), c.raised.end(), k) != c.raised.end();
            EXPECT_EQ(value(g().TouchCounters[k]), raised ? 5 : 0) << "cell " << k;
        }
        // Taken before held() below adds its own request to the log.
        const std::vector<std::string> sent = trace();
        auto has = [&sent](const std::string& line) {
            return std::find(sent.begin(), sent.end(), line) != sent.end();
        };
        EXPECT_TRUE(has("objectdata 3:TouchObject"));
        EXPECT_EQ(has("ranksdata 6:" + std::to_string(touch + 5)), c.rankShow == 1);
        EXPECT_EQ(has("itemsdata 1:7:5"), c.rankShow == 1);
        EXPECT_EQ(held(7), c.rankShow == 1 ? touch + 5 : touch);
        EXPECT_EQ(g().RunTouchOn, 0);
    }
}

// ---- The aquarium's daily clear-out ------------------------------------------------------------

TEST_F(AquaInvenJobsTest, AquariumEntrySellsEveryKeptFishOnceADay) {
    // Tanks 0 to 2 are owned. Tank 1 stays empty and brings no delete request.
    for (int tank = 0; tank < 10; ++tank) g().AquaOpen[tank] = tank < 3 ? 1 : 0;
    // Kept fish created on the server first, so that their rows can be deleted.
    g().AquaFish[0] = {fish(1003, 0, 40, 6), fish(1004, 0, 60, 4)};
    // The owned tanks add up to 40 + 60 + 100 = 200 gold and 6 + 4 + 10 = 20 experience.
    g().AquaFish[2] = {fish(1005, 2, 100, 10)};
    g().AquaFish[5] = {fish(1006, 5, 999)};  // a tank not owned: neither paid nor deleted
    setValue(g().AquaFish[2].front().extra1, 1012);
    setValue(g().AquaFish[2].front().extra2, 5);
    // The fish of the tank not owned is created as well; its missing delete row then means that
    // the job passed it over, not that it had no row.
    for (std::list<tagFishData>& tank : g().AquaFish)
        for (tagFishData& f : tank) keep(f);
    g().MyCats->lv = 1;
    g().MyCats->exp = 0;
    g().RecordGold = 10;
    const std::int64_t now = CBasicUtil().GetNowSecondTime();
    // One second more than a day (86400) ago, so the clear-out is just due.
    g().AquaResetTime = static_cast<int>(now - 86401);
    const int gold = held(1001);
    lateReplies();
    runJob(58);
    control().clearFaults();
    // The bonus is paid in one request with the gold, and each owned tank that held fish gets its
    // own delete request.
    EXPECT_EQ(trace(), (std::vector<std::string>{"objectdata 3:Cats", "itemsdata 1:1001:200 1:1012:5",
                                                 "objectdata 2:1003 2:1004", "objectdata 2:1005",
                                                 "objectinfo 13", kQuests, "objectdata 3:basicdata"}));
    EXPECT_EQ(opener->reports(), std::vector<std::string>{"netend"});
    EXPECT_EQ(g().AquaResetNoti, 1);
    EXPECT_GE(g().AquaResetTime, now);
    EXPECT_EQ(value(g().SellGold), 200);
    EXPECT_EQ(value(g().SellExp), 20);
    // 10 from before and the 200 just earned; the second visit below leaves it there.
    EXPECT_EQ(g().RecordGold, 210);
    EXPECT_EQ(g().MyCats->exp, 20);
    // The local list of tank 5 is emptied too, although its fish was neither paid for nor deleted
    // on the server.
    for (const std::list<tagFishData>& tank : g().AquaFish) EXPECT_TRUE(tank.empty());
    EXPECT_EQ(held(1001), gold + 200);

    // Within the day: straight to the tank objects.
    runJob(58);
    EXPECT_EQ(trace(), (std::vector<std::string>{"objectinfo 13", kQuests, "objectdata 3:basicdata"}));
    EXPECT_EQ(g().AquaResetNoti, 0);
    EXPECT_EQ(g().RecordGold, 210);
}

// Past January 2038 the clear-out's time still holds: once a day, not at every visit.
TEST_F(AquaInvenJobsTest, TheDailyClearOutKeepsItsDayPast2038) {
    // In seconds since 1970 this date lies above 2147483647, the largest value of a signed 32-bit
    // number. A reset time cut to that width would look long past, and the clear-out would run
    // again at the second visit.
    g().ServerTimeMs = CBasicUtil::GetConvertTime("2039-03-01 10:00:00.000");
    g().DeviceTimeMs = platform::WallClock::nowMs();
    g().AquaResetTime = CBasicUtil().GetNowSecondTime() - 86401;
    runJob(58);
    EXPECT_EQ(g().AquaResetNoti, 1);
    // One hour on, well inside the day that the first visit began.
    g().ServerTimeMs += 3600 * 1000;
    runJob(58);
    EXPECT_EQ(g().AquaResetNoti, 0);
    EXPECT_EQ(trace(), (std::vector<std::string>{"objectinfo 13", kQuests, "objectdata 3:basicdata"}));
}

TEST_F(AquaInvenJobsTest, FeedingAllTakesTheFoodUsed) {
    g().AquaSel = 0;
    g().AquaFish[0] = {fish(1003, 0, 100), fish(1004, 0, 100)};
    for (tagFishData& f : g().AquaFish[0]) keep(f);
    // The food of 5 goes to the first fish, which can take it all (0 to 5 of 10). Nothing is left
    // for the second, which stays at 8, but both fish are written.
    setValue(g().AquaFish[0].back().food, 8);
    setValue(g().AllFeedCount, 5);
    const int food = held(1010);
    runJob(65);
    EXPECT_EQ(trace(), (std::vector<std::string>{"objectdata 3:1003 3:1004", kQuests, "itemsdata 2:1010:5",
                                                 "objectdata 3:record"}));
    EXPECT_EQ(value(g().AquaFish[0].front().food), 5);
    EXPECT_EQ(value(g().AquaFish[0].back().food), 8);
    EXPECT_EQ(held(1010), food - 5);
}

// ---- Errors --------------------------------------------------------------------------------------

// A refused request ends the job: the opener hears only that it is over, and nothing after it is
// sent.
TEST_F(AquaInvenJobsTest, ARefusalEndsTheJob) {
    g().InvenSelItem = 1040;
    g().InvenTakeCount = 99;  // more than held: the server refuses
    g().InvenGainItem = 1001;
    setValue(g().InvenGainCount, 600);
    // Not runJob(): the job waits at its error box until the test closes it.
    startJob(53);
    ASSERT_TRUE(runUntil([this] { return errorBox() != nullptr; }, 5));
    EXPECT_EQ(g().NetErrCode, 10015);
    closeErrorBox();
    ASSERT_TRUE(runUntil([this] { return layerGone(); }, 5));
    EXPECT_EQ(trace(), std::vector<std::string>{"itemsdata 2:1040:99"});
    // A sale that succeeds reports "netend"; the refused one sends "post:1" instead, and the gain
    // of 600 was not requested.
    EXPECT_EQ(opener->reports(), std::vector<std::string>{"post:1"});
    EXPECT_EQ(opener->netEnds, 0);
}

// A send that fails (an expired login, or a reply that never comes) is sent again, but the step's
// local changes are made once.
TEST_F(AquaInvenJobsTest, ARetryChangesNothingTwice) {
    struct Case {
        const char* name;
        int code;
        const char* method;  // the nth request of it fails
        int nth;
        std::function<void()> prepare;
        std::function<void()> check;
    };
    // Each case runs twice, once for each kind of failure, so its prepare function sets start
    // values outright and does not build on the last run. Cases with an empty check rely on the
    // comparison of the two requests at the end.
    const std::vector<Case> cases = {
        {"a bigger catch's record", 30, "objectdata", 1,
         [this] {
             setCatch(1003, 12.34f);
             g().RunTouchOn = 0;
             record(tagNewScore{0, 1003, 120, 20240101, 4, 0, 0, 0});
         },
         [] {
             // 5 and not 6: the count of 4 was raised once although the record was sent twice.
             EXPECT_EQ(g().FishRecord[1003].totalcount, 5);
             EXPECT_EQ(g().FishRecord[1003].size, 123);
         }},
        {"the touch counts", 29, "ranksdata", 1,
         [] {
             setCatch(1003);
             g().NewScoreOn = 0;
             g().RunTouchOn = 1;
             g().RunTouchCount = 4;
             g().RunTouchKind = 1;
             g().RankShow = 1;
             for (_ENUMBER& c : g().TouchCounters) setValue(c, 0);
             g().TouchDayDate = 20240520;
         },
         [] {
             EXPECT_EQ(value(g().TouchCounters[0]), 4);
             EXPECT_EQ(value(g().TouchCounters[3]), 4);
             EXPECT_EQ(value(g().TouchCounters[8]), 4);
         }},
        {"feeding a whole tank", 65, "objectdata", 1,
         [this] {
             g().AquaSel = 0;
             g().AquaFish[0] = {fish(1003, 0, 100)};
             keep(g().AquaFish[0].front());
             setValue(g().AllFeedCount, 3);
         },
         [] {
             // The food used is not given out a second time: 3 stays 3, and the amount left to
             // feed is 0.
             EXPECT_EQ(value(g().AquaFish[0].front().food), 3);
             EXPECT_EQ(value(g().AllFeedCount), 0);
         }},
        {"a trap slot opened", 26, "objectdata", 3,
         [] {
             // The quests and the record are the first two object requests of this job, so the
             // third is the trap object. At level 12 the second slot opens.
             for (tagTrap& t : g().Traps) t = tagTrap{};
             g().MyCats->lv = 12;
             g().FishingKind = 1;
         },
         [] { EXPECT_EQ(g().Traps[1].Open, 1); }},
        {"a rank catch's quest and points", 33, "ranksdata", 1,
         [] {
             setCatch(9014);
             g().Recommend.userid = "0";
             setValue(g().SellGp, 0);
             g().RunTouchOn = 0;
         },
         [] {}},
        {"the recommender's record", 33, "objectdata", 3,
         [] {
             // The third object request is the one to the recommender's record, after the cats and
             // the quests. It is sent under his login, and that login is the one that has to be
             // renewed.
             g().GPValues[1085].code = 1085;
             setValue(g().GPValues[1085].gpvalue, 10);
             setCatch(9055);
             g().Recommend.userid = kRef1;
             g().Recommend.Users.clear();
             setValue(g().SellGp, 0);
             g().RunTouchOn = 0;
         },
         [] {}},
    };
    for (bool timeOut : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (timeOut ? ", time-out" : ", expired login"));
            c.prepare();
            control().clearFaults();
            // The count starts when the rule is added, so this comes after prepare(), whose own
            // requests would otherwise use it up.
            server::FaultRule rule;
            rule.method = c.method;
            rule.calls = server::FaultRule::Calls::NthFromNow;
            rule.count = c.nth;
            if (timeOut) {
                // No reply comes at all; the job shows a box after its waiting time, and closing
                // the box sends the request again. An expired login needs no box, as the job logs
                // in by itself.
                rule.drop = true;
            } else {
                rule.code = 10003;
                rule.endSession = true;
            }
            control().addFault(rule);
            startJob(c.code);
            if (timeOut) {
                ASSERT_TRUE(runUntil([this] { return errorBox() != nullptr; }, 30));
                EXPECT_EQ(g().NetErrCode, 30004);
                closeErrorBox();
            }
            ASSERT_TRUE(runUntil([this] { return layerGone(); }, 60));
            EXPECT_EQ(g().NetErr, 0);
            EXPECT_FALSE(opener->reports().empty());
            c.check();
            // The failed request went out twice, the second time under the current login.
            const std::vector<server::RequestLogEntry> sent = requests(c.method);
            // Makes sure that the request after the failed one exists before both are read.
            ASSERT_GT(sent.size(), static_cast<std::size_t>(c.nth));
            // Same rows in both sendings: had the step been worked out again, a count or a total
            // in them would have moved.
            EXPECT_EQ(sent[c.nth - 1].rows, sent[c.nth].rows);
        }
    }
    control().clearFaults();
}

}  // namespace
}  // namespace network_test
