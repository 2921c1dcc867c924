#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/CheckBox.h"
#include "play/entry/CPopupSelFCItem.h"
#include "play/entry/CPopupSelMode.h"
#include "play/entry/CPopupSlotItems.h"
#include "scenes/CLobby.h"
#include "server/FaultRules.h"
#include "tests/play/PlayServer.h"

namespace play_test {
namespace {

constexpr int kTicket = 1141;

// From the lobby into a run against the local server: the player chooses a tier and items with
// touches, and arrives in the mode's scene with the tickets and items taken on the server.
class EntryServer : public PlayServer {
protected:
    void SetUp() override {
        PlayServer::SetUp();
        if (HasFatalFailure()) return;
        SkipDayCards();
        // The day's first visit sets the mode tickets' free counts; the tests set theirs after it.
        ASSERT_NE(Lobby(), nullptr);
        Home();
    }
    // The lobby's button of the mode, then the tier's play button.
    CPopupSelMode* Choose(CLobby* lobby, const char* button, int tag) {
        TapOn(find(lobby->GetButtonRoot(), button));
        auto* choice = dynamic_cast<CPopupSelMode*>(lobby->childByTag(tag));
        run(0.3);
        return choice;
    }
    // Closes the network error box as a player does, once it shows.
    bool CloseErrorBox(engine::Node* opener) {
        const bool shown = runUntil(
            [opener] {
                engine::Node* net = opener->childByTag(CNetworkLayer::kTag);
                return net != nullptr && net->childByTag(CNetworkLayer::kErrorBoxTag) != nullptr;
            },
            40);
        if (!shown) return false;
        run(0.3);
        key(engine::KeyCode::Back);
        run(0.3);
        return true;
    }
};

TEST_F(EntryServer, EachModeIsEnteredFromTheLobbyWithTheTicketsAndItemsTakenOnTheServer) {
    struct Case {
        const char* button;
        int tag;
        int row;
        std::map<int, int> held;   // on the server before
        std::vector<int> picks;    // Catch: boxes 0..2; slot pickers: items 1..N
        std::map<int, int> after;  // on the server after
        int state;
        int ticketsUsed;
        std::vector<int> runItems;
        int stageIndex;
        int stageCount;
    } cases[] = {
        // Catch, tier 2 paid with its own ticket; two items ticked.
        {"Btn_Stfishing", CPopupSelCatch::kTag, 1, {{1028, 1}, {kTicket, 4}, {1150, 2}, {1152, 1}}, {0, 2},
         {{1028, 0}, {kTicket, 4}, {1150, 1}, {1152, 0}}, 2, 0, {1, 0, 1}, -1, -1},
        // Bomb, tier 3 without its own ticket: three general tickets; one item twice.
        {"Btn_BBfishing", CPopupSelBomb::kTag, 2, {{1026, 0}, {kTicket, 5}, {1155, 2}}, {3, 3},
         {{kTicket, 2}, {1155, 0}}, 6, 3, {5, 5, 0}, 0, 9},
        // Reefstorm, tier 4 with general tickets, exactly the cost; two items.
        {"Btn_Reefstorm", CPopupSelAttack::kTag, 3, {{1033, 0}, {kTicket, 5}, {1142, 1}, {1149, 1}}, {1, 8},
         {{kTicket, 0}, {1142, 0}, {1149, 0}}, 8, 5, {10, 13, 0}, 9, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        std::vector<std::pair<int, long>> held(c.held.begin(), c.held.end());
        SetHeld(held);
        G()->StageIndex = G()->StageCount = -1;
        CLobby* lobby = Lobby();
        ASSERT_NE(lobby, nullptr);
        // As saved in "record" and read back by the visit.
        const int used = G()->TicketsUsed;
        CPopupSelMode* choice = Choose(lobby, c.button, c.tag);
        ASSERT_NE(choice, nullptr);
        TapOn(choice->GetRowButton(c.row));
        ASSERT_TRUE(runUntil([] { return Scene() != nullptr; }));
        CPlayScene* play = Scene();
        EXPECT_EQ(G()->GameState, c.state);
        EXPECT_EQ(G()->PlayMode, c.row);
        EXPECT_EQ(G()->TicketsUsed, used + c.ticketsUsed);
        EXPECT_EQ(G()->StageIndex, c.stageIndex);
        EXPECT_EQ(G()->StageCount, c.stageCount);

        ASSERT_TRUE(runUntil([&] { return Picker(play) != nullptr; }, 2));
        CPopupRunItems* picker = Picker(play);
        run(0.3);
        for (int pick : c.picks) {
            if (auto* fc = dynamic_cast<CPopupSelFCItem*>(picker)) TapOn(fc->GetBox(pick));
            if (auto* slots = dynamic_cast<CPopupSlotItems*>(picker)) TapOn(slots->GetItemBar(pick));
        }
        TapOn(picker->GetStartButton());
        ASSERT_TRUE(runUntil([&] { return Picker(play) == nullptr; }));
        EXPECT_EQ((std::vector<int>{G()->RunItems[0], G()->RunItems[1], G()->RunItems[2]}), c.runItems);
        ASSERT_TRUE(runUntil([&] { return play->Running == 1; }, 4));

        Home();
        for (const auto& [id, count] : c.after) EXPECT_EQ(ServerHeld(id), count) << "item " << id;
        for (const auto& [id, count] : c.after) EXPECT_EQ(G()->GetHoldItem(id), count) << "item " << id;
    }
}

// A request lost on its way to the server, or its reply lost after the server applied it: the
// time-out's box, its retry, and the tickets or items are taken once.
TEST_F(EntryServer, ARetriedEntryOrItemRequestTakesOnce) {
    for (bool applied : {false, true}) {
        for (bool items : {false, true}) {
            SCOPED_TRACE(testing::Message() << (items ? "items" : "entry") << (applied ? ", reply lost" : ", request lost"));
            SetHeld({{1031, 0}, {kTicket, 4}, {1143, 2}});
            CLobby* lobby = Lobby();
            ASSERT_NE(lobby, nullptr);
            server::FaultRule lost;
            lost.method = "itemsdata";
            lost.drop = true;
            if (applied) {
                lost.afterCommit = true;
            } else {
                lost.code = 10015;  // with the drop: never applied, and no answer
            }
            if (!items) control().addFault(lost);
            CPopupSelMode* choice = Choose(lobby, "Btn_Reefstorm", CPopupSelAttack::kTag);
            ASSERT_NE(choice, nullptr);
            TapOn(choice->GetRowButton(1));
            if (!items) ASSERT_TRUE(CloseErrorBox(choice));
            ASSERT_TRUE(runUntil([] { return Scene() != nullptr; }));
            CPlayScene* play = Scene();
            ASSERT_TRUE(runUntil([&] { return Picker(play) != nullptr; }, 2));
            auto* picker = dynamic_cast<CPopupSlotItems*>(Picker(play));
            ASSERT_NE(picker, nullptr);
            run(0.3);
            TapOn(picker->GetItemBar(2));
            if (items) control().addFault(lost);
            TapOn(picker->GetStartButton());
            if (items) ASSERT_TRUE(CloseErrorBox(picker));
            ASSERT_TRUE(runUntil([&] { return Picker(play) == nullptr; }));
            control().clearFaults();
            Home();
            EXPECT_EQ(ServerHeld(kTicket), 3);
            EXPECT_EQ(ServerHeld(1143), 1);
        }
    }
}

// Short of tickets: the store over the choice, then back with the choice still open; after
// buying, the same tier enters.
TEST_F(EntryServer, AChoiceThePlayerCannotPayLeadsToTheStoreAndBack) {
    SetHeld({{1020, 0}, {kTicket, 0}});
    CLobby* lobby = Lobby();
    ASSERT_NE(lobby, nullptr);
    CPopupSelMode* choice = Choose(lobby, "Btn_Stfishing", CPopupSelCatch::kTag);
    ASSERT_NE(choice, nullptr);
    const std::size_t from = mark();
    TapOn(choice->GetRowButton(0));
    run(0.3);
    TapOn(In(choice->childByTag(10027), "Image_base/Btn_ok"));
    run(0.3);
    engine::Node* store = choice->childByTag(10022);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(calls(from).empty()) << "nothing asked of the server";
    // Bought meanwhile (the store's purchase is the store's): the count comes from the server.
    SetHeld({{kTicket, 2}});
    TapOn(In(store, "Image_base/Btn_exit"));
    run(0.3);
    ASSERT_EQ(lobby->childByTag(CPopupSelCatch::kTag), choice);
    EXPECT_EQ(choice->IsBusy(), 0);
    run(0.2);
    EXPECT_EQ(choice->GetTicketLabel()->text(), "2");
    TapOn(choice->GetRowButton(0));
    ASSERT_TRUE(runUntil([] { return Scene() != nullptr; }));
    Home();
    EXPECT_EQ(ServerHeld(kTicket), 1);
}

}  // namespace
}  // namespace play_test
