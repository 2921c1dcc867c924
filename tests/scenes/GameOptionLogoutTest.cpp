/*
 * Runs the logout of the options popup against the local server: once straight through, once with
 * a request that is retried and once with one that is refused. The set-up starts the player up,
 * opens the popup on the opener and marks the call log, so a test reads just the requests its own
 * tap caused. The tests then poll for the request layer, its error box or the title, and compare
 * the log and the global login state with what each outcome must leave.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/SpriteSheets.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "network/CNetworkLayer.h"
#include "scenes/CPopupGameOption.h"
#include "scenes/CTitle.h"
#include "tests/network/JobRun.h"

namespace {

using Calls = std::vector<std::string>;

// Logout from the options against the local server: a player who started up on this device, the
// options open over the screen, request 3 unbinds the device, the title waits for the sign-in
// button and the next sign-in logs in again.
class GameOptionLogout : public network_test::JobRun {
protected:
    void SetUp() override {
        JobRun::SetUp();
        LoadStartupSpriteSheets();
        G()->LanguageCode = "en";
        G()->Load_Language();
        // Start-up has to leave the device bound, or the tests could not tell an unbind from a
        // device that was free all along.
        ASSERT_TRUE(startUp());
        ASSERT_EQ(G()->DeviceBound, 1);
        popup = CPopupGameOption::createScene();
        ASSERT_NE(popup, nullptr);
        popup->SetBKColor(CPopupFrame::Dim());
        popup->SetCreate(network_test::kChannel, 2, CPopupGameOption::kTag);
        opener->addChild(popup.get(), CPopupFrame::kPopupZ, CPopupGameOption::kTag);
        run(0.3);
        clearReports();
        from = mark();
    }
    engine::Node* PopupLayer() { return popup->childByTag(CNetworkLayer::kTag); }
    // Null both without a request layer and without a box, so runUntil can poll it from the moment
    // of the tap.
    engine::Node* PopupErrorBox() {
        engine::Node* net = PopupLayer();
        return net ? net->childByTag(CNetworkLayer::kErrorBoxTag) : nullptr;
    }
    CTitle* RunningTitle() {
        engine::Scene* now = engine::Runtime::instance().runningScene();
        if (now == nullptr || now->childCount() != 1) return nullptr;
        return dynamic_cast<CTitle*>(now->children()[0]);
    }
    static server::FaultRule Fault(const std::string& method, int code) {
        server::FaultRule rule;
        rule.method = method;
        rule.code = code;
        return rule;
    }

    // This reference keeps the popup valid after the opener or a screen change has let go of it.
    engine::Retained<CPopupGameOption> popup;
    std::size_t from = 0;
};

TEST_F(GameOptionLogout, UnbindsTheDeviceThenTheTitleSignsInAndLogsInAgain) {
    tapOn(find(popup->GetBase(), "Btn_logout"));
    ASSERT_NE(PopupLayer(), nullptr);
    EXPECT_EQ(popup->IsBusy(), 1);
    ASSERT_TRUE(runUntil([&] { return RunningTitle() != nullptr; }));
    EXPECT_EQ(calls(from), (Calls{"objectdata 3:auth"}));
    EXPECT_EQ(G()->DeviceBound, 0);
    EXPECT_EQ(G()->LoginState, 0);
    EXPECT_EQ(G()->SignInWait, 1);
    EXPECT_EQ(G()->GameState, 0);
    EXPECT_TRUE(opener->posts.empty());  // the options end with the screen, not with a result

    // The title waits for the button; the sign-in and the start-up run again on the title.
    CTitle* title = RunningTitle();
    run(1.0);
    EXPECT_EQ(title->childByTag(CNetworkLayer::kTag), nullptr);
    engine::Node* signInButton = find(title->GetButtonRoot(), "Btn_google");
    ASSERT_TRUE(signInButton->isVisible());
    plugins().signIn().id = network_test::kPlayerId;
    tapOn(signInButton);
    EXPECT_EQ(plugins().signIn().signInCalls, 1);
    plugins().signIn().fireStatus(1000);
    const std::size_t again = mark();
    // Login is only the second request; waiting for the layer to go as well lets the later ones,
    // the new binding among them, finish before the log is read.
    ASSERT_TRUE(
        runUntil([&] { return G()->LoginState == 1 && title->childByTag(CNetworkLayer::kTag) == nullptr; }));
    const Calls log = calls(again);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "gameinfo");
    EXPECT_EQ(log[1], "login");
    EXPECT_NE(std::find(log.begin(), log.end(), "objectdata 3:auth"), log.end());  // bound again
    // The log line is the same for binding and unbinding, so these fields show which of the two
    // took place.
    EXPECT_EQ(G()->DeviceBound, 1);
    EXPECT_EQ(G()->BoundUuid, G()->Uuid);
}

TEST_F(GameOptionLogout, AFailedUnbindKeepsThePopupBusyUntilTheRetryEnds) {
    control().addFault(Fault("objectdata", 10001));
    tapOn(find(popup->GetBase(), "Btn_logout"));
    ASSERT_TRUE(runUntil([&] { return PopupErrorBox() != nullptr; }));
    EXPECT_EQ(popup->IsBusy(), 1);
    key(engine::KeyCode::Back);  // closes the box (a retry), never the options
    ASSERT_TRUE(runUntil([&] { return RunningTitle() != nullptr; }));
    // The second entry is the retry after the box closed; the fault met only the first request, so
    // this one unbinds the device.
    EXPECT_EQ(calls(from), (Calls{"objectdata 3:auth", "objectdata 3:auth"}));
    EXPECT_EQ(G()->DeviceBound, 0);
    EXPECT_EQ(G()->SignInWait, 1);
}

TEST_F(GameOptionLogout, AnUnbindTheServerRefusesLeavesTheOptionsOpenAndThePlayerLoggedIn) {
    control().addFault(Fault("objectdata", 10015));
    tapOn(find(popup->GetBase(), "Btn_logout"));
    ASSERT_TRUE(runUntil([&] { return PopupErrorBox() != nullptr; }));
    // After code 10015 closing the box ends the request and its layer, where after 10001 it sent
    // the request again.
    key(engine::KeyCode::Back);
    ASSERT_TRUE(runUntil([&] { return PopupLayer() == nullptr; }));
    // Half a second more gives a late switch to the title time to show before its absence is
    // checked.
    run(0.5);
    EXPECT_EQ(RunningTitle(), nullptr);
    EXPECT_EQ(opener->childByTag(CPopupGameOption::kTag), popup.get());
    EXPECT_EQ(popup->IsBusy(), 0);
    EXPECT_TRUE(popup->Paused().Empty());
    EXPECT_EQ(G()->LoginState, 1);
    EXPECT_EQ(G()->SignInWait, 0);
    // It still closes as usual.
    key(engine::KeyCode::Back);
    run(0.3);
    EXPECT_EQ(opener->childByTag(CPopupGameOption::kTag), nullptr);
    EXPECT_EQ(opener->posts, (Calls{"1"}));
}

}  // namespace
