#pragma once

// A second player on the same server in the week: a friend request accepted, a gift, a visit to
// the friend's aquarium, both on the rankings.
//
// The second player plays on a device of his own: the game closes on the week's device and opens
// on another folder (its own settings files and device id) whose sign-in reports another account,
// against the same server's folder, as a friend's phone would reach the same server; his own first
// road makes his account, bound to his device as the week's player's is to the week's. Then the
// game opens on the week's device again. (One game runs in the test process at a time, so the
// devices take turns.)

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameCommands.h"
#include "aquarium/CPopupResultGame.h"
#include "social/CPopupFriendAqua.h"
#include "social/CPopupFriendMain.h"
#include "social/CPopupTouchRank.h"
#include "tests/e2e/WeekBomb.h"

namespace road_test {

inline constexpr char kFriendId[] = "g0987654321";
inline constexpr char kFriendName[] = "Bobby";
inline constexpr char kWeekName[] = "Marlow";
// The gift of a friend: a mail of 100 gold.
inline constexpr int kGiftGold = 100;
// A visit to a friend's aquarium pays 3 GP once a day.
inline constexpr int kGp = 4001;
inline constexpr int kVisitGp = 3;

class WeekFriendsFixture : public WeekBombFixture {
protected:
    // ---- The two devices ------------------------------------------------------------------------

    std::string FriendDevice() const { return m_dataDir + "second-device/"; }
    bool OnFriendDevice() const { return m_signInId == kFriendId; }

    // The game closed here and opened `laterMs` on on the other device.
    void SwitchDevice(std::int64_t laterMs = 60 * 1000) {
        const bool toFriend = !OnFriendDevice();
        m_deviceDir = toFriend ? FriendDevice() : std::string();
        m_signInId = toFriend ? kFriendId : kPlayerId;
        Restart(wallClock().nowMs() + laterMs);
    }

    // The id a device's game made for it once, in its folder.
    static std::string DeviceIdOf(const std::string& folder) {
        std::ifstream in(folder + "device-id");
        std::string id;
        in >> id;
        return id;
    }

    // ---- The server -----------------------------------------------------------------------------

    Json::Value ServerAccount(const char* loginId) {
        Json::Value account;
        EXPECT_TRUE(Control().inspect(Control().accountOf(loginId), account)) << loginId;
        return account;
    }
    // The text of a saved object of an account ("" when it has none of that type).
    std::string ServerObject(const char* loginId, int type) {
        const Json::Value account = ServerAccount(loginId);
        for (const Json::Value& object : account["objects"])
            if (object["type"].asInt() == type) return object["data"].asString();
        return "";
    }
    std::vector<std::string> ServerFriends(const char* loginId) {
        std::vector<std::string> names;
        const Json::Value account = ServerAccount(loginId);
        for (const Json::Value& row : account["friends"]) names.push_back(row["nickname"].asString());
        return names;
    }
    // An account's score on a rank board in its latest period (-1: none).
    long ServerScore(const char* loginId, int category) {
        long score = -1;
        long period = -1;
        const Json::Value account = ServerAccount(loginId);
        for (const Json::Value& rank : account["ranks"]) {
            if (rank["category"].asInt() != category || rank["period"].asInt64() < period) continue;
            period = static_cast<long>(rank["period"].asInt64());
            score = static_cast<long>(rank["score"].asInt64());
        }
        return score;
    }

    // ---- The friends' screens -------------------------------------------------------------------

    // The friends from the lobby's friend button, its lists loaded.
    CPopupFriendMain* OpenTheFriends() {
        TapOn(LobbyButton("Panel_1/Btn_Friend"));
        auto* hub = Child<CPopupFriendMain>(Lobby(), CPopupFriendMain::kTag);
        EXPECT_NE(hub, nullptr) << Tree();
        if (hub == nullptr) return nullptr;
        Wait(0.6);  // its lists are asked for once it has popped in
        EXPECT_TRUE(Settled(hub)) << Tree();
        Wait(0.2);
        return hub;
    }
    void ShowTab(CPopupFriendMain* hub, int tab) {
        TapOn(hub->GetTabPicture(tab, false));
        EXPECT_EQ(hub->GetTab(), tab);
        Wait(0.3);
    }
    // The nicknames on the rows of the tab shown.
    static std::vector<std::string> Rows(CPopupFriendMain* hub) {
        std::vector<std::string> names;
        for (int i = 0; i < hub->GetCellCount(); ++i) {
            auto* nick = dynamic_cast<engine::Label*>(find(hub->GetCell(i), "Image_Fbar/Label_Nick"));
            names.push_back(nick ? nick->text() : "");
        }
        return names;
    }
    static int RowOf(CPopupFriendMain* hub, const std::string& nick) {
        const std::vector<std::string> names = Rows(hub);
        const auto at = std::find(names.begin(), names.end(), nick);
        return at == names.end() ? -1 : static_cast<int>(at - names.begin());
    }
    // The first node of a name below a node (depth first), or null.
    static engine::Node* Named(engine::Node* node, const std::string& name) {
        if (node == nullptr) return nullptr;
        for (engine::Node* child : node->children()) {
            if (child->name() == name) return child;
            if (engine::Node* hit = Named(child, name)) return hit;
        }
        return nullptr;
    }
    static std::string TextOf(engine::Node* node) {
        auto* label = dynamic_cast<engine::Label*>(node);
        return label ? label->text() : "<none>";
    }
    // The hub's friend count and whether its badge of requests received shows.
    static std::string FriendCount(CPopupFriendMain* hub) { return TextOf(Named(hub, "Label_Friend")); }
    static bool RequestBadge(CPopupFriendMain* hub) {
        engine::Node* badge = Named(hub, "Image_new2");
        return badge != nullptr && badge->isShown();
    }

    // A row's button (1 the visit, 2 the tab's action) touched, and its request over.
    void TapRow(CPopupFriendMain* hub, int column, const std::string& nick) {
        const int row = RowOf(hub, nick);
        ASSERT_GE(row, 0) << nick << "\n" << Tree();
        TapOn(hub->GetRowButton(column, row));
        ASSERT_TRUE(Settled(hub)) << Tree();
        Wait(0.3);
    }
    void CloseTheFriends(CPopupFriendMain* hub) {
        TapOn(hub->GetButton("Btn_exit"));
        Wait(0.5);
        EXPECT_EQ(Child<CPopupFriendMain>(Lobby(), CPopupFriendMain::kTag), nullptr);
        EXPECT_TRUE(LobbyIdle());
    }

    // ---- The second player's day ----------------------------------------------------------------

    // On the second device: its first road (consents, the nickname, the day's cards).
    void SecondPlayersFirstRoad() {
        SwitchDevice();
        FirstRoad(kFriendName);
        if (HasFatalFailure()) return;
        EXPECT_EQ(G()->NickName, kFriendName);
        EXPECT_EQ(G()->PlayerID, kFriendId);
        // Two devices, each account bound to its own ("auth" keeps the device's id).
        const std::string weekDevice = DeviceIdOf(m_dataDir);
        const std::string friendDevice = DeviceIdOf(FriendDevice());
        EXPECT_EQ(friendDevice.size(), 32u);
        EXPECT_NE(friendDevice, weekDevice);
        EXPECT_NE(ServerObject(kFriendId, 12).find(friendDevice), std::string::npos) << ServerObject(kFriendId, 12);
        EXPECT_NE(ServerObject(kPlayerId, 12).find(weekDevice), std::string::npos) << ServerObject(kPlayerId, 12);
    }

    // A catch kept in the first tank: the single catch's result (the console's `open catch`, what
    // opens it in the desktop game) and its keep button. Returns the kept fish's code.
    int KeepACatch() {
        // The console of the desktop program has the game's own commands.
        if (!m_gameCommands) AddGameCommands(m_runner);
        m_gameCommands = true;
        Do("open catch");
        EXPECT_TRUE(Until([] { return Shown<CPopupResultGame>() != nullptr; }, 5)) << Tree();
        auto* card = Shown<CPopupResultGame>();
        if (card == nullptr) return 0;
        const int code = G()->CatchFish.code;
        Wait(1.5);  // popped in, its catch's effect over
        TapOn(card->GetKeepButton());
        EXPECT_TRUE(Until([] { return Shown<CPopupResultGame>() == nullptr; }, 30)) << Tree();
        EXPECT_TRUE(LobbyIdle());
        return code;
    }

    // The friends' suggested players, the week's player asked; the request on the sent tab.
    void AskTheWeeksPlayer() {
        CPopupFriendMain* hub = OpenTheFriends();
        ASSERT_NE(hub, nullptr);
        ShowTab(hub, 3);
        TapRow(hub, 2, kWeekName);
        if (HasFatalFailure()) return;
        EXPECT_EQ(RowOf(hub, kWeekName), -1) << "no longer suggested";
        ShowTab(hub, 2);
        EXPECT_EQ(Rows(hub), std::vector<std::string>{kWeekName});
        CloseTheFriends(hub);
    }

    // ---- The week's player ----------------------------------------------------------------------

    // The game opened on the other device, which has been played on before: the title and the
    // lobby (whatever cards the day still has).
    void OpenTheOtherDevice() {
        SwitchDevice();
        ASSERT_TRUE(UntilShown<CTitle>(5));
        EnterLobby();
        if (HasFatalFailure()) return;
        EXPECT_EQ(G()->NickName, OnFriendDevice() ? kFriendName : kWeekName);
    }

    // The requests received: the second player's accepted; he is on the friends' list.
    void AcceptTheRequest(CPopupFriendMain* hub) {
        EXPECT_EQ(FriendCount(hub), "0");
        EXPECT_TRUE(RequestBadge(hub));
        ShowTab(hub, 1);
        EXPECT_EQ(Rows(hub), std::vector<std::string>{kFriendName});
        TapRow(hub, 2, kFriendName);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(Rows(hub).empty());
        ShowTab(hub, 0);
        EXPECT_EQ(Rows(hub), std::vector<std::string>{kFriendName});
        EXPECT_EQ(FriendCount(hub), "1");
        EXPECT_FALSE(RequestBadge(hub));
    }
    // The gift of the friend's row: its button is spent for the day.
    void GiftTheFriend(CPopupFriendMain* hub) {
        TapRow(hub, 2, kFriendName);
        if (HasFatalFailure()) return;
        EXPECT_FALSE(hub->GetRowButton(2, RowOf(hub, kFriendName))->isEnabled());
    }
    // The friend's aquarium from his row: the day's reward told (its box's OK), his tank shown
    // with `fish` rows, the back arrow.
    void VisitTheFriend(CPopupFriendMain* hub, int fish) {
        TapRow(hub, 1, kFriendName);
        if (HasFatalFailure()) return;
        auto* aqua = Child<CPopupFriendAqua>(hub, CPopupFriendAqua::kTag);
        ASSERT_NE(aqua, nullptr) << Tree();
        EXPECT_EQ(aqua->GetView().GetRowCount(), fish);
        EXPECT_TRUE(Until([&] { return aqua->childByTag(CPopupNoti::kTag) != nullptr; }, 5)) << Tree();
        if (auto* box = Child<CPopupNoti>(aqua, CPopupNoti::kTag)) {
            Wait(0.3);
            TapOn(find(box->GetBase(), "Btn_ok"));
            Wait(0.3);
        }
        Wait(1);
        TapOn(aqua->GetBackButton());
        Wait(0.5);
        EXPECT_EQ(Child<CPopupFriendAqua>(hub, CPopupFriendAqua::kTag), nullptr);
    }

    // The ranking of the lobby's rank button: the rows' nicknames and scores, and the own bar's
    // (m_ownBar).
    std::vector<std::pair<std::string, long>> TheRanking() {
        std::vector<std::pair<std::string, long>> rows;
        OpenSecondPanel();
        TapOn(LobbyButton("Panel_2/Btn_Rank"));
        auto* rank = Child<CPopupTouchRank>(Lobby(), CPopupTouchRank::kTag);
        EXPECT_NE(rank, nullptr) << Tree();
        if (rank == nullptr) return rows;
        Wait(0.6);
        EXPECT_TRUE(Settled(rank));
        Wait(0.2);
        for (int i = 0; i < rank->GetCellCount(); ++i) {
            auto* nick = dynamic_cast<engine::Label*>(find(rank->GetCell(i), "Label_Nickname"));
            auto* score = dynamic_cast<engine::Label*>(find(rank->GetCell(i), "Label_Rnumber"));
            rows.emplace_back(nick ? nick->text() : "", score ? std::atol(score->text().c_str()) : -1);
        }
        engine::Node* own = rank->GetOwnBar();
        EXPECT_TRUE(own != nullptr && own->isShown());
        m_ownBar = {TextOf(find(own, "Label_Nickname")), std::atol(TextOf(find(own, "Label_Rnumber")).c_str())};
        TapOn(rank->GetExitButton());
        Wait(0.5);
        ClosePanel();
        EXPECT_TRUE(LobbyIdle());
        return rows;
    }

    // On the second device: the week's player among his friends, the gift's mail taken (its row
    // names the week's player and shows the gold); his gold up by exactly that, on the server too.
    void TheFriendTakesTheGift() {
        CPopupFriendMain* hub = OpenTheFriends();
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(Rows(hub), std::vector<std::string>{kWeekName});
        CloseTheFriends(hub);
        const long gold = ServerHeld(kGold);
        TakeFirstMail(kWeekName);
        if (HasFatalFailure()) return;
        EXPECT_EQ(m_mailShown, kGiftGold);
        EXPECT_EQ(m_mailsAfter, m_mailsBefore - 1);
        EXPECT_EQ(ServerHeld(kGold), gold + kGiftGold);
        const Json::Value account = ServerAccount(kFriendId);
        for (const Json::Value& mail : account["mails"]) {
            if (mail["text"].asString() == std::string("9000") + kWeekName) {
                EXPECT_NE(mail["state"].asInt(), 0);
            }
        }
    }

    // ---- The whole step -------------------------------------------------------------------------

    // From the week's lobby (its player without friends yet, a run's score on the ranking, the
    // game on his own device): a second player ("Bobby", on a device of his own) makes his account
    // by his first road, keeps a catch in his first tank, plays a Catch run (its score on the
    // ranking) and asks the week's player to be friends; back on the week's device the week's
    // player accepts, sends him the day's gift, visits his aquarium and finds both on the
    // ranking; on Bobby's device the gift is taken from his mailbox. After each part the server
    // holds what the screens showed.
    // Leaves the week's player in his lobby on his own device, the same holdings as before but the
    // visit's 3 GP; Bobby his friend on the server, with the gift's gold, his ranking score, his
    // kept fish and his device's folder (FriendDevice()).
    void SecondPlayerBecomesAFriend() {
        const std::map<int, long> before = ServerItems();
        const long weekScore = ServerScore(kPlayerId, CPopupTouchRank::kCategory);

        // ---- The second player's first road, a catch kept, a run, the request -----------------
        SecondPlayersFirstRoad();
        if (HasFatalFailure()) return;
        ExpectInStep("the second player's lobby after his first road");
        const int kept = KeepACatch();
        ASSERT_NE(kept, 0);
        EXPECT_EQ(G()->AquaFish[0].size(), 1u);
        EXPECT_NE(ServerObject(kFriendId, 1000).find(std::to_string(kept)), std::string::npos)
            << ServerObject(kFriendId, 1000);
        ExpectInStep("the second player's lobby after the kept catch");
        const RunFigures run = CatchRun(0, 0);
        if (HasFatalFailure()) return;
        ASSERT_GT(run.runGold, 0);
        const long friendScore = run.score;
        EXPECT_GT(friendScore, 0);
        EXPECT_EQ(ServerScore(kFriendId, CPopupTouchRank::kCategory), friendScore);
        ExpectInStep("the second player's lobby after his run");
        AskTheWeeksPlayer();
        if (HasFatalFailure()) return;
        EXPECT_NE(ServerObject(kPlayerId, 51).find(kFriendName), std::string::npos) << ServerObject(kPlayerId, 51);
        EXPECT_NE(ServerObject(kFriendId, 52).find(kWeekName), std::string::npos) << ServerObject(kFriendId, 52);
        ExpectInStep("the second player's lobby after the request");

        // ---- The week's player: accepted, the gift, the visit -------------------------------------
        OpenTheOtherDevice();
        if (HasFatalFailure()) return;
        EXPECT_EQ(ServerItems(), before);
        ExpectInStep("the week's lobby with the request");
        CPopupFriendMain* hub = OpenTheFriends();
        ASSERT_NE(hub, nullptr);
        AcceptTheRequest(hub);
        if (HasFatalFailure()) return;
        EXPECT_EQ(ServerFriends(kPlayerId), std::vector<std::string>{kFriendName});
        EXPECT_EQ(ServerFriends(kFriendId), std::vector<std::string>{kWeekName});
        EXPECT_EQ(ServerObject(kPlayerId, 51).find(kFriendName), std::string::npos) << ServerObject(kPlayerId, 51);
        EXPECT_EQ(ServerObject(kFriendId, 52).find(kWeekName), std::string::npos) << ServerObject(kFriendId, 52);

        GiftTheFriend(hub);
        if (HasFatalFailure()) return;
        int gifts = 0;
        const Json::Value friendAccount = ServerAccount(kFriendId);
        for (const Json::Value& mail : friendAccount["mails"]) {
            if (mail["text"].asString() != std::string("9000") + kWeekName) continue;
            ++gifts;
            EXPECT_EQ(mail["itemId"].asInt(), kGold);
            EXPECT_EQ(mail["itemCount"].asInt(), kGiftGold);
            EXPECT_EQ(mail["state"].asInt(), 0);
        }
        EXPECT_EQ(gifts, 1);
        EXPECT_EQ(ServerItems(), before);  // a gift costs the giver nothing

        VisitTheFriend(hub, 1);
        if (HasFatalFailure()) return;
        std::map<int, long> paid = before;
        paid[kGp] += kVisitGp;
        EXPECT_EQ(ServerItems(), paid);
        CloseTheFriends(hub);
        ExpectInStep("the week's lobby after the friends");

        // ---- Both on the ranking, with the scores their runs posted ------------------------------
        const std::vector<std::pair<std::string, long>> rows = TheRanking();
        const std::pair<std::string, long> week{kWeekName, weekScore};
        const std::pair<std::string, long> friendRow{kFriendName, friendScore};
        EXPECT_GT(weekScore, 0);
        EXPECT_EQ(ServerScore(kPlayerId, CPopupTouchRank::kCategory), weekScore);
        // The two players of the server, the higher score first.
        using Board = std::vector<std::pair<std::string, long>>;
        EXPECT_EQ(rows, (weekScore >= friendScore ? Board{week, friendRow} : Board{friendRow, week}));
        EXPECT_EQ(m_ownBar, week);
        ExpectInStep("the week's lobby after the ranking");

        // ---- The gift taken on the second device; the week's device again ------------------------
        OpenTheOtherDevice();
        if (HasFatalFailure()) return;
        TheFriendTakesTheGift();
        if (HasFatalFailure()) return;
        ExpectInStep("the second player's lobby after the gift");
        OpenTheOtherDevice();
        if (HasFatalFailure()) return;
        EXPECT_EQ(ServerItems(), paid);
        ExpectInStep("the week's lobby after the second player's day");
    }

    bool m_gameCommands = false;
    std::pair<std::string, long> m_ownBar;  // the ranking's own bar: nickname and score
};

}  // namespace road_test
