#include <string>
#include <vector>

#include "engine/scene/Runtime.h"
#include "kesto/ServerManager.h"
#include "tests/network/NetworkFixture.h"

namespace network_test {
namespace {

using Steps = std::vector<std::function<void(CNetworkLayer&)>>;

CGlobalData* data() {
    return CGlobalData::get_Instance();
}

server::FaultRule fault(const std::string& method, int code) {
    server::FaultRule rule;
    rule.method = method;
    rule.code = code;
    return rule;
}

class NetworkLayerTest : public NetworkFixture {
protected:
    // What the job's steps did, in order: a step's name each time it ran, and its local change only
    // the first time.
    std::vector<std::string> ran;
    int localChanges = 0;

    std::function<void(CNetworkLayer&)> step(const std::string& name,
                                             std::function<void(CNetworkLayer&)> send) {
        return [this, name, send](CNetworkLayer& l) {
            ran.push_back(name);
            if (!l.Retrying) ++localChanges;
            send(l);
        };
    }
    std::function<void(CNetworkLayer&)> ownLogin() {
        return step("login", [](CNetworkLayer& l) { l.Send_Login(data()->PlayerID); });
    }
    std::function<void(CNetworkLayer&)> items() {
        return step("items", [](CNetworkLayer& l) { l.Send_ItemsInfo(data()->AuthID, 0, 0); });
    }
};

TEST_F(NetworkLayerTest, RunsAJobStepByStepAndReportsASecondAfterItsLastStep) {
    startJob(0, {step("info", [](CNetworkLayer& l) { l.Send_GameInfo(); }), ownLogin(), items()});
    EXPECT_EQ(data()->NetBusy, 1);
    EXPECT_EQ(opener->busy, 1);
    ASSERT_TRUE(runUntil([&] { return layer->StopFlag == 1; }));
    EXPECT_EQ(ran, (std::vector<std::string>{"info", "login", "items"}));
    EXPECT_EQ(methodsSent(), (std::vector<std::string>{"gameinfo", "login", "itemsinfo"}));
    EXPECT_FALSE(data()->AuthID.empty());
    EXPECT_FALSE(data()->AuthSeq.empty());
    EXPECT_EQ(data()->FirstLogin, 1);  // a new account: its first-login gift is pending
    EXPECT_EQ(data()->LoginKind, 0);

    // The layer stays a second, still claiming touches, then reports and is gone.
    run(0.9);
    EXPECT_FALSE(layerGone());
    EXPECT_TRUE(opener->posts.empty());
    run(0.2);
    EXPECT_TRUE(layerGone());
    EXPECT_EQ(opener->reports(), (std::vector<std::string>{"post:1"}));
    EXPECT_EQ(data()->NetBusy, 0);
    EXPECT_TRUE(Kesto::g_ServerManager.notiList.empty());
}

TEST_F(NetworkLayerTest, EndReportFollowsTheRequestCode) {
    struct Case {
        int code;
        int openerMode;
        const char* report;
    };
    const Case cases[] = {{0, kOpenerId, "post:1"},    {8, kOpenerId, "post:50"}, {1, kOpenerId, "netend"},
                          {4, kOpenerId, "popup:0"},   {24, kOpenerId, "end:0"},  {25, kOpenerId, "end:1"},
                          {29, kOpenerId, "netend"},   {29, 52, "post:50"},       {36, kOpenerId, "post:50"},
                          {121, kOpenerId, "post:50"}, {120, kOpenerId, "post:1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        opener->posts.clear();
        opener->netEnds = 0;
        opener->popupCloses.clear();
        opener->endResults.clear();
        startJob(c.code, {});
        layer->OpenerMode = c.openerMode;
        ASSERT_TRUE(runUntil([&] { return layerGone(); }, 3));
        EXPECT_EQ(opener->reports(), (std::vector<std::string>{c.report}));
        CNetworkLayer::SetJob(c.code, nullptr);
    }
}

TEST_F(NetworkLayerTest, ClaimsEveryTouchAndIgnoresTheBackKey) {
    startJob(0, {ownLogin(), step("wait", [](CNetworkLayer&) {})});
    run(0.5);
    EXPECT_TRUE(layer->onTouchBegan(nullptr, nullptr));
    key(engine::KeyCode::Back);
    run(0.2);
    EXPECT_FALSE(layerGone());
    EXPECT_EQ(errorBox(), nullptr);
}

TEST_F(NetworkLayerTest, TimeOutIsStrictlyMoreThanTwentySeconds) {
    open(CNetworkLayer::kJobCount + 5);  // no job: only the tail runs
    tick();
    const std::int64_t now = CGlobalData::GetCpuTime();
    layer->LastSendMs = now - 20000;
    layer->update(0.1f);
    EXPECT_EQ(data()->NetErr, 0);
    EXPECT_EQ(errorBox(), nullptr);
    layer->LastSendMs = now - 20001;
    layer->update(0.1f);
    EXPECT_EQ(data()->NetErr, 1);
    EXPECT_EQ(data()->NetErrCode, 30004);
    EXPECT_NE(errorBox(), nullptr);
    EXPECT_EQ(layer->StopFlag, 1);
}

TEST_F(NetworkLayerTest, AJumpSetByAStepIsAppliedAfterIt) {
    startJob(0, {step("jump", [](CNetworkLayer&) { data()->NetJumpStep = 6; }),
                 step("skipped", [](CNetworkLayer&) {}), step("skipped too", [](CNetworkLayer&) {}),
                 step("landed", [](CNetworkLayer&) { data()->NetStep = 8; })});
    ASSERT_TRUE(runUntil([&] { return layerGone(); }, 3));
    EXPECT_EQ(ran, (std::vector<std::string>{"jump", "landed"}));
    EXPECT_EQ(data()->NetJumpStep, 0);
}

TEST_F(NetworkLayerTest, ErrorBoxMessageByPacketAndCode) {
    struct Case {
        int packetId;
        int code;
        int textId;
        int kind;
    };
    const Case cases[] = {{19, 10014, 1143, 0}, {19, 10200, 1145, 0}, {19, 10015, 1144, 0},
                          {19, 30004, -1, 0},   {30, 10015, 1139, 0}, {1, 10018, 1248, 99},
                          {30, 30004, 1140, 1}, {11, 10302, 1140, 1}, {4, 10015, 1852, 0},
                          {4, 30004, 1140, 1}};
    for (const Case& c : cases) {
        int textId = 0;
        int kind = 0;
        CNetworkLayer::ErrorBoxMessage(c.packetId, c.code, textId, kind);
        EXPECT_EQ(textId, c.textId) << c.packetId << " " << c.code;
        EXPECT_EQ(kind, c.kind) << c.packetId << " " << c.code;
    }
}

// An expired login in the player's own, the admin's and a friend's phase: one silent login as that
// very account, the failed step once more with the new auth id, no box, nothing done twice.
TEST_F(NetworkLayerTest, ExpiredLoginLogsInSilentlyAsTheSameAccountAndRepeatsTheStepOnce) {
    struct Phase {
        const char* name;
        std::function<void(CNetworkLayer&)> login;
        std::function<void(CNetworkLayer&)> work;
        std::string loginId;
        std::function<std::string()> authId;
        int kind;
    };
    const std::vector<Phase> phases = {
        {"own", [](CNetworkLayer& l) { l.Send_Login(data()->PlayerID); },
         [](CNetworkLayer& l) { l.Send_ItemsInfo(data()->AuthID, 0, 0); }, kPlayerId,
         [] { return data()->AuthID; }, 0},
        {"admin", [](CNetworkLayer& l) { l.Send_AdminLogin(kAdminId); },
         [](CNetworkLayer& l) { l.Send_AdminItemsInfo(data()->AdminAuthID, 0, 0); }, kAdminId,
         [] { return data()->AdminAuthID; }, 1},
        {"friend", [](CNetworkLayer& l) { l.Send_FriendLogin(data()->FriendID); },
         [](CNetworkLayer& l) { l.Send_FriendItemsInfo(data()->FriendAuthID, 0, 0); }, kFriendId,
         [] { return data()->FriendAuthID; }, 2},
    };
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        ran.clear();
        localChanges = 0;
        control().requestLog().clear();
        server::FaultRule expired = fault("itemsinfo", 10003);
        expired.endSession = true;
        control().addFault(expired);

        std::string firstAuthId;
        startJob(5, {step("login", phase.login), step("work", [&](CNetworkLayer& l) {
                         if (firstAuthId.empty()) firstAuthId = phase.authId();
                         phase.work(l);
                     })});
        ASSERT_TRUE(runUntil([&] { return layerGone(); }));
        EXPECT_EQ(ran, (std::vector<std::string>{"login", "work", "work"}));
        EXPECT_EQ(localChanges, 2);  // each step's own change once
        EXPECT_EQ(methodsSent(), (std::vector<std::string>{"login", "itemsinfo", "login", "itemsinfo"}));
        const auto logins = requests("login");
        ASSERT_EQ(logins.size(), 2u);
        EXPECT_EQ(logins[1].params.at("loginid"), phase.loginId);
        const auto works = requests("itemsinfo");
        ASSERT_EQ(works.size(), 2u);
        EXPECT_EQ(works[0].params.at("authid"), firstAuthId);
        EXPECT_EQ(works[1].params.at("authid"), phase.authId());
        EXPECT_NE(works[1].params.at("authid"), firstAuthId);
        EXPECT_EQ(data()->LoginKind, phase.kind);
        EXPECT_EQ(data()->NetPacketID, 30);
        EXPECT_EQ(opener->reports(), (std::vector<std::string>{"post:1"}));
        opener->posts.clear();
    }
}

// A recommender's login is a friend login with another id: the silent login repeats that id.
TEST_F(NetworkLayerTest, SilentLoginRepeatsTheExactLoginIdOfTheLastLogin) {
    server::FaultRule expired = fault("itemsinfo", 10003);
    control().addFault(expired);
    startJob(5, {step("login", [](CNetworkLayer& l) { l.Send_FriendLogin("g-recommender"); }),
                 step("work", [](CNetworkLayer& l) { l.Send_FriendItemsInfo(data()->FriendAuthID, 0, 0); })});
    ASSERT_TRUE(runUntil([&] { return layerGone(); }));
    const auto logins = requests("login");
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[1].params.at("loginid"), "g-recommender");
}

// A silent login refused with another error shows the box of the job's request; closing it logs in
// again (the job's step is left alone), and then the job's request goes out once more.
TEST_F(NetworkLayerTest, FailedSilentLoginIsRetriedFromTheBox) {
    control().addFault(fault("itemsinfo", 10003));
    server::FaultRule refused = fault("login", 10001);
    refused.calls = server::FaultRule::Calls::NthFromNow;
    refused.count = 2;
    control().addFault(refused);
    startJob(5, {ownLogin(), items()});
    ASSERT_TRUE(runUntil([&] { return errorBox() != nullptr; }));
    EXPECT_EQ(data()->NetErrCode, 10001);
    EXPECT_EQ(data()->NetPacketID, 30);
    EXPECT_EQ(data()->NetStep, 2);
    closeErrorBox();
    ASSERT_TRUE(runUntil([&] { return layerGone(); }));
    EXPECT_EQ(methodsSent(), (std::vector<std::string>{"login", "itemsinfo", "login", "login", "itemsinfo"}));
    EXPECT_EQ(opener->reports(), (std::vector<std::string>{"post:1"}));
}

// 10015 ends the job when the box closes; the opener is told only that the job is over, not that it
// succeeded (its end method is not called).
TEST_F(NetworkLayerTest, RefusalEndsTheJobWithoutItsSuccessReport) {
    control().addFault(fault("itemsinfo", 10015));
    startJob(1, {ownLogin(), items(), step("after", [](CNetworkLayer&) {})});
    ASSERT_TRUE(runUntil([&] { return errorBox() != nullptr; }));
    EXPECT_EQ(data()->NetErrCode, 10015);
    closeErrorBox();
    ASSERT_TRUE(runUntil([&] { return layerGone(); }, 3));
    EXPECT_EQ(ran, (std::vector<std::string>{"login", "items"}));
    EXPECT_EQ(opener->reports(), (std::vector<std::string>{"post:1"}));
    EXPECT_EQ(data()->NetErr, 1);
    EXPECT_EQ(data()->NetBusy, 0);
}

TEST_F(NetworkLayerTest, CouponErrorsEndTheJobAndPurchaseErrorsOtherThanItsRefusalAreRetried) {
    struct Case {
        const char* name;
        std::function<void(CNetworkLayer&)> send;
        const char* method;
        int code;
        bool ends;
    };
    const std::vector<Case> cases = {
        {"coupon 10200", [](CNetworkLayer& l) { l.Send_CouponResult("CODE1"); }, "couponresult", 10200, true},
        {"coupon other", [](CNetworkLayer& l) { l.Send_CouponResult("CODE1"); }, "couponresult", 10001, true},
        {"purchase 10302", [](CNetworkLayer& l) { l.Send_ShopResult(0); }, "shopresult", 10302, true},
        {"purchase other", [](CNetworkLayer& l) { l.Send_ShopResult(0); }, "shopresult", 10001, false},
    };
    // The retried purchase reaches the server: a product it knows, so that the retry succeeds.
    std::string error;
    ASSERT_TRUE(m_server->loadFixtures(sourceDir() + "/server/fixtures", error)) << error;
    data()->BillCode = "mlw_pearl_10";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control().requestLog().clear();
        opener->posts.clear();
        control().addFault(fault(c.method, c.code));
        startJob(5, {ownLogin(), step("send", c.send)});
        ASSERT_TRUE(runUntil([&] { return errorBox() != nullptr; }));
        closeErrorBox();
        ASSERT_TRUE(runUntil([&] { return layerGone(); }));
        EXPECT_EQ(requests(c.method).size(), c.ends ? 1u : 2u);
        EXPECT_EQ(opener->reports(), (std::vector<std::string>{"post:1"}));
    }
}

TEST_F(NetworkLayerTest, BannedAccountEndsTheApplicationThroughTheBox) {
    control().addFault(fault("login", 10018));
    startJob(1, {ownLogin()});
    ASSERT_TRUE(runUntil([&] { return errorBox() != nullptr; }));
    EXPECT_EQ(data()->NetErrCode, 10018);
    EXPECT_FALSE(engine::Runtime::instance().quitRequested());
    closeErrorBox();
    EXPECT_TRUE(engine::Runtime::instance().quitRequested());
    EXPECT_TRUE(opener->reports().empty());
}

// No reply within 20 s: the box with the time-out code; closing it sends the request again, and the
// first request's reply, should it come after all, is not applied a second time.
// The box's retry sends the same packet again (its number and bytes), which the server answers with
// the reply it kept; the step itself does not run again.
TEST_F(NetworkLayerTest, ReplyDelayedPastTheTimeOutGivesTheBoxAndTheSamePacketAgain) {
    server::FaultRule slow = fault("itemsinfo", 0);
    slow.delayMs = 25000;
    control().addFault(slow);
    server::FaultRule slowMail = fault("messageinfos", 0);
    slowMail.delayMs = 8000;
    control().addFault(slowMail);

    startJob(5, {ownLogin(), items(), step("mail", [](CNetworkLayer& l) { l.Send_MessageList(); })});
    run(0.5);
    const std::int64_t sent = layer->LastSendMs;
    ASSERT_TRUE(runUntil([&] { return errorBox() != nullptr; }));
    EXPECT_GT(CGlobalData::GetCpuTime() - sent, 20000);
    EXPECT_EQ(data()->NetErrCode, 30004);
    EXPECT_EQ(data()->NetStep, 3);
    closeErrorBox();
    // The second request is answered at once; the mail request waits 8 s, during which the first
    // reply (25 s) comes in and must not move the job.
    ASSERT_TRUE(runUntil([&] { return layerGone(); }));
    EXPECT_EQ(ran, (std::vector<std::string>{"login", "items", "mail"}));
    const std::vector<server::RequestLogEntry> sends = requests("itemsinfo");
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(sends[1].pkcount, sends[0].pkcount);
    EXPECT_EQ(sends[1].body, sends[0].body);
    EXPECT_TRUE(sends[1].repeated);
    EXPECT_EQ(requests("messageinfos").size(), 1u);
    EXPECT_EQ(opener->reports(), (std::vector<std::string>{"post:1"}));
}

// The reply comes while the time-out box is open: it is applied, and closing the box goes on with
// the next step instead of sending the request again.
TEST_F(NetworkLayerTest, LateReplyWhileTheBoxIsOpenIsAppliedOnce) {
    server::FaultRule slow = fault("itemsinfo", 0);
    slow.delayMs = 21000;
    control().addFault(slow);
    startJob(5, {ownLogin(), items(), step("after", [](CNetworkLayer&) { data()->NetStep += 2; })});
    ASSERT_TRUE(runUntil([&] { return errorBox() != nullptr; }));
    run(1.5);
    EXPECT_EQ(data()->NetStep, 4);  // the late reply moved the job on
    closeErrorBox();
    ASSERT_TRUE(runUntil([&] { return layerGone(); }));
    EXPECT_EQ(ran, (std::vector<std::string>{"login", "items", "after"}));
    EXPECT_EQ(requests("itemsinfo").size(), 1u);
}

// A reply that is not the method's answer is a failure at once, not a success without data.
TEST_F(NetworkLayerTest, ReplyWithoutTheMethodElementIsATimeOutError) {
    int edits = 0;
    editReply = [&](std::string& document) {
        if (document.rfind("<itemsinfo", 0) == 0 && edits++ == 0) document.replace(1, 9, "somethingelse");
    };
    startJob(5, {ownLogin(), items()});
    ASSERT_TRUE(runUntil([&] { return errorBox() != nullptr; }, 5));
    EXPECT_EQ(data()->NetErrCode, 30004);
    closeErrorBox();
    ASSERT_TRUE(runUntil([&] { return layerGone(); }));
    EXPECT_EQ(requests("itemsinfo").size(), 2u);
    EXPECT_EQ(opener->reports(), (std::vector<std::string>{"post:1"}));
}

// A refused send (no auth id) goes nowhere and waits for the time-out; for the coupon request the
// box then has no message and closing it ends the job.
TEST_F(NetworkLayerTest, RefusedSendWaitsForTheTimeOut) {
    data()->AuthID.clear();
    startJob(16, {step("coupon", [](CNetworkLayer& l) { l.Send_CouponResult("CODE1"); })});
    run(0.3);
    EXPECT_TRUE(logContains("G_Data()->AuthID Error!!"));
    EXPECT_EQ(data()->NetPacketID, 19);
    EXPECT_EQ(data()->NetStep, 1);
    EXPECT_TRUE(requests("couponresult").empty());
    run(19.5);
    EXPECT_EQ(errorBox(), nullptr);
    ASSERT_TRUE(runUntil([&] { return errorBox() != nullptr; }, 1));
    closeErrorBox();
    ASSERT_TRUE(runUntil([&] { return layerGone(); }, 3));
    EXPECT_EQ(opener->reports(), (std::vector<std::string>{"post:1"}));
}

// A send refused before it went out is no lost reply: after the box the step runs again, and the
// request before it does not go out a second time.
TEST_F(NetworkLayerTest, AfterARefusedSendTheBoxRunsTheStepAgain) {
    std::string auth;
    startJob(5, {ownLogin(), step("items", [&auth](CNetworkLayer& l) {
                     if (!l.Retrying) {
                         auth = data()->AuthID;
                         data()->AuthID.clear();
                     } else {
                         data()->AuthID = auth;
                     }
                     l.Send_ItemsInfo(data()->AuthID, 0, 0);
                 })});
    ASSERT_TRUE(runUntil([&] { return errorBox() != nullptr; }, 25));
    closeErrorBox();
    ASSERT_TRUE(runUntil([&] { return layerGone(); }));
    EXPECT_EQ(ran, (std::vector<std::string>{"login", "items", "items"}));
    EXPECT_EQ(requests("login").size(), 1u);
    EXPECT_EQ(requests("itemsinfo").size(), 1u);
    EXPECT_EQ(opener->reports(), (std::vector<std::string>{"post:1"}));
}

// The opener goes (a scene change) while its request is out: the reply finds nobody and is dropped.
TEST_F(NetworkLayerTest, ReplyForALayerAlreadyGoneIsDropped) {
    server::FaultRule slow = fault("itemsinfo", 0);
    slow.delayMs = 2000;
    control().addFault(slow);
    startJob(5, {ownLogin(), items()});
    ASSERT_TRUE(runUntil([&] { return data()->NetStep == 3; }));
    EXPECT_FALSE(Kesto::g_ServerManager.notiList.empty());
    opener->removeFromParent(true);
    layer.reset();
    opener = nullptr;
    tick();  // the pool lets the layer go
    EXPECT_TRUE(Kesto::g_ServerManager.notiList.empty());
    run(3);
    EXPECT_EQ(data()->NetStep, 3);
    EXPECT_EQ(requests("itemsinfo").size(), 1u);
}

TEST_F(NetworkLayerTest, WritesTheLibrarySettingsWhenItOpens) {
    Kesto::KestoConfig::secretLevel = 0;
    Kesto::KestoConfig::serverPort = 1;
    data()->ServerHost = "10.1.2.3";
    open(121);
    EXPECT_EQ(Kesto::KestoConfig::serverHost, "10.1.2.3");
    EXPECT_EQ(Kesto::KestoConfig::serverPort, 8080);
    EXPECT_EQ(Kesto::KestoConfig::connectTimeout, 20000);
    EXPECT_EQ(Kesto::KestoConfig::secretLevel, 1);
    EXPECT_EQ(Kesto::KestoConfig::gameID, "100000000");
    EXPECT_EQ(Kesto::KestoConfig::secretKey, "0123456789abcdef");
    EXPECT_FALSE(Kesto::KestoConfig::isDebugMode);
    EXPECT_EQ(Kesto::KestoConfig::jniPackage, "com.hestrel.Kesto");
    ASSERT_NE(find(layer.get(), "NetworkBarLayer/PB_expgauge"), nullptr);
    EXPECT_FALSE(find(layer.get(), "NetworkBarLayer/PB_expgauge")->isVisible());
    EXPECT_FALSE(find(layer.get(), "NetworkBarLayer/Image_gauge")->isVisible());
    // The wait mark turns while the job runs.
    engine::Node* mark = find(layer.get(), "NetworkBarLayer/Spr_wait");
    ASSERT_NE(mark, nullptr);
    run(0.5);
    EXPECT_GT(mark->rotation(), 0);
}

}  // namespace
}  // namespace network_test
