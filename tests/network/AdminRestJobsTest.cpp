// The admin-stock jobs and the remaining ones against the local server: what each asks of which
// account, what it leaves in the shared stock, on the player's account and in the game state, and
// how it ends after a refusal, a time-out or an expired login.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "network/JobBodies.h"
#include "network/NetworkJobs.h"
#include "tests/network/NetworkFixture.h"

namespace network_test {
namespace {

CGlobalData* data() {
    return CGlobalData::get_Instance();
}

// Counters of this type are stored encoded, so a test has to decode a cell before it can compare
// it.
int value(const _ENUMBER& cell) {
    return data()->Encrypt->GetValue(&cell);
}

// Builds a refusal of one request method with the given reply code. Callers add endSession or drop
// to the result when the login should expire or the reply should stay away.
server::FaultRule fault(const std::string& method, int code, std::int64_t account = 0) {
    server::FaultRule rule;
    rule.method = method;
    rule.code = code;
    rule.account = account;
    return rule;
}

// A prize that the premium wheel takes from the shared stock while the stock has any. Item 1060 in
// the sequence table is the counterexample: it is credited without touching the stock.
constexpr int kStockedPrize = 1050;

// The saved object an object write names first.
std::string objectName(const server::RequestLogEntry& entry) {
    // A write without rows or without a name gives an empty text, so a wrong request shows up as a
    // failed comparison and not as an exception.
    if (entry.rows.empty()) return "";
    auto found = entry.rows[0].find("OBJECT_NAME");
    return found == entry.rows[0].end() ? "" : found->second;
}

// The saved objects of a new account, read so that the jobs' writes replace them.
const int kReadTypes[] = {1, 2, 3, 5, 6, 7, 9, 10, 11, 12, 13, 34, 35, 38, 51, 52, 53, 54, 55, 56};

// Starts each test on the player's session with the account's objects already read and an empty
// request log. The helpers that read or change the server do so through short sessions of their
// own, outside the job under test. Each of them replaces the current layer, so none may be called
// while a job is still running.
class AdminRestJobsTest : public NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        session([this] {
            // The admin logs in first and the player second, because the last login decides which
            // account the game state holds. In between, each login's sequence number is kept for
            // telling the accounts apart later.
            ASSERT_TRUE(await([](CNetworkLayer& l) { l.Send_AdminLogin(kAdminId); }));
            adminSeq = std::stoll(data()->AdminAuthSeq);
            ASSERT_TRUE(await([](CNetworkLayer& l) { l.Send_Login(kPlayerId); }));
            ownSeq = std::stoll(data()->AuthSeq);
            for (int type : kReadTypes)
                ASSERT_TRUE(
                    await([type](CNetworkLayer& l) { l.Send_ObjectInfo(data()->AuthID, 1, type, ""); }));
        });
        data()->NickName = "Mittens";
        // Without this the logins and reads above would count as requests of the first job.
        control().requestLog().clear();
    }

    // Sends made outside any job (setting up, reading the server back), on a layer of their own
    // that goes before the job under test runs.
    void session(const std::function<void()>& body) {
        open(9);  // no step acts: the layer only carries the sends
        body();
        layer->removeFromParent(true);
        layer = nullptr;
        // This layer goes without a job ending on it, so the busy marks and the last error are
        // reset by hand. Otherwise they would carry over into the job opened next.
        data()->NetBusy = 0;
        data()->NetErr = 0;
        opener->busy = 0;
        InstallJobs();
    }
    // Sends one request and waits up to 5 seconds for its end. True means that NetStep moved on by
    // at least two, say from 3 to 5, with no error; a refusal and a missing reply both give false.
    bool await(const std::function<void(CNetworkLayer&)>& send) {
        data()->NetErr = 0;
        layer->StopFlag = 0;
        // Read before the send, because the send itself may move the step on.
        const int step = data()->NetStep;
        send(*layer);
        const bool done = runUntil([step] { return data()->NetStep >= step + 2 || data()->NetErr != 0; }, 5);
        return done && data()->NetErr == 0;
    }

    // The player's count of an item on the server; the game state keeps its own.
    int serverHeld(int id) {
        // The reply is written into the game state's own count, so that count is saved, set to 0
        // for the reading and put back at the end. Starting from 0 keeps an old local value from
        // passing for the server's answer. A failed read returns -1.
        const int local = data()->GetHoldItem(id);
        int held = -1;
        const auto log = control().requestLog().entries().size();
        session([&] {
            data()->SetHoldItem(id, 0);
            if (await([id](CNetworkLayer& l) { l.Send_ItemsInfo(data()->AuthID, 0, id); }))
                held = data()->GetHoldItem(id);
        });
        data()->SetHoldItem(id, local);
        trimLog(log);
        return held;
    }
    // The shared stock of an item on the server; the game state's copy stays as it was.
    int serverStock(int id) {
        // Works like serverHeld, but the stock can be read only as the admin. It therefore logs in
        // twice, and the second login puts the player back in the game state before anything else
        // runs. If the admin login or the read fails, the result stays -1.
        const int local = *data()->GetAdminStock(id);
        int stock = -1;
        const auto log = control().requestLog().entries().size();
        session([&] {
            *data()->GetAdminStock(id) = 0;
            if (await([](CNetworkLayer& l) { l.Send_AdminLogin(kAdminId); }) &&
                await([](CNetworkLayer& l) { l.Send_AdminItemsInfo(data()->AdminAuthID, 0, 0); }))
                stock = *data()->GetAdminStock(id);
            EXPECT_TRUE(await([](CNetworkLayer& l) { l.Send_Login(kPlayerId); }));
        });
        *data()->GetAdminStock(id) = local;
        trimLog(log);
        return stock;
    }
    // Changes the player's count on the server by n. Tests that need an exact count pass the
    // difference: 20 - serverHeld(1002) brings item 1002 to 20, whatever was there before. The
    // whole log is cleared, so call this before the requests to be checked are made.
    void addHeld(int id, int n) {
        session([&] {
            ASSERT_TRUE(await([&](CNetworkLayer& l) { l.Send_ItemData(data()->AuthID, {1, 1, id, 0, n}); }));
        });
        control().requestLog().clear();
    }
    // Changes the shared stock as the admin, then returns to the player's login so that the next
    // job starts on the right account. Like addHeld, it empties the request log.
    void addStock(int id, int n) {
        session([&] {
            ASSERT_TRUE(await([](CNetworkLayer& l) { l.Send_AdminLogin(kAdminId); }));
            ASSERT_TRUE(await([&](CNetworkLayer& l) {
                l.Send_AdminItemData(data()->AdminAuthID, {{1, 1, id, 0, n}});
            }));
            ASSERT_TRUE(await([](CNetworkLayer& l) { l.Send_Login(kPlayerId); }));
        });
        control().requestLog().clear();
    }
    // Reads of the server made by the test are not the job's requests.
    void trimLog(std::size_t keep) {
        // The log is rebuilt rather than shortened: its entries are copied out, the log is
        // cleared, and the first ones are added again in their order.
        std::vector<server::RequestLogEntry> entries = control().requestLog().entries();
        control().requestLog().clear();
        for (std::size_t i = 0; i < keep && i < entries.size(); ++i) control().requestLog().add(entries[i]);
    }

    // Runs a job from the test opener to its end report.
    std::vector<std::string> runJob(int code, double limit = 30) {
        // The opener outlives the jobs, so earlier reports are dropped here and the returned list
        // belongs to this job alone.
        opener->posts.clear();
        opener->netEnds = 0;
        open(code);
        if (!runUntil([this] { return layerGone(); }, limit)) {
            // This failure does not stop the test, which lets the remaining cases of a table run
            // after one job hangs.
            ADD_FAILURE() << "job " << code << " did not end";
            // What is left of it must not stand in the way of the next case.
            if (engine::Node* left = opener->childByTag(CNetworkLayer::kTag)) left->removeFromParent(true);
            data()->NetBusy = 0;
        }
        return opener->reports();
    }

    void loadPointShop() {
        std::string error;
        // An ASSERT leaves only this helper. After a failed load the calling test carries on,
        // already marked as failed.
        ASSERT_TRUE(m_server->loadFixtures(sourceDir() + "/server/fixtures", error)) << error;
    }

    // The job's requests in order, "@admin" on those of the admin account.
    std::vector<std::string> sent() {
        // Accounts are told apart by sequence number, not by session, so a second admin login
        // during a job is still marked "@admin".
        std::vector<std::string> names;
        for (const server::RequestLogEntry& e : control().requestLog().entries())
            names.push_back(e.method + (e.account == adminSeq ? "@admin" : ""));
        return names;
    }

    // The job ended on the player's own session, its last login being the player's.
    void expectOwnAccountAtEnd() {
        // A job may leave the game state on the admin's session by mistake without any visible
        // error, so the state, the last login request and the server are all checked. A job that
        // logged in nowhere passes the middle check by having no login entry.
        EXPECT_EQ(data()->LoginKind, 0);
        EXPECT_EQ(data()->LastLoginId, kPlayerId);
        const auto logins = requests("login");
        if (!logins.empty()) {
            EXPECT_EQ(logins.back().params.at("loginid"), kPlayerId);
        }
        // The session the game holds works.
        EXPECT_GE(serverHeld(1002), 0);
    }

    // These numbers name the accounts in the request log and in fault rules. They stay the same
    // when an account logs in again, while the session id in AuthID belongs to a login.
    std::int64_t adminSeq = 0;
    std::int64_t ownSeq = 0;
};

// ---- Requests in order, by account ---------------------------------------------------------------

struct Sequence {
    const char* name;
    int code;
    // Runs after the shared fields are reset and just before the log is cleared, so it needs to
    // set only what its own case depends on.
    std::function<void()> setUp;
    std::vector<std::string> requests;
    const char* report;
};

// Each row gives a job's whole request list, so an added, missing or reordered request fails it.
// In the rows that use the admin account, the player's "login" has to come before any of the
// player's later requests.
TEST_F(AdminRestJobsTest, EachJobAsksItsAccountsInOrderAndEndsOnTheOwnAccount) {
    const std::vector<tagItemList> someItems = {{1, 1, 1011, 0, 2}};
    const Sequence cases[] = {
        {"stock read",
         19,
         [&] { data()->NetItems = someItems; },
         {"login@admin", "itemsinfo@admin", "login", "itemsdata", "objectdata"},
         "post:50"},
        {"design table 30 and stock",
         60,
         [] {},
         {"objecteffect", "login@admin", "itemsinfo@admin", "login"},
         "post:1"},
        {"trap collection through the stock",
         89,
         [] { data()->SpendCount = 1; },
         {"login@admin", "itemsinfo@admin", "login", "itemsdata", "objectdata", "objectdata", "objectdata"},
         "post:50"},
        {"trap collection, stock read only",
         90,
         [] {},
         {"login@admin", "itemsinfo@admin", "login", "objectdata", "objectdata"},
         "post:50"},
        {"shrimp recharge, bait full",
         18,
         [&] {
             data()->NetItems = someItems;
             // With the bait at its maximum and the default bait equipped, the job first saves the
             // recharge time, which is the leading "objectdata" of this row.
             data()->SetHoldItem(2001, data()->MyCats->shrimpMax);
         },
         {"objectdata", "login@admin", "itemsinfo@admin", "ranksinfo@admin", "ranksdata@admin", "login",
          "objectdata", "itemsdata", "ranksinfo", "ranksdata", "objectdata"},
         "post:50"},
        {"shrimp recharge, another bait equipped",
         18,
         [&] {
             data()->NetItems = someItems;
             data()->SetHoldItem(2001, data()->MyCats->shrimpMax);
             // The bait is just as full as in the row before. Only the equipped bait differs, and
             // that alone removes the first "objectdata".
             data()->EquipBait = 3;
         },
         {"login@admin", "itemsinfo@admin", "ranksinfo@admin", "ranksdata@admin", "login", "objectdata",
          "itemsdata", "ranksinfo", "ranksdata", "objectdata"},
         "post:50"},
        {"premium prize in stock",
         61,
         [] {
             data()->PremiumRouletteData[3].itemkind = kStockedPrize;
             // The winning slot counts from 0 while the wheel's prizes are keyed from 1, so slot 2
             // wins prize 3.
             data()->WheelWinSlot = 2;
             *data()->GetAdminStock(kStockedPrize) = 1;
         },
         {"login@admin", "itemsdata@admin", "login", "itemsdata", "objectdata"},
         "post:1"},
        {"premium prize the stock lacks",
         61,
         [] {
             // The same win with the stock at 0, as the loop leaves it. The admin login still
             // takes place, but no item is taken there, and the player is credited all the same.
             data()->PremiumRouletteData[3].itemkind = kStockedPrize;
             data()->WheelWinSlot = 2;
         },
         {"login@admin", "login", "itemsdata", "objectdata"},
         "post:1"},
        {"premium prize never taken from the stock",
         61,
         [] {
             // Slot 0 wins prize 1. The stock is filled on purpose: only the kind of item can then
             // be the reason why no admin item request is sent.
             data()->PremiumRouletteData[1].itemkind = 1060;
             *data()->GetAdminStock(1060) = 5;
         },
         {"login@admin", "login", "itemsdata", "objectdata"},
         "post:1"},
        {"support line with stock changes",
         47,
         [&] { data()->NetItems = someItems; },
         {"csdata", "login@admin", "itemsdata@admin", "login"},
         "post:1"},
        {"support line without stock changes", 47, [] {}, {"csdata"}, "post:1"},
        {"pearls, then the stock",
         52,
         [&] {
             data()->PearlAmount = 3;
             data()->NetItems = someItems;
         },
         {"itemsdata", "login@admin", "itemsdata@admin", "login"},
         "post:1"},
        {"pearls only",
         51,
         [&] {
             // The item list is filled as in the row before, which shows that this job leaves the
             // stock part out even when there is something to send.
             data()->PearlAmount = 3;
             data()->NetItems = someItems;
         },
         {"itemsdata"},
         "post:1"},
    };
    addHeld(1141, 10);  // trap nets and premium tickets to take
    addHeld(1039, 10);
    for (const Sequence& c : cases) {
        SCOPED_TRACE(c.name);
        data()->EquipBait = 0;
        data()->NetItems.clear();
        data()->PremiumRouletteData.clear();
        data()->WheelWinSlot = 0;
        // Clears the game state's copy of the stock, since a count left by an earlier row would
        // change which requests a prize job sends. SpendCount and PearlAmount are not reset here,
        // so a row that depends on them must set them itself.
        for (int& stock : data()->AdminStock) stock = 0;
        c.setUp();
        control().requestLog().clear();
        // Comparing with a list of one also rules out a second report from the same job.
        EXPECT_EQ(runJob(c.code), std::vector<std::string>{c.report});
        EXPECT_EQ(sent(), c.requests);
        expectOwnAccountAtEnd();
    }
}

// ---- What the admin-stock jobs move --------------------------------------------------------------

TEST_F(AdminRestJobsTest, StockReadKeepsTheStockAndCreditsOnlyTheOpenersChanges) {
    addStock(kStockedPrize, 4);
    // Counts are compared with a reading taken beforehand, because the account may already hold
    // some of the item.
    const int before = serverHeld(1011);
    data()->NetItems = {{1, 1, 1011, 0, 2}};
    runJob(19);
    EXPECT_EQ(*data()->GetAdminStock(kStockedPrize), 4);
    // The line above checks what the job read into the game state. This one asks the server, to
    // show that the job took nothing from the stock while reading it.
    EXPECT_EQ(serverStock(kStockedPrize), 4);
    EXPECT_EQ(serverHeld(1011), before + 2);
    EXPECT_EQ(data()->GetHoldItem(1011), before + 2);
}

TEST_F(AdminRestJobsTest, PremiumPrizeLeavesTheStockOnceAndTheTicketGoes) {
    addStock(kStockedPrize, 2);
    addHeld(1039, 3);
    data()->PremiumRouletteData[1].itemkind = kStockedPrize;
    // Slot 0 belongs to prize 1, the entry filled above.
    data()->WheelWinSlot = 0;
    *data()->GetAdminStock(kStockedPrize) = 2;  // as the last stock read left it
    const int prizeBefore = serverHeld(kStockedPrize);
    const int ticketsBefore = serverHeld(1039);
    EXPECT_EQ(runJob(61), std::vector<std::string>{"post:1"});
    EXPECT_EQ(serverStock(kStockedPrize), 1);
    EXPECT_EQ(serverHeld(kStockedPrize), prizeBefore + 1);
    EXPECT_EQ(serverHeld(1039), ticketsBefore - 1);
    EXPECT_EQ(data()->GetHoldItem(kStockedPrize), prizeBefore + 1);
    // A second admin request would take a second prize from the stock, so the number of requests
    // is checked as well as the stock that is left.
    EXPECT_EQ(control().requestLog().find("itemsdata", adminSeq).size(), 1u);
}

TEST_F(AdminRestJobsTest, AStaleStockReadTakesNoMoreThanTheStockHolds) {
    // Another player emptied the stock since this game last read it.
    addHeld(1039, 1);
    data()->PremiumRouletteData[1].itemkind = kStockedPrize;
    *data()->GetAdminStock(kStockedPrize) = 3;
    // The local copy says 3 and the server has none. The job still asks for one, and the take
    // stops at 0 without a refusal, so the job ends with its usual report.
    EXPECT_EQ(runJob(61), std::vector<std::string>{"post:1"});
    EXPECT_EQ(serverStock(kStockedPrize), 0);
    // The prize is the player's all the same, as the wheel showed it.
    EXPECT_EQ(serverHeld(kStockedPrize), 1);
}

TEST_F(AdminRestJobsTest, APremiumSlotWithoutAPrizeCreditsNothingAndKeepsTheTicket) {
    addStock(kStockedPrize, 2);
    addHeld(1039, 2);
    // The prizes are keyed from 1, so this slot would need an entry 8.
    data()->WheelWinSlot = 7;  // no such slot
    EXPECT_EQ(runJob(61), std::vector<std::string>{"post:1"});
    // The prize and the ticket travel in one "itemsdata" request of the player. Leaving that
    // request out is what keeps the ticket.
    EXPECT_EQ(sent(), (std::vector<std::string>{"login@admin", "login", "objectdata"}));
    EXPECT_EQ(serverHeld(1039), 2);
    EXPECT_EQ(serverStock(kStockedPrize), 2);
}

TEST_F(AdminRestJobsTest, ShrimpRechargeAddsTheCatchesToBothRankTotals) {
    // Scores already there on both accounts: the job adds the run's catches to each.
    session([this] {
        ASSERT_TRUE(await([](CNetworkLayer& l) { l.Send_RankData(data()->AuthID, 32, 7); }));
        ASSERT_TRUE(await([](CNetworkLayer& l) { l.Send_AdminLogin(kAdminId); }));
        ASSERT_TRUE(await([](CNetworkLayer& l) { l.Send_RankData(data()->AdminAuthID, 32, 100); }));
        ASSERT_TRUE(await([](CNetworkLayer& l) { l.Send_Login(kPlayerId); }));
    });
    // A session by itself does not clear the log, and the scores sent above would be counted among
    // the job's "ranksdata" requests.
    control().requestLog().clear();
    data()->RunCatchCount = 4;
    // A full bait count makes the job begin with the recharge time, which the last check of this
    // test looks for.
    data()->SetHoldItem(2001, data()->MyCats->shrimpMax);
    data()->NetItems = {{1, 1, 1011, 0, 1}};
    EXPECT_EQ(runJob(18), std::vector<std::string>{"post:50"});
    const auto ranks = requests("ranksdata");
    ASSERT_EQ(ranks.size(), 2u);
    EXPECT_EQ(ranks[0].account, adminSeq);
    // The request carries the new total and not the increase: 100 + 4 for the admin account here
    // and 7 + 4 for the player below. The totals therefore have to be read before they are
    // written.
    EXPECT_EQ(ranks[0].rows.at(0).at("rankpoint"), "104");
    EXPECT_EQ(ranks[1].account, ownSeq);
    EXPECT_EQ(ranks[1].rows.at(0).at("rankpoint"), "11");
    EXPECT_GT(data()->ShrimpChargeTime, 0);
    const auto objects = requests("objectdata");
    ASSERT_FALSE(objects.empty());
    EXPECT_EQ(objectName(objects.front()), "chargeshrimp");
}

TEST_F(AdminRestJobsTest, TrapCollectionTakesTheTrapNetsAndReadsTheStock) {
    addStock(kStockedPrize, 6);
    addHeld(1141, 5);
    // Two of the five nets are spent, which leaves 3 on the server and in the game state.
    data()->SpendCount = 2;
    EXPECT_EQ(runJob(89), std::vector<std::string>{"post:50"});
    EXPECT_EQ(serverHeld(1141), 3);
    EXPECT_EQ(data()->GetHoldItem(1141), 3);
    EXPECT_EQ(*data()->GetAdminStock(kStockedPrize), 6);
    EXPECT_EQ(serverStock(kStockedPrize), 6);
}

struct TrapTake {
    int code;
    int item;
    int held;
    // Read by job 88 as the item to take, with 0 meaning that the trap cost nothing. Job 87 takes
    // pearls whatever stands here, as its first case shows.
    int spendItem;
    int spendCount;
    int left;
    std::vector<std::string> requests;
};

TEST_F(AdminRestJobsTest, TrapCollectionTakesOnlyWhatTheTrapCost) {
    const TrapTake cases[] = {
        {87, 1002, 10, 0, 4, 6, {"itemsdata", "objectdata", "objectdata"}},
        {88, 1141, 10, 1141, 3, 7, {"itemsdata", "objectdata", "objectdata"}},
        // Nothing to take: no item request, and never a negative take that would credit.
        {88, 1141, 10, 0, 3, 10, {"objectdata", "objectdata"}},
        {87, 1002, 10, 0, -4, 10, {"objectdata", "objectdata"}},
    };
    for (const TrapTake& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " item " + std::to_string(c.spendItem) + " x " +
                     std::to_string(c.spendCount));
        // Brings the count to exactly c.held. The first case leaves 6 pearls, so the last one adds
        // 4 to start from 10 again.
        addHeld(c.item, c.held - serverHeld(c.item));
        data()->SpendItem = c.spendItem;
        data()->SpendCount = c.spendCount;
        EXPECT_EQ(runJob(c.code), std::vector<std::string>{"post:50"});
        EXPECT_EQ(sent(), c.requests);
        EXPECT_EQ(serverHeld(c.item), c.left);
    }
}

// ---- Support lines -------------------------------------------------------------------------------

struct SupportCase {
    int code;
    const char* category;
};

TEST_F(AdminRestJobsTest, SupportLinesNameTheAccountBySequenceNeverBySession) {
    loadPointShop();
    data()->PointProductID = 99;
    data()->CSContent = "lost 3 pearls";
    data()->CSEmail = "cat@example.com";
    // A quest is found by the list in QuestTab and the number in QuestClaimIdx. The check after
    // the loop expects it to be marked as received, so one of these jobs has to save it.
    data()->QuestData[1][5].idx = 5;
    data()->QuestTab = 1;
    data()->QuestClaimIdx = 5;
    const SupportCase cases[] = {{46, "Steam"}, {47, "Steam"}, {48, "SteamBuy"}, {55, "Steam"}};
    for (const SupportCase& c : cases) {
        SCOPED_TRACE(c.code);
        control().requestLog().clear();
        EXPECT_EQ(runJob(c.code), std::vector<std::string>{"post:1"});
        const auto lines = requests("csdata");
        ASSERT_EQ(lines.size(), 1u);
        const std::string& content = lines[0].params.at("content");
        // The text names the player by sequence number and nickname. AuthID is the id that
        // requests are sent under, so the next line makes sure it never ends up in a support
        // message.
        EXPECT_EQ(content, "ID:" + data()->AuthSeq + "\nName:Mittens\ncontent:lost 3 pearls");
        EXPECT_EQ(content.find(data()->AuthID), std::string::npos);
        EXPECT_EQ(lines[0].params.at("category"), c.category);
        EXPECT_EQ(lines[0].params.at("email"), "cat@example.com");
        EXPECT_EQ(lines[0].params.at("phone"), "");
    }
    EXPECT_EQ(data()->QuestData[1][5].done, 2);
}

TEST_F(AdminRestJobsTest, SupportBuyThenBuysThePointProduct) {
    loadPointShop();
    const int gold = serverHeld(1001);
    data()->PointProductID = 99;  // the first-login gift: 3000 gold among others
    EXPECT_EQ(runJob(48), std::vector<std::string>{"post:1"});
    // The support line goes out before the purchase, so it is already sent if the purchase fails.
    EXPECT_EQ(sent(), (std::vector<std::string>{"csdata", "pointshopresult"}));
    EXPECT_EQ(requests("pointshopresult").at(0).params.at("PRODUCT_ID"), "99");
    EXPECT_EQ(serverHeld(1001), gold + 3000);
    EXPECT_EQ(data()->GetHoldItem(1001), gold + 3000);
}

// ---- Push registration ---------------------------------------------------------------------------

TEST_F(AdminRestJobsTest, PushRegistrationEndsAtTheOptionsPopupsReport) {
    data()->PushID = "push-key-1";
    EXPECT_EQ(runJob(49), std::vector<std::string>{"netend"});
    // PushID is still set at this point, so the empty key in the second request comes from the job
    // itself.
    EXPECT_EQ(runJob(50), std::vector<std::string>{"netend"});
    const auto pushes = requests("pushdata");
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_EQ(pushes[0].params.at("pushkey"), "push-key-1");
    EXPECT_EQ(pushes[1].params.at("pushkey"), "");
}

// ---- Daily bonuses and giveaways -----------------------------------------------------------------

struct BonusCase {
    // The day's number of bonus calls, kept in BasicValues[9].
    int counterBefore;
    int counterAfter;
    bool paid;
};

TEST_F(AdminRestJobsTest, DailyBonusPaysTheFirstTenCallsAndAlwaysSavesTheDay) {
    // The tenth call, from 9 to 10, is the last one paid. The next goes to 11 without pay, and
    // from there the counter stands still.
    const BonusCase cases[] = {{0, 1, true}, {9, 10, true}, {10, 11, false}, {11, 11, false}};
    for (int code : {68, 69}) {
        for (const BonusCase& c : cases) {
            SCOPED_TRACE(std::to_string(code) + " from " + std::to_string(c.counterBefore));
            const int shrimp = serverHeld(2001);
            const int item = serverHeld(1011);
            // The stored day is set to 0 so that the check below can see the job write it. The
            // counter goes on from its old value all the same, so a changed day does not restart
            // it here.
            data()->BasicValues[8] = 0;
            data()->BasicValues[9] = c.counterBefore;
            control().requestLog().clear();
            EXPECT_EQ(runJob(code), std::vector<std::string>{"netend"});
            EXPECT_EQ(data()->BasicValues[8], CBasicUtil().GetDay());
            EXPECT_EQ(data()->BasicValues[9], c.counterAfter);
            EXPECT_EQ(serverHeld(2001), shrimp + (c.paid ? 20 : 0));
            EXPECT_EQ(serverHeld(1011), item + (c.paid ? 20 : 0));
            // The save comes before the payment and is sent whether or not anything is paid.
            std::vector<std::string> expected = {"objectdata"};
            if (c.paid) expected.push_back("itemsdata");
            EXPECT_EQ(sent(), expected);
            const auto saved = requests("objectdata");
            ASSERT_EQ(saved.size(), 1u);
            EXPECT_EQ(objectName(saved[0]), "basicdata");
        }
    }
}

TEST_F(AdminRestJobsTest, GiveawaysAndTheBonusTicketSaveTheirDayAndFlags) {
    const int tickets = serverHeld(1039);
    EXPECT_EQ(runJob(71), std::vector<std::string>{"post:50"});
    EXPECT_EQ(data()->BasicValues[17], CBasicUtil().GetDay());
    EXPECT_EQ(serverHeld(1039), tickets + 1);
    EXPECT_EQ(data()->GetHoldItem(1039), tickets + 1);

    control().requestLog().clear();
    EXPECT_EQ(runJob(70), std::vector<std::string>{"post:50"});
    EXPECT_EQ(data()->GiveawayCount, 1);
    EXPECT_EQ(sent(), std::vector<std::string>{"objectdata"});

    control().requestLog().clear();
    // The job moves the state from 1 to 2 and then saves two objects, whose order is checked
    // below.
    data()->GiveawayState = 1;
    EXPECT_EQ(runJob(8), std::vector<std::string>{"post:50"});
    EXPECT_EQ(data()->GiveawayState, 2);
    const auto saved = requests("objectdata");
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(objectName(saved[0]), "Attend");
    EXPECT_EQ(objectName(saved[1]), "record");
}

TEST_F(AdminRestJobsTest, PearlMailGoesToTheOwnMailboxAfterTheQuestIsReceived) {
    data()->QuestData[0][3].idx = 3;
    data()->QuestData[0][3].done = 1;
    data()->QuestTab = 0;
    data()->QuestClaimIdx = 3;
    data()->PearlAmount = 15;
    EXPECT_EQ(runJob(56), std::vector<std::string>{"post:1"});
    EXPECT_EQ(data()->QuestData[0][3].done, 2);
    const auto mails = requests("messagedata");
    ASSERT_EQ(mails.size(), 1u);
    // The mail's receiver is the player's own account, named by sequence number.
    EXPECT_EQ(mails[0].params.at("toauthseq"), data()->AuthSeq);
    EXPECT_EQ(mails[0].params.at("message"), "1080");
    // The quest is saved as received before the mail leaves.
    EXPECT_EQ(sent().front(), "objectdata");

    // A claimed quest that is not in its list saves nothing; the mail still goes.
    control().requestLog().clear();
    data()->QuestClaimIdx = 99;
    EXPECT_EQ(runJob(56), std::vector<std::string>{"post:1"});
    EXPECT_EQ(sent(), std::vector<std::string>{"messagedata"});
}

TEST_F(AdminRestJobsTest, OneShrimpBaitAndItsRechargeTime) {
    const int shrimp = serverHeld(2001);
    EXPECT_EQ(runJob(45), std::vector<std::string>{"post:1"});
    EXPECT_EQ(serverHeld(2001), shrimp + 1);
    const auto saved = requests("objectdata");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(objectName(saved[0]), "chargeshrimp");
}

// ---- Small item and point saves ------------------------------------------------------------------

TEST_F(AdminRestJobsTest, PearlsAndPointsSpentAndLogged) {
    // Sets the count to exactly 20, of which the job takes 5.
    addHeld(1002, 20 - serverHeld(1002));
    EXPECT_EQ(runJob(98), std::vector<std::string>{"post:50"});
    EXPECT_EQ(serverHeld(1002), 15);

    addHeld(4001, 800);
    control().requestLog().clear();
    EXPECT_EQ(runJob(99), std::vector<std::string>{"post:50"});
    // 800 less the 500 the job spends, which assumes that the account held no points before.
    EXPECT_EQ(serverHeld(4001), 300);
    ASSERT_FALSE(data()->UsePointList.empty());
    // The newest entry stands at the front of the log, so the spend of 120 below is read from the
    // same place.
    EXPECT_EQ(data()->UsePointList.front().kind, 0);
    EXPECT_EQ(data()->UsePointList.front().amount, 500);
    EXPECT_EQ(sent(), (std::vector<std::string>{"itemsdata", "objectdata"}));

    // The price is an encoded cell and cannot be assigned directly. It matches the count in the
    // item list below, whose leading 2 marks a take where the other lists have 1 for a credit.
    data()->Encrypt->SetValue(&data()->BillPrice, 120);
    data()->NetItems = {{2, 1, 4001, 0, 120}};
    control().requestLog().clear();
    EXPECT_EQ(runJob(62), std::vector<std::string>{"post:1"});
    EXPECT_EQ(serverHeld(4001), 180);
    EXPECT_EQ(data()->UsePointList.front().kind, 4);
    EXPECT_EQ(data()->UsePointList.front().amount, 120);
    EXPECT_EQ(data()->UsePointList.size(), 2u);
}

TEST_F(AdminRestJobsTest, ItemListDuringATutorialSendsNothing) {
    data()->NetItems = {{1, 1, 1011, 0, 1}};
    data()->TutoKind = 2;
    EXPECT_EQ(runJob(92), std::vector<std::string>{"post:50"});
    EXPECT_TRUE(sent().empty());
    // The item list is not filled again, so the run during the tutorial has to leave it in place
    // for this one.
    data()->TutoKind = 0;
    EXPECT_EQ(runJob(92), std::vector<std::string>{"post:50"});
    EXPECT_EQ(sent(), std::vector<std::string>{"itemsdata"});
}

TEST_F(AdminRestJobsTest, DesignTableReadsAskTheirTables) {
    EXPECT_EQ(runJob(93), std::vector<std::string>{"post:50"});
    ASSERT_EQ(requests("objecteffect").size(), 1u);
    EXPECT_EQ(requests("objecteffect")[0].params.at("value"), "24");
}

TEST_F(AdminRestJobsTest, TicketUse54RunsTheStepsOfRequest27AndReportsOne) {
    addHeld(1003, 4);
    std::vector<std::string> asked[2];
    const int codes[2] = {27, 54};
    const char* reports[2] = {"post:50", "post:1"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(codes[i]);
        control().requestLog().clear();
        EXPECT_EQ(runJob(codes[i]), std::vector<std::string>{reports[i]});
        asked[i] = sent();
    }
    // The two lists are compared with each other and not with fixed names. Changing the steps of
    // one job therefore means changing the other as well.
    EXPECT_EQ(asked[0], asked[1]);
}

// ---- Touch saves ---------------------------------------------------------------------------------

struct TouchCase {
    const char* name;
    // At 1 the run's points go to the server as a rank total and an item credit. At 0 they stay in
    // the game state and only objects are saved.
    int rankShow;
    bool newDay;
    std::vector<std::string> requests;
};

TEST_F(AdminRestJobsTest, TrapTouchSaveCountsTheRunOnce) {
    const TouchCase cases[] = {
        {"ranked, same day", 1, false, {"ranksdata", "itemsdata", "objectdata", "objectdata", "objectdata"}},
        {"not ranked, a new day", 0, true, {"objectdata", "objectdata", "objectdata"}},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGlobalData& g = *data();
        const int today = CBasicUtil().GetDay();
        // Any day other than today makes the job treat the run as the first of a new day.
        g.TouchDayDate = c.newDay ? today - 1 : today;
        // Every cell starts at 10, so the checks below can tell the cases apart: 14 has the run's
        // 4 added, 0 was cleared, and 10 was left alone.
        for (_ENUMBER& cell : g.TouchCounters) g.Encrypt->SetValue(&cell, 10);
        g.SetHoldItem(7, 30);
        g.RankShow = c.rankShow;
        g.RunTouchOn = 1;
        g.RunTouchCount = 4;
        const int serverPoints = serverHeld(7);
        control().requestLog().clear();
        EXPECT_EQ(runJob(107), std::vector<std::string>{"post:50"});
        EXPECT_EQ(sent(), c.requests);
        EXPECT_EQ(value(g.TouchCounters[0]), 14);
        EXPECT_EQ(value(g.TouchCounters[5]), 14);
        // This cell belongs to the day. On the same day it grows by the run, while on a new day it
        // ends at 0 without the 4. Cells 0 and 5 grow in both cases.
        EXPECT_EQ(value(g.TouchCounters[10]), c.newDay ? 0 : 14);
        EXPECT_EQ(value(g.TouchCounters[6]), c.newDay ? 0 : 10);
        EXPECT_EQ(value(g.TouchCounters[12]), 10);
        EXPECT_EQ(g.TouchDayDate, today);
        // Clearing the flag is what keeps a run from being counted by a second save.
        EXPECT_EQ(g.RunTouchOn, 0);
        if (c.rankShow == 1) {
            // The rank total is the local count of 30 plus the run's 4.
            EXPECT_EQ(requests("ranksdata").at(0).rows.at(0).at("rankpoint"), "34");
            EXPECT_EQ(serverHeld(7), serverPoints + 4);
        } else {
            // An unranked run is added locally only, so the game state and the server differ
            // afterwards.
            EXPECT_EQ(g.GetHoldItem(7), 34);
            EXPECT_EQ(serverHeld(7), serverPoints);
        }
    }
}

TEST_F(AdminRestJobsTest, TouchSave106OnlyClearsTheRunFlag) {
    // Through the table's own row: the job clears the flag and ends at its first step.
    data()->RunTouchOn = 1;
    data()->RunTouchCount = 5;
    EXPECT_EQ(runJob(106), std::vector<std::string>{"post:50"});
    EXPECT_EQ(data()->RunTouchOn, 0);
    EXPECT_TRUE(sent().empty());
}

// ---- Refusals, time-outs and expired logins ------------------------------------------------------

TEST_F(AdminRestJobsTest, ARefusalEndsTheJobWithoutItsReport) {
    // Five pearls the player does not have.
    addHeld(1002, 2 - serverHeld(1002));
    // Opened directly and not through runJob, because the job waits at the error box until the
    // test closes it.
    open(98);
    ASSERT_TRUE(runUntil([this] { return errorBox() != nullptr; }));
    EXPECT_EQ(data()->NetErrCode, 10015);
    closeErrorBox();
    ASSERT_TRUE(runUntil([this] { return layerGone(); }, 3));
    // A refused job reports "post:1" in place of its own "post:50", so the opener can tell that it
    // failed.
    EXPECT_EQ(opener->reports(), std::vector<std::string>{"post:1"});
    EXPECT_EQ(serverHeld(1002), 2);

    // A trap collection refused its take after the admin phase: nothing after it is sent.
    opener->posts.clear();
    control().requestLog().clear();
    // The account has no trap nets, so taking 3 is refused.
    data()->SpendCount = 3;
    open(89);
    ASSERT_TRUE(runUntil([this] { return errorBox() != nullptr; }));
    closeErrorBox();
    ASSERT_TRUE(runUntil([this] { return layerGone(); }, 3));
    EXPECT_EQ(opener->reports(), std::vector<std::string>{"post:1"});
    // The admin phase is complete and the player is logged in again before the refused take. The
    // object saves that would normally follow are absent.
    EXPECT_EQ(sent(), (std::vector<std::string>{"login@admin", "itemsinfo@admin", "login", "itemsdata"}));
    expectOwnAccountAtEnd();
}

TEST_F(AdminRestJobsTest, ARefusalInTheAdminPhaseLeavesTheNextJobOnTheOwnAccount) {
    addHeld(1039, 2);
    data()->PremiumRouletteData[1].itemkind = kStockedPrize;
    *data()->GetAdminStock(kStockedPrize) = 3;
    // Limited to the admin account, so the rule cannot hit an "itemsdata" request of the player.
    control().addFault(fault("itemsdata", 10015, adminSeq));
    open(61);
    ASSERT_TRUE(runUntil([this] { return errorBox() != nullptr; }));
    closeErrorBox();
    ASSERT_TRUE(runUntil([this] { return layerGone(); }, 3));
    EXPECT_EQ(opener->reports(), std::vector<std::string>{"post:1"});
    // The refusal came before the job's own login back to the player, so the state has to be set
    // back when the job ends. The next job would otherwise renew its login as the admin.
    EXPECT_EQ(data()->LoginKind, 0);

    // The next job's expired own login is renewed as the player's, once, and the job goes on.
    server::FaultRule expired = fault("objectdata", 10003, ownSeq);
    expired.endSession = true;
    control().addFault(expired);
    control().requestLog().clear();
    EXPECT_EQ(runJob(70), std::vector<std::string>{"post:50"});
    // The refused save, the renewed login, then the same save again.
    EXPECT_EQ(sent(), (std::vector<std::string>{"objectdata", "login", "objectdata"}));
    EXPECT_EQ(requests("login").at(0).params.at("loginid"), kPlayerId);
}

struct RetryCase {
    const char* name;
    bool timeOut;  // otherwise the admin session expired (10003)
};

TEST_F(AdminRestJobsTest, ARetryInTheAdminPhaseMovesTheStockOnceAndEndsOnTheOwnAccount) {
    const RetryCase cases[] = {{"expired admin login", false}, {"time-out", true}};
    for (const RetryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings the stock back to 3 for each case, since the one before left 2.
        addStock(kStockedPrize, 3 - serverStock(kStockedPrize));
        addHeld(1039, 1);
        data()->PremiumRouletteData[1].itemkind = kStockedPrize;
        *data()->GetAdminStock(kStockedPrize) = 3;
        const int prize = serverHeld(kStockedPrize);
        const int tickets = serverHeld(1039);
        // The time-out: the request never reached the stock, and its reply never came.
        server::FaultRule rule = fault("itemsdata", c.timeOut ? 10001 : 10003, adminSeq);
        // An expired login gets a reply and loses its session. The time-out gets no reply at all
        // but keeps its session. The two flags are therefore opposites.
        rule.endSession = !c.timeOut;
        rule.drop = c.timeOut;
        control().addFault(rule);
        control().requestLog().clear();
        opener->posts.clear();
        open(61);
        if (c.timeOut) {
            // The limit has to be longer than the job's own wait for a reply, after which the box
            // appears. The expired login is renewed without any box.
            ASSERT_TRUE(runUntil([this] { return errorBox() != nullptr; }, 25));
            EXPECT_EQ(data()->NetErrCode, CNetworkLayer::kTimeoutCode);
            closeErrorBox();
        }
        ASSERT_TRUE(runUntil([this] { return layerGone(); }, 10));
        EXPECT_EQ(opener->reports(), std::vector<std::string>{"post:1"});
        // 3 less one. A retry that took the prize twice would leave 1.
        EXPECT_EQ(serverStock(kStockedPrize), 2);
        EXPECT_EQ(serverHeld(kStockedPrize), prize + 1);
        EXPECT_EQ(serverHeld(1039), tickets - 1);
        // After a time-out only the item request is repeated, as the admin session still holds.
        // After an expired login a new admin login comes between the two attempts.
        const std::vector<std::string> again =
            c.timeOut
                ? std::vector<std::string>{"login@admin", "itemsdata@admin", "itemsdata@admin",
                                           "login",       "itemsdata",       "objectdata"}
                : std::vector<std::string>{"login@admin", "itemsdata@admin", "login@admin", "itemsdata@admin",
                                           "login",       "itemsdata",       "objectdata"};
        EXPECT_EQ(sent(), again);
        expectOwnAccountAtEnd();
        // Keeps a rule of this case from acting in the next.
        control().clearFaults();
    }
}

TEST_F(AdminRestJobsTest, ARetriedStepMakesItsLocalChangesOnce) {
    // The day's bonus save fails once with an expired login: the counter grows once, pays once.
    server::FaultRule expired = fault("objectdata", 10003);
    expired.endSession = true;
    control().addFault(expired);
    const int shrimp = serverHeld(2001);
    data()->BasicValues[9] = 3;
    EXPECT_EQ(runJob(68), std::vector<std::string>{"netend"});
    // 3 becomes 4, where a repeated change would give 5. The call is within the first ten, so it
    // is paid, and the shrimp count shows that it was paid once.
    EXPECT_EQ(data()->BasicValues[9], 4);
    EXPECT_EQ(serverHeld(2001), shrimp + 20);
    // The failed save and its repetition. The requests are sent twice, the local changes behind
    // them are made once.
    EXPECT_EQ(requests("objectdata").size(), 2u);

    // The same for the touch save's counters and the points log of a GP spend.
    expired.method = "ranksdata";
    control().addFault(expired);
    data()->RankShow = 1;
    data()->RunTouchCount = 2;
    data()->TouchDayDate = CBasicUtil().GetDay();
    // From 0 the run's 2 touches give 2. Counting again on the retry would give 4.
    data()->Encrypt->SetValue(&data()->TouchCounters[0], 0);
    EXPECT_EQ(runJob(107), std::vector<std::string>{"post:50"});
    EXPECT_EQ(value(data()->TouchCounters[0]), 2);

    // Enough for the 500 points the job spends, so the only failure is the expired login on the
    // save that follows.
    addHeld(4001, 600);
    expired.method = "objectdata";
    control().addFault(expired);
    const std::size_t logged = data()->UsePointList.size();
    EXPECT_EQ(runJob(99), std::vector<std::string>{"post:50"});
    EXPECT_EQ(data()->UsePointList.size(), logged + 1);
}

}  // namespace
}  // namespace network_test
