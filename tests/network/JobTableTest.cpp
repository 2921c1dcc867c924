// The job table and the step conventions: every request code has its row and its end report, and
// small jobs written with the step helpers send, skip, repeat, loop and retry as the jobs rely on.

#include <algorithm>
#include <string>
#include <vector>

#include "network/NetworkJobs.h"
#include "tests/network/NetworkFixture.h"

namespace network_test {
namespace {

// Checks the table that gives every request code its job body, and the helpers that job steps are
// written with. The table tests install the game's jobs, compare rows with slots, and open each
// code to see which report its end gives the opener. The step tests put a small job into one
// code's slot, run until its layer has gone, and judge it by the labels left in the shared Script
// object, the server's request log and the opener's reports. These traces outlive a single run, so
// a test that runs a job again first clears those it counts.
CGlobalData* data() {
    return CGlobalData::get_Instance();
}

bool among(int code, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}
// Both ends belong to the range: within(code, 18, 22) holds for 18 and for 22.
bool within(int code, int from, int to) {
    return code >= from && code <= to;
}

// The report each code gives when its job ends, as the opener sees it.
std::string expectedReport(int code, int openerId) {
    if (among(code, {1, 72, 31, 32, 35, 38, 41, 49, 50, 3, 53, 63, 64, 14, 59, 58, 65, 66, 67, 68, 12}))
        return "netend";
    if (among(code, {4, 17})) return "popup:0";
    if (code == 24) return "end:0";
    if (code == 25) return "end:1";
    // These four depend on who opened them: code 29 gives "post:50" to opener 52 and "netend" to
    // another one.
    if (among(code, {29, 30, 33, 69})) return openerId == 52 ? "post:50" : "netend";
    if (among(code, {26, 27, 36, 8, 9, 28, 37, 39, 42, 70, 71, 73, 121}) || within(code, 18, 22) ||
        within(code, 75, 79) || within(code, 81, 83) || within(code, 86, 119))
        return "post:50";
    // Codes named in no list above end up here, for example 2, 5 and 85.
    return "post:1";
}

// The codes whose row must carry IdleJob. The row test checks both directions, so a code that
// gains a real body has to leave this list, and one that becomes idle has to join it.
const int kIdleCodes[] = {9, 15, 23, 43, 44, 57, 74, 80, 112, 116, 117, 118};

class JobTableTest : public NetworkFixture {
protected:
    // Empties all four kinds of report, since reports() would otherwise still show those of an
    // earlier job.
    void clearReports() {
        opener->posts.clear();
        opener->netEnds = 0;
        opener->popupCloses.clear();
        opener->endResults.clear();
    }
};

// A row must sit at its own code, have its texts filled in, and name the same body that
// InstallJobs put into the layer's slot.
TEST_F(JobTableTest, EveryCodeHasItsRowAndItsBodyInItsSlot) {
    InstallJobs();
    for (int code = 0; code < CNetworkLayer::kJobCount; ++code) {
        SCOPED_TRACE(code);
        const JobRow* row = JobRowOf(code);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->code, code);
        // With start position 0, rfind can match only at the front, so this tests for the prefix
        // "Job_".
        EXPECT_EQ(std::string(row->name).rfind("Job_", 0), 0u);
        EXPECT_NE(std::string(row->requests), "");
        EXPECT_NE(std::string(row->openers), "");
        EXPECT_NE(row->body, nullptr);
        EXPECT_EQ(CNetworkLayer::Job(code), row->body);
        const bool idle =
            std::find(std::begin(kIdleCodes), std::end(kIdleCodes), code) != std::end(kIdleCodes);
        EXPECT_EQ(row->body == &IdleJob, idle);
    }
    // Codes on either side of the table have no row and give null, while JobEndOf still answers
    // with Post1 for a code without one.
    EXPECT_EQ(JobRowOf(-1), nullptr);
    EXPECT_EQ(JobRowOf(122), nullptr);
    EXPECT_EQ(JobEndOf(122), JobEnd::Post1);
    EXPECT_STREQ(JobRowOf(2)->name, "Job_StartupLoad");
    EXPECT_STREQ(JobRowOf(29)->name, "Job_CatchKeep");
}

TEST_F(JobTableTest, EachCodeReportsItsEndToItsOpener) {
    InstallJobs();
    // The report is checked with a body that ends at once: the idle codes never end by
    // themselves, and a job that sends cannot end without a login.
    for (int code = 0; code < CNetworkLayer::kJobCount; ++code) CNetworkLayer::SetJob(code, &EndAtOnce);
    for (int code = 0; code < CNetworkLayer::kJobCount; ++code) {
        for (int openerId : {kOpenerId, 52}) {
            // Opener 52 is tried only with these codes. For 36 the expected report is "post:50"
            // with either opener, which shows that not every job opened from there changes its
            // report.
            if (openerId == 52 && !among(code, {29, 30, 33, 36, 69})) continue;
            SCOPED_TRACE(std::to_string(code) + " opener " + std::to_string(openerId));
            clearReports();
            clearLog();
            open(code, openerId);
            ASSERT_TRUE(runUntil([this] { return layerGone(); }, 3));
            // Comparing the whole list also catches a second report, or one of another kind,
            // beside the expected one.
            EXPECT_EQ(opener->reports(), std::vector<std::string>{expectedReport(code, openerId)});
            EXPECT_EQ(data()->NetBusy, 0);
        }
    }
}

// The time-out has to fall between 19.5 and 21.5: no box at the first mark, a box within the next
// 2. The open box alone is not an end, so the opener has heard nothing yet.
TEST_F(JobTableTest, AnIdleCodeEndsOnlyInTheTimeOut) {
    InstallJobs();
    open(9, kOpenerId);
    run(19.5);
    EXPECT_EQ(errorBox(), nullptr);
    EXPECT_TRUE(runUntil([this] { return errorBox() != nullptr; }, 2));
    EXPECT_EQ(data()->NetErrCode, CNetworkLayer::kTimeoutCode);
    EXPECT_TRUE(opener->reports().empty());
}

// ---- Small jobs written with the step helpers ----------------------------------------------------

struct Script {
    // One object shared by all the step tables: their lambdas capture nothing, so a step cannot
    // reach the running test and leaves its traces here instead.
    static Script& get() {
        static Script s;
        return s;
    }
    std::vector<std::string> ran;
    std::vector<int> repeatCounts;
    int localChanges = 0;
    int sends = 0;
};

bool stepLogin(CNetworkLayer& l) {
    l.Send_Login(data()->PlayerID);
    return false;
}

class StepsTest : public JobTableTest {
protected:
    void SetUp() override {
        JobTableTest::SetUp();
        // The static object lives on between tests, so each test starts by overwriting it with an
        // empty one.
        Script::get() = Script();
    }
    // Replaces the body in the code's slot, while the code still decides the end report: the same
    // job would give "post:1" under 5 and "post:50" under 42. An error box that stays open makes
    // this fail, as nothing here closes it.
    void runJob(int code, NetworkJob job) {
        CNetworkLayer::SetJob(code, job);
        open(code, kOpenerId);
        ASSERT_TRUE(runUntil([this] { return layerGone(); }, 30));
    }
    std::vector<std::string> sent() {
        std::vector<std::string> names = methodsSent();
        // The jobs begin with a login, so it is taken out and the lists name only the requests
        // under test.
        names.erase(std::remove(names.begin(), names.end(), "login"), names.end());
        return names;
    }
};

// Skip and send in one step: the reply lands two steps further on, past the step between.
bool skipJob(CNetworkLayer& l) {
    static const JobStep steps[] = {
        &stepLogin,
        [](CNetworkLayer& layer) {
            // The skip moves one entry on and the reply one more: from the second entry to the
            // fourth, so "passed over" must never be recorded.
            SkipSteps(1);
            layer.Send_ItemsInfo(data()->AuthID, 0, 0);
            return false;
        },
        [](CNetworkLayer&) {
            Script::get().ran.push_back("passed over");
            return false;
        },
        [](CNetworkLayer& layer) {
            Script::get().ran.push_back("after");
            layer.Send_ShopInfos();
            return false;
        },
    };
    return RunSteps(l, steps, 4);
}

TEST_F(StepsTest, ASkipWithASendLandsOnTheStepAfterNext) {
    runJob(5, &skipJob);
    EXPECT_EQ(Script::get().ran, std::vector<std::string>{"after"});
    EXPECT_EQ(sent(), (std::vector<std::string>{"itemsinfo", "shopinfos"}));
    EXPECT_EQ(opener->reports(), std::vector<std::string>{"post:1"});
}

// A repeated rank-data step: armed in the step before, it sends once per repetition.
bool repeatJob(CNetworkLayer& l) {
    static const JobStep steps[] = {
        &stepLogin,
        [](CNetworkLayer& layer) {
            // The count is set before the repeated step is entered, and the skip then leads into
            // it. RepeatCount runs from 0 to 6 there, and "next" runs once after the seventh
            // reply.
            StartRepeat(layer, 7);
            SkipSteps(1);
            return false;
        },
        [](CNetworkLayer& layer) {
            Script::get().repeatCounts.push_back(layer.RepeatCount);
            layer.Send_RankData(data()->AuthID, 6, layer.RepeatCount);
            return false;
        },
        [](CNetworkLayer&) {
            Script::get().ran.push_back("next");
            SkipSteps(1);
            return false;
        },
    };
    return RunSteps(l, steps, 4);
}

TEST_F(StepsTest, ARepeatedStepSendsOncePerRepetition) {
    runJob(42, &repeatJob);
    EXPECT_EQ(Script::get().repeatCounts, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(requests("ranksdata").size(), 7u);
    EXPECT_EQ(Script::get().ran, std::vector<std::string>{"next"});
    EXPECT_EQ(opener->reports(), std::vector<std::string>{"post:50"});
}

// A loop over the friend list: one profile lookup per friend, in key order.
bool loopJob(CNetworkLayer& l) {
    static const JobStep steps[] = {
        &stepLogin,
        [](CNetworkLayer& layer) {
            ListBegin(layer, data()->FriendList);
            // Skips count table entries: 1 leads to the loop body, 2 passes it and lands on the
            // step that looks for a next entry, so ListEntry is not read when the list is empty.
            SkipSteps(layer.ListCount > 0 ? 1 : 2);
            return false;
        },
        [](CNetworkLayer& layer) {  // the loop body, step 4
            Script::get().ran.push_back(ListEntry(layer)->NickName);
            layer.Send_UserInfo(data()->AuthID, ListEntry(layer)->NickName, 4);
            return false;
        },
        [](CNetworkLayer& layer) {
            if (ListNext(layer, data()->FriendList)) {
                // JumpTo takes a step number, not a count of entries: 4 is the third entry of this
                // table, the loop body.
                JumpTo(4);
            } else {
                SkipSteps(1);
            }
            return false;
        },
    };
    return RunSteps(l, steps, 4);
}

TEST_F(StepsTest, AListLoopVisitsEveryEntryOnce) {
    // The keys go in as 3, 1, 8 and the names are not alphabetical by key, so the expected Aa, Cc,
    // Bb can come only from key order 1, 3, 8.
    for (const auto& [key, name] : std::vector<std::pair<int, std::string>>{{3, "Cc"}, {1, "Aa"}, {8, "Bb"}})
        data()->FriendList[key].NickName = name;
    runJob(76, &loopJob);
    EXPECT_EQ(Script::get().ran, (std::vector<std::string>{"Aa", "Cc", "Bb"}));
    EXPECT_EQ(requests("userinfo").size(), 3u);

    // An empty list skips the body.
    Script::get() = Script();
    // Without this the three lookups of the first run would still be in the log and the check for
    // none would fail.
    control().requestLog().clear();
    data()->FriendList.clear();
    runJob(76, &loopJob);
    EXPECT_TRUE(Script::get().ran.empty());
    EXPECT_TRUE(requests("userinfo").empty());
}

// Several sends in one step, followed by absorbing skips for up to three entries.
int g_entries = 0;
bool multiJob(CNetworkLayer& l) {
    static const JobStep steps[] = {
        &stepLogin,
        [](CNetworkLayer& layer) {
            // The table is static and built once, so the number of sends is read when the step
            // runs; the test sets g_entries before each run.
            for (int i = 0; i < g_entries; ++i)
                layer.Send_ItemsData(data()->AuthID, {tagItemList{1, 1, 1001, 0, 1}});
            return false;
        },
        [](CNetworkLayer&) {
            // With one entry, its reply leads here and the three skips carry the job to the last
            // step. There are as many skips as the largest number of entries tried.
            SkipSteps(1);
            return false;
        },
        [](CNetworkLayer&) {
            SkipSteps(1);
            return false;
        },
        [](CNetworkLayer&) {
            SkipSteps(1);
            return false;
        },
        [](CNetworkLayer& layer) {
            Script::get().ran.push_back("last");
            layer.Send_ShopInfos();
            return false;
        },
    };
    return RunSteps(l, steps, 6);
}

TEST_F(StepsTest, AMultiSendStepReachesItsLastStepWheneverTheRepliesCome) {
    for (int entries : {1, 2, 3}) {
        for (int delayMs : {0, 150}) {
            SCOPED_TRACE(std::to_string(entries) + " entries, delay " + std::to_string(delayMs));
            Script::get() = Script();
            control().requestLog().clear();
            // The delay rule applies to every call, so it would also slow the next round, which is
            // meant to run without delay.
            control().clearFaults();
            clearReports();
            if (delayMs > 0) {
                server::FaultRule slow;
                slow.method = "itemsdata";
                // A step sends up to three requests, and each of their replies has to come late.
                slow.calls = server::FaultRule::Calls::Always;
                slow.delayMs = delayMs;
                control().addFault(slow);
            }
            g_entries = entries;
            runJob(85, &multiJob);
            EXPECT_EQ(Script::get().ran, std::vector<std::string>{"last"});
            EXPECT_EQ(requests("itemsdata").size(), static_cast<std::size_t>(entries));
            EXPECT_EQ(opener->reports(), std::vector<std::string>{"post:1"});
        }
    }
}

// A phase on the shared admin account ends with the player's own login before the player's own
// request.
bool adminJob(CNetworkLayer& l) {
    static const JobStep steps[] = {
        &stepLogin,
        [](CNetworkLayer& layer) {
            layer.Send_AdminLogin(kAdminId);
            return false;
        },
        [](CNetworkLayer& layer) {
            layer.Send_AdminItemsInfo(data()->AdminAuthID, 0, 0);
            return false;
        },
        &stepLogin,
        [](CNetworkLayer& layer) {
            layer.Send_ItemsInfo(data()->AuthID, 0, 0);
            return false;
        },
    };
    return RunSteps(l, steps, 5);
}

TEST_F(StepsTest, AnAdminPhaseEndsWithTheOwnLogin) {
    // Both item requests appear in the log as "itemsinfo", the admin's first. Their differing
    // authid shows that the accounts changed, and the second must carry the player's current one.
    runJob(19, &adminJob);
    EXPECT_EQ(data()->LoginKind, 0);
    const std::vector<server::RequestLogEntry> own = requests("itemsinfo");
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0].params.at("authid"), own[1].params.at("authid"));
    EXPECT_EQ(own[1].params.at("authid"), data()->AuthID);
}

// A step whose send fails: the retry sends again but makes its local change only once.
bool retryJob(CNetworkLayer& l) {
    static const JobStep steps[] = {
        &stepLogin,
        [](CNetworkLayer& layer) {
            // FirstRun keeps the change out of the retry; without it localChanges would be 2 after
            // the failed send and its repeat.
            if (FirstRun(layer)) Script::get().localChanges += 1;
            layer.Send_ItemsInfo(data()->AuthID, 0, 0);
            return false;
        },
    };
    return RunSteps(l, steps, 2);
}

TEST_F(StepsTest, ARetryRepeatsTheSendButNotTheLocalChanges) {
    server::FaultRule once;
    once.method = "itemsinfo";
    once.code = 10001;
    control().addFault(once);
    // The slot is set by hand because runJob waits for the layer to go, and here the error box has
    // to be closed first for the step to be sent again.
    CNetworkLayer::SetJob(5, &retryJob);
    open(5, kOpenerId);
    ASSERT_TRUE(runUntil([this] { return errorBox() != nullptr; }));
    closeErrorBox();
    ASSERT_TRUE(runUntil([this] { return layerGone(); }));
    EXPECT_EQ(Script::get().localChanges, 1);
    EXPECT_EQ(requests("itemsinfo").size(), 2u);
    EXPECT_EQ(opener->reports(), std::vector<std::string>{"post:1"});
}

// A chain runs the other job from its start; the opener hears only the end of the last one.
bool chainJob(CNetworkLayer&) {
    // The check on step 0 keeps the chain to the job's start, so it is not asked for again on a
    // later step.
    if (data()->NetStep == 0) ChainTo(8);
    return false;
}

TEST_F(StepsTest, AChainReportsByItsLastCode) {
    // The target's body must be in its slot before the chain reaches it. Code 13 alone would
    // report "post:1", so "post:50" shows that the end was taken from code 8.
    CNetworkLayer::SetJob(8, &EndAtOnce);
    runJob(13, &chainJob);
    EXPECT_EQ(data()->NetKind, 8);
    EXPECT_EQ(opener->reports(), std::vector<std::string>{"post:50"});
}

}  // namespace
}  // namespace network_test
