/*
 * Checks how quests gain progress and finish when the game reports an event as a kind, a target
 * and a value. A test puts its own quests into lists that the fixture has emptied, makes the call,
 * then reads progress back through the reference it kept and the messages from the recorded
 * ShowToast calls. Quests, texts, language and switches all live in the one object from G_Data, so
 * a case that must start fresh clears what the case before it left. The last test alone runs on
 * the quests that load with the data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "tests/support/GameHarness.h"

namespace {

class Quests : public game::testing::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        g = G_Data();
        // Loaded quests would advance on the same calls as a test's own and add toasts of their
        // own.
        for (auto& list : g->QuestData) list.clear();
        for (auto& list : g->QuestText) list.clear();
        // This text goes between the brackets of a finishing toast, as in "(Done)quest 4".
        g->LangText[1282] = "Done";
        g->QuestComplete = 0;
    }

    // Creates the quest or reuses the one already at idx. On reuse, the fields not set here (done,
    // state, preidx, targetkind) keep their old values, so a test that needs a fresh quest clears
    // the list first. The reference returned is good until that list is cleared.
    tagQuestData& add(int list, int idx, int kind, int targetcount, int progress = 0) {
        tagQuestData& q = g->QuestData[list][idx];
        q.idx = idx;
        q.kind = kind;
        q.targetcount = targetcount;
        q.progress = progress;
        q.title = "quest " + std::to_string(idx);
        return q;
    }

    // The first argument of each recorded ShowToast call, in call order; it grows through a test
    // until javaSide() is cleared.
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (const auto& call : const_cast<Quests*>(this)->javaSide().callsOf("ShowToast"))
            texts.push_back(call.args.at(0));
        return texts;
    }

    CGlobalData* g = nullptr;
};

// How QuestProcess changes progress: Set replaces it with the value, Once makes it 1, Add sums for
// any target, Target sums only when the target is the quest's own, and None leaves it alone.
enum class Rule { Set, Once, Add, Target, None };

// What each of the 45 kinds does with (kind, target, value).
const struct KindCase {
    int kind;
    Rule rule;
} kKinds[] = {
    {0, Rule::Set},     {1, Rule::Add},     {2, Rule::Target},  {3, Rule::Target},  {4, Rule::Target},
    {5, Rule::Target},  {6, Rule::Once},    {7, Rule::Add},     {8, Rule::Add},     {9, Rule::Add},
    {10, Rule::Target}, {11, Rule::Target}, {12, Rule::None},   {13, Rule::Add},    {14, Rule::Add},
    {15, Rule::Add},    {16, Rule::Add},    {17, Rule::Add},    {18, Rule::None},   {19, Rule::Target},
    {20, Rule::Add},    {21, Rule::Add},    {22, Rule::Add},    {23, Rule::Add},    {24, Rule::None},
    {25, Rule::None},   {26, Rule::Target}, {27, Rule::Target}, {28, Rule::Target}, {29, Rule::Target},
    {30, Rule::Target}, {31, Rule::Target}, {32, Rule::Target}, {33, Rule::Target}, {34, Rule::Target},
    {35, Rule::Target}, {36, Rule::Target}, {37, Rule::Target}, {38, Rule::Target}, {39, Rule::Target},
    {40, Rule::Target}, {41, Rule::Target}, {42, Rule::Target}, {43, Rule::Target}, {44, Rule::Target},
};

// A quest of every kind at progress 2 of 10 for target 3: one call with another target, then one
// with its own target, both with value 5.
TEST_F(Quests, EveryKindAdvancesByItsRule) {
    // Kind 28 counts only with this on; off, its Target row would stay at 2 instead of reaching 7.
    g->Quest28Flag = 1;
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.kind);
        // Without this the quest at idx 1 would be reused with done still set by an earlier kind,
        // and a done quest no longer advances.
        g->QuestData[0].clear();
        tagQuestData& q = add(0, 1, c.kind, 10, 2);
        q.targetkind = 3;

        g->QuestProcess(c.kind, 4, 5);
        int afterOther = q.progress;
        g->QuestProcess(c.kind, 3, 5);
        int afterOwn = q.progress;

        switch (c.rule) {
            case Rule::Set:  // the value itself, whatever the target
                EXPECT_EQ(afterOther, 5);
                EXPECT_EQ(afterOwn, 5);
                EXPECT_EQ(q.done, 0);
                break;
            // The value and the target count play no part: progress is 1, not 5 or 7, and the
            // quest is done although its count is 10.
            case Rule::Once:
                EXPECT_EQ(afterOther, 1);
                EXPECT_EQ(q.done, 1);
                break;
            case Rule::Add:  // any target counts: 2 + 5 = 7, then 7 + 5 reaches 10 exactly
                EXPECT_EQ(afterOther, 7);
                EXPECT_EQ(afterOwn, 10);
                EXPECT_EQ(q.done, 1);
                break;
            case Rule::Target:  // only its own target
                EXPECT_EQ(afterOther, 2);
                EXPECT_EQ(afterOwn, 7);
                EXPECT_EQ(q.done, 0);
                break;
            case Rule::None:
                EXPECT_EQ(afterOwn, 2);
                EXPECT_EQ(q.done, 0);
                break;
        }
    }
}

// -1 and 45 lie just outside the kinds 0 to 44. The quest has the very kind that is reported, and
// still nothing moves. Each round reuses idx 1, with add putting progress back to 2.
TEST_F(Quests, KindsOutsideTheTableMatchNothing) {
    for (int kind : {-1, 45, 100}) {
        tagQuestData& q = add(0, 1, kind, 10, 2);
        g->QuestProcess(kind, 0, 5);
        EXPECT_EQ(q.progress, 2) << kind;
    }
    EXPECT_TRUE(toasts().empty());
}

TEST_F(Quests, ReachingTheTargetFinishesTheQuestWithAToast) {
    tagQuestData& q = add(0, 4, 1, 10, 8);
    // 8 + 3 = 11, cut to the target of 10.
    g->QuestProcess(1, 0, 3);
    EXPECT_EQ(q.progress, 10);  // held at the target
    EXPECT_EQ(q.done, 1);
    EXPECT_EQ(g->QuestComplete, 1);
    EXPECT_EQ(toasts(), std::vector<std::string>{"(Done)quest 4"});
    // A finished quest counts no more.
    g->QuestProcess(1, 0, 3);
    EXPECT_EQ(q.progress, 10);
    EXPECT_EQ(toasts().size(), 1u);
}

TEST_F(Quests, OneShortOfTheTargetStaysOpen) {
    tagQuestData& q = add(0, 4, 13, 10, 8);
    g->QuestProcess(13, 0, 1);
    EXPECT_EQ(q.progress, 9);
    EXPECT_EQ(q.done, 0);
    EXPECT_EQ(g->QuestComplete, 0);
    EXPECT_TRUE(toasts().empty());
}

// The value replaces progress, so 3 then 8 gives 8, not 11. It is not cut to the target of 5, yet
// reaching or passing the target still finishes the quest.
TEST_F(Quests, KindZeroShowsTheValueEvenPastTheTarget) {
    tagQuestData& q = add(0, 1, 0, 5, 0);
    g->QuestProcess(0, 0, 3);
    EXPECT_EQ(q.progress, 3);
    EXPECT_EQ(q.done, 0);
    g->QuestProcess(0, 0, 8);
    EXPECT_EQ(q.progress, 8);
    EXPECT_EQ(q.done, 1);
}

TEST_F(Quests, Kind28CountsOnlyWhileItsSwitchIsOn) {
    tagQuestData& q = add(0, 1, 28, 10, 0);
    q.targetkind = 2;
    g->Quest28Flag = 0;
    g->QuestProcess(28, 2, 4);
    EXPECT_EQ(q.progress, 0);
    g->Quest28Flag = 1;
    g->QuestProcess(28, 2, 4);
    EXPECT_EQ(q.progress, 4);
}

TEST_F(Quests, AStateTwoTargetQuestKeepsItsBestValue) {
    tagQuestData& q = add(0, 1, 3, 100, 50);
    q.state = 2;
    // In state 2 a target kind takes the larger of progress and value: 40 leaves 50 alone, and 70
    // replaces it rather than adding up to 120.
    g->QuestProcess(3, 0, 40);
    EXPECT_EQ(q.progress, 50);
    g->QuestProcess(3, 0, 70);
    EXPECT_EQ(q.progress, 70);
    // An add kind in state 2 still adds.
    tagQuestData& a = add(0, 2, 7, 100, 50);
    a.state = 2;
    g->QuestProcess(7, 0, 40);
    EXPECT_EQ(a.progress, 90);
}

// A quest behind another one counts only in states 0 and 1.
TEST_F(Quests, AQuestBehindAnotherCountsOnlyInStatesZeroAndOne) {
    struct Case {
        int kind;
        int state;
        int progress;
    } cases[] = {{1, 0, 5}, {1, 1, 5}, {1, 2, 0}, {1, 3, 0}, {3, 0, 5}, {3, 1, 5}, {3, 2, 0}, {3, 3, 0}};
    for (const Case& c : cases) {
        g->QuestData[0].clear();
        tagQuestData& q = add(0, 1, c.kind, 10, 0);
        // No quest 5 is in the list, so the quest's own state alone decides whether it counts.
        q.preidx = 5;
        q.state = c.state;
        g->QuestProcess(c.kind, 0, 5);
        // A value of 0 must neither change the progress nor finish the quest.
        g->QuestProcess(c.kind, 0, 0);
        EXPECT_EQ(q.progress, c.progress) << "kind " << c.kind << " state " << c.state;
        EXPECT_EQ(q.done, 0);
    }
}

// One call finishes two quests of list 0 and one of list 1. Lists are walked in order, so the
// toast left to show is that of list 1.
TEST_F(Quests, TwoFinishedInOneCallToastOnlyTheLast) {
    add(0, 2, 7, 1);
    add(0, 9, 7, 1);
    tagQuestData& day = add(1, 1, 7, 1);
    day.title.clear();  // server quests carry their texts in the quest-text list
    // Texts sit one index lower than their quests: list 1 of QuestData reads QuestText[0], list 2
    // reads QuestText[1].
    g->QuestText[0][1].idx = 1;
    g->QuestText[0][1].title_ko = "daily draw";
    g->LanguageCode = "ko";
    g->QuestProcess(7, 0, 1);
    EXPECT_EQ(g->QuestData[0][2].done, 1);
    EXPECT_EQ(g->QuestData[0][9].done, 1);
    EXPECT_EQ(day.done, 1);
    EXPECT_EQ(toasts(), std::vector<std::string>{"(Done)daily draw"});
}

TEST_F(Quests, TheToastTitleComesFromTheQuestOrItsListText) {
    g->LanguageCode = "en";
    // Filled so that the kind 0 cases below would show it if they fell back to the list's text.
    g->QuestText[1][3].title_en = "weekly level";
    g->QuestText[0][4].title_en = "daily catch";
    struct Case {
        int list;
        int idx;
        int kind;
        const char* own;
        const char* toast;
    } cases[] = {
        {0, 1, 1, "main quest", "(Done)main quest"},
        {1, 4, 1, "", "(Done)daily catch"},
        {1, 4, 1, "ignored", "(Done)daily catch"},  // a server quest's toast is its list's text
        {2, 3, 0, "own level", "(Done)own level"},  // kind 0 takes the quest's own title
        {2, 3, 0, "", "(Done)"},                    // ... even an empty one, never the list's text
    };
    for (const Case& c : cases) {
        javaSide().clear();
        // The second and third cases share list 1, idx 4. Without the clear, the third would find
        // its quest already done and no toast would come.
        for (auto& list : g->QuestData) list.clear();
        tagQuestData& q = add(c.list, c.idx, c.kind, 1);
        q.title = c.own;
        g->QuestProcess(c.kind, 0, 1);
        EXPECT_EQ(toasts(), std::vector<std::string>{c.toast}) << c.list << " " << c.own;
    }
}

TEST_F(Quests, WithoutThePrefixTextTheToastKeepsItsBrackets) {
    g->LangText.erase(1282);
    add(0, 1, 6, 1);
    // Kind 6 finishes on the call itself, so a value of 0 is enough.
    g->QuestProcess(6, 0, 0);
    EXPECT_EQ(toasts(), std::vector<std::string>{"()quest 1"});
}

// QuestProcess walks lists 0 to 2; in one of those, this kind 1 quest would have gone to 5.
TEST_F(Quests, TheFourthListIsNeverWalked) {
    tagQuestData& q = add(3, 1, 1, 10);
    g->QuestProcess(1, 0, 5);
    EXPECT_EQ(q.progress, 0);
}

// QuestProcess does not advance kind 18 by its own rule. Each DayQuestCheck adds 1 to it once the
// other quests of list 1 are done, so it counts checks, not quests: 1 from the check inside
// QuestProcess, then 2 and 3 from the direct calls.
TEST_F(Quests, TheAllDayQuestsQuestCountsOnlyOnceTheOthersAreDone) {
    tagQuestData& all = add(1, 10, 18, 3);
    add(1, 1, 1, 1);
    add(1, 2, 1, 1);
    add(1, 3, 7, 1);
    EXPECT_EQ(g->DayQuestCheck(), 1);
    EXPECT_EQ(all.progress, 0);

    g->QuestProcess(1, 0, 1);  // two done; the third is still open
    EXPECT_EQ(all.progress, 0);
    g->QuestProcess(7, 0, 1);  // the last one: this call's own day check counts once
    EXPECT_EQ(all.progress, 1);
    EXPECT_EQ(all.done, 0);
    g->DayQuestCheck();
    EXPECT_EQ(all.progress, 2);
    // Drops the toasts and the flag left by the three ordinary quests, so what follows can only
    // come from DayQuestCheck.
    javaSide().clear();
    g->QuestComplete = 0;
    g->DayQuestCheck();
    EXPECT_EQ(all.progress, 3);
    EXPECT_EQ(all.done, 1);
    EXPECT_EQ(g->QuestComplete, 1);
    EXPECT_EQ(toasts(), std::vector<std::string>{"(Done)quest 10"});
    g->DayQuestCheck();
    EXPECT_EQ(all.progress, 3);
}

// It finishes only on reaching its target exactly: a quest already past it counts on and stays open.
TEST_F(Quests, TheAllDayQuestsQuestFinishesOnlyOnItsTargetExactly) {
    tagQuestData& past = add(1, 10, 18, 3, 5);
    tagQuestData& below = add(1, 11, 18, 3, 1);
    // Marked done by hand, because finishing it through QuestProcess would run a day check of its
    // own and shift the counts below. The two kind 18 quests do not wait for each other.
    add(1, 1, 1, 1).done = 1;
    g->DayQuestCheck();
    EXPECT_EQ(past.progress, 6);
    EXPECT_EQ(below.progress, 2);
    EXPECT_EQ(past.done, 0);
    EXPECT_EQ(below.done, 0);
    g->DayQuestCheck();
    EXPECT_EQ(past.progress, 7);
    EXPECT_EQ(past.done, 0);
    EXPECT_EQ(below.progress, 3);
    EXPECT_EQ(below.done, 1);
    EXPECT_EQ(toasts(), std::vector<std::string>{"(Done)quest 11"});
}

// Its toast carries its own title, even an empty one, never the list's text.
TEST_F(Quests, TheAllDayQuestsToastUsesTheQuestsOwnTitle) {
    g->LanguageCode = "en";
    g->QuestText[0][10].title_en = "all daily quests";
    tagQuestData& all = add(1, 10, 18, 1);
    all.title.clear();
    // No other quest is in list 1, so nothing is open and the first check takes it from 0 to its
    // target of 1.
    g->DayQuestCheck();
    EXPECT_EQ(all.done, 1);
    EXPECT_EQ(toasts(), std::vector<std::string>{"(Done)"});
}

// The language code must match exactly: an unknown, empty or upper-case code gives an empty text,
// with no fallback to another language.
TEST_F(Quests, QuestTextsFollowTheLanguage) {
    struct Case {
        const char* code;
        const char* title;
        const char* explain;
    } cases[] = {{"ko", "ko title", "ko explain"},
                 {"en", "en title", "en explain"},
                 {"es", "es title", "es explain"},
                 {"jp", "jp title", "jp explain"},
                 {"cn", "cn title", "cn explain"},
                 {"fr", "", ""},
                 {"", "", ""},
                 {"KO", "", ""}};
    // The same idx in each of the three lists, with texts of its own in each.
    for (int list = 1; list <= 3; ++list) {
        tagQuestText& t = g->QuestText[list - 1][7];
        const std::string tag = " " + std::to_string(list);
        t.title_ko = "ko title" + tag, t.explain_ko = "ko explain" + tag;
        t.title_en = "en title" + tag, t.explain_en = "en explain" + tag;
        t.title_es = "es title" + tag, t.explain_es = "es explain" + tag;
        t.title_jp = "jp title" + tag, t.explain_jp = "jp explain" + tag;
        t.title_cn = "cn title" + tag, t.explain_cn = "cn explain" + tag;
    }
    for (const Case& c : cases) {
        g->LanguageCode = c.code;
        for (int list = 1; list <= 3; ++list) {
            SCOPED_TRACE(std::string(c.code) + " list " + std::to_string(list));
            // With no title expected, the list number must go too, or the test would look for " 1"
            // instead of an empty text.
            const std::string tag = *c.title ? " " + std::to_string(list) : "";
            EXPECT_EQ(g->GetQuestTitle(list, 7), c.title + tag);
            EXPECT_EQ(g->GetQuestExplain(list, 7), c.explain + tag);
        }
    }
    g->LanguageCode = "jp";
    // Both getters have the same signature, so one loop checks both; lists count from 1, which
    // puts 0 and 4 just outside.
    for (auto text : {&CGlobalData::GetQuestTitle, &CGlobalData::GetQuestExplain}) {
        EXPECT_EQ((g->*text)(2, 8), "");  // no such quest
        EXPECT_EQ((g->*text)(0, 7), "");  // no such list
        EXPECT_EQ((g->*text)(4, 7), "");
    }
}

// Each kind appears once, so each answer rests on one quest. Kind 3 needs its own target, while
// kind 9 matches target 5 without having been given one.
TEST_F(Quests, QuestCheckTellsWhetherAnOpenQuestWouldMatch) {
    add(0, 1, 3, 10).targetkind = 2;
    add(1, 1, 9, 10);
    add(2, 1, 31, 10).targetkind = 1;
    add(3, 1, 1, 10);
    EXPECT_EQ(g->QuestCheck(3, 2), 1);
    EXPECT_EQ(g->QuestCheck(3, 1), 0);
    EXPECT_EQ(g->QuestCheck(9, 5), 1);
    EXPECT_EQ(g->QuestCheck(31, 1), 0);  // not one of the kinds it checks
    EXPECT_EQ(g->QuestCheck(1, 0), 0);   // list 3 is not looked at
}

// The shipped quest table drives the same code: catching enough fish finishes its quest.
TEST_F(Quests, TheShippedQuestsAdvance) {
    g->Save_Option();  // a player who chose a language before, so the texts come with the quests
    CGlobalData::resetForTests();
    // Fetched again, since the old pointer was taken before the reset; the new data holds the
    // loaded quests the fixture had cleared from the old.
    g = G_Data();
    ASSERT_FALSE(g->QuestData[0].empty());
    tagQuestData& first = g->QuestData[0].begin()->second;
    ASSERT_FALSE(first.title.empty());
    int kind = first.kind;
    g->Quest28Flag = 1;
    // Reports the quest's own target with its full count as the value, so a kind that adds can
    // finish in one call. The limit of 1000 ends the loop if the quest never advances, and the
    // check below then fails.
    for (int i = 0; i < 1000 && first.done == 0; ++i) g->QuestProcess(kind, first.targetkind, first.targetcount);
    EXPECT_EQ(first.done, 1);
    EXPECT_FALSE(toasts().empty());
}

}  // namespace
