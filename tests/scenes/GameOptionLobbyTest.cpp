/*
 * Opens the options popup with the lobby's own button and checks what its language arrows, support
 * form and logout do to the popup, the lobby and the global data. Taps and key presses drive it,
 * followed by advance where a popup needs time to come or go. The job of request 3 is swapped for
 * the length of each test, so a logout ends without a server's answer. Both logout tests run one
 * shared helper, which leaves the ad calls in a field for them to judge.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Label.h"
#include "network/NetworkJobs.h"
#include "scenes/CPopupGameOption.h"
#include "scenes/CTitle.h"
#include "social/CPopupCS.h"
#include "tests/scenes/LobbyFixture.h"

namespace {

// The options as the lobby opens them, by its options button. The logout request stands in for
// itself as the lobby's jobs do: it unbinds the device and ends.
class GameOptionLobby : public lobby_test::LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // The job is set through the class, not through one layer, so the replacement would
        // outlast the test; the old job is kept here for TearDown to put back.
        savedLogout = CNetworkLayer::Job(3);
        CNetworkLayer::SetJob(3, &Unbound);
    }
    void TearDown() override {
        CNetworkLayer::SetJob(3, savedLogout);
        LobbyFixture::TearDown();
    }
    static bool Unbound(CNetworkLayer&) {
        CNetworkLayer::G_Data()->DeviceBound = 0;
        return true;
    }
    // Returns null when the lobby does not load or the tap leaves no options popup under its tag,
    // so callers assert the result before they use it.
    CPopupGameOption* OpenOptions() {
        if (Loaded() == nullptr) return nullptr;
        TapOn(Btn("Panel_2/Btn_Set"));
        auto* popup = dynamic_cast<CPopupGameOption*>(lobby->childByTag(CPopupGameOption::kTag));
        advance(0.3);
        return popup;
    }
    // A path that leads to no label gives an empty text, which fails against the non-empty strings
    // the steps expect.
    static std::string Text(CPopupGameOption* popup, const char* path) {
        auto* label = dynamic_cast<engine::Label*>(find(popup->GetBase(), path));
        return label ? label->text() : "";
    }
    static std::string Font(CPopupGameOption* popup, const char* path) {
        auto* label = dynamic_cast<engine::Label*>(find(popup->GetBase(), path));
        return label ? label->font() : "";
    }
    void LogOut(int adFree);

    NetworkJob savedLogout = nullptr;
    std::vector<std::string> banner;  // the ad plug-in's calls of the logout
};

TEST_F(GameOptionLobby, TheLanguageChangesInKoreanJapaneseAndEnglishAndOkGoesBackToTheLobby) {
    g->LanguageIdx = 1;
    g->LanguageCode = "en";
    g->Load_Language();
    CPopupGameOption* popup = OpenOptions();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(lobby->IsBusy(), 1);
    EXPECT_EQ(popup->GetOpenerName(), CLobby::kNotiName);
    struct Step {
        const char* arrow;
        int language;
        const char* title;
        const char* logout;
        const char* font;
    } steps[] = {
        {"Btn_arrow_l", 0, "설정", "로그아웃", "BareunDotumPro3.ttf"},
        {"Btn_arrow_l", 3, "設定", "ログアウト", "togoshi.ttf"},
        {"Btn_arrow_l", 1, "Options", "Log Out", "BareunDotumPro3.ttf"},
        {"Btn_arrow_r", 3, "設定", "ログアウト", "togoshi.ttf"},
    };
    // Each step starts from the language the step before left: from 1 the left arrow gives 0, then
    // wraps to 3, then comes back to 1, and the right arrow goes the other way, 1 to 3. Index 2 is
    // passed over.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.language);
        TapOn(find(popup->GetBase(), s.arrow));
        EXPECT_EQ(g->LanguageIdx, s.language);
        EXPECT_EQ(Text(popup, "Label_title"), s.title);
        EXPECT_EQ(Text(popup, "Btn_logout/Label_logout"), s.logout);
        EXPECT_EQ(Font(popup, "Label_bgm"), s.font);
    }
    TapOn(find(popup->GetBase(), "Btn_ok"));
    advance(0.3);
    EXPECT_EQ(lobby->childByTag(CPopupGameOption::kTag), nullptr);
    EXPECT_EQ(lobby->IsBusy(), 0);
    EXPECT_EQ(g->LanguageCode, "jp");
}

TEST_F(GameOptionLobby, TheSupportButtonOpensTheSupportFormOverThePopup) {
    CPopupGameOption* popup = OpenOptions();
    ASSERT_NE(popup, nullptr);
    TapOn(find(popup->GetBase(), "Btn_logout_0"));
    auto* form = dynamic_cast<CPopupCS*>(popup->childByTag(CPopupCS::kTag));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetOpenerName(), "GameOptionNoti");
    EXPECT_EQ(form->GetOpenerId(), 40);
    EXPECT_EQ(form->zOrder(), CPopupFrame::kPopupZ);
    EXPECT_EQ(form->fill(), engine::Color4B(0, 0, 0, 180));
    EXPECT_EQ(popup->IsBusy(), 1);
    EXPECT_FALSE(popup->Paused().Empty());
    advance(0.3);
    key(engine::KeyCode::Back);  // closes the form, not the options under it
    advance(0.3);
    EXPECT_EQ(popup->childByTag(CPopupCS::kTag), nullptr);
    EXPECT_EQ(lobby->childByTag(CPopupGameOption::kTag), popup);
    EXPECT_EQ(popup->IsBusy(), 0);
    EXPECT_TRUE(popup->Paused().Empty());
    key(engine::KeyCode::Back);
    advance(0.3);
    EXPECT_EQ(lobby->childByTag(CPopupGameOption::kTag), nullptr);
    EXPECT_EQ(lobby->IsBusy(), 0);
}

// Logout from the lobby's options: request 3 over the popup, then the title, which waits for the
// sign-in button.
void GameOptionLobby::LogOut(int adFree) {
    // These fields start at values other than those expected after the logout, such as AttendState
    // 3 for 0 and SignInWait 0 for 1, so the checks on them prove a change.
    g->AdFree = adFree;
    g->SignInWait = 0;
    g->LoginState = 1;
    g->NoticeShow = 1;
    g->AttendState = 3;
    g->DeviceBound = 1;
    CPopupGameOption* popup = OpenOptions();
    ASSERT_NE(popup, nullptr);
    // Holding the old scene keeps its address from being reused, so the comparison with the
    // running scene further down can tell a new screen from the old one.
    engine::Retained<engine::Scene> lobbyScene(scene);
    // Reading the calls here and dropping them leaves only those of the logout for banner.
    AdCalls();
    TapOn(find(popup->GetBase(), "Btn_logout"));
    ASSERT_NE(popup->childByTag(CNetworkLayer::kTag), nullptr);
    EXPECT_EQ(g->NetKind, 3);
    EXPECT_EQ(popup->IsBusy(), 1);
    key(engine::KeyCode::Back);  // the popup does not close under its request
    advance(0.5);
    EXPECT_EQ(lobby->childByTag(CPopupGameOption::kTag), popup);
    // Half a second after the tap the popup is still there; the title must have taken over by one
    // and a half.
    advance(1.0);

    EXPECT_EQ(g->DeviceBound, 0);
    EXPECT_EQ(g->SignInWait, 1);
    EXPECT_EQ(g->LoginState, 0);
    EXPECT_EQ(g->LobbyLoaded, 0);
    EXPECT_EQ(g->NoticeShow, 0);
    EXPECT_EQ(g->AttendState, 0);
    EXPECT_EQ(g->GameState, 0);
    banner = AdCalls();
    engine::Scene* now = engine::Runtime::instance().runningScene();
    ASSERT_NE(now, lobbyScene.get());
    ASSERT_EQ(now->childCount(), 1u);
    auto* title = dynamic_cast<CTitle*>(now->children()[0]);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(find(title->GetButtonRoot(), "Btn_google")->isVisible());
    EXPECT_EQ(plugins().signIn().signInCalls, 0);  // the player signs in again by the button
}

TEST_F(GameOptionLobby, LogoutHidesTheBannerAndLeadsToTheTitlesSignIn) {
    LogOut(0);
    EXPECT_TRUE(Has(banner, "hide bannerad"));
}

TEST_F(GameOptionLobby, LogoutWithoutAdsLeavesTheBannerAlone) {
    LogOut(1);
    EXPECT_FALSE(Has(banner, "hide bannerad"));
}

}  // namespace
