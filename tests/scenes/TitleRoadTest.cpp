// The title's road to the lobby with the real start-up jobs against the local server: a first start
// with the nickname popup (a name taken, then a free one), a returning player, an account bound to
// another device, and a correction counter behind that runs the title's corrections and the GP
// notice. Sign-in through the plug-in's stand-in, taps and typed text on the widgets.

#include <string>

#include "engine/scene/Runtime.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "scenes/CNoticeBox.h"
#include "scenes/CPopupMultiDevice.h"
#include "scenes/CPopupNickName.h"
#include "scenes/CPopupNotiGP.h"
#include "scenes/CTitle.h"
#include "tests/network/JobRun.h"

namespace network_test {
namespace {

constexpr char kOther[] = "g0000000777";

class TitleRoad : public JobRun {
protected:
    // An account made earlier on this server by the same jobs: started up once, with its nickname.
    void MakeAccount(const std::string& playerId, const std::string& nick) {
        G()->PlayerID = playerId;
        ASSERT_TRUE(startUp());
        G()->NickName = nick;
        ASSERT_TRUE(runJob(4));
        ASSERT_EQ(G()->NickName, nick);
    }
    // The game starts again: nothing of the earlier runs is left on this side.
    void Restart(const std::string& playerId) {
        CGlobalData::resetForTests();
        G()->PlayerID = playerId;
        G()->PackageName = "com.quorvix.mlw";
        G()->ServerHost = "127.0.0.1";
    }
    // The title, signed in by the plug-in as `playerId`.
    void OpenTitle(const std::string& playerId) {
        plugins().signIn().signedIn = true;
        plugins().signIn().id = playerId;
        title = CTitle::createScene(scene.get());
        ASSERT_NE(title, nullptr);
    }
    void TapOn(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Vec2 at = node->toWorld(engine::Vec2(node->size().width / 2, node->size().height / 2));
        tap(at.x, at.y);
    }
    engine::Node* NetLayerOn(engine::Node* node) const { return node->childByTag(CNetworkLayer::kTag); }
    CPopupNickName* NickPopup() const {
        return dynamic_cast<CPopupNickName*>(title->childByTag(CPopupNickName::kTag));
    }
    // The error box of a layer over `node`, closed as a player closes it.
    bool CloseBoxOver(engine::Node* node) {
        if (!runUntil([&] {
                engine::Node* net = NetLayerOn(node);
                return net && net->childByTag(CNetworkLayer::kErrorBoxTag);
            }))
            return false;
        key(engine::KeyCode::Back);
        return true;
    }
    // Types a name into the popup's field and presses OK; the popup's request starts.
    void EnterName(CPopupNickName* popup, const std::string& name) {
        auto* field = dynamic_cast<engine::TextField*>(find(popup->GetBase(), "TField_Nickname"));
        ASSERT_NE(field, nullptr);
        TapOn(field);
        while (!field->text().empty()) field->eraseLast();
        field->typeText(name);
        TapOn(find(popup->GetBase(), "Btn_ok"));
    }

    CTitle* title = nullptr;
};

TEST_F(TitleRoad, FirstStartSignsInLoadsAsksANameTwiceAndGoesToTheLobby) {
    MakeAccount(kOther, "Marlo");
    Restart(kPlayerId);
    G()->LanguageCode = "en";
    G()->Load_Language();
    plugins().signIn().signedIn = false;
    title = CTitle::createScene(scene.get());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(plugins().signIn().signInCalls, 1);
    plugins().signIn().id = kPlayerId;
    plugins().signIn().fireStatus(1000);
    const std::size_t from = mark();

    // The chain runs, and a new account has no name yet.
    ASSERT_TRUE(runUntil([&] { return NickPopup() != nullptr; }, 60));
    EXPECT_EQ(G()->LoginState, 1);
    EXPECT_EQ(G()->FirstLogin, 1);
    EXPECT_EQ(calls(from).front(), "gameinfo");
    EXPECT_EQ(title->IsBusy(), 1);
    CPopupNickName* popup = NickPopup();
    run(0.5);

    // A name another player holds: refused, the box says so in the player's language, and the
    // popup stays for another try.
    EnterName(popup, "Marlo");
    ASSERT_NE(NetLayerOn(popup), nullptr);
    ASSERT_TRUE(runUntil([&] {
        engine::Node* net = NetLayerOn(popup);
        return net && net->childByTag(CNetworkLayer::kErrorBoxTag);
    }));
    auto* box = dynamic_cast<CNoticeBox*>(NetLayerOn(popup)->childByTag(CNetworkLayer::kErrorBoxTag));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetMessageLabel()->text(), "This nickname is already taken. Please choose another.");
    ASSERT_TRUE(CloseBoxOver(popup));
    ASSERT_TRUE(runUntil([&] { return NetLayerOn(popup) == nullptr; }));
    EXPECT_EQ(G()->NickName, "");
    EXPECT_EQ(NickPopup(), popup);
    EXPECT_EQ(title->IsReady(), 0);

    // A free one: the popup closes, nothing to correct, ready; a tap goes to the lobby.
    EnterName(popup, "Marlin");
    ASSERT_TRUE(runUntil([&] { return title->IsReady() == 1; }, 10));
    EXPECT_EQ(G()->NickName, "Marlin");
    EXPECT_EQ(NickPopup(), nullptr);
    EXPECT_EQ(title->GetSyncState(), CTitle::kSyncDone);
    EXPECT_EQ(requests("userdata").back().params.at("nickname"), "Marlin");
    tap(400, 300);
    EXPECT_EQ(G()->GameState, 1);
}

TEST_F(TitleRoad, ReturningPlayerGoesStraightToReady) {
    MakeAccount(kPlayerId, "Angler");
    Restart(kPlayerId);
    const std::size_t from = mark();
    OpenTitle(kPlayerId);
    ASSERT_TRUE(runUntil([&] { return title->IsReady() == 1; }, 60));
    EXPECT_EQ(G()->NickName, "Angler");
    EXPECT_EQ(G()->FirstLogin, 0);
    const auto log = calls(from);
    EXPECT_EQ(std::count(log.begin(), log.end(), "userdata"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "pointshopresult 99"), 0);
    EXPECT_TRUE(find(title->GetButtonRoot(), "Image_Touch")->isVisible());
    tap(400, 300);
    EXPECT_EQ(G()->GameState, 1);
}

TEST_F(TitleRoad, AnAccountBoundToAnotherDeviceOpensTheMultiDevicePopup) {
    MakeAccount(kPlayerId, "Angler");
    Restart(kPlayerId);
    G()->Uuid = "another-device";
    OpenTitle(kPlayerId);
    ASSERT_TRUE(runUntil([&] { return title->childByTag(CPopupMultiDevice::kTag) != nullptr; }, 60));
    EXPECT_EQ(G()->LoginState, 0);
    EXPECT_EQ(title->IsReady(), 0);
    auto* popup = dynamic_cast<CPopupMultiDevice*>(title->childByTag(CPopupMultiDevice::kTag));
    ASSERT_NE(popup, nullptr);
    run(0.5);
    EXPECT_FALSE(engine::Runtime::instance().quitRequested());
    TapOn(find(popup->GetBase(), "Btn_ok"));
    EXPECT_TRUE(engine::Runtime::instance().quitRequested());
}

TEST_F(TitleRoad, ACounterBehindRunsTheCorrectionsAndTheGPNotice) {
    MakeAccount(kPlayerId, "Angler");
    // The applied copies of the coupon and GP corrections fall behind the server's targets.
    G()->BasicValues[14] = -1;
    G()->BasicValues[19] = -1;
    ASSERT_TRUE(runJob(5));  // the lobby load writes "basicdata"
    Restart(kPlayerId);
    const std::size_t from = mark();
    OpenTitle(kPlayerId);
    ASSERT_TRUE(runUntil([&] { return title->childByTag(CPopupNotiGP::kTag) != nullptr; }, 60));
    const auto log = calls(from);
    const auto corrections = std::find(log.begin(), log.end(), "pointshopresult 200");
    ASSERT_NE(corrections, log.end());
    EXPECT_EQ(std::vector<std::string>(corrections, log.end()),
              (std::vector<std::string>{"pointshopresult 200", "itemsdata", "objectdata 3:GetPointList",
                                        "pointshopresult 206", "objectdata 3:basicdata"}));
    EXPECT_EQ(G()->BasicValues[14], 0);
    EXPECT_EQ(G()->BasicValues[19], 0);
    EXPECT_EQ(title->IsReady(), 0);
    auto* notice = dynamic_cast<CPopupNotiGP*>(title->childByTag(CPopupNotiGP::kTag));
    run(0.5);
    TapOn(find(notice->GetBase(), "Btn_ok"));
    ASSERT_TRUE(runUntil([&] { return title->IsReady() == 1; }, 5));
    tap(400, 300);
    EXPECT_EQ(G()->GameState, 1);
}

}  // namespace
}  // namespace network_test
