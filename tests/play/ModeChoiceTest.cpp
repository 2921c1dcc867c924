#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/StringValue.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Notifications.h"
#include "network/CNetworkLayer.h"
#include "play/entry/CPopupSelMode.h"
#include "scenes/CPopupNoti.h"
#include "shop/CPopupStoreMain.h"
#include "tests/play/PlayFixture.h"

namespace play_test {
namespace {

constexpr int kTicket = 1141;

// A mode choice on a stand-in for the lobby; the entry jobs end at once (their server side is
// EntryServer's), so the choice, what it writes and the scene change are seen alone.
class ModeChoice : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        for (int code : {110, 115}) {
            saved[code == 110 ? 0 : 1] = CNetworkLayer::Job(code);
            CNetworkLayer::SetJob(code, [](CNetworkLayer&) { return true; });
        }
        ear = engine::Node::create();
        engine::Notifications::instance().observe(
            ear.get(), [this](engine::Object* v) { lobbyHeard.push_back(static_cast<engine::StringValue*>(v)->text()); },
            "LobbyNoti");
    }
    void TearDown() override {
        engine::Notifications::instance().unobserve(ear.get(), "LobbyNoti");
        ear = nullptr;
        CNetworkLayer::SetJob(110, saved[0]);
        CNetworkLayer::SetJob(115, saved[1]);
        PlayFixture::TearDown();
    }
    // The popup over the lobby's stand-in, standing once its bounce is over.
    template <class P>
    P* Open() {
        return OpenOver<P>("LobbyNoti", 2);
    }
    static tagQuestData Quest(int idx, int kind, int target) {
        tagQuestData q;
        q.idx = idx;
        q.kind = kind;
        q.targetkind = target;
        q.targetcount = 1000;
        return q;
    }
    int Progress(int idx) { return g->QuestData[0][idx].progress; }

    engine::Retained<engine::Node> ear;  // hears the lobby's channel
    std::vector<std::string> lobbyHeard;
    NetworkJob saved[2] = {};
};

// Who pays a row: its own ticket when one is held; else general tickets, of which exactly the
// cost is enough; else nothing is written and the message leads to the store.
TEST_F(ModeChoice, ARowIsPaidWithItsOwnTicketOrGeneralTicketsOrNotAtAll) {
    struct Case {
        int row;
        int own;
        int general;
        int spendItem;  // 0: refused
        int spendCount;
        int ticketsUsed;
    } cases[] = {
        {2, 0, 3, kTicket, 3, 3}, {2, 0, 2, 0, 0, 0},   {3, 1, 50, 1027, 1, 0},
        {0, 0, 0, 0, 0, 0},       {0, 0, 1, kTicket, 1, 1}, {1, 2, 0, 1025, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " own " << c.own << " general " << c.general);
        Enter(1);  // a fresh scene for each case
        g->SetHoldItem(kBombChoice.modeTickets[c.row], c.own);
        g->SetHoldItem(kTicket, c.general);
        g->SpendItem = 0;
        g->SpendCount = 0;
        g->TicketsUsed = 0;
        g->PlayMode = -1;
        g->RecordFishery4 = 0;
        auto* popup = Open<CPopupSelBomb>();
        TapOn(popup->GetRowButton(c.row));
        EXPECT_EQ(g->SpendItem, c.spendItem);
        EXPECT_EQ(g->SpendCount, c.spendCount);
        EXPECT_EQ(g->TicketsUsed, c.ticketsUsed);
        if (c.spendItem == 0) {
            EXPECT_EQ(g->PlayMode, -1);
            EXPECT_EQ(g->RecordFishery4, 0);
            advance(0.3);
            auto* box = dynamic_cast<CPopupNoti*>(popup->childByTag(10027));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->GetCloseKind(), 3);
            continue;
        }
        EXPECT_EQ(g->PlayMode, c.row);
        EXPECT_EQ(g->RecordFishery4, 1);
        EXPECT_EQ(g->NetKind, 110);
        advance(1.2);
        EXPECT_EQ(g->GameState, 6);
        // The scene change takes the lobby with the popup: nothing is posted to it.
        EXPECT_TRUE(lobbyHeard.empty());
    }
}

// What each mode writes for each row, and what it counts: the stage range (Bomb from the first
// stage, Reefstorm from the row's), the entry counter, the quest of the row, the request.
TEST_F(ModeChoice, EachModeWritesItsStageRangeCountsItsEntryAndRunsItsRequest) {
    struct Mode {
        const ModeChoiceFamily* family;
        int stageIndex[4];
        int stageCount[4];
        int CGlobalData::*counter;
    } modes[] = {
        {&kCatchChoice, {-1, -1, -1, -1}, {-1, -1, -1, -1}, &CGlobalData::RecordFishery2},
        {&kBombChoice, {0, 0, 0, 0}, {3, 6, 9, 15}, &CGlobalData::RecordFishery4},
        {&kReefstormChoice, {0, 3, 6, 9}, {3, 6, 9, 15}, &CGlobalData::RecordFishery3},
    };
    for (const Mode& m : modes) {
        for (int row = 0; row < 4; ++row) {
            SCOPED_TRACE(testing::Message() << m.family->className << " row " << row);
            Enter(1);
            g->SetHoldItem(kTicket, 20);
            g->StageIndex = -1;
            g->StageCount = -1;
            g->RecordFishery2 = g->RecordFishery3 = g->RecordFishery4 = 0;
            g->QuestData[0] = {{1, Quest(1, 32 + row, m.family->questTarget)},
                               {2, Quest(2, 32 + row, m.family->questTarget + 1)}};
            g->RunCatch[1] = tagFishData{};
            CPopupSelMode* popup = nullptr;
            if (m.family == &kCatchChoice) popup = Open<CPopupSelCatch>();
            if (m.family == &kBombChoice) popup = Open<CPopupSelBomb>();
            if (m.family == &kReefstormChoice) popup = Open<CPopupSelAttack>();
            ASSERT_NE(popup, nullptr);
            TapOn(popup->GetRowButton(row));
            EXPECT_EQ(g->StageIndex, m.stageIndex[row]);
            EXPECT_EQ(g->StageCount, m.stageCount[row]);
            EXPECT_EQ(g->*m.counter, 1);
            EXPECT_EQ(g->RecordFishery2 + g->RecordFishery3 + g->RecordFishery4, 1);
            EXPECT_EQ(Progress(1), 1);
            EXPECT_EQ(Progress(2), 0) << "another mode's quest";
            EXPECT_EQ(g->NetKind, m.family->request);
            advance(1.2);
            EXPECT_EQ(g->GameState, m.family->gameState);
            // Only Reefstorm's entry empties the fish the last run recorded; the Bomb scene
            // empties them itself as its run starts.
            EXPECT_EQ(g->RunCatch.empty(), m.family->emptiesRunCatch || m.family->gameState == 6);
        }
    }
}

TEST_F(ModeChoice, TheRowsShowTheirCountsTheirFreeEntriesAndTheBoxPrize) {
    g->LanguageCode = "es";
    g->Load_Language();
    g->SetHoldItem(kTicket, 7);
    g->SetHoldItem(1031, 2);
    auto* popup = Open<CPopupSelAttack>();
    EXPECT_EQ(popup->GetTicketLabel()->text(), "7");
    EXPECT_EQ(popup->GetRowTicketLabel(1)->text(), "2");
    EXPECT_EQ(popup->GetRowTicketLabel(0)->text(), "0");
    const char* free[4] = {"10", "7", "4", "1"};
    const char* prize[4] = {"X 1000", "X 2000", "X 5000", "X 10000"};
    for (int r = 0; r < 4; ++r) {
        engine::Node* row = In(host->childByTag(CPopupSelAttack::kTag), "Image_base/Image_mode" + std::to_string(r + 1));
        auto* label = dynamic_cast<engine::Label*>(row->childByName("Label_free"));
        ASSERT_NE(label, nullptr);
        EXPECT_NE(label->text().find(free[r]), std::string::npos) << label->text();
        auto* box = dynamic_cast<engine::Label*>(engine::testing::Harness::find(row, "Image_bar2/Label_count"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), prize[r]);
    }
    // Bought elsewhere: the labels follow within 0.1 s.
    g->SetHoldItem(kTicket, 12);
    advance(0.12);
    EXPECT_EQ(popup->GetTicketLabel()->text(), "12");
}

TEST_F(ModeChoice, ShortOfTicketsTheStoreOpensOnTheItemsAndTheChoiceIsStillThereAfterIt) {
    g->SetHoldItem(kTicket, 0);
    auto* popup = Open<CPopupSelCatch>();
    TapOn(popup->GetRowButton(0));
    advance(0.3);
    TapOn(In(popup->childByTag(10027), "Image_base/Btn_ok"));
    advance(0.3);
    auto* store = dynamic_cast<CPopupStoreMain*>(popup->childByTag(CPopupStoreMain::kTag));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetStoreTab(), 1);
    EXPECT_EQ(popup->IsBusy(), 1);
    advance(0.3);
    g->SetHoldItem(kTicket, 2);  // bought in the store
    TapOn(In(store, "Image_base/Btn_exit"));
    advance(0.3);
    EXPECT_EQ(popup->IsBusy(), 0);
    EXPECT_EQ(host->childByTag(CPopupSelCatch::kTag), popup);
    TapOn(popup->GetRowButton(0));
    EXPECT_EQ(g->SpendItem, kTicket);
    advance(1.2);
    EXPECT_EQ(g->GameState, 2);
}

TEST_F(ModeChoice, TheBackKeyClosesUnlessBusyOrInATutorialAndAnotherJobsEndOnlyFreesIt) {
    g->SetHoldItem(kTicket, 0);
    auto* popup = Open<CPopupSelBomb>();
    g->TutoKind = 1;
    key(engine::KeyCode::Back);
    advance(0.3);
    EXPECT_EQ(host->childByTag(CPopupSelBomb::kTag), popup);
    g->TutoKind = 0;

    // Busy behind the message box: the key closes the box (which opens the store), not the choice.
    TapOn(popup->GetRowButton(3));
    advance(0.3);
    key(engine::KeyCode::Back);
    advance(0.3);
    EXPECT_EQ(host->childByTag(CPopupSelBomb::kTag), popup);
    ASSERT_NE(popup->childByTag(CPopupStoreMain::kTag), nullptr);
    EXPECT_EQ(popup->IsBusy(), 1);

    // Another job's end only frees the popup.
    const int state = g->GameState;
    g->NetKind = 21;
    engine::Notifications::instance().post(kBombChoice.notiName, engine::StringValue::create("50"));
    EXPECT_EQ(popup->IsBusy(), 0);
    tick();
    EXPECT_EQ(g->GameState, state);

    popup->removeChildByTag(CPopupStoreMain::kTag, true);
    key(engine::KeyCode::Back);
    advance(0.3);
    EXPECT_EQ(host->childByTag(CPopupSelBomb::kTag), nullptr);
    EXPECT_EQ(lobbyHeard, std::vector<std::string>{"1"});
}

}  // namespace
}  // namespace play_test
