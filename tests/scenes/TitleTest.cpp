#include <gtest/gtest.h>

#include <string>

#include "core/CGlobalData.h"
#include "core/SpriteSheets.h"
#include "engine/base/StringValue.h"
#include "engine/input/Input.h"
#include "engine/scene/Notifications.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "network/CNetworkLayer.h"
#include "network/NetworkJobs.h"
#include "scenes/CPopupGameExit.h"
#include "scenes/CPopupMultiDevice.h"
#include "scenes/CPopupNickName.h"
#include "scenes/CPopupNoti.h"
#include "scenes/CPopupNotiGP.h"
#include "scenes/CTitle.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::KeyCode;

// The title on a scene of its own, signed in or not, with the start-up jobs' results written by
// the test where a job would write them.
class Title : public game::testing::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        LoadStartupSpriteSheets();
        g = G_Data();
        g->LangText[1036] = "Nicknames need at least 2 characters.";
        g->LangText[1670] = "Your name here";
        // The start-up jobs stand still while a test looks at the title during a request; a test
        // that wants the layer's own end report lets the job end at once.
        for (int code : {0, 1, 2, 4, 72}) {
            saved[code] = CNetworkLayer::Job(code);
            CNetworkLayer::SetJob(code, &Running);
        }
    }
    static bool Running(CNetworkLayer&) { return false; }
    void TearDown() override {
        // The job table outlives a test: the slots go back as they were.
        for (auto& [code, job] : saved) CNetworkLayer::SetJob(code, job);
        GameHarness::TearDown();
    }

    CTitle* Open() {
        // A case of a table gets a fresh title on the same scene.
        if (scene == nullptr) scene = startScene();
        if (title != nullptr) title->removeFromParent(true);
        title = CTitle::createScene(scene);
        return title;
    }
    platform::plugins::FakeSignIn& signIn() { return plugins().signIn(); }

    // A signed-in, logged-in player whose corrections are all applied.
    void LoggedIn(const std::string& nick = "Angler") {
        g->SignInState = 1;
        g->LoginState = 1;
        g->NickName = nick;
    }
    // A tap in the middle of a node.
    void TapOn(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine::Vec2 at = node->toWorld(engine::Vec2(node->size().width / 2, node->size().height / 2));
        tap(at.x, at.y);
    }
    engine::Node* Btn(const char* path) { return find(title->GetButtonRoot(), path); }
    engine::Node* Layer() { return title->childByTag(CNetworkLayer::kTag); }

    CGlobalData* g = nullptr;
    engine::Scene* scene = nullptr;
    CTitle* title = nullptr;
    std::map<int, NetworkJob> saved;
};

// ---- Layout and sign-in ------------------------------------------------------------------------

TEST_F(Title, ShowsItsLayoutsTheVersionAndTheTitleOfTheLanguage) {
    struct Case {
        int language;
        bool korean;
    } cases[] = {{0, true}, {1, false}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        g->LanguageIdx = static_cast<unsigned char>(c.language);
        ASSERT_NE(Open(), nullptr);
        engine::Node* sceneRoot = title->GetSceneRoot();
        auto* version = dynamic_cast<engine::Label*>(find(sceneRoot, "Label_vernum"));
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(version->text(), "1.0.4");
        EXPECT_FALSE(find(sceneRoot, "Image_title")->isVisible());
        EXPECT_TRUE(find(sceneRoot, "Image_title2")->isVisible());
        EXPECT_EQ(find(sceneRoot, "Image_title/Image_Ktitle")->isVisible(), c.korean);
        EXPECT_FALSE(Btn("Btn_google")->isVisible());
        EXPECT_FALSE(Btn("Image_Touch")->isVisible());
        for (const char* name :
             {"Image_base", "Image_sever", "Image_flag", "Label_sever", "Btn_login", "Btn_selete"})
            EXPECT_FALSE(Btn(name)->isVisible()) << name;
    }
}

TEST_F(Title, SignsInThroughThePlugInAndStartsTheLoginOnce) {
    // Already signed in on the device: the id is taken at once.
    signIn().signedIn = true;
    signIn().id = "g42";
    Open();
    EXPECT_EQ(g->SignInState, 1);
    EXPECT_EQ(g->PlayerID, "g42");
    EXPECT_EQ(signIn().signInCalls, 0);
    advance(0.1);
    ASSERT_NE(Layer(), nullptr);
    EXPECT_EQ(g->NetKind, 0);
    EXPECT_EQ(title->IsBusy(), 1);
    advance(1.0);  // the job runs: no second request
    EXPECT_EQ(title->childCount(), 3u);
}

TEST_F(Title, AFailedSignInShowsTheButtonAndATapRetries) {
    Open();
    EXPECT_EQ(signIn().signInCalls, 1);  // with the plug-in's own screen
    signIn().fireStatus(2);
    advance(0.2);
    EXPECT_EQ(g->SignInState, 0);
    EXPECT_EQ(Layer(), nullptr);  // nothing is sent
    ASSERT_TRUE(Btn("Btn_google")->isVisible());

    TapOn(Btn("Btn_google"));
    EXPECT_EQ(signIn().signInCalls, 2);
    signIn().id = "g7";
    signIn().fireStatus(1000);
    advance(0.2);
    EXPECT_EQ(g->PlayerID, "g7");
    EXPECT_EQ(g->SignInState, 1);
    EXPECT_NE(Layer(), nullptr);
}

TEST_F(Title, AfterALogoutItWaitsForTheButton) {
    g->SignInWait = 1;
    signIn().signedIn = true;
    Open();
    EXPECT_EQ(signIn().signInCalls, 0);
    EXPECT_TRUE(Btn("Btn_google")->isVisible());
    advance(1.0);
    EXPECT_EQ(Layer(), nullptr);
    TapOn(Btn("Btn_google"));
    EXPECT_EQ(signIn().signInCalls, 1);
}

// ---- The update: nickname, corrections, ready ---------------------------------------------------

TEST_F(Title, ALoggedInPlayerWithoutANicknameGetsTheNicknamePopup) {
    for (const char* nick : {"", "null"}) {
        SCOPED_TRACE(nick);
        Open();
        LoggedIn(nick);
        advance(0.1);
        auto* popup = dynamic_cast<CPopupNickName*>(title->childByTag(CPopupNickName::kTag));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(title->IsBusy(), 1);
        EXPECT_EQ(popup->GetOpenerName(), "TitleNoti");
        EXPECT_EQ(popup->GetOpenerId(), 1);
        EXPECT_EQ(popup->fill(), engine::Color4B(0, 0, 0, 180));
        advance(1.0);  // busy: no second popup
        int popups = 0;
        for (engine::Node* child : title->children()) popups += child->tag() == CPopupNickName::kTag;
        EXPECT_EQ(popups, 1);
    }
}

TEST_F(Title, CountersAtTheirTargetsGoStraightToReadyAndATapChangesToTheLobby) {
    Open();
    LoggedIn();
    for (int i = 0; i < 6; ++i) g->InitCounters[i] = 3;
    for (int entry : {16, 12, 13, 14, 15, 19}) g->BasicValues[entry] = 3;
    tap(400, 300);  // not ready yet: nothing happens
    EXPECT_EQ(g->GameState, 0);
    advance(0.1);
    EXPECT_EQ(title->GetSyncState(), CTitle::kSyncDone);
    EXPECT_EQ(Layer(), nullptr);
    advance(0.1);
    EXPECT_EQ(title->IsReady(), 1);
    EXPECT_TRUE(Btn("Image_Touch")->isVisible());
    EXPECT_FALSE(Btn("Btn_google")->isVisible());
    tap(400, 300);
    EXPECT_EQ(g->GameState, 1);
}

TEST_F(Title, ACounterBehindRunsRequest72AndTheGPNoticeOnlyWhenGPWasGranted) {
    struct Case {
        int behind;  // index of the counter behind its target
        bool gp;
    } cases[] = {{0, false}, {3, false}, {5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behind);
        Open();
        LoggedIn();
        for (int i = 0; i < 6; ++i) g->InitCounters[i] = 0;
        for (int i = 0; i < 50; ++i) g->BasicValues[i] = 0;
        g->InitCounters[c.behind] = 1;
        advance(0.1);
        EXPECT_EQ(title->GetSyncState(), CTitle::kSyncRunning);
        EXPECT_EQ(title->GetGPGranted(), c.gp ? 1 : 0);
        ASSERT_NE(Layer(), nullptr);
        EXPECT_EQ(g->NetKind, 72);
        EXPECT_EQ(title->IsBusy(), 1);
        advance(0.5);  // the request runs: nothing else starts
        EXPECT_EQ(title->IsReady(), 0);

        // The job ends: the layer's report.
        CNetworkLayer::SetJob(72, &EndAtOnce);
        advance(1.5);
        CNetworkLayer::SetJob(72, &Running);
        EXPECT_EQ(Layer(), nullptr);
        EXPECT_EQ(title->GetSyncState(), CTitle::kSyncDone);
        auto* notice = dynamic_cast<CPopupNotiGP*>(title->childByTag(CPopupNotiGP::kTag));
        EXPECT_EQ(notice != nullptr, c.gp);
        EXPECT_EQ(title->IsBusy(), c.gp ? 1 : 0);
        if (notice) {
            advance(0.3);
            TapOn(find(notice->GetBase(), "Btn_ok"));
            advance(0.3);
            EXPECT_EQ(title->childByTag(CPopupNotiGP::kTag), nullptr);
            EXPECT_EQ(title->IsBusy(), 0);
        }
        advance(0.1);
        EXPECT_EQ(title->IsReady(), 1);
    }
}

TEST_F(Title, NoTouchGetsThroughWhileBusy) {
    Open();
    LoggedIn();
    advance(0.1);
    title->CloseNetEnd();  // done with nothing to correct, as the start-up leaves it
    advance(0.2);
    ASSERT_EQ(title->IsReady(), 1);
    // A request runs: the tap is neither acted on nor claimed by the title.
    title->CallNetwork(72);
    engine::Touch* touch = nullptr;
    EXPECT_FALSE(title->onTouchBegan(touch, nullptr));
    tap(100, 100);
    EXPECT_EQ(g->GameState, 0);
    key(KeyCode::Back);
    EXPECT_EQ(title->childByTag(CPopupGameExit::kTag), nullptr);
}

// ---- Notifications and end reports -------------------------------------------------------------

TEST_F(Title, TitleNotificationsClearBusyAndRestartTheLogin) {
    Open();
    g->SignInState = 1;
    g->CountryCode = "JP";
    advance(0.1);
    ASSERT_EQ(title->IsBusy(), 1);
    // The chain ends without logging in: its "1" clears busy and the title images follow the
    // country; the next update asks again, with a layer of its own.
    engine::Retained<engine::Node> first(Layer());
    CNetworkLayer::SetJob(0, &EndAtOnce);
    for (int i = 0; i < 300 && Layer() == first.get(); ++i) tick();
    CNetworkLayer::SetJob(0, &Running);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_TRUE(find(title->GetSceneRoot(), "Image_title")->isVisible());
    EXPECT_FALSE(find(title->GetSceneRoot(), "Image_title2")->isVisible());
    advance(0.2);
    ASSERT_NE(Layer(), nullptr);
    EXPECT_EQ(g->NetKind, 0);
    EXPECT_EQ(title->IsBusy(), 1);

    title->removeChildByTag(CNetworkLayer::kTag, true);
    engine::Notifications::instance().post("TitleNoti", engine::StringValue::create("10"));
    EXPECT_NE(Layer(), nullptr);
    EXPECT_EQ(g->NetKind, 0);
}

TEST_F(Title, ADeviceBoundElsewhereOpensTheMultiDevicePopupWhoseOKQuits) {
    Open();
    g->NickName = "Marlo";
    g->AuthSeq = "100234";
    g->NetKind = 1;
    title->CloseNetEnd();
    auto* popup = dynamic_cast<CPopupMultiDevice*>(title->childByTag(CPopupMultiDevice::kTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(title->IsBusy(), 1);
    auto* nick = dynamic_cast<engine::Label*>(find(popup->GetBase(), "Nick_bar/Label_name2"));
    auto* account = dynamic_cast<engine::Label*>(find(popup->GetBase(), "Nick_bar_0/Label_name2"));
    ASSERT_TRUE(nick && account);
    EXPECT_EQ(nick->text(), "Marlo");
    EXPECT_EQ(account->text(), "100234");
    advance(0.3);
    key(KeyCode::Back);  // no way back
    advance(0.3);
    EXPECT_EQ(title->childByTag(CPopupMultiDevice::kTag), popup);
    EXPECT_FALSE(engine::Runtime::instance().quitRequested());
    TapOn(find(popup->GetBase(), "Btn_ok"));
    EXPECT_TRUE(engine::Runtime::instance().quitRequested());
}

TEST_F(Title, TheBackKeyOpensTheExitPopupWhichCancelsBackOrQuits) {
    Open();
    advance(0.1);
    key(KeyCode::Back);
    auto* exitPopup = dynamic_cast<CPopupGameExit*>(title->childByTag(CPopupGameExit::kTag));
    ASSERT_NE(exitPopup, nullptr);
    EXPECT_EQ(title->IsBusy(), 1);
    advance(0.3);
    key(KeyCode::Back);  // closes the popup, not a second one on the title
    advance(0.3);
    EXPECT_EQ(title->childByTag(CPopupGameExit::kTag), nullptr);
    EXPECT_EQ(title->IsBusy(), 0);

    key(KeyCode::Backspace);
    exitPopup = dynamic_cast<CPopupGameExit*>(title->childByTag(CPopupGameExit::kTag));
    ASSERT_NE(exitPopup, nullptr);
    advance(0.3);
    TapOn(find(exitPopup->GetBase(), "Btn_cancel"));
    advance(0.3);
    EXPECT_EQ(title->childByTag(CPopupGameExit::kTag), nullptr);
    EXPECT_EQ(title->IsBusy(), 0);

    key(KeyCode::Back);
    exitPopup = dynamic_cast<CPopupGameExit*>(title->childByTag(CPopupGameExit::kTag));
    ASSERT_NE(exitPopup, nullptr);
    advance(0.3);
    TapOn(find(exitPopup->GetBase(), "Btn_ok"));
    EXPECT_TRUE(engine::Runtime::instance().quitRequested());
}

TEST_F(Title, TheGPNoticeShowsTheCountsAndItsBackKeyPostsOne) {
    Open();
    g->GPItemCount[0] = 3;
    g->GPItemCount[1] = 0;
    g->GPItemCount[2] = 12;
    g->GPItemCount[3] = 1;
    g->GPChangeTotal = 2500;
    title->Pop_NotiGP();
    auto* notice = dynamic_cast<CPopupNotiGP*>(title->childByTag(CPopupNotiGP::kTag));
    ASSERT_NE(notice, nullptr);
    const char* labels[] = {"Label_name2_2", "Label_name2_0_1", "Label_name2_0_0_1", "Label_name2_0_0_0_1",
                            "Label_name2_0_0_0_0_0"};
    const char* values[] = {"3", "0", "12", "1", "2500"};
    for (int i = 0; i < 5; ++i) {
        auto* label = dynamic_cast<engine::Label*>(find(notice->GetBase(), labels[i]));
        ASSERT_NE(label, nullptr) << labels[i];
        EXPECT_EQ(label->text(), values[i]);
    }
    std::vector<std::string> posts;
    engine::Notifications::instance().observe(
        notice,
        [&posts](engine::Object* v) { posts.push_back(dynamic_cast<engine::StringValue*>(v)->text()); },
        "TitleNoti");
    advance(0.3);
    key(KeyCode::Back);
    advance(0.3);
    EXPECT_EQ(posts, std::vector<std::string>{"1"});
    EXPECT_EQ(title->IsBusy(), 0);
}

// ---- The nickname popup -------------------------------------------------------------------------

class NickName : public Title {
protected:
    void SetUp() override {
        Title::SetUp();
        Open();
        LoggedIn("");
        advance(0.1);
        popup = dynamic_cast<CPopupNickName*>(title->childByTag(CPopupNickName::kTag));
        ASSERT_NE(popup, nullptr);
        advance(0.3);
        field = dynamic_cast<engine::TextField*>(find(popup->GetBase(), "TField_Nickname"));
        ok = find(popup->GetBase(), "Btn_ok");
        ASSERT_TRUE(field && ok);
        TapOn(field);
        ASSERT_TRUE(field->hasKeyboard());
    }
    engine::Node* Box() { return title->childByTag(CPopupNickName::kNotiTag); }

    CPopupNickName* popup = nullptr;
    engine::TextField* field = nullptr;
    engine::Node* ok = nullptr;
};

TEST_F(NickName, BlanksAreDroppedOnInsertAndTheButtonFollowsTheRules) {
    EXPECT_FALSE(ok->isVisible());
    field->typeText(" a");
    EXPECT_EQ(popup->GetEnteredName(), "a");
    EXPECT_FALSE(ok->isVisible());
    field->typeText(" b ");
    EXPECT_EQ(popup->GetEnteredName(), "ab");
    EXPECT_TRUE(ok->isVisible());
    // Deleting keeps the field's text as it stands, blanks included; the button stays.
    field->eraseLast();
    EXPECT_EQ(popup->GetEnteredName(), " a b");
    field->eraseLast();
    field->eraseLast();
    EXPECT_EQ(popup->GetEnteredName(), " a");
    EXPECT_TRUE(ok->isVisible());
    // OK refuses it locally: message 1036 over the title, nothing sent.
    TapOn(ok);
    EXPECT_NE(Box(), nullptr);
    EXPECT_EQ(popup->childByTag(CNetworkLayer::kTag), nullptr);
    EXPECT_EQ(g->NickName, "");
    field->eraseLast();
    field->eraseLast();
    EXPECT_FALSE(ok->isVisible());
}

TEST_F(NickName, NullNeverShowsTheButton) {
    field->typeText("null");
    EXPECT_EQ(popup->GetEnteredName(), "null");
    EXPECT_FALSE(ok->isVisible());
    // Deleting never shows it; any other fourth letter does.
    field->eraseLast();
    EXPECT_EQ(popup->GetEnteredName(), "nul");
    EXPECT_FALSE(ok->isVisible());
    field->typeText("s");
    EXPECT_TRUE(ok->isVisible());
}

TEST_F(NickName, OKRules) {
    struct Case {
        std::string name;
        bool sent;
    } cases[] = {{"ab", true},    {"\xEB\x82\x9A\xEC\x8B\x9C", true},  // two Korean letters
                 {"x,y", false},  {"a=b", false},
                 {"{ab}", false}, {"a\tb", false},
                 // what the server refuses in a name is refused here, not sent to be refused there
                 {"a%b", false},  {"<ab>", false}, {"a&b", false}, {"a\"b", false}, {"a'b", false},
                 {"abcdefghijkl", true}, {"abcdefghijklm", false},
                 // twelve characters are twelve Korean letters too, not twelve bytes
                 {"\xEB\x82\x9A\xEC\x8B\x9C\xEB\x82\x9A\xEC\x8B\x9C\xEB\x82\x9A\xEC\x8B\x9C"
                  "\xEB\x82\x9A\xEC\x8B\x9C\xEB\x82\x9A\xEC\x8B\x9C\xEB\x82\x9A\xEC\x8B\x9C", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(CPopupNickName::IsAcceptable(c.name) == c.sent);
    }
    EXPECT_FALSE(CPopupNickName::IsAcceptable("a"));
    EXPECT_FALSE(CPopupNickName::IsAcceptable("null"));

    g->LanguageIdx = 3;
    field->typeText("Marlo");
    TapOn(ok);
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(g->NickName, "Marlo");
    EXPECT_EQ(g->NickLanguage, 3);
    // Request 4 runs on the popup itself, with neither a pause nor a busy flag of its own.
    auto* layer = dynamic_cast<CNetworkLayer*>(popup->childByTag(CNetworkLayer::kTag));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(g->NetKind, 4);
    EXPECT_EQ(layer->OpenerName, "");
    // The request ends: the layer's report closes the popup and the title is free again.
    CNetworkLayer::SetJob(4, &EndAtOnce);
    advance(1.5);
    EXPECT_EQ(title->childByTag(CPopupNickName::kTag), nullptr);
    EXPECT_EQ(title->IsBusy(), 0);
}

// The field stops at the length the server takes, so the name sent is what the player sees.
TEST_F(NickName, TheFieldTakesNoMoreThanTwelveCharacters) {
    field->typeText("Marlowind");
    field->typeText("Angler");
    EXPECT_EQ(field->text(), "MarlowindAng");
    EXPECT_EQ(popup->GetEnteredName(), "MarlowindAng");
    EXPECT_FALSE(field->typeText("x"));
    TapOn(ok);
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(g->NickName, "MarlowindAng");
}

// An empty field says what it is for, in the player's language.
TEST_F(NickName, TheEmptyFieldShowsItsPlaceholderFromTheTextTable) {
    EXPECT_EQ(field->placeholder(), "Your name here");
}

TEST_F(NickName, ARefusedNameBringsThePopupBack) {
    field->typeText("Marlo");
    TapOn(ok);
    g->NickName = "";  // what request 4 leaves when the server refuses the name
    engine::Retained<CPopupNickName> first(popup);
    popup->ClosePopup(0);
    advance(0.4);
    EXPECT_EQ(first->parent(), nullptr);
    auto* again = title->childByTag(CPopupNickName::kTag);
    EXPECT_NE(again, nullptr);
    EXPECT_NE(again, first.get());
    EXPECT_EQ(title->IsBusy(), 1);
}

TEST_F(NickName, TheBackKeyDoesNothing) {
    key(KeyCode::Back);
    advance(0.5);
    EXPECT_EQ(title->childByTag(CPopupNickName::kTag), popup);
}

}  // namespace
