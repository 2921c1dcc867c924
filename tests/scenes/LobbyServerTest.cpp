#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/SpriteSheets.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitLabel.h"
#include "scenes/CLobby.h"
#include "events/CPopupAttend.h"
#include "events/CPopupFirstGift.h"
#include "events/CPopupPreminumRoulette.h"
#include "social/CPopupWebview.h"
#include "tests/network/JobRun.h"

namespace network_test {
namespace {

// The lobby against the local game server in process, after the title's start-up requests, with
// the game's own jobs.
class LobbyServer : public JobRun {
protected:
    void SetUp() override {
        JobRun::SetUp();
        if (HasFatalFailure()) return;
        LoadStartupSpriteSheets();
        setServerTime("2024-05-20 09:30:00");
        ASSERT_TRUE(startUp());
    }

    // A visit: the lobby on the test's scene in place of the last one.
    CLobby* Visit() {
        if (lobby != nullptr) lobby->removeFromParent(true);
        lobby = CLobby::createScene(scene.get());
        return lobby;
    }
    engine::Node* Net() const { return lobby->childByTag(CNetworkLayer::kTag); }
    // Frames until the lobby stands idle with nothing over it.
    bool Idle(double limit = 20) {
        return runUntil([this] { return lobby->IsBusy() == 0 && lobby->IsWired() == 1 && Net() == nullptr; },
                        limit);
    }
    // The server requests since a mark; the notices' page fetches are none of them.
    std::vector<std::string> Sent(std::size_t from) {
        std::vector<std::string> sent;
        for (const std::string& call : calls(from))
            if (!call.empty()) sent.push_back(call);
        return sent;
    }
    static bool Contains(const std::vector<std::string>& sent, const std::string& what) {
        for (const std::string& s : sent)
            if (s.rfind(what, 0) == 0) return true;
        return false;
    }
    // The event notices of the start-up, each closed as it opens.
    void CloseNotices() {
        for (int i = 0; i < G()->NoticeCount(); ++i) {
            ASSERT_TRUE(runUntil([this] { return lobby->childByTag(CPopupWebview::kTag) != nullptr; }));
            EXPECT_EQ(G()->NetKind, 5);  // no other request before the notices are seen
            Close(CPopupWebview::kTag);
        }
    }
    // A tap in the middle of a node.
    void TapOn(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine::Vec2 at = node->toWorld(engine::Vec2(node->size().width / 2, node->size().height / 2));
        tap(at.x, at.y);
    }
    // Closes a card by its cross once it stands, as the player does.
    void Close(int tag) {
        engine::Node* card = lobby->childByTag(tag);
        ASSERT_NE(card, nullptr);
        run(0.3);
        engine::Node* root = card->children().at(0);
        engine::Node* base = find(root, "Spr_base");
        if (base == nullptr) base = find(root, "Image_base");
        if (base == nullptr) base = find(root, "Image_bg");
        // A notice has no cross: its OK closes it.
        engine::Node* cross = find(base, "Btn_exit");
        TapOn(cross != nullptr ? cross : find(base, "Btn_ok"));
        ASSERT_TRUE(runUntil([&] { return lobby->childByTag(tag) == nullptr; }, 2));
    }

    CLobby* lobby = nullptr;
};

TEST_F(LobbyServer, EachVisitLoadsTheLobbyData) {
    // The day's item counts are set on the first visit of the day only.
    const std::vector<std::string> first = {
        "itemsinfo",       "messageinfos", "objectinfo 51",         "objectinfo 34",
        "objecteffect 37", "itemsdata",    "objectdata 3:basicdata"};
    std::vector<std::string> later = first;
    later.erase(later.begin() + 5);
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        const std::size_t from = mark();
        Visit();
        frame();
        ASSERT_NE(Net(), nullptr);
        EXPECT_EQ(G()->NetKind, 5);
        ASSERT_TRUE(runUntil([this] { return lobby->IsWired() == 1; }));
        EXPECT_EQ(G()->LobbyLoaded, 1);
        EXPECT_EQ(Sent(from), visit == 0 ? first : later);
        // The bars show what the server holds.
        auto* gold =
            dynamic_cast<engine::DigitLabel*>(find(lobby->GetButtonRoot(), "Image_goldbar/ALabel_count"));
        ASSERT_NE(gold, nullptr);
        EXPECT_EQ(gold->text(), std::to_string(G()->GetHoldItem(1001)));
        auto* tickets =
            dynamic_cast<engine::DigitLabel*>(find(lobby->GetButtonRoot(), "Image_ticketbar/ALabel_count"));
        ASSERT_NE(tickets, nullptr);
        EXPECT_EQ(tickets->text(), std::to_string(G()->GetHoldItem(1141)));
        G()->NoticeShow = 0;
        G()->AttendState = 4;
        G()->FirstGiftState = 0;
    }
}

TEST_F(LobbyServer, ANewPlayersFirstDayPaysTheAttendanceAndTheFirstGiftOnce) {
    // The start-up load of the day's first start left both cards due.
    ASSERT_EQ(G()->AttendState, 1);
    ASSERT_EQ(G()->FirstGiftState, 1);
    const std::size_t start = mark();
    Visit();
    // The server's event notices come first, one after the other.
    ASSERT_GT(G()->NoticeCount(), 0);
    CloseNotices();
    ASSERT_TRUE(runUntil([this] { return lobby->childByTag(CPopupAttend::kTag) != nullptr; }));
    EXPECT_EQ(G()->AttendState, 3);
    EXPECT_EQ(G()->NewMail, 1);
    EXPECT_EQ(G()->AttendFromButton, 0);
    Close(CPopupAttend::kTag);
    EXPECT_EQ(G()->AttendState, 4);

    ASSERT_TRUE(runUntil([this] { return lobby->childByTag(CPopupFirstGift::kTag) != nullptr; }));
    EXPECT_EQ(G()->FirstGiftState, 3);
    Close(CPopupFirstGift::kTag);
    ASSERT_TRUE(Idle());
    // The day's reward went out as mail, and the gift was credited on the server.
    const std::vector<std::string> paid = Sent(start);
    EXPECT_TRUE(Contains(paid, "messagedata")) << ::testing::PrintToString(paid);
    EXPECT_TRUE(Contains(paid, "itemsdata")) << ::testing::PrintToString(paid);

    // The same day again, through the title (the lobby is gone meanwhile): the start-up load finds
    // both paid, and the lobby opens nothing.
    lobby->removeFromParent(true);
    lobby = nullptr;
    run(0.1);
    ASSERT_TRUE(startUp());
    EXPECT_EQ(G()->AttendState, 0);
    EXPECT_EQ(G()->FirstGiftState, 0);
    const std::size_t from = mark();
    Visit();
    CloseNotices();
    ASSERT_TRUE(Idle());
    run(1.0);
    EXPECT_EQ(lobby->childByTag(CPopupAttend::kTag), nullptr);
    EXPECT_EQ(lobby->childByTag(CPopupFirstGift::kTag), nullptr);
    for (const std::string& s : Sent(from)) EXPECT_NE(s, "messagedata") << "no second attendance mail";
}

TEST_F(LobbyServer, TheRouletteButtonDrawsTheWheelOnTheServer) {
    G()->AttendState = 4;
    G()->FirstGiftState = 0;
    G()->NoticeShow = 0;
    Visit();
    ASSERT_TRUE(Idle());
    const std::size_t from = mark();
    auto* roul = lobby->GetButton(CLobby::kRoul);
    ASSERT_NE(roul, nullptr);
    TapOn(roul);
    ASSERT_TRUE(runUntil([this] { return lobby->childByTag(CPopupPreminumRoulette::kTag) != nullptr; }));
    EXPECT_EQ(Sent(from), std::vector<std::string>{"randomboxresult"});
    EXPECT_EQ(G()->BoxKey, "roulette");
    EXPECT_GT(G()->WheelSlotCount, 0);
}

}  // namespace
}  // namespace network_test
