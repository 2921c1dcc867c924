// From the lobby, as a player does it with touches: the roulette spun, a quest claimed and the mail
// taken, with the server's counts exact after each; the day's last video watched, and a message to
// support.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "events/CPopupAdReward.h"
#include "events/CPopupPreminumRoulette.h"
#include "events/CPopupQuest.h"
#include "events/CPopupQuestResult.h"
#include "events/CPopupRouletteResult.h"
#include "scenes/CLobby.h"
#include "social/CPopupCS.h"
#include "social/CPopupPost.h"
#include "tests/shop/StoreFixture.h"

namespace shop_test {
namespace {

// Drives a whole lobby by touch: SetUp builds it on the fixture's scene and waits until Idle says
// it is wired, not busy and free of a network layer. From there a test taps a lobby button, finds
// the popup that opened among the lobby's children by its tag, works it, closes it and waits for
// Idle again before it goes on. Tests and screens share the state behind G(), so counts are read
// just before a step and compared with exact sums after it.
class LobbyEvents : public StoreFixture {
protected:
    std::string Items() const override { return R"([{"id": 1039, "count": 3}])"; }
    std::string Mails() const override {
        return R"([{"text": "1080", "itemId": 1002, "count": 15}, {"text": "1068", "itemId": 1141, "count": 2}])";
    }
    void SetUp() override {
        StoreFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so this one has to
        // stop by itself before it builds a lobby on a half-made fixture.
        if (HasFatalFailure()) return;
        G()->AttendState = 4;
        G()->FirstGiftState = 0;
        G()->NoticeShow = 0;
        lobby = CLobby::createScene(scene.get());
        ASSERT_NE(lobby, nullptr);
        ASSERT_TRUE(runUntil([this] { return Idle(); }, 20));
    }
    bool Idle() const {
        return lobby->IsBusy() == 0 && lobby->IsWired() == 1 &&
               lobby->childByTag(CNetworkLayer::kTag) == nullptr;
    }
    engine::Node* Button(const char* name) const { return lobby->GetButton(Index(name)); }
    // Gives -1 for a name that is not in kButtonNames, and the callers pass the result straight to
    // GetButton, so names must match the table exactly.
    static int Index(const char* name) {
        for (int i = 0; i < CLobby::kButtonCount; ++i)
            if (std::string(CLobby::kButtonNames[i]) == name) return i;
        return -1;
    }
    // Null both when no child has the tag and when the child is of another type, so one ASSERT_NE
    // after it covers both.
    template <class P>
    P* Child(engine::Node* screen, int tag = P::kTag) const {
        return dynamic_cast<P*>(screen->childByTag(tag));
    }
    CLobby* lobby = nullptr;
};

TEST_F(LobbyEvents, ThePlayerSpinsClaimsAndTakesMailFromTheLobby) {
    // The roulette: the wheel's load, one spin, its prize.
    control().scriptBox("roulette", {8});
    Tap(Button("Btn_roul"));
    ASSERT_TRUE(runUntil([this] { return Child<CPopupPreminumRoulette>(lobby) != nullptr; }, 10));
    auto* roulette = Child<CPopupPreminumRoulette>(lobby);
    run(0.5);
    // Slot 8 is the one scripted for the draw, so the prize is known before the spin. The slots
    // can be read only now, because the lobby's button loads the wheel.
    const auto [item, count] = std::make_pair(G()->WheelSlots[8][0], G()->WheelSlots[8][1]);
    const std::vector<int> before = HeldAll({1039, item});
    Tap(roulette->GetStartButton());
    ASSERT_TRUE(Settle(roulette));
    run(4.3);
    auto* prize = Child<CPopupRouletteResult>(roulette);
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->GetItem(), item);
    run(0.3);
    Tap(prize->GetOkButton());
    run(0.3);
    // One ticket less and one prize more are checked as two separate counts, which holds as long
    // as slot 8 does not pay tickets (1039) itself.
    EXPECT_EQ(HeldAll({1039, item}), (std::vector<int>{before[0] - 1, before[1] + count}));
    Tap(roulette->GetBackButton());
    ASSERT_TRUE(runUntil([this] { return Idle(); }, 3));

    // A standing quest of the level, complete: claimed from the quest button.
    tagQuestData& quest = G()->QuestData[0].begin()->second;
    quest.done = 1;
    const int reward = quest.rewardkind;
    const int rewardBefore = Held(reward);
    Tap(Button("Btn_Quest"));
    auto* quests = Child<CPopupQuest>(lobby);
    ASSERT_NE(quests, nullptr);
    run(0.5);
    // Claimable quests are listed before running ones, so the quest just completed is expected in
    // row 0.
    Tap(quests->GetClaimButton(0));
    ASSERT_TRUE(Settle(quests));
    run(0.3);
    // A quest with one reward shows the prize display under tag 10008, one with several shows the
    // list of rewards. Either is accepted, since both are CPopupFrames with a Btn_ok in their
    // base.
    engine::Node* shown =
        quests->childByTag(10008) ? quests->childByTag(10008) : quests->childByTag(CPopupQuestResult::kTag);
    ASSERT_NE(shown, nullptr);
    Tap(find(dynamic_cast<CPopupFrame*>(shown)->GetBase(), "Btn_ok"));
    run(0.3);
    EXPECT_EQ(Held(reward), rewardBefore + quest.rewardcount);
    EXPECT_EQ(G()->QuestData[0].begin()->second.done, 2);
    Tap(quests->GetExitButton());
    run(0.3);
    ASSERT_TRUE(runUntil([this] { return Idle(); }, 3));

    // The mail: both gifts at once.
    const std::vector<int> held = HeldAll({1002, 1141});
    Tap(Button("Btn_Mail"));
    auto* post = Child<CPopupPost>(lobby);
    ASSERT_NE(post, nullptr);
    // The rows come from a request, so it has to finish first and the two cells be built after it;
    // if the first wait fails, the second is not tried.
    ASSERT_TRUE(Settle(post, 0, 10) && runUntil([&] { return post->GetCellCount() == 2; }, 3));
    Tap(post->GetTakeAllButton());
    ASSERT_TRUE(Settle(post));
    run(0.3);
    auto* rewards = Child<CPopupQuestResult>(post);
    ASSERT_NE(rewards, nullptr);
    Tap(rewards->GetOkButton());
    run(0.3);
    EXPECT_EQ(post->GetCellCount(), 0);
    EXPECT_EQ(HeldAll({1002, 1141}), (std::vector<int>{held[0] + 15, held[1] + 2}));
    Tap(post->GetExitButton());
    ASSERT_TRUE(runUntil([this] { return Idle(); }, 3));
    EXPECT_EQ(G()->NewMail, 0);
    ExpectInStep({1039, 1002, 1141, item, reward});
}

TEST_F(LobbyEvents, ThePlayerWatchesTheDaysLastVideoAndWritesToSupport) {
    // The video ladder from the ad button: the day's seventh video, then the button goes dark.
    G()->AdRewardData.clear();
    // Step n pays n pearls, so the amount credited tells which step was paid: with six already
    // watched, the seventh must add 7.
    for (int step = 1; step <= 7; ++step) G()->AdRewardData[step] = tagAdReward{1002, step};
    G()->AdRewardToday = 6;
    plugins().video().ready = true;
    const int pearls = Held(1002);
    ASSERT_TRUE(lobby->GetButton(Index("Btn_add"))->isEnabled());
    Tap(Button("Btn_add"));
    auto* ladder = Child<CPopupAdReward>(lobby);
    ASSERT_NE(ladder, nullptr);
    run(0.5);
    // The seventh row is below the list's view: it is scrolled to first.
    ladder->GetScrollView()->snapToBottom();
    Tap(ladder->GetStepButton(6));
    // The tap starts the video and the request may follow some frames later, so the network layer
    // has to appear before Settle can wait for its end.
    ASSERT_TRUE(runUntil([&] { return ladder->childByTag(CNetworkLayer::kTag) != nullptr; }, 2));
    ASSERT_TRUE(Settle(ladder));
    run(0.5);
    auto* prize = Child<CPopupRouletteResult>(ladder);
    ASSERT_NE(prize, nullptr);
    Tap(prize->GetOkButton());
    run(0.3);
    EXPECT_EQ(Held(1002), pearls + 7);
    EXPECT_EQ(G()->AdRewardToday, 7);
    Tap(ladder->GetExitButton());
    ASSERT_TRUE(runUntil([this] { return Idle(); }, 3));
    EXPECT_FALSE(lobby->GetButton(Index("Btn_add"))->isEnabled());

    // The support form from the second panel.
    Tap(Button("Btn_panel1"));
    run(0.5);
    G()->NickName = "Marlowe";
    Tap(Button("Btn_QNA"));
    auto* form = Child<CPopupCS>(lobby);
    ASSERT_NE(form, nullptr);
    run(0.5);
    for (auto [field, text] : {std::pair{form->GetEmailField(), "angler@sea.example"},
                               std::pair{form->GetContentField(), "The gulls took my bait."}}) {
        Tap(field);
        field->typeText(text);
        field->closeKeyboard();
    }
    Tap(form->GetSendButton());
    ASSERT_TRUE(Settle(form));
    run(0.3);
    // The form is gone once the message is sent, so the box that confirms it is looked for on the
    // lobby.
    EXPECT_EQ(Child<CPopupCS>(lobby), nullptr);
    // The lobby stays held by the sent message until it is closed.
    EXPECT_EQ(lobby->IsBusy(), 1);
    EXPECT_EQ(BoxText(lobby), CBasicUtil::GetLangText(CPopupCS::kSentText));
    CloseBox(lobby);
    ASSERT_TRUE(runUntil([this] { return Idle(); }, 3));
    EXPECT_EQ(requests("csdata").size(), 1u);
}

}  // namespace
}  // namespace shop_test
