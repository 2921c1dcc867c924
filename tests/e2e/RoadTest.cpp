// A new player's first road, from the logo to the lobby and out of the game, then the same data
// folder opened again the same day and on the next day.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "scenes/CLobby.h"
#include "scenes/CLogo.h"
#include "scenes/CPopupGameExit.h"
#include "scenes/CPopupGameOption.h"
#include "scenes/CPopupLanguage.h"
#include "scenes/CPopupNetErr.h"
#include "scenes/CPopupNickName.h"
#include "scenes/CPopupNoti.h"
#include "scenes/CTitle.h"
#include "events/CPopupAttend.h"
#include "tests/e2e/RoadFixture.h"

namespace road_test {
namespace {

class Road : public RoadFixture {
protected:
    // The logo, then the first run's language popup over it: English (the device's) is ticked,
    // OK shows only once both consents are.
    void FirstRunLanguage() {
        ASSERT_NE(Shown<CLogo>(), nullptr);
        ASSERT_TRUE(UntilShown<CPopupLanguage>(5));
        Wait(0.6);  // it bounces in
        CPopupLanguage* popup = Shown<CPopupLanguage>();
        EXPECT_FALSE(popup->Agreed());
        Tap("CB_Ser");
        Tap("CB_Private");
        EXPECT_TRUE(popup->Agreed());
        Wait(0.5);
        Tap("Btn_ok");
    }

    // From the title's sign-in to the nickname popup: the login chain 0 -> 1 -> 2 runs by itself.
    void SignInToTheNickname() {
        ASSERT_TRUE(UntilShown<CTitle>(5));
        ASSERT_TRUE(UntilShown<CPopupNickName>(30)) << Tree();
        EXPECT_EQ(G()->SignInState, 1);
        EXPECT_EQ(G()->LoginState, 1);
        EXPECT_EQ(G()->PlayerID, kPlayerId);
        EXPECT_FALSE(G()->AuthID.empty());
        Wait(1);  // it bounces in
    }

    // A name typed into the nickname field and sent.
    void SendName(const std::string& name) {
        Tap("TField_Nickname");
        Do("type " + name);
        Frame();
        Tap("Btn_ok");
    }

    // The title ready, then a tap anywhere to the lobby; the lobby's own requests and the day's
    // cards (the attendance card first) come by themselves.
    void TitleToLobby() {
        CTitle* title = Shown<CTitle>();
        ASSERT_NE(title, nullptr);
        ASSERT_TRUE(Until([&] { return Shown<CTitle>() && Shown<CTitle>()->IsReady(); }, 30)) << Tree();
        Do("tap 400 240");
        ASSERT_TRUE(UntilShown<CLobby>(5)) << Tree();
        ASSERT_TRUE(Until([] { return G()->LobbyLoaded != 0; }, 30)) << Tree();
    }

    static std::string LabelText(const std::string& path) {
        for (CPopupFrame* popup = Shown<CPopupFrame>(); popup;) {
            auto* label = dynamic_cast<engine::Label*>(find(popup->GetBase(), path));
            return label ? label->text() : "";
        }
        return "";
    }
};

TEST_F(Road, ANewPlayerFromTheLogoToTheLobbyAndOutOfTheGameThenBackTheSameDayAndTheNext) {
    // ---- The logo and the first run's language popup ------------------------------------------
    FirstRunLanguage();
    if (HasFatalFailure()) return;
    EXPECT_EQ(G()->LanguageCode, "en");

    // ---- Sign-in, the start-up chain and the nickname -------------------------------------------
    SignInToTheNickname();
    if (HasFatalFailure()) return;
    const std::vector<std::string> chain = Methods();
    ASSERT_GE(chain.size(), 3u);
    EXPECT_EQ(chain[0], "gameinfo");
    EXPECT_EQ(chain[1], "login");

    // A name the server's fixture account already has is refused: a box says so over the popup,
    // which stays; its OK closes the box, and the name is erased as Backspace erases it.
    SendName("admin");
    ASSERT_TRUE(UntilShown<CPopupNetErr>(10)) << Tree();
    EXPECT_TRUE(G()->NickName.empty());
    Wait(1);
    Tap("Btn_ok");
    ASSERT_TRUE(Until([] { return Shown<CPopupNetErr>() == nullptr; }, 5)) << Tree();
    EXPECT_NE(Shown<CPopupNickName>(), nullptr) << Tree();
    Tap("TField_Nickname");
    while (engine::TextField::keyboardOwner() && engine::TextField::keyboardOwner()->eraseLast()) {
    }

    SendName("Marlow");
    ASSERT_TRUE(Until([] { return Shown<CPopupNickName>() == nullptr; }, 10)) << Tree();
    EXPECT_EQ(G()->NickName, "Marlow");

    // ---- Ready, a tap, and the lobby with the day's cards ---------------------------------------
    TitleToLobby();
    if (HasFatalFailure()) return;
    EXPECT_EQ(CloseTheDaysCards(),
              (std::vector<std::string>{"CPopupWebview", "CPopupAttend", "CPopupFirstGift"}));
    EXPECT_EQ(G()->AttendState, 4);

    // Every request of the road so far was answered without an error, but the taken name and the
    // push data a new account does not have yet.
    for (const server::RequestLogEntry& entry : Requests()) {
        SCOPED_TRACE(entry.method);
        EXPECT_EQ(entry.frontEnd, "http");
        EXPECT_TRUE(entry.strictFindings.empty()) << entry.strictFindings.front();
        if (entry.method == "userdata" && entry.params.count("nickname") &&
            entry.params.at("nickname") == "admin")
            EXPECT_NE(entry.error, 0) << "a taken name";
        else if (entry.method == "pushinfo")
            EXPECT_EQ(entry.error, 20004);
        else
            EXPECT_EQ(entry.error, 0);
    }
    EXPECT_EQ(Count("gameinfo"), 1u);
    EXPECT_EQ(Count("login"), 3u);  // the login job's, and each nickname job's own (the taken name's too)

    // ---- Options: a language change, then the logout ------------------------------------------
    // The options button is on the second side panel, off the screen until the switch slides it in.
    Tap("Btn_panel1");
    Wait(1);
    Tap("Btn_Set");
    ASSERT_TRUE(UntilShown<CPopupGameOption>(3));
    Wait(0.6);
    Tap("Btn_arrow_r");  // English -> Japanese
    EXPECT_EQ(G()->LanguageCode, "jp");
    EXPECT_EQ(LabelText("Label_title"), "設定");
    Tap("Btn_ok");  // kept in the settings file
    ASSERT_TRUE(Until([] { return Shown<CPopupGameOption>() == nullptr; }, 3));
    Tap("Btn_Set");
    ASSERT_TRUE(UntilShown<CPopupGameOption>(3));
    Wait(0.6);
    Tap("Btn_logout");
    ASSERT_TRUE(Until([] { return Shown<CTitle>() != nullptr; }, 10)) << Tree();
    EXPECT_EQ(G()->LoginState, 0);

    // ---- The title again: the sign-in button, the login, the lobby -------------------------------
    Wait(0.5);
    Tap("Btn_google");
    TitleToLobby();
    if (HasFatalFailure()) return;
    // The notice again (a logout forgets that it was shown), but not today's attendance and gift.
    EXPECT_EQ(CloseTheDaysCards(), std::vector<std::string>{"CPopupWebview"});
    EXPECT_EQ(G()->NickName, "Marlow");
    EXPECT_EQ(G()->LanguageCode, "jp");

    // ---- The back key, the exit popup and the end of the application ---------------------------
    Do("key 6");
    ASSERT_TRUE(UntilShown<CPopupGameExit>(3));
    Wait(0.6);
    Tap("Btn_ok");
    ASSERT_TRUE(Until([] { return engine::Runtime::instance().quitRequested(); }, 5));
    const std::map<int, int> held = Holdings();

    // The first day's road as the server saw it, for the notes: requests, and the bytes of their
    // headers and bodies and of the replies' bodies.
    std::size_t sent = 0, received = 0;
    for (const server::RequestLogEntry& entry : Requests()) {
        for (const auto& [name, value] : entry.headers) sent += name.size() + value.size() + 4;
        sent += entry.url.size() + entry.body.size();
        received += entry.reply.size();
    }
    RecordProperty("road_requests", static_cast<int>(Requests().size()));
    RecordProperty("road_request_bytes", static_cast<int>(sent));
    RecordProperty("road_reply_bytes", static_cast<int>(received));

    // ---- The same data folder, later the same day: no language popup, no nickname, no cards ------
    Restart(kFirstMorningMs + 3 * 3600 * 1000);
    EXPECT_EQ(G()->LanguageCode, "jp");
    ASSERT_TRUE(UntilShown<CTitle>(5));
    EXPECT_EQ(Shown<CPopupLanguage>(), nullptr);
    TitleToLobby();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Shown<CPopupNickName>(), nullptr);
    EXPECT_EQ(CloseTheDaysCards(), std::vector<std::string>{"CPopupWebview"});
    EXPECT_EQ(G()->NickName, "Marlow");
    EXPECT_EQ(Holdings(), held);  // nothing lost, nothing granted twice
    EXPECT_EQ(Count("userdata"), 0u);

    // ---- The next day: the day's cards again ---------------------------------------------------
    Restart(kFirstMorningMs + kDayMs);
    ASSERT_TRUE(UntilShown<CTitle>(5));
    TitleToLobby();
    if (HasFatalFailure()) return;
    EXPECT_EQ(CloseTheDaysCards(),
              (std::vector<std::string>{"CPopupWebview", "CPopupAttend", "CPopupFirstGift"}));
    EXPECT_EQ(G()->AttendState, 4);
    // The day's attendance reward came as mail: the first day's holdings are all still there.
    for (const auto& [id, count] : held) EXPECT_GE(G()->GetHoldItem(id), count) << id;
    EXPECT_GT(Requests().size(), 0u);
}

}  // namespace
}  // namespace road_test
